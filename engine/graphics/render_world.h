#pragma once
// The renderables of the current Runtime: the components that draw or light register themselves
// here while they are active (and enabled, for behaviours), and every drawer reads the lists.
// Created on first use by those components and by the render settings.

#include "engine/core/runtime.h"

#include <vector>

namespace engine {

class CurvedWorldController;
class LensFlare;
class Light;
class MeshRenderer;
class ParticleSystemRenderer;
class SpriteRenderer;

class RenderWorld final : public Subsystem {
public:
    void Add(MeshRenderer* renderer);
    void Remove(MeshRenderer* renderer);
    void Add(ParticleSystemRenderer* renderer);
    void Remove(ParticleSystemRenderer* renderer);
    void Add(Light* light);
    void Remove(Light* light);
    void Add(LensFlare* flare);
    void Remove(LensFlare* flare);
    void Add(CurvedWorldController* controller);
    void Remove(CurvedWorldController* controller);
    void Add(SpriteRenderer* renderer);
    void Remove(SpriteRenderer* renderer);

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<ParticleSystemRenderer*>& particleRenderers() const { return particleRenderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<LensFlare*>& flares() const { return flares_; }
    // In the order they became active, not the order they were made.
    const std::vector<SpriteRenderer*>& spriteRenderers() const { return spriteRenderers_; }
    CurvedWorldController* curvedWorld() const { return bends_.empty() ? nullptr : bends_.back(); }

private:
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<ParticleSystemRenderer*> particleRenderers_;
    std::vector<Light*> lights_;
    std::vector<LensFlare*> flares_;
    std::vector<CurvedWorldController*> bends_;
    std::vector<SpriteRenderer*> spriteRenderers_;
};

} // namespace engine
