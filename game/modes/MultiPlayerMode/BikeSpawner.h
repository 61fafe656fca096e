#pragma once
// The starting grid of the versus race: the player's bike moved to its slot, and the bots made
// from their templates with a rider each. Main thread only.

#include "game/modes/MultiPlayerMode/BikeKind.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <cstdint>

class CarController;
class MotorMover;
namespace engine {
class GameObject;
}

class BikeSpawner : public engine::Behaviour {
public:
    static constexpr engine::Vector3 kGridOrigin{0.0f, 0.0f, 50.0f};
    static constexpr const char* kBotTag = "IACarRace";
    static constexpr const char* kRiderTag = "Conductor";

    BikeSpawner() = default;
    BikeSpawner(const BikeSpawner&) = default;
    ~BikeSpawner() override = default;

    MotorMover* SpawnPlayerBike(int32_t order);
    CarController* SpawnIABike(int32_t order, eIALevel difficulty);
    // The offset of grid slot `order` from the grid origin.
    engine::Vector3 GetInitialDisplacement(int32_t order) const;
    void DestroyIABikes();
    eBike KindFor(eIALevel difficulty) const;

    eBike _IABasic = eBike::Roadster;
    eBike _IAMedium = eBike::Trail;
    eBike _IAHard = eBike::Tourer;
    eBike _IAExtreme = eBike::Hyper;
    float _backDistance = 2.0f;
    engine::Ref<MotorMover> _playerBike;
    engine::Ref<engine::GameObject> _IABike;
};
