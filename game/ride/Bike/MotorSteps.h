#pragma once
// The time steps the player's bike's files share.

#include "game/ride/Data/GameStateManager.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"

namespace motor_steps {

// The frame's scaled time (the fixed step inside a physics step).
inline float Dt()
{
    return engine::Time::deltaTime();
}
// A speed in km/h as a held speed.
inline float Kmh(float kmh)
{
    return kmh * GameStateManager::oneOverMsToKmhFactor;
}
// The fraction of the way a value moving at `rate` covers in this frame.
inline float Fraction(float rate)
{
    return engine::Mathf::Clamp01(rate * Dt());
}

} // namespace motor_steps
