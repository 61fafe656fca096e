#pragma once
// The physics of a versus-race bot bike, once per physics step: the driving component sets the
// inputs and the forward speed; this turns them into lateral speed, wheel torque, body lean and
// wheel spin, keeps the engine model, stops dead behind a traffic car and at the finish line.
//
// Speeds: `MaxSpeed` and the driving component's speeds are held in world units per second
// (metres per second) like the player's bike; the engine's top speed and the speedometer are in
// km/h, so `MaxSpeed` is converted (x 3.6) wherever it meets them. Main thread only.

#include "game/modes/MultiPlayerMode/BikeKind.h"
#include "game/modes/MultiPlayerMode/CarRaceIA.h"
#include "game/modes/MultiPlayerMode/Engine.h"
#include "game/modes/MultiPlayerMode/Game.h"
#include "game/modes/MultiPlayerMode/Upgradeable.h"

#include "engine/core/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <cstdint>

namespace engine {
class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace engine

struct Inputer {
    bool handbreak = false;
    // +1 throttle, -1 brake; -1 left to +1 right.
    float vertical = 0.0f;
    float horizontal = 0.0f;
    void SetAxis(float v, float h)
    {
        vertical = v;
        horizontal = h;
    }
};

struct Speedometer {
    engine::Vector3 lastPos;
    float KPH = 0.0f;
    float LastDistance = 0.0f;
    float TotalDistance = 0.0f;
};

struct Wheel {
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::WheelCollider> collider;
    // Spin angle, degrees.
    float rotationValue = 0.0f;
    bool isFront = false;
};

class CarController : public engine::Behaviour {
public:
    // km/h per world unit per second.
    static constexpr float kKphPerUnit = 3.6f;
    // Lateral limit of the road for steering, world units.
    static constexpr float kRoadEdge = 4.75f;
    static constexpr const char* kTrafficTag = "TrafficVehicle";

    CarController() = default;
    CarController(const CarController&) = default;
    ~CarController() override = default;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // This bot's place in the standings; -1 without an entry.
    int32_t GetPosition() const;
    Inputer& getInputer() { return inputer; }
    // Both input axes and every speed to zero.
    void Idle();

    eBike BikeType() const { return _carType; }
    engine::Rigidbody* rigidbody() const { return _rigidbody.get(); }
    bool Collided() const { return _collided; }
    void SetCollided(bool value) { _collided = value; }
    Game* game() const { return _game.get(); }
    void SetGame(Game* value) { _game = value; }
    bool InGame() const { return _inGame; }
    void SetInGame(bool value) { _inGame = value; }
    bool Finish() const { return _finish; }
    void SetFinish(bool value) { _finish = value; }
    Speedometer& speedometer() { return _speedometer; }
    DualMode::Engine& Engine() { return engine; }
    // The handlebar (may be absent) and the body collider.
    engine::Transform* Volante() const;
    void SetVolante(engine::Transform* value);
    engine::Collider* Collider() const;
    void SetCollider(engine::Collider* value);
    // The top speed in km/h that `MaxSpeed` stands for.
    float MaxSpeedKph() const { return static_cast<float>(MaxSpeed) * kKphPerUnit; }
    // The bonus on the top speed for the ladder index, drawn.
    static int32_t DrawSpeedBonus(int32_t ladderIndex);

    eBike _carType = eBike::Scooter;
    engine::Ref<engine::Collider> _collider;
    int32_t _roadLayer = 1;
    engine::Ref<engine::Transform> _Volante;
    Wheel wheelF;
    Wheel wheelR;
    DualMode::Engine engine;
    BreakSystem breakSystem;
    Handling handling;
    Speedometer _speedometer;
    Inputer inputer;
    int32_t _anguloMaximoRotacionBodyFP = 5;
    float _anguloMaximoRotacionBodyFPFActor = 5.0f;
    float _inputerFactor = 0.0f;
    engine::AnimationCurve _handlingCurve;
    engine::Ref<engine::Transform> positionCurve;
    bool _inGame = false;
    bool _finish = false;
    engine::Ref<Game> _game;
    bool _collided = false;
    engine::Vector3 _velocidad;
    engine::Vector3 _rotacion;
    float _anguloY_FP = 0.0f;
    float _anguloY_TP = 0.0f;
    float _anguloZ_FP = 0.0f;
    float _anguloZ_TP = 0.0f;
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _longitudRueda = 1.0f;
    engine::Vector3 previousPosition;
    int32_t MaxSpeed = 0;
    engine::Ref<CarRaceIA> _carRaceIA;

private:
    bool RaceRunning() const;
    void Turn(float dt);
    void WheelActions(Wheel& wheel, float dt);
    void CheckCollision();
    void CalculateRotation(float dt);
    void RotateBody();
    void RotateVolante();
    void WheelModelActions(Wheel& wheel) const;
    float ForwardSpeed() const;
};
