#pragma once
// The police car, the road block of the police chase. Started 20 units behind the player on the
// far side of the road, it overtakes at the player's speed plus 25, sounds its siren while it
// passes, and 50 units ahead of the player swings across the player's lane and stops; its officer
// then stands beside it. It removes itself once the player is 25 units past it. Its lamps, shadow
// and wheels are set up as a traffic car's. Main thread only.

#include "game/ride/Race/GameManagerPolice.h"

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Transform;
} // namespace engine
class MotorMover;
class PoliceStand;

class CarPolice : public engine::Behaviour, public IPoliceCarUnit {
public:
    CarPolice() = default;
    CarPolice(const CarPolice&) = default;
    ~CarPolice() override = default;

    void InitPoliceCar(MotorMover* motorMover) override;
    void Update() override;

    float GetPosX() const;
    float GetPosZ() const;
    // The x of the lane to block: the one the player rides in.
    float GetStopPosX() const;
    void OnStopCar();
    void PlaySFXPoliceMoto();

    // --- A traffic car's lamp, shadow and wheel parts. ---
    std::vector<engine::Ref<engine::GameObject>> lightsForHighGfx;
    float wheelRadiusForHighGfx = 1.0f;
    std::vector<engine::Ref<engine::Transform>> wheelsForHighGfx;
    engine::Ref<engine::Transform> shadowHigh, shadow;
    engine::Ref<engine::Transform> stop_left, stop_right, stop_middle, shortlight_left, shortlight_right,
        backlight_left, backlight_right, signal_left, signal_right, tr_light_ground;
    float oneOverWheelRadiusForHighGfx = 1.0f;
    engine::Ref<engine::GameObject> stopLeftObj, stopRightObj, stopMiddleObj, shortLightLeftObj,
        shortLightRightObj, backLightLeftObj, backLightRightObj, signalLeftObj, signalRightObj, lightGround;
    std::shared_ptr<engine::Material> lightMat;
    engine::Color lightColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool isLightGroundActive = false;

    // --- Its own. ---
    engine::Ref<MotorMover> motorMover;
    engine::Ref<engine::Transform> trans;
    float curSpeed = 16.0f;
    bool isOnOppositeLane = false;
    float offsetz = 50.0f;
    engine::Ref<PoliceStand> policeStand;
    bool isStop = false;
    float timerAlertPolice = 0.0f;
    float delaySoundPolice = 5.0f;

    static constexpr float kStartX = 4.5f;
    static constexpr float kStartBehind = 20.0f;
    static constexpr float kOvertakeSpeed = 25.0f;
    static constexpr float kSirenReach = 7.0f;
    static constexpr float kLaneX = 3.75f;
    static constexpr float kStopTime = 0.5f;
    static constexpr float kOfficerZ = 30.0f;

private:
    void SetUpLights();
    // Shows the officer beside the car once it stands across the lane at `stopX`, turned to `yaw`.
    void ShowOfficer(float stopX, float yaw);
};
