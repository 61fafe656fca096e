/*
 * Each physics step runs in a fixed order: input first, then Velocity eased towards
 * targetVelocity, then the rubber-banding timer. The input pass sweeps a sphere ahead and either
 * steers and brakes for what it finds or wanders on a clear road, writing into the bike's Inputer.
 * Rubber banding and close-range braking both write targetVelocity, so a change to one affects the
 * other. Start has to run first, since it looks up the bike, the player and the finish; without a
 * bike the step returns at once.
 */
#include "game/modes/MultiPlayerMode/CarRaceIA.h"

#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr engine::Vector3 kForward{0.0f, 0.0f, 1.0f};

} // namespace

void CarRaceIA::Start()
{
    _carController = GetComponent<CarController>();
    Velocity = 0.0f;
    targetVelocity = engine::Random::Range(10.0f, 15.0f);
    rubberbandingInterval = engine::Random::Range(5.0f, 7.0f);
    // Starts 10 to 15 s below zero while _nextWanderTime is still 0, so the bot holds its line
    // until it has had that much clear road.
    _wanderTimer = engine::Random::Range(-15.0f, -10.0f);
    isInitialized = false;
    // Without a manager the player stays empty and UpdateRubberBanding returns early. The finish
    // is read once here, so a later change of it is not followed.
    if (const GameManager* manager = GameManager::Current()) {
        if (MotorMover* player = manager->MotorMover()) {
            _playerCar = player->gameObject();
        }
        _zPositionFinish = manager->startDistanceToFinish;
    }
}

Inputer* CarRaceIA::inputer() const
{
    CarController* bike = _carController.get();
    return bike != nullptr ? &bike->getInputer() : nullptr;
}

void CarRaceIA::FixedUpdate()
{
    Step(engine::Time::fixedDeltaTime());
}

void CarRaceIA::Step(float dt)
{
    const CarController* bike = _carController.get();
    if (bike == nullptr || !bike->InGame()) {
        return;
    }
    if (bike->Finish()) {
        targetVelocity = 0.0f;
        Velocity = 0.0f;
        return;
    }
    UpdateInputIACarRace(dt);
    // Closes a share of the gap per step: at dt 0.02 the share is 0.015, so from 0 towards a
    // target of 12 the first step gives 0.18.
    Velocity = engine::Mathf::Lerp(Velocity, targetVelocity, 0.75f * dt);
    rubberbandingTimer += dt;
    if (rubberbandingTimer >= rubberbandingInterval) {
        // The first expiry ends the opening wait: steering is centred once and the interval drops
        // to half a second until Start runs again.
        if (!isInitialized) {
            if (Inputer* input = inputer()) {
                input->horizontal = 0.0f;
            }
            rubberbandingInterval = 0.5f;
            isInitialized = true;
        }
        rubberbandingTimer = 0.0f;
        UpdateRubberBanding();
    }
}

// The body is the object that holds the bike's collider, which may differ from this component's
// object; the latter is the fallback when there is no bike or collider.
bool CarRaceIA::IsOwnBody(const engine::GameObject* object) const
{
    const CarController* bike = _carController.get();
    const engine::Collider* body = bike != nullptr ? bike->_collider.get() : nullptr;
    return object == (body != nullptr ? body->gameObject() : gameObject());
}

void CarRaceIA::UpdateInputIACarRace(float dt)
{
    CarController* bike = _carController.get();
    Inputer* input = inputer();
    if (bike == nullptr || input == nullptr) {
        return;
    }
    using engine::Mathf;
    _obstacleDistance = 0.0f;
    const engine::Vector3 p = transform()->position();
    // At dt 0.02 the factors dt * 50 cancel out, leaving KPH / 3: 240 km/h looks 80 units ahead,
    // anything under 150 km/h looks 50, and anything over 300 looks 100.
    const float lookAhead = Mathf::Clamp(bike->speedometer().KPH / 3.0f * dt * 50.0f, 50.0f, 100.0f);
    obstacle = RaycastCar({p.x, 0.5f, p.z}, kForward, lookAhead);
    const engine::GameObject* found = obstacle.gameObject.get();
    IsAvailableObstacle = found != nullptr && !IsOwnBody(found);
    if (IsAvailableObstacle) {
        // Measured along z only. A collider overlapped at the start of the sweep has the origin as
        // its hit point, which gives 0 and so falls in the braking range below.
        _obstacleDistance = obstacle.hitPoint.z - p.z;
        const eDirection lane = detectFreeLane(_obstacleDistance);
        const float steer = lane == eDirection::Right ? 1.0f : (lane == eDirection::Left ? -1.0f : 0.0f);
        input->horizontal = Mathf::Lerp(input->horizontal, steer, 3.0f * dt);
        if (_obstacleDistance < 10.0f) {
            input->vertical = -1.0f;
            targetVelocity = Mathf::Lerp(targetVelocity, 0.0f, dt);
        } else {
            input->vertical = 0.0f;
        }
        // The wander timer does not advance on this path, so wandering resumes where it stopped
        // once the road is clear.
        return;
    }
    input->vertical = Mathf::Lerp(input->vertical, 1.0f, 5.0f * dt);
    bike->Engine().SetMaxKPH(bike->MaxSpeedKph());
    input->horizontal = Mathf::Lerp(input->horizontal, _wanderDirection, dt);
    _wanderTimer += dt;
    if (_wanderTimer >= _nextWanderTime) {
        _wanderTimer = 0.0f;
        _nextWanderTime = engine::Random::Range(0.3f, 0.5f);
        _wanderDirection = engine::Random::Range(-1.0f, 1.0f);
    }
    // Past the edge only outward steering is cancelled; steering back towards the middle is kept.
    if ((p.x > CarController::kRoadEdge && input->horizontal > 0.0f)
        || (p.x < -CarController::kRoadEdge && input->horizontal < 0.0f)) {
        input->horizontal = 0.0f;
    }
}

// Hits come in no assumed order, so the nearest is searched for by distance among those with one
// of the two tags. At most 32 hits are looked at, and no match gives an obstacle with an empty
// object.
sObstacle CarRaceIA::RaycastCar(
    const engine::Vector3& origin, const engine::Vector3& direction, float distance)
{
    std::array<engine::RaycastHit, 32> hits{};
    const int32_t count = engine::Physics::SphereCastNonAlloc(origin, 0.3f, direction, hits, distance);
    const engine::RaycastHit* nearest = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
        const engine::GameObject* object = hit.collider != nullptr ? hit.collider->gameObject() : nullptr;
        if (object == nullptr || !(object->CompareTag(kTrafficTag) || object->CompareTag(kPlayerTag))) {
            continue;
        }
        if (nearest == nullptr || hit.distance < nearest->distance) {
            nearest = &hit;
        }
    }
    if (nearest == nullptr) {
        return {};
    }
    // A collider the sphere already overlaps at the start is reported without a point: it is here.
    const engine::Vector3 point = nearest->distance <= 0.0f ? origin : nearest->point;
    return {nearest->collider->gameObject(), point};
}

sObstacle CarRaceIA::detectForwardCar(
    const engine::Vector3& origin, float distance, const engine::Vector3& direction)
{
    return RaycastCar({origin.x, 0.5f, origin.z}, direction, distance);
}

// Tries whole x positions from -5 to 4 and picks the side of the nearest free one. At x 1.2 with
// only -1 and 3 free, the offsets are 2.2 and 1.8, so 3 wins and the answer is Right. On a tie the
// lower x is kept, because the comparison is strict.
eDirection CarRaceIA::detectFreeLane(float distance) const
{
    const engine::Vector3 p = transform()->position();
    for (;;) {
        float best = 10.0f;
        eDirection result = eDirection::none;
        for (int32_t lane = -5; lane <= 4; ++lane) {
            const auto l = static_cast<float>(lane);
            if (RaycastCar({l, 0.5f, p.z}, kForward, distance).gameObject) {
                continue;
            }
            const engine::Vector3 side{l >= p.x ? 1.0f : -1.0f, 0.0f, 0.0f};
            // A lane that is clear ahead still counts as taken if a vehicle stands between the
            // bike and it, so the bot does not steer into a neighbour.
            if (RaycastCar({p.x, p.y + 1.0f, p.z}, side, std::fabs(l - p.x)).gameObject) {
                continue;
            }
            if (std::fabs(l - p.x) < std::fabs(best - p.x)) {
                best = l;
            }
            result = p.x > best ? eDirection::Left : eDirection::Right;
        }
        // With no free lane the test is repeated over half the distance, so a shorter gap will do.
        // From 40 it tries 20, 10, 5, 2.5, 1.25 and 0.625, then gives up with none; the limit of 1
        // is what ends the loop.
        if (result != eDirection::none || distance <= 1.0f) {
            return result;
        }
        distance *= 0.5f;
    }
}

void CarRaceIA::UpdateRubberBanding()
{
    CarController* bike = _carController.get();
    const engine::GameObject* player = _playerCar.get();
    if (bike == nullptr || player == nullptr) {
        return;
    }
    using engine::Mathf;
    using engine::Random;
    // g is the bot's lead over the player, negative when it is behind; f is what the bot has left
    // to the finish.
    const float z = transform()->position().z;
    const float g = z - player->transform()->position().z;
    const float f = _zPositionFinish - z;
    const auto d = static_cast<float>(_distanciaCambioEstado);
    const auto m = static_cast<float>(bike->MaxSpeed);
    const auto range = static_cast<float>(_rangoVelocidadKPH);
    DualMode::Engine& engine = bike->Engine();
    if (g > d) {
        _state = eIAState::SlowingDown;
        engine.SetMaxKPH(std::min(g * _ratioDistanciaVelocidad, range));
        const float q = Random::value() > 0.5f ? 1.5f : Random::Range(2.0f, 3.0f);
        // Lands halfway between the old target plus 3 and MaxSpeed divided by q. With a target of
        // 37, MaxSpeed 40 and q 2 this gives (40 + 20) / 2 = 30.
        targetVelocity = ((targetVelocity + 3.0f) + m / q) * 0.5f;
    } else if (g < -d && f > 50.0f) {
        _state = eIAState::SpeedingUp;
        engine.SetMaxKPH(bike->MaxSpeedKph() - std::max(g * _ratioDistanciaVelocidad, -range));
        // Gains at most 3 per call. The cap of 1.2 to 1.5 times MaxSpeed is drawn anew each time,
        // so the target can also drop when a lower cap comes up.
        targetVelocity = std::min(targetVelocity + 3.0f, m * Random::Range(1.2f, 1.5f));
    } else if (std::fabs(g) < (f > 50.0f ? 10.0f : 20.0f)) {
        _state = eIAState::Neutral;
        engine.SetMaxKPH(bike->MaxSpeedKph());
        targetVelocity = Mathf::Lerp(targetVelocity, m * Random::Range(0.8f, 1.1f), 0.35f);
    }
    _distanciaCambioEstado = Random::Range(20, 30);
}
