#pragma once
// A glow that breathes: every frame the sprite's alpha becomes
// from + (to - from) x ((|sin(game time x speed)| + 1) / 2), swinging between the middle of `from`
// and `to` and `to` itself, with a period of pi / speed seconds of scaled time.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
}

class FadeGlowVFX : public engine::Behaviour {
public:
    FadeGlowVFX() = default;
    FadeGlowVFX(const FadeGlowVFX&) = default;
    ~FadeGlowVFX() override;

    void Update() override;

    // (value - from1) / (to1 - from1) x (to2 - from2) + from2.
    static float Remap(float value, float from1, float to1, float from2, float to2);

    float speed = 0.2f;
    float from = 0.0f;
    float to = 1.0f;
    engine::Ref<engine::SpriteRenderer> sr;
};
