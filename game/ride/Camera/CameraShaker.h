#pragma once
// The shake of the main camera: a continuous wobble whose strength follows the bike's speed, with
// short jolts for crashes, hits and wheelie landings that decay back to it. It moves the rendered
// view through the camera's view matrix, never the camera object, and keeps the sky camera turned
// with the main camera. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

class GameManager;
namespace engine {
class Camera;
class Transform;
} // namespace engine

class CameraShaker : public engine::Behaviour {
public:
    CameraShaker() = default;
    CameraShaker(const CameraShaker&) = default;
    ~CameraShaker() override = default;

    // The bike's every-frame shake: its speed in km/h plus its brake shake.
    void ShakeWithSpeed(float speed);
    // Jolts: the current values jump and then decay toward the targets.
    void CrashWithSpeed(float speed);
    void FallShake(float fallStrength);
    void ShakeGetHit(float Strength) { FallShake(Strength); }

    void Start() override;
    void LateUpdate() override;

    engine::Vector3 cameraOffsetInit{0.0f, 0.2f, -4.0f};
    engine::Vector3 cameraOffset{};
    engine::Ref<engine::Camera> skyCamera;
    engine::Ref<engine::Transform> skyCamTrans;
    float targetShakeAmount = 0.05f;
    float targetRotationAmount = 0.05f;
    float targetSpeed = 10.0f;
    float curShakeAmount = 0.0f;
    float curRotationAmount = 0.0f;
    float curSpeed = 0.0f;
    float damping = 8.0f;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> camTrans;
    float mod1 = 0.0f, mod2 = 0.0f, mod3 = 0.0f;
    float timer = 0.0f;
    engine::Vector3 seed{};
    engine::Vector3 shakePosition{};
    engine::Quaternion shakeRotation = engine::Quaternion::identity;

private:
    // The race manager, looked up until found (it may come after the camera).
    engine::Ref<GameManager> race_;
};
