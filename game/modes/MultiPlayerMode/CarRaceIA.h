#pragma once
// Drives one versus-race bot, every physics step: looks ahead for a traffic car or the player's
// bike, steers for the nearest free lane or wanders, brakes when the obstacle is close and eases
// the forward speed towards a target; every half second (first after 5 to 7 s) it sets a new
// target from its gap to the player (rubber banding). Speeds are world units per second; engine
// limits are in km/h (see CarController). Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <cstdint>

class CarController;
struct Inputer;
namespace engine {
class GameObject;
}

struct sObstacle {
    engine::Ref<engine::GameObject> gameObject;
    engine::Vector3 hitPoint;
};

enum class eDirection : int32_t {
    none = 0,
    Right = 1,
    Left = 2,
};

enum class eIAState : int32_t {
    SlowingDown = 0,
    SpeedingUp = 1,
    Neutral = 2,
};

class CarRaceIA : public engine::Behaviour {
public:
    static constexpr const char* kTrafficTag = "TrafficVehicle";
    static constexpr const char* kPlayerTag = "Motor";

    CarRaceIA() = default;
    CarRaceIA(const CarRaceIA&) = default;
    ~CarRaceIA() override = default;

    void Start() override;
    void FixedUpdate() override;

    // One driving step of `dt` seconds.
    void Step(float dt);
    void UpdateInputIACarRace(float dt);
    void UpdateRubberBanding();
    // The nearest traffic car or player's bike in a sphere of radius 0.3 swept along `direction`.
    static sObstacle RaycastCar(
        const engine::Vector3& origin, const engine::Vector3& direction, float distance);
    eDirection detectFreeLane(float distance) const;
    static sObstacle detectForwardCar(
        const engine::Vector3& origin, float distance, const engine::Vector3& direction);

    eIAState state() const { return _state; }

    int32_t _distanciaCambioEstado = 15;
    int32_t _rangoVelocidadKPH = 70;
    float _ratioDistanciaVelocidad = 0.5f;
    float Velocity = 0.0f;
    float targetVelocity = 0.0f;
    engine::Ref<CarController> _carController;
    sObstacle obstacle;
    engine::Ref<engine::GameObject> _playerCar;
    float _obstacleDistance = 0.0f;
    float rubberbandingTimer = 0.0f;
    float rubberbandingInterval = 0.0f;
    bool isInitialized = false;
    float _zPositionFinish = 0.0f;
    eIAState _state = eIAState::Neutral;
    bool IsAvailableObstacle = false;
    float _wanderTimer = 0.0f;
    float _nextWanderTime = 0.0f;
    float _wanderDirection = 0.0f;

private:
    Inputer* inputer() const;
    bool IsOwnBody(const engine::GameObject* object) const;
};
