/*
 * Update counts currentDuration down and, once it is spent, refills it and moves the object.
 */
#include "uikit/VFX/NoiseVFX.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

NoiseVFX::~NoiseVFX() = default;

void NoiseVFX::Start()
{
    currentDuration = duration;
}

void NoiseVFX::Update()
{
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) {
        return; // paused: no time has passed
    }
    // With duration 0.1 and frames of 0.04 s, jumps come every third frame.
    if (currentDuration <= 0.0f) {
        currentDuration = duration;
        const engine::Vector2 at = engine::Random::insideUnitCircle() * strength;
        transform()->SetLocalPosition({at.x, at.y, 0.0f});
    }
    currentDuration -= dt;
}
