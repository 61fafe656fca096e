#pragma once
// The renderer: once a frame (the Render hook) it draws every enabled camera in increasing depth
// into the current OpenGL context: each clears its viewport as its clear flags say, then draws the
// renderers its culling mask and view take in (sky meshes, opaque surfaces front to back, the sky,
// transparent surfaces and particles back to front, lens flares). Without a current GL context
// (headless runs without a window) it draws nothing.
//
// Created on first use by the components that draw or light, and by the render settings; it leaves the GL
// state as it found a fresh context (no depth test, blending, culling or scissor; program and vertex array 0;
// viewport the whole screen) for the drawing that follows it.

#include "engine/core/runtime.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class CurvedWorldController;
class GlRenderer;
class LensFlare;
class Light;
class MeshRenderer;
class ParticleSystemRenderer;

struct RenderStats {
    int32_t cameras = 0; // cameras drawn
    int32_t renderersDrawn = 0; // mesh renderers drawn, counted once per camera
    int32_t renderersCulled = 0; // outside a camera's view, per camera
    int32_t drawCalls = 0;
    int32_t particles = 0; // particles drawn, per camera
    int32_t flares = 0; // flares drawn, per camera
    int32_t lights = 0; // lights in use by the last camera
    int32_t glErrors = 0; // GL errors seen during the frame
};

class RenderWorld final : public Subsystem {
public:
    RenderWorld();
    ~RenderWorld() override;

    // Draws the cameras now; the frame hook calls it.
    void Render();
    // What the last Render drew.
    const RenderStats& stats() const { return stats_; }

    // The components register themselves while they are active (and enabled, for behaviours).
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

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<ParticleSystemRenderer*>& particleRenderers() const { return particleRenderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<LensFlare*>& flares() const { return flares_; }
    CurvedWorldController* curvedWorld() const { return bends_.empty() ? nullptr : bends_.back(); }

    void Shutdown() override;

private:
    int hook_ = 0;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<ParticleSystemRenderer*> particleRenderers_;
    std::vector<Light*> lights_;
    std::vector<LensFlare*> flares_;
    std::vector<CurvedWorldController*> bends_;
    std::unique_ptr<GlRenderer> gl_;
    RenderStats stats_;
};

} // namespace engine
