/*
 * Start picks where in the cycle the object begins, and Update advances the clock and rewrites the
 * whole local scale each frame, replacing any scale set elsewhere.
 */
#include "uikit/VFX/BreathingVFX.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <cmath>

BreathingVFX::~BreathingVFX() = default;

void BreathingVFX::Start()
{
    clock = engine::Random::Range(-5.0f, 5.0f);
}

void BreathingVFX::Update()
{
    // Adding up the clock lets `time` change while running without a jump in phase.
    clock += engine::Time::deltaTime() * time;
    engine::Vector3 scale = engine::Vector3::one;
    scale[static_cast<int>(asix)] = 1.0f + std::sin(clock) * mul;
    transform()->SetLocalScale(scale);
}
