#pragma once
// One traffic car of the pool. Once activated in a lane it drives straight along it (oncoming cars
// towards the player), keeps its distance to the car ahead, brakes with brake lights, changes lane
// with turn signals when allowed or when the player honks behind it, switches its lights in
// tunnels, flashes its headlights at a player riding towards it in its lane at noon, reports a
// close call when the player passes it fast and near, and flies off and disappears after a kick.
// It parks itself 50 m behind or 450 m ahead of the bike. Main thread only.

#include "game/ride/Data/GameTypes.h"

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Rigidbody;
class Transform;
} // namespace engine
class MotorMover;

enum class TrafficState : int32_t {
    GoingForward = 0,
    ChangingLane = 1
};

// What a kick hits.
class IHitKick {
public:
    virtual ~IHitKick() = default;
    virtual void TakeHit(bool isLeft) = 0;
};

class TrafficMover : public engine::Behaviour, public IHitKick {
public:
    TrafficMover() = default;
    TrafficMover(const TrafficMover&) = default;
    ~TrafficMover() override = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void SetMotor(MotorMover* mm);
    void Activate(int32_t idLane, bool isOppositeLane, const engine::Vector3& pos, bool canChangeLane);
    void Deactivate(bool decreaseVehicleCount);
    float GetPosX() const;
    float GetPosZ() const;
    void StartChangingLane(int32_t targetLaneId, float targetX);
    void TakeHit(bool isLeft) override;
    engine::Routine IEDelayDeactivate(float delay);
    engine::Routine StartSelector();
    engine::Transform* FindFirstChildAcrossLayers(std::string_view name) const;

    std::vector<engine::Ref<engine::GameObject>> lightsForHighGfx;
    float wheelRadiusForHighGfx = 1.0f;
    engine::Ref<engine::Transform> shadowHigh, shadow;
    engine::Ref<engine::Transform> stop_left, stop_right, stop_middle, shortlight_left, shortlight_right,
        backlight_left, backlight_right, signal_left, signal_right, tr_light_ground;
    float oneOverWheelRadiusForHighGfx = 1.0f;
    std::vector<engine::Ref<engine::Transform>> wheelsForHighGfx;
    bool hasGivenOvertakeScore = false;
    bool hasDoneSelector = false;
    float deactivationBackDistance = 50.0f;
    float deactivationForwardDistance = 450.0f;
    HornType hornType = HornType::Car;
    float halfWidth = 1.5f;
    float frontLength = 5.0f;
    float motorHalfWidth = 0.0f;
    float laneChangeSpeed = 0.8f;
    float laneChangeMinDistance = 20.0f, laneChangeMaxDistance = 120.0f;
    float brakeVal = 0.0f;
    float brakePower = 50.0f;
    float throttleVal = 0.0f;
    float throttleDamping = 10.0f;
    float throttlePower = 16.0f;
    float targetSpeed = 16.0f, curSpeed = 16.0f;
    int32_t trafficIndex = 0;
    bool isActive = false;
    bool isOnOppositeLane = false;
    bool hasBeenHit = false;
    bool canChangeLane = false;
    int32_t laneId = 0;
    int32_t occupyingLaneId = -1;
    float occupyingLaneX = 0.0f;
    engine::Ref<engine::GameObject> stopLeftObj, stopRightObj, stopMiddleObj, shortLightLeftObj,
        shortLightRightObj, backLightLeftObj, backLightRightObj, signalLeftObj, signalRightObj, lightGround;
    // The light cone's own material; its "_Color" carries `lightColor`.
    std::shared_ptr<engine::Material> lightMat;
    engine::Color lightColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool isLightGroundActive = false;
    bool isSignalingLeft = false, isSignalingRight = false, signalBlink = false;
    float signalBlinkTimer = 0.0f;
    float signalBlinkTime = 0.3f;
    engine::Ref<MotorMover> motorMover;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Transform> shadowTrans;
    float absShadowX = 0.0f, shadowY = 0.0f, absShadowZ = 0.0f, absScaleX = 1.0f;
    TrafficState trafficState = TrafficState::GoingForward;
    bool oldIsInTunnel = false;
    engine::Ref<engine::Rigidbody> rigid;
    bool isHitKickting = false;

private:
    // Left-hand traffic on a segment with opposite lanes: the same-direction cars use the opposite
    // lane list, whose x falls with the lane id.
    static bool IsMirroredLaneOrder();
    void FinishLaneChange();
    void TryLaneChange(float bikeZ);
    void SetHeadlights(bool on) const;
    void SetTailLights(bool on) const;
    void SetBrakeLights(bool on) const;
    void SetSignals(bool left, bool right) const;
    void SetHighGfxLights(bool on) const;
};
