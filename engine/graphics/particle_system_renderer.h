#pragma once
// Draws the particles of the ParticleSystem on the same object as camera-facing quads of each
// particle's size and colour, with the first material (a particle shader; a soft white disc,
// alpha-blended, when there is none). Stretched particles are drawn as streaks along their
// velocity, trailing behind each particle: length = size * lengthScale + speed * velocityScale.

#include "engine/core/object.h"
#include "engine/graphics/renderer.h"

#include <cstdint>

namespace engine {

class ParticleSystem;

enum class ParticleSystemRenderMode : int32_t {
    Billboard = 0,
    Stretch = 1,
};

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer& other);
    ~ParticleSystemRenderer() override;

    ParticleSystemRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(ParticleSystemRenderMode mode) { renderMode_ = mode; }
    float lengthScale() const { return lengthScale_; }
    void SetLengthScale(float scale) { lengthScale_ = scale; }
    float velocityScale() const { return velocityScale_; }
    void SetVelocityScale(float scale) { velocityScale_ = scale; }

    // The system on this object, or nullptr.
    ParticleSystem* particleSystem() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
    float lengthScale_ = 2.0f;
    float velocityScale_ = 0.0f;
    mutable Ref<ParticleSystem> system_;
};

} // namespace engine
