/*
 * Chooses the step by time scale, so callers keep advancing during a pause.
 */
#include "game/ride/Utility/SmartRealTime.h"

#include "engine/core/time.h"

#include <algorithm>

float SmartRealTime()
{
    if (engine::Time::timeScale() >= 0.1f) {
        return engine::Time::deltaTime();
    }
    return std::min(engine::Time::unscaledDeltaTime(), 0.1f);
}
