/*
 * Drives one car of the traffic pool from the moment it is placed on the road until it is parked
 * again. FixedUpdate makes the decisions, such as speed, lights, close calls and lane changes, and
 * Update turns the resulting speed and lane state into movement each frame. Activate and
 * Deactivate frame each trip; since a car is reused, Activate has to reset whatever the last trip
 * left behind. TakeHit ends the driving early: it gives the body to physics and a delayed routine
 * parks the car. Lane lists and the view of other cars come from TrafficManager, whose active
 * count this class keeps up to date.
 */
#include "game/ride/Traffic/TrafficMover.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/CarParts.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Weather/WeatherManager.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace {

// Parked cars wait here, far behind the start of the road.
constexpr float kParkedZ = -5000.0f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kKickSpeedFactor = 0.277778f;

// Speeds are kept in metres per second, so the limits written in km/h pass through here: 50
// becomes about 13.9.
float Kmh(float kmh)
{
    return kmh * GameStateManager::oneOverMsToKmhFactor;
}

using car_parts::IsHighGfx;
using car_parts::ObjectOf;
using car_parts::Show;

bool IsNoon()
{
    return GameStateManager::timeOfDay == TimeOfDay::Noon;
}

} // namespace

// The same condition under which LanesOfSide swaps the two lane lists. Cars going the bike's way
// then use the list in which x falls as the lane number rises, so direction and turn signal must
// be flipped. Both conditions have to change together.
bool TrafficMover::IsMirroredLaneOrder()
{
    return Globals::driveOnLeft && TrafficManager::Instance()->activeTrafficSegment.hasOppositeLanes;
}

void TrafficMover::SetHeadlights(bool on) const
{
    Show(shortLightLeftObj, on);
    Show(shortLightRightObj, on);
}

void TrafficMover::SetTailLights(bool on) const
{
    Show(backLightLeftObj, on);
    Show(backLightRightObj, on);
}

void TrafficMover::SetBrakeLights(bool on) const
{
    Show(stopLeftObj, on);
    Show(stopRightObj, on);
    // Only templates with a middle brake light have this part; Show passes over the missing one.
    Show(stopMiddleObj, on);
}

void TrafficMover::SetSignals(bool left, bool right) const
{
    Show(signalLeftObj, left);
    Show(signalRightObj, right);
}

void TrafficMover::SetHighGfxLights(bool on) const
{
    for (const engine::Ref<engine::GameObject>& light : lightsForHighGfx) {
        Show(light, on);
    }
}

// Runs once per car, while MakeTrafficCar wakes it. It caches the parts and sets starting values,
// so anything a caller wants in laneId or trafficIndex must be written afterwards.
void TrafficMover::Awake()
{
    rigid = gameObject()->GetComponent<engine::Rigidbody>();
    trans = transform();
    isHitKickting = isActive = isOnOppositeLane = hasBeenHit = canChangeLane = oldIsInTunnel = false;
    laneId = trafficIndex = 0;
    occupyingLaneId = -1;
    occupyingLaneX = 0.0f;
    signalBlinkTime = 0.3f;
    // Kept as a reciprocal so that Update multiplies per frame instead of dividing. The wheel
    // radius must not be 0.
    oneOverWheelRadiusForHighGfx = 1.0f / wheelRadiusForHighGfx;
    brakePower = Kmh(150.0f);
    targetSpeed = curSpeed = Kmh(50.0f);

    // One of the two shadows is chosen by quality for the car's whole life and the other is
    // switched off. Only the chosen one is stored in shadowTrans, which Activate places.
    engine::GameObject* used = ObjectOf(IsHighGfx() ? shadowHigh : shadow);
    if (engine::GameObject* unused = ObjectOf(IsHighGfx() ? shadow : shadowHigh)) {
        unused->SetActive(false);
    }
    if (used != nullptr) {
        shadowTrans = used->transform();
        const engine::Vector3 offset = shadowTrans->localPosition();
        // The signs are dropped because Activate sets them anew for each trip, from the side of
        // the sun and the car's direction.
        absShadowX = std::fabs(offset.x);
        shadowY = offset.y;
        absShadowZ = std::fabs(offset.z);
        absScaleX = std::fabs(shadowTrans->localScale().x);
    }

    stopLeftObj = ObjectOf(stop_left);
    stopRightObj = ObjectOf(stop_right);
    stopMiddleObj = ObjectOf(stop_middle);
    shortLightLeftObj = ObjectOf(shortlight_left);
    shortLightRightObj = ObjectOf(shortlight_right);
    backLightLeftObj = ObjectOf(backlight_left);
    backLightRightObj = ObjectOf(backlight_right);
    signalLeftObj = ObjectOf(signal_left);
    signalRightObj = ObjectOf(signal_right);
    lightGround = ObjectOf(tr_light_ground);
    // Decided once here and not again per trip: no cone in low quality, at noon or without the
    // part. FixedUpdate relies on this flag before it fades the cone.
    isLightGroundActive = Globals::graphicsQuality != GraphicsQuality::Low && !IsNoon() && lightGround;
    if (!isLightGroundActive) {
        Show(lightGround, false);
    } else if (auto* cone = lightGround->GetComponent<engine::Renderer>()) {
        lightMat = cone->material();
        lightMat->SetColor("_Color", lightColor);
    }
    // Has to follow the caching above, since these calls act on the cached objects.
    SetBrakeLights(false);
    SetHeadlights(false);
    SetTailLights(false);
    SetSignals(false, false);
}

void TrafficMover::Start()
{
    if (IsHighGfx()) {
        // Also switches the lights off for a dry race, whatever state they were built in.
        SetHighGfxLights(GameStateManager::isRaining);
    }
}

// The half width is read once and used for the close call distance. Without a bike it is 0, and
// FixedUpdate does nothing until a bike is set.
void TrafficMover::SetMotor(MotorMover* mm)
{
    motorMover = mm;
    motorHalfWidth = mm != nullptr ? mm->GetHalfWidth() : 0.0f;
}

// Expects a parked car: the active count goes up on every call, so a second call without
// Deactivate would count the car twice. The lane number and pos must belong together, as Update
// moves the car straight ahead and does not correct x.
void TrafficMover::Activate(int32_t idLane, bool isOppositeLane, const engine::Vector3& pos, bool changeLane)
{
    occupyingLaneId = -1;
    occupyingLaneX = 0.0f;
    laneId = idLane;
    isHitKickting = false;
    isOnOppositeLane = isOppositeLane;
    canChangeLane = changeLane;
    // A random blink time keeps the signals of different cars out of step.
    signalBlinkTime = engine::Random::Range(0.25f, 0.45f);
    if (canChangeLane) {
        laneChangeMinDistance = 20.0f;
        // A car with the permit changes lanes once it is between 20 and this distance ahead of the
        // bike, so the change happens in view and at varying distances.
        laneChangeMaxDistance = engine::Random::Range(60.0f, 150.0f);
    }
    trafficState = TrafficState::GoingForward;
    throttleVal = brakeVal = signalBlinkTimer = 0.0f;
    hasGivenOvertakeScore = hasDoneSelector = hasBeenHit = oldIsInTunnel = false;
    isSignalingLeft = isSignalingRight = signalBlink = false;
    trans->SetLocalPosition(pos);
    if (isOnOppositeLane) {
        // Turned to face the bike. The position is still written along the road's axes, so Update
        // subtracts the speed for this side.
        trans->SetLocalRotation(engine::Quaternion::Euler({0.0f, 180.0f, 0.0f}));
        targetSpeed = curSpeed = Kmh(50.0f);
        // The rider sees the front of oncoming cars and the rear of the others, so only that end
        // is lit. At noon both stay dark until a tunnel switches them on.
        SetHeadlights(!IsNoon());
        SetTailLights(false);
    } else {
        trans->SetLocalRotation(engine::Quaternion::identity);
        const float bikeMax = motorMover ? motorMover->GetMaxSpeed() : 0.0f;
        // Between a fifth and half of the bike's top speed, in whole metres per second, so the
        // bike can overtake. With a top speed of 60 the draw runs from 12 to 29.
        const auto low = static_cast<int32_t>(std::floor(0.2f * bikeMax));
        const auto high = static_cast<int32_t>(std::floor(0.5f * bikeMax)) - 1;
        targetSpeed = curSpeed = static_cast<float>(engine::Random::Range(low, high));
        SetHeadlights(false);
        SetTailLights(!IsNoon());
    }
    SetBrakeLights(false);
    SetSignals(false, false);
    if (shadowTrans) {
        // The shadow falls away from the sun of the race's weather.
        const bool sunRight
            = WeatherManager::Instance()->activeWeather.sunOrientation == SunOrientation::Right;
        float x = sunRight ? -absShadowX : absShadowX;
        float scaleX = sunRight ? absScaleX : -absScaleX;
        // An oncoming car is turned by 180 degrees, so its local x and z point the other way.
        // Flipping both keeps the shadow on the same side in the world: with the sun on the right
        // and an offset of 0.3, local +0.3 here is the same side as -0.3 on a car that is not
        // turned.
        if (isOnOppositeLane) {
            x = -x;
            scaleX = -scaleX;
        }
        const float z = isOnOppositeLane ? absShadowZ : -absShadowZ;
        // TakeHit hides the shadow, so a reused car must show it again.
        shadowTrans->gameObject()->SetActive(true);
        shadowTrans->SetLocalPosition({x, shadowY, z});
        shadowTrans->SetLocalScale({scaleX, shadowTrans->localScale().y, 1.0f});
    }
    // The last trip may have ended in a tunnel, where these lights are switched off.
    if (IsHighGfx() && GameStateManager::isRaining) {
        SetHighGfxLights(true);
    }
    if (rigid) {
        // Undoes TakeHit. Left to physics, the body would fall or drift while Update also writes
        // its position.
        rigid->SetIsKinematic(true);
    }
    gameObject()->SetActive(true);
    isActive = true;
    // Balanced by Deactivate(true), which ends the trip.
    ++TrafficManager::Instance()->activeTrafficVehicleCount;
}

// Pass true just for a car that Activate has counted. The pool setup passes false, as otherwise
// the count would drop below zero and let too many cars onto the road.
void TrafficMover::Deactivate(bool decreaseVehicleCount)
{
    trans->SetLocalPosition({0.0f, 0.0f, kParkedZ});
    gameObject()->SetActive(false);
    isActive = false;
    if (decreaseVehicleCount) {
        --TrafficManager::Instance()->activeTrafficVehicleCount;
    }
}

// Local to the parent, yet compared with the bike's world position here and in TrafficManager.
// This holds only while the parent sits at the origin without rotation or scale.
float TrafficMover::GetPosX() const
{
    return trans->localPosition().x;
}

float TrafficMover::GetPosZ() const
{
    return trans->localPosition().z;
}

// Until the change is finished the car holds two lanes, laneId and occupyingLaneId, and the lane
// queries respect both. Clearing canChangeLane uses up the permit, so one permit gives one change.
void TrafficMover::StartChangingLane(int32_t targetLaneId, float targetX)
{
    occupyingLaneX = targetX;
    occupyingLaneId = targetLaneId;
    canChangeLane = false;
    trafficState = TrafficState::ChangingLane;
    // Sideways speed, fixed for the whole change. At 20 m/s it is 0.06 + 0.53 = 0.59, so crossing
    // a lane 2.96 wide takes about 5 seconds.
    laneChangeSpeed = std::clamp(0.003f * curSpeed + 0.53f, 0.5f, 1.2f);
}

// Sets x to the exact lane centre, which removes the overshoot of the last frame. The new lane
// must be copied before occupyingLaneId is cleared. The signal lamps go dark at the next blink
// step in FixedUpdate.
void TrafficMover::FinishLaneChange()
{
    engine::Vector3 position = trans->localPosition();
    position.x = occupyingLaneX;
    position.y = 0.0f;
    trans->SetLocalPosition(position);
    laneId = occupyingLaneId;
    occupyingLaneId = -1;
    trafficState = TrafficState::GoingForward;
    isSignalingLeft = isSignalingRight = false;
}

void TrafficMover::Update()
{
    if (GameStateManager::gameState == GameState::Finished) {
        // After the race, cars keep rolling only behind the game over panel, and not after a crash
        // or a completed level. FixedUpdate has stopped by then, so they hold their last speed.
        const RaceStandIn* race = RaceStandIn::Instance();
        const bool crashed = motorMover && motorMover->isCrashed;
        if (crashed || race->isLevelCompleted || !race->isPanelGameOverActive || isHitKickting) {
            return;
        }
    }
    const float dt = engine::Time::deltaTime();
    engine::Vector3 position = trans->localPosition();
    position.z += (isOnOppositeLane ? -curSpeed : curSpeed) * dt;
    trans->SetLocalPosition(position);
    if (trafficState == TrafficState::ChangingLane) {
        if (occupyingLaneId == laneId) {
            FinishLaneChange();
        } else {
            // True when x must grow. Normally that means a higher lane number; with the mirrored
            // order the number and x run in opposite directions.
            const bool up = (occupyingLaneId > laneId) != IsMirroredLaneOrder();
            position.x += (up ? laneChangeSpeed : -laneChangeSpeed) * dt;
            trans->SetLocalPosition(position);
            // Compared by direction and not for equality, since a frame's step nearly always
            // passes the exact value.
            if (up ? position.x >= occupyingLaneX : position.x <= occupyingLaneX) {
                FinishLaneChange();
            }
        }
    }
    if (IsHighGfx()) {
        // Distance rolled divided by the wheel radius gives the angle in radians. Rolling 0.4 on a
        // wheel of radius 0.4 is 1 radian, about 57.3 degrees.
        const float degrees = dt * curSpeed * oneOverWheelRadiusForHighGfx * kRadToDeg;
        for (const engine::Ref<engine::Transform>& wheel : wheelsForHighGfx) {
            if (wheel) {
                wheel->SetLocalRotation(
                    wheel->localRotation() * engine::Quaternion::Euler({degrees, 0.0f, 0.0f}));
            }
        }
    }
}

// Called in each fixed step while the permit is held. If the distance or the lane does not fit,
// the permit remains and the next step tries again.
void TrafficMover::TryLaneChange(float bikeZ)
{
    const float z = GetPosZ();
    if (!(bikeZ + laneChangeMinDistance < z && z < bikeZ + laneChangeMaxDistance)) {
        return;
    }
    TrafficManager* manager = TrafficManager::Instance();
    const std::vector<float>& lanes = manager->LanesOfSide(false);
    const auto n = static_cast<int32_t>(lanes.size());
    if (n < 2 || laneId < 0 || laneId >= n) {
        return; // a one-lane road has nowhere to go
    }
    int32_t target = 0;
    bool right = false;
    // A car in an edge lane has one neighbour, so there is no choice. Only a middle lane draws a
    // side, and it draws again on each new attempt.
    if (laneId == n - 1) {
        target = laneId - 1;
    } else if (laneId == 0) {
        target = 1;
        right = true;
    } else if (n > 2) {
        right = engine::Random::Range(0, 2) == 1;
        target = right ? laneId + 1 : laneId - 1;
    } else {
        return;
    }
    // Up to here right means a higher lane number. In the mirrored order that lies to the left, so
    // the signal is flipped while the target stays the same.
    if (IsMirroredLaneOrder()) {
        right = !right;
    }
    // The asking car is not in the target lane, so it cannot block itself.
    if (!manager->IsLaneAvailableOnPoint(target, false, z)) {
        return;
    }
    StartChangingLane(target, lanes[static_cast<size_t>(target)]);
    isSignalingLeft = !right;
    isSignalingRight = right;
}

// Steps in a set order: leave the road, lights, close call, then speed and lane. A car hit by the
// bike skips all of it, including the distance check, so its delayed routine has to park it.
void TrafficMover::FixedUpdate()
{
    if (GameStateManager::gameState == GameState::Finished || !isActive || isHitKickting || !motorMover) {
        return;
    }
    MotorMover* bike = motorMover.get();
    const float dt = engine::Time::fixedDeltaTime();
    const float bikeZ = bike->transform()->position().z;
    const float bikeX = bike->transform()->position().x;
    const float z = GetPosZ();
    const float x = GetPosX();
    // Measured between the centres along the road: positive while the car is ahead of the bike.
    const float gap = z - bikeZ;
    if (z < bikeZ - deactivationBackDistance || z > bikeZ + deactivationForwardDistance) {
        Deactivate(true);
        return;
    }

    // The singleton is asked for only while it exists, so a car that outlives the terrain at the
    // end of a scene counts as outside a tunnel.
    const TerrainManager* road = TerrainManager::IsDestroyed() ? nullptr : TerrainManager::Instance();
    const bool inTunnel = road != nullptr && road->isTunnelActive
        && road->tunnelPosZ - road->tunnelHalfLength < z && z < road->tunnelPosZ + road->tunnelHalfLength;
    // Lights are switched only on entering or leaving. Rain lights go off inside; the head or tail
    // lights need switching at noon only, as they are already on at other times.
    if (inTunnel != oldIsInTunnel) {
        if (IsHighGfx() && GameStateManager::isRaining) {
            SetHighGfxLights(!inTunnel);
        }
        if (IsNoon()) {
            if (isOnOppositeLane) {
                SetHeadlights(inTunnel);
            } else {
                SetTailLights(inTunnel);
            }
        }
        oldIsInTunnel = inTunnel;
    }

    if (!isOnOppositeLane) {
        signalBlinkTimer += dt;
        if (signalBlinkTimer > signalBlinkTime) {
            signalBlink = !signalBlink;
            SetSignals(isSignalingLeft && signalBlink, isSignalingRight && signalBlink);
            signalBlinkTimer = 0.0f;
        }
    }

    // A close call counts once per trip, just after the bike has passed. The car's centre must be
    // more than 2 behind and its front less than 4 behind: for a front length of 2.3 the gap lies
    // between -6.3 and -2. Sideways, less than 1 may remain between the two.
    if (gap < -2.0f && !hasGivenOvertakeScore && GameStateManager::motorState == MotorState::Going
        && GameStateManager::gameMode != GameMode::Relax
        && bike->GetSpeedKmh() > GameStateManager::minOvertakeSpeed
        && std::fabs(x - bikeX) < halfWidth + motorHalfWidth + 1.0f && gap + frontLength > -4.0f) {
        AudioManager::Instance()->PlayTrafficPass();
        hasGivenOvertakeScore = true;
        const bool isLeft = x - bikeX < 0.0f;
        if (GameManager* manager = GameManager::Current()) {
            manager->CloseCall(isLeft);
        } else {
            // Without a running GameManager the close call is tallied here instead.
            RaceStandIn* race = RaceStandIn::Instance();
            ++race->closeCallCount;
            race->lastCloseCallIsLeft = isLeft;
        }
    }

    // A car coming head-on in the bike's lane may flash its headlights, once per trip. Only at
    // noon, because at other times the headlights are on already and the routine would end by
    // switching them off.
    if (IsNoon() && isOnOppositeLane && !hasDoneSelector && bike->isOnOppositeLane && bike->laneId == laneId
        && gap > 40.0f && gap < 74.0f) {
        hasDoneSelector = true;
        StartRoutine(StartSelector());
    }

    if (!isOnOppositeLane) {
        float d = 0.0f;
        float v = 0.0f;
        bool inside = false;
        // Passing the lane being entered as well makes the car brake for traffic there before it
        // has arrived.
        TrafficManager::Instance()->GetFrontVehicleDistanceAndSpeed(
            trafficIndex, laneId, occupyingLaneId, z + frontLength, d, v, inside);
        brakeVal = 0.0f;
        throttleVal = 0.0f;
        if (hasBeenHit) {
            isSignalingLeft = isSignalingRight = true;
            brakeVal = 1.0f;
            curSpeed = std::max(curSpeed - Kmh(30.0f) * dt, 0.0f);
        }
        float speed = 0.0f;
        if (inside) {
            // Slightly slower than the car it overlaps, so the two drift apart again.
            speed = std::max(v - Kmh(3.0f), 0.0f);
        } else if (d < 40.0f) {
            // Braking grows as the gap shrinks: 0 at 40, 0.65 at 20 and full from about 9.2 down.
            // The maximum below stops it from braking to less than 3 km/h under the speed of the
            // car ahead, so it follows instead of stopping.
            brakeVal = std::clamp(1.3f - 0.0325f * d, 0.0f, 1.0f);
            speed = std::max({v - Kmh(3.0f), curSpeed - brakeVal * brakePower * dt, 0.0f});
        } else {
            throttleVal = std::min(throttleVal + throttleDamping * dt, 1.0f);
            speed = std::min(targetSpeed, curSpeed + throttleVal * throttlePower * dt);
        }
        curSpeed = speed;
        // The lamps light from a gap of about 39.7 down, where braking reaches 0.01.
        SetBrakeLights(brakeVal >= 0.01f);

        // Honking at a car in the bike's own lane gives it a permit and opens the window to 0 to
        // 150 ahead. Trucks ignore the horn. A car behind the bike can get the permit too, but
        // TryLaneChange still wants it ahead.
        if (bike->isHorning && hornType != HornType::Truck && trafficState == TrafficState::GoingForward
            && std::fabs(gap) < 50.0f && laneId == bike->laneId) {
            canChangeLane = true;
            laneChangeMinDistance = 0.0f;
            laneChangeMaxDistance = 150.0f;
        }
        if (canChangeLane) {
            TryLaneChange(bikeZ);
        }
    }

    if (isLightGroundActive) {
        // Fades the cone in as the car comes near: 0 from a gap of 60, 0.5 at 30 and 1 beside the
        // bike.
        const float alpha = std::clamp((60.0f - std::fabs(gap)) * 0.0166666f, 0.0f, 1.0f);
        lightColor.a = alpha;
        if (lightMat) {
            lightMat->SetColor("_Color", lightColor);
        }
    }
}

// Flashes the headlights in one of four rhythms or not at all. The steps are seconds, alternately
// on and off: the third pattern is on 0.3, off 0.1, on 0.3, off 0.1, on 0.6.
engine::Routine TrafficMover::StartSelector()
{
    static constexpr float kPatterns[3][6] = {
        {0.65f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.3f, 0.1f, 0.6f, 0.0f, 0.0f, 0.0f},
        {0.3f, 0.1f, 0.3f, 0.1f, 0.6f, 0.0f},
    };
    static constexpr float kPattern3[3] = {0.5f, 0.15f, 0.6f};
    const int32_t pick = engine::Random::Range(0, 12);
    if (pick > 3) {
        co_return;
    }
    const float* steps = pick == 3 ? kPattern3 : kPatterns[pick];
    // The number of steps in use; the zeros that fill up the table rows are not played.
    const int32_t count = pick == 0 ? 1 : (pick == 2 ? 5 : 3);
    for (int32_t i = 0; i < count; ++i) {
        // The car may have been parked during the wait, so it is checked before its lights are
        // touched again.
        if (i > 0 && !isActive) {
            co_return;
        }
        SetHeadlights(i % 2 == 0);
        co_await engine::WaitForSeconds{steps[i]};
    }
    if (isActive) {
        SetHeadlights(false);
    }
}

// The hit car leaves normal driving: the lane queries skip it and its speed of 0 keeps Update from
// pushing it forward. It still counts as active until the routine parks it.
void TrafficMover::TakeHit(bool isLeft)
{
    curSpeed = 0.0f;
    isHitKickting = true;
    hasBeenHit = true;
    // A flat shadow would tilt and fly along with the car. Activate shows the chosen one again.
    if (shadowHigh) {
        shadowHigh->gameObject()->SetActive(false);
    }
    if (shadow) {
        shadow->gameObject()->SetActive(false);
    }
    const float bikeSpeed = motorMover ? motorMover->curSpeed : 0.0f;
    if (rigid) {
        // Must come before the velocity and the forces, because a kinematic body does not react to
        // them.
        rigid->SetIsKinematic(false);
        const engine::Vector3 forward = trans->rotation() * engine::Vector3::forward;
        const engine::Vector3 direction
            = engine::Quaternion::AngleAxis(isLeft ? -10.0f : 10.0f, engine::Vector3::up) * forward;
        rigid->SetVelocity(engine::Vector3::zero);
        // VelocityChange ignores mass, so a bus is thrown as fast as a small car. With a bike
        // speed of 36 the push is 36 * 0.277778 * 3, about 30; without a bike it is 0.
        rigid->AddForce(direction * (bikeSpeed * kKickSpeedFactor * 3.0f), engine::ForceMode::VelocityChange);
        const float spin = bikeSpeed * kKickSpeedFactor * 2.0f;
        rigid->AddTorque(
            engine::Vector3{0.0f, 0.0f, -1.0f} * (isLeft ? -spin : spin), engine::ForceMode::VelocityChange);
    }
    StartRoutine(IEDelayDeactivate(3.0f));
}

engine::Routine TrafficMover::IEDelayDeactivate(float delay)
{
    co_await engine::WaitForSeconds{delay};
    Deactivate(true);
}

// Searches depth first: a child's whole subtree comes before its next sibling, so a match deep
// under the first child wins over a direct second child. The car itself is not tested, and null
// means no match.
engine::Transform* TrafficMover::FindFirstChildAcrossLayers(std::string_view name) const
{
    struct Search {
        static engine::Transform* In(engine::Transform* parent, std::string_view wanted)
        {
            for (int32_t i = 0; i < parent->childCount(); ++i) {
                engine::Transform* child = parent->GetChild(i);
                if (child->name() == wanted) {
                    return child;
                }
                if (engine::Transform* found = In(child, wanted)) {
                    return found;
                }
            }
            return nullptr;
        }
    };
    return Search::In(transform(), name);
}
