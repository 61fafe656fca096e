/*
 * Update recomputes the sprite's alpha from the game clock each frame, with no state of its own,
 * so glows of equal speed move together.
 */
#include "uikit/VFX/FadeGlowVFX.h"

#include "engine/core/time.h"
#include "engine/graphics/sprite_renderer.h"

#include <cmath>

FadeGlowVFX::~FadeGlowVFX() = default;

void FadeGlowVFX::Update()
{
    engine::SpriteRenderer* sprite = sr.get();
    if (sprite == nullptr) {
        return;
    }
    // The current colour is read back so that only its alpha changes and the tint is kept.
    engine::Color color = sprite->color();
    color.a = from + (to - from) * ((std::fabs(std::sin(engine::Time::time() * speed)) + 1.0f) * 0.5f);
    sprite->SetColor(color);
}

// The input is not clamped: Remap(15, 0, 10, 0, 1) gives 1.5. from1 and to1 must differ, since
// their difference is the divisor.
float FadeGlowVFX::Remap(float value, float from1, float to1, float from2, float to2)
{
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}
