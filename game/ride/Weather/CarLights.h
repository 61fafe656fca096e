#pragma once
// The front lights of a versus-race bot: they keep the state they were built with until
// SwitchLightState is called. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class GameObject;
class Light;
} // namespace engine

class CarLights : public engine::Behaviour {
public:
    CarLights() = default;
    CarLights(const CarLights&) = default;
    ~CarLights() override = default;

    // Enables or disables every light of `frontLights` that still exists.
    void SwitchLightState(bool state);

    std::vector<engine::Ref<engine::Light>> frontLights;
    std::vector<engine::Ref<engine::GameObject>> flares;
    // The bot's controller.
    engine::Ref<engine::Behaviour> _carController;
};
