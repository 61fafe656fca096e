#pragma once
// The race camera rig on the player's bike. After every frame's updates it steers the main camera:
// a lagging sideways follow, a field of view that widens with speed, a forward pull under braking,
// a lift with the wheelie and a look to either side on request. On a crash the camera rides a
// free-flying head object pushed by physics until the bike is reset. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <cstdint>

class InGameHUDManager;
class MotorMover;
namespace engine {
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

class CameraMover : public engine::Behaviour {
public:
    CameraMover() = default;
    CameraMover(const CameraMover&) = default;
    ~CameraMover() override = default;

    void LookLeft() { targetLookAngle = -maxLookAngle; }
    void LookRight() { targetLookAngle = maxLookAngle; }
    void LookForward() { targetLookAngle = 0.0f; }
    // Turns to the side of `lookAngle` (or straight ahead for 0) at rate `duration`, with the
    // lower bound of the field of view tweened to `minFov` over 0.25 s.
    void Look(int32_t lookAngle, float duration, float minFov);
    // The crash flight: the camera rides the head object, pushed by a force that grows with speed.
    void Push();
    // Ends the flight: the camera back on the anchor, the head parked.
    void Reset();

    // The force of a crash at `kmh`: kmh × 200 held to [10000, 25000].
    static float PushForce(float kmh);

    void Start() override;
    void LateUpdate() override;

    float strafeDamping = 3.5f;
    engine::Ref<MotorMover> motorMover;
    float oldStrafeX = 0.0f;
    float forwardDistance = 0.0f;
    engine::Ref<engine::Transform> cameraTrans;
    engine::Ref<engine::Transform> parentTrans;
    engine::Ref<engine::GameObject> headObj;
    engine::Ref<engine::Transform> headTrans;
    engine::Ref<engine::Rigidbody> headRigid;
    float wheelieHeightCoeff = 0.0f;
    float wheelieStrafeCoeff = 0.0f;
    float wheelieHeightTarget = 0.0f;
    float maxLookAngle = 45.0f;
    float currentLookAngle = 0.0f;
    float targetLookAngle = 0.0f;
    float timeDurLookAngle = 4.0f;
    float minFov = 60.0f;
    engine::Ref<engine::Transform> audioManagerTrans;

private:
    // The HUD manager, looked up until found once the race is over.
    engine::Ref<InGameHUDManager> hud_;
};
