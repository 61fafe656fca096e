/*
 * Moves one police car from its start behind the bike to its stop across the road, with isStop
 * deciding who moves it. InitPoliceCar has to come first, because Update does nothing without a
 * bike. While isStop is false, Update advances the car every frame; once its lead exceeds offsetz,
 * OnStopCar sets isStop and hands the transform to two tweens, the second of which calls
 * ShowOfficer when it completes. After that Update only runs the siren check and waits to destroy
 * the object.
 */
#include "game/modes/Police/CarPolice.h"

#include "game/modes/Police/PoliceStand.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Traffic/CarParts.h"
#include "game/ride/Weather/WeatherManager.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/tween/shortcuts.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Sound/SoundManager.h"

#include <cmath>

namespace {

constexpr float kRadToDeg = 57.29578f;

using car_parts::IsHighGfx;
using car_parts::ObjectOf;
using car_parts::Show;

} // namespace

void CarPolice::InitPoliceCar(MotorMover* mover)
{
    motorMover = mover;
    trans = transform();
    if (mover != nullptr) {
        const engine::Vector3 at = mover->GetPosition();
        // A bike at x 2, z 100 puts the car at x -4.5, z 80. A bike at x 0 or less puts it at x
        // 4.5.
        trans->SetPosition({at.x > 0.0f ? -kStartX : kStartX, at.y, at.z - kStartBehind});
    }
    isStop = false;
    delaySoundPolice = engine::Random::Range(4.0f, 6.0f);
    if (PoliceStand* stand = policeStand.get()) {
        stand->InitPoliceStand();
    }
    SetUpLights();
}

void CarPolice::SetUpLights()
{
    isOnOppositeLane = false;
    // Stored inverted so the wheel spin in Update multiplies instead of dividing; the radius must
    // not be zero.
    oneOverWheelRadiusForHighGfx = 1.0f / wheelRadiusForHighGfx;
    if (engine::GameObject* unused = ObjectOf(IsHighGfx() ? shadow : shadowHigh)) {
        unused->SetActive(false);
    }
    if (engine::Transform* used = (IsHighGfx() ? shadowHigh : shadow).get()) {
        // As a traffic car's: the shadow falls away from the sun of the race's weather.
        const engine::Vector3 offset = used->localPosition();
        const engine::Vector3 scale = used->localScale();
        const bool sunRight
            = WeatherManager::Instance()->activeWeather.sunOrientation == SunOrientation::Right;
        // The absolute values make the result independent of the signs already stored, so running
        // the set-up again does not flip the shadow back.
        const float x = sunRight ? -std::fabs(offset.x) : std::fabs(offset.x);
        const float scaleX = sunRight ? std::fabs(scale.x) : -std::fabs(scale.x);
        used->gameObject()->SetActive(true);
        used->SetLocalPosition({x, offset.y, -std::fabs(offset.z)});
        used->SetLocalScale({scaleX, scale.y, 1.0f});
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
    // The ground light needs all three: quality above Low, a time of day other than noon, and a
    // light object on this car.
    isLightGroundActive = Globals::graphicsQuality != GraphicsQuality::Low
        && GameStateManager::timeOfDay != TimeOfDay::Noon && lightGround;
    if (!isLightGroundActive) {
        Show(lightGround, false);
    } else if (auto* cone = lightGround->GetComponent<engine::Renderer>()) {
        lightMat = cone->material();
    }
    for (const engine::Ref<engine::GameObject>* light :
        {&stopLeftObj, &stopRightObj, &stopMiddleObj, &shortLightLeftObj, &shortLightRightObj,
            &backLightLeftObj, &backLightRightObj, &signalLeftObj, &signalRightObj}) {
        Show(*light, false);
    }
    if (IsHighGfx()) {
        for (const engine::Ref<engine::GameObject>& light : lightsForHighGfx) {
            Show(light, GameStateManager::isRaining);
        }
    }
}

float CarPolice::GetPosX() const
{
    return transform()->localPosition().x;
}

float CarPolice::GetPosZ() const
{
    return transform()->localPosition().z;
}

float CarPolice::GetStopPosX() const
{
    const float x = motorMover ? motorMover->GetPosX() : 0.0f;
    // Maps the bike's x to one of three stops: below -1.5 gives -3.75, above 1.5 gives 3.75, and
    // the band between, both limits included, gives 0. A bike at x 2 is therefore blocked at 3.75.
    if (x < -1.5f) {
        return -kLaneX;
    }
    return x > 1.5f ? kLaneX : 0.0f;
}

void CarPolice::Update()
{
    const MotorMover* bike = motorMover.get();
    if (bike == nullptr) {
        return;
    }
    if (GameStateManager::gameState == GameState::Finished) {
        const RaceStandIn* race = RaceStandIn::Instance();
        // After the race has finished the car keeps moving only while the game-over panel is up,
        // and only if the bike has not crashed and the level is not completed.
        if (bike->isCrashed || race->isLevelCompleted || !race->isPanelGameOverActive) {
            return;
        }
    }
    // Called ahead of the isStop branch, so the siren can also sound when the bike rides past the
    // parked car.
    PlaySFXPoliceMoto();
    if (isStop) {
        if (bike->GetPosZ() - GetPosZ() > offsetz * 0.5f) {
            engine::Object::Destroy(gameObject());
        }
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Reading the bike's speed every frame holds the closing rate at 25 whatever the player does.
    // From 20 behind to 50 ahead is 70 units, about 2.8 seconds.
    curSpeed = bike->curSpeed + kOvertakeSpeed;
    engine::Vector3 local = transform()->localPosition();
    local.z += curSpeed * dt;
    transform()->SetLocalPosition(local);
    if (transform()->position().z - bike->GetPosZ() > offsetz) {
        OnStopCar();
    }
    if (IsHighGfx()) {
        // Distance over radius gives radians. At speed 35, a 0.02 second frame and radius 0.35,
        // that is 0.7 / 0.35 = 2 radians, about 115 degrees.
        const float degrees = dt * oneOverWheelRadiusForHighGfx * curSpeed * kRadToDeg;
        for (const engine::Ref<engine::Transform>& wheel : wheelsForHighGfx) {
            if (wheel) {
                wheel->SetLocalRotation(
                    wheel->localRotation() * engine::Quaternion::Euler({degrees, 0.0f, 0.0f}));
            }
        }
    }
}

void CarPolice::PlaySFXPoliceMoto()
{
    const float z = transform()->position().z;
    const float bikeZ = motorMover->GetPosZ();
    const float now = engine::Time::time();
    // While overtaking at 25 the car crosses this 14-unit window in about 0.56 seconds, well under
    // the 4 to 6 second delay, so one overtake sounds the siren at most once.
    if (z >= bikeZ - kSirenReach && z <= bikeZ + kSirenReach && now - timerAlertPolice > delaySoundPolice) {
        timerAlertPolice = now;
        if (Zarvo::SoundManager* sound = Zarvo::Main::Sound()) {
            sound->Play("police_siren_1");
        }
    }
}

void CarPolice::OnStopCar()
{
    // Set before the tweens start: it keeps Update from writing the position they animate and from
    // calling this method again next frame.
    isStop = true;
    const float stopX = GetStopPosX();
    const engine::Vector3 stopPos{stopX, 0.0f, GetPosZ()};
    // A car stopping in the left lane, or coming from the left edge, turns to 90; the rest turn to
    // -90. A car at x -4.5 sent to stop at 3.75 gets 90.
    const float yaw = engine::Mathf::Approximately(stopX, -kLaneX) || GetPosX() <= -kStartX ? 90.0f : -90.0f;
    engine::Transform* self = transform();
    engine::tween::DOLocalRotate(self, {0.0f, yaw, 0.0f}, kStopTime).SetEase(engine::tween::Ease::InOutSine);
    // The tween finishes half a second later, so the callback holds a reference it can test in
    // case the car has been removed by then.
    engine::Ref<CarPolice> car = this;
    engine::tween::DOLocalMove(self, stopPos, kStopTime)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([car, stopX, yaw] {
            if (car) {
                car->ShowOfficer(stopX, yaw);
            }
        });
}

void CarPolice::ShowOfficer(float stopX, float yaw)
{
    PoliceStand* stand = policeStand.get();
    if (stand == nullptr) {
        return;
    }
    // This value is the officer's local z. Left lane: 30. Right lane: 30 at yaw -90, otherwise
    // -30. Middle: the sign follows the side of the road the bike is on at this moment, not when
    // the car began to stop.
    float c = 30.0f;
    if (engine::Mathf::Approximately(stopX, kLaneX)) {
        c = engine::Mathf::Approximately(yaw, -90.0f) ? kOfficerZ : -kOfficerZ;
    } else if (!engine::Mathf::Approximately(stopX, -kLaneX)) {
        const float x = motorMover ? motorMover->GetPosX() : 0.0f;
        c = x > 0.0f ? kOfficerZ : -kOfficerZ;
    }
    engine::Transform* at = stand->transform();
    at->SetLocalRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    at->SetLocalPosition({0.0f, 0.0f, c});
    stand->gameObject()->SetActive(true);
}
