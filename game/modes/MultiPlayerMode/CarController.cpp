/*
 * Runs a bot bike one physics step at a time. While the race is on, FixedUpdate reads the body's
 * velocity, updates the speedometer and gear, works out lateral speed and wheel torque, and writes
 * back a velocity whose forward part comes from CarRaceIA. A sweep for traffic follows, and can
 * cancel that speed. Lean, handlebar and visible wheels are handled on every step, racing or not,
 * so they can settle after the finish. Awake has to find the components, and Start takes the speed
 * limits from the player's bike, before the steps mean anything.
 */
#include "game/modes/MultiPlayerMode/CarController.h"

#include "game/modes/MultiPlayerMode/BikeRaceInfoController.h"
#include "game/modes/MultiPlayerMode/CarRaceIA.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"
#include "game/modes/MultiPlayerMode/Game.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

#include <array>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.2832f;

// Without a GameManager the line lies at z 0, so a bike at a positive z counts as finished on its
// first racing step.
float FinishZ()
{
    const GameManager* manager = GameManager::Current();
    return manager != nullptr ? manager->startDistanceToFinish : 0.0f;
}

// Brings an angle from the 0 to 360 range to the signed one: 350 becomes -10, while 180 stays as
// it is. It takes off one turn at most.
float Reduce(float angle)
{
    return angle > 180.0f ? angle - 360.0f : angle;
}

} // namespace

void CarController::Awake()
{
    _carRaceIA = GetComponent<CarRaceIA>();
    _rigidbody = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = _rigidbody.get()) {
        body->SetCenterOfMass({0.0f, 0.5f, 0.0f});
    }
    inputer = Inputer{};
    _speedometer = Speedometer{};
    if (const engine::WheelCollider* rear = wheelR.collider.get()) {
        // The rear wheel's circumference, about 2.01 for a radius of 0.32. The engine's wheel
        // ratio and the visible spin both use it; with no rear collider the field keeps its
        // earlier value.
        _longitudRueda = rear->radius() * kTwoPi;
        engine.SetWheelRatio(_longitudRueda);
    }
}

void CarController::Start()
{
    _finish = false;
    previousPosition = transform()->position();
    if (engine::Collider* body = _collider.get()) {
        body->SetEnabled(true);
    }
    // Up to 100 either way is added to the force, so bots of one kind do not all pull alike.
    engine.SetForce(engine.force() + static_cast<float>(engine::Random::Range(-100, 100)));
    float playerTop = 0.0f;
    if (const GameManager* manager = GameManager::Current()) {
        if (const MotorMover* player = manager->MotorMover()) {
            engine.SetMaxRPM(player->MaxEngineRPM);
            engine.minRPM = player->MinEngineRPM;
            playerTop = player->GetMaxSpeed();
        }
    }
    // The player's top speed loses its fraction before the bonus is added: 41.7 with a bonus of 3
    // gives 44, or 158.4 km/h for the engine. Without a player's bike the bonus alone is the
    // limit. The DualModeManager instance has to exist by now.
    MaxSpeed
        = static_cast<int32_t>(playerTop) + DrawSpeedBonus(DualModeManager::Instance()->LevelDifficulty());
    engine.SetMaxKPH(MaxSpeedKph());
}

// The bands are up to 3, 4 to 10, 11 to 20, and 21 upwards; the bonus is in the units of MaxSpeed,
// not km/h.
int32_t CarController::DrawSpeedBonus(int32_t ladderIndex)
{
    if (ladderIndex < 4) {
        return engine::Random::Range(0, 5);
    }
    if (ladderIndex <= 10) {
        return engine::Random::Range(2, 5);
    }
    if (ladderIndex <= 20) {
        return engine::Random::Range(3, 6);
    }
    return engine::Random::Range(10, 15);
}

engine::Transform* CarController::Volante() const
{
    return _Volante.get();
}

void CarController::SetVolante(engine::Transform* value)
{
    _Volante = value;
}

engine::Collider* CarController::Collider() const
{
    return _collider.get();
}

void CarController::SetCollider(engine::Collider* value)
{
    _collider = value;
}

int32_t CarController::GetPosition() const
{
    const BikeRaceInfoController* standings = BikeRaceInfoController::Instance();
    return standings != nullptr ? standings->GetBikePosition(gameObject()) : -1;
}

// CarRaceIA's Velocity is not touched. At the finish the bike stays still because _finish is
// already set, which keeps later steps from writing that speed to the body again.
void CarController::Idle()
{
    inputer.SetAxis(0.0f, 0.0f);
    _velocidad = engine::Vector3::zero;
    if (engine::Rigidbody* body = _rigidbody.get()) {
        body->SetVelocity(engine::Vector3::zero);
    }
}

bool CarController::RaceRunning() const
{
    const Game* race = _game.get();
    return race != nullptr && race->IngameActive();
}

float CarController::ForwardSpeed() const
{
    const CarRaceIA* driver = _carRaceIA.get();
    return driver != nullptr ? driver->Velocity : 0.0f;
}

void CarController::FixedUpdate()
{
    const float dt = engine::Time::fixedDeltaTime();
    if (_inGame && RaceRunning() && !_finish) {
        const engine::Vector3 p = transform()->position();
        if (p.z > FinishZ()) {
            _finish = true;
            Idle();
        } else {
            engine::Rigidbody* body = _rigidbody.get();
            _velocidad = body != nullptr ? body->velocity() : engine::Vector3::zero;
            // Turn reads this speed for its handling curve, so it has to be refreshed first; the
            // same goes for RPM, which WheelActions compares with the limit.
            _speedometer.KPH = _velocidad.z * kKphPerUnit;
            const engine::Vector3 here{0.0f, 0.0f, p.z};
            _speedometer.LastDistance = engine::Vector3::Distance(_speedometer.lastPos, here);
            _speedometer.TotalDistance += _speedometer.LastDistance;
            _speedometer.lastPos = here;
            engine.RPM = engine.CalcEngineRPM(engine.currentGear, _velocidad.z);
            engine.ShiftGears(_velocidad.z);
            Turn(dt);
            WheelActions(wheelF, dt);
            WheelActions(wheelR, dt);
            if (body != nullptr) {
                // Only the lateral and vertical parts come from _velocidad. This write must
                // precede CheckCollision, or it would undo the stop made there.
                body->SetVelocity({_velocidad.x, _velocidad.y, ForwardSpeed()});
            }
            CheckCollision();
        }
    }
    CalculateRotation(dt);
    RotateBody();
    RotateVolante();
    WheelModelActions(wheelF);
    WheelModelActions(wheelR);
}

void CarController::Turn(float step)
{
    const float dt = step * handling.HandlingAcceleration();
    const float h = inputer.horizontal;
    // The factor follows the input by a fixed amount per step. The second test sees the result of
    // the first, so a rise that would pass the input is taken back: with input 1 and a step of
    // 0.036, 0.99 goes to 1.026 and returns to 0.99.
    if (_inputerFactor < h) {
        _inputerFactor += dt;
    }
    if (_inputerFactor > h) {
        _inputerFactor -= dt;
    }
    // Without this the factor would keep hovering near zero after the input is released, and the
    // bike would drift sideways.
    if (h == 0.0f && std::fabs(_inputerFactor) < dt) {
        _inputerFactor = 0.0f;
    }
    const float m = handling.HandlingMaxSpeed();
    // Maps a factor of -1 to 1 onto -m to m: with m 5.5, a factor of 0.5 gives 2.75.
    float s = engine::Mathf::Lerp(-m, m, (_inputerFactor + 1.0f) / 2.0f);
    const float x = transform()->position().x;
    // Only steering further outwards is blocked, so a bike beyond the edge can still come back.
    if ((x > kRoadEdge && h > 0.0f) || (x < -kRoadEdge && h < 0.0f)) {
        s = 0.0f;
    }
    const float top = MaxSpeedKph();
    _velocidad.x = s * _handlingCurve.Evaluate(top > 0.0f ? _speedometer.KPH / top : 0.0f);
}

void CarController::WheelActions(Wheel& wheel, float dt)
{
    const float torque = engine.RPM < engine.maxRPM() && inputer.vertical > 0.0f
        ? engine.getInstantForce() * inputer.vertical
        : 0.0f;
    if (engine::WheelCollider* collider = wheel.collider.get()) {
        collider->SetMotorTorque(torque);
    }
    // FixedUpdate calls this once per wheel, so braking is subtracted twice a step. It changes
    // _velocidad.z, which turns the visible wheels; the body's forward speed still comes from
    // CarRaceIA.
    if (inputer.vertical < 0.0f) {
        _velocidad.z -= breakSystem.breakForce() * dt;
    }
}

void CarController::CheckCollision()
{
    const engine::Vector3 p = transform()->position();
    const engine::Rigidbody* body = _rigidbody.get();
    const engine::Vector3 now = body != nullptr ? body->position() : p;
    const float d = engine::Vector3::Distance(previousPosition, now);
    // The sweep looks along the step's motion and forward, wherever the bike is on the road.
    const engine::Vector3 sum = (p - previousPosition) + engine::Vector3{0.0f, 0.0f, 1.0f};
    // Adding one unit of forward keeps short sideways steps looking mostly ahead. The sum vanishes
    // only when the step was one unit straight back, and then no sweep is made.
    const engine::Vector3 direction = sum.magnitude() < 0.00001f ? engine::Vector3::zero : sum.normalized();
    std::array<engine::RaycastHit, 16> hits{};
    // The sweep is as long as the distance covered since the last check, so a bike that has not
    // moved tests nothing. At most 16 hits are returned.
    const int32_t count = d > 0.0f && direction != engine::Vector3::zero
        ? engine::Physics::SphereCastNonAlloc(
            p + engine::Vector3{0.0f, 1.0f, 0.0f}, 0.25f, direction, hits, d)
        : 0;
    for (int32_t i = 0; i < count; ++i) {
        const engine::Collider* other = hits[static_cast<size_t>(i)].collider;
        if (other != nullptr && other->gameObject()->CompareTag(kTrafficTag)) {
            if (CarRaceIA* driver = _carRaceIA.get()) {
                // The driving component's speed has to be cleared as well as the body's, since the
                // next step reads it back through ForwardSpeed.
                driver->Velocity = 0.0f;
            }
            if (engine::Rigidbody* moving = _rigidbody.get()) {
                moving->SetVelocity(engine::Vector3::zero);
            }
            break;
        }
    }
    previousPosition = now;
}

void CarController::CalculateRotation(float dt)
{
    _rotacion = {Reduce(_rotacion.x), Reduce(_rotacion.y), Reduce(_rotacion.z)};
    using engine::Mathf;
    // After a collision or the finish the angles ease to zero, by a share of dt per step, instead
    // of snapping upright.
    if (_collided || _finish) {
        _anguloY_FP = Mathf::Lerp(_anguloY_FP, 0.0f, dt);
        _anguloY_TP = Mathf::Lerp(_anguloY_TP, 0.0f, dt);
        _anguloZ_FP = Mathf::Lerp(_anguloZ_FP, 0.0f, dt);
        _anguloZ_TP = Mathf::Lerp(_anguloZ_TP, 0.0f, dt);
        return;
    }
    const float h = inputer.horizontal;
    const auto bound = static_cast<float>(_anguloMaximoRotacionBodyFP);
    _anguloY_FP = 0.0f;
    const float leanTarget = h == 0.0f || std::fabs(_anguloZ_FP) >= bound ? 0.0f : h * bound;
    _anguloZ_FP = Mathf::Lerp(_anguloZ_FP, leanTarget, dt * _anguloMaximoRotacionBodyFPFActor);
    _anguloY_TP = Mathf::Lerp(_anguloY_TP, h, dt);
    if (_speedometer.KPH > 20.0f) {
        // Above 20 km/h the bike leans towards 40 degrees times the input: with full input and dt
        // 0.02 the first step covers 8% of the way, 3.2 degrees. Slower bikes straighten up
        // whatever the input.
        if (h != 0.0f && std::fabs(_anguloZ_TP) < 40.0f) {
            _anguloZ_TP = Mathf::Lerp(_anguloZ_TP, h * 40.0f, 4.0f * dt);
        } else {
            _anguloZ_TP = Mathf::Lerp(_anguloZ_TP, 0.0f, 3.0f * dt);
        }
    } else {
        _anguloZ_TP = Mathf::Lerp(_anguloZ_TP, 0.0f, dt);
    }
}

void CarController::RotateBody()
{
    if (!_inGame || !RaceRunning() || _collided) {
        return;
    }
    const float pitch = _finish ? 0.0f : transform()->eulerAngles().x;
    // The roll is negated, so steering right, a positive input, gives a negative z angle. Pitch is
    // read back from the transform while racing and levelled after the finish.
    _rotacion = {pitch, _anguloY_TP, -_anguloZ_TP};
    transform()->SetEulerAngles(_rotacion);
}

void CarController::RotateVolante()
{
    if (engine::Transform* bar = _Volante.get()) {
        const engine::Vector3 angles = bar->localEulerAngles();
        bar->SetLocalEulerAngles({angles.x, angles.y, 0.0f});
    }
}

// Places the visible wheel on the road. With radius 0.32, suspension 0.1 and scale 1 the ray is
// 0.42 long; road found 0.35 below the centre puts the wheel 0.03 below it. When nothing is hit,
// the wheel hangs at the full suspension distance.
void CarController::WheelModelActions(Wheel& wheel) const
{
    const engine::WheelCollider* collider = wheel.collider.get();
    engine::Transform* shown = wheel.transform.get();
    if (collider == nullptr || shown == nullptr) {
        return;
    }
    const engine::Transform* frame = collider->transform();
    const engine::Vector3 centre = frame->TransformPoint(collider->center());
    const float scale = transform()->localScale().y;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(centre, collider->down(), hit,
            (collider->suspensionDistance() + collider->radius()) * scale, _roadLayer)) {
        shown->SetPosition(hit.point + collider->up() * (scale * collider->radius()));
    } else {
        shown->SetPosition(centre - collider->up() * (scale * collider->suspensionDistance()));
    }
    // The guard avoids a division by zero for a wheel of radius 0. At 20 units per second and a
    // circumference of 2.01, the wheel turns about 60 degrees per call.
    if (_longitudRueda != 0.0f) {
        wheel.rotationValue += _velocidad.z / _longitudRueda * 6.0f;
    }
    if (wheel.rotationValue > 360.0f) {
        wheel.rotationValue -= 360.0f;
    }
    shown->SetRotation(frame->rotation() * engine::Quaternion::Euler(wheel.rotationValue, 0.0f, 0.0f));
}
