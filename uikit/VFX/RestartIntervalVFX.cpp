/*
 * Update accumulates frame time and flips isActivated whenever the total exceeds the interval.
 */
#include "uikit/VFX/RestartIntervalVFX.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

RestartIntervalVFX::~RestartIntervalVFX() = default;

void RestartIntervalVFX::Update()
{
    clock += engine::Time::deltaTime();
    if (clock > interval) {
        clock = 0.0f;
        isActivated = !isActivated;
        // The flag flips even while there is no target.
        if (engine::GameObject* object = target.get()) {
            object->SetActive(isActivated);
        }
    }
}
