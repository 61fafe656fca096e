/*
 * Skips references whose light is gone and leaves `flares` as they are.
 */
#include "game/ride/Weather/CarLights.h"

#include "engine/graphics/light.h"

void CarLights::SwitchLightState(bool state)
{
    for (const engine::Ref<engine::Light>& light : frontLights) {
        if (light) {
            light->SetEnabled(state);
        }
    }
}
