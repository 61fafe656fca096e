/*
 * Shakes the rendered view with a sine and cosine wobble. ShakeWithSpeed sets only the targets,
 * while the jolts overwrite the current values; LateUpdate then eases current toward target, so a
 * jolt fades by itself. The result goes into the camera's view matrix, built from its transform,
 * which stays unchanged.
 */
#include "game/ride/Camera/CameraShaker.h"

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/mathf.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"

#include <cmath>
#include <numbers>

using engine::Mathf;
using engine::Vector3;

void CameraShaker::ShakeWithSpeed(float speed)
{
    targetRotationAmount = 0.01f;
    targetShakeAmount = speed * 0.000005f;
    targetSpeed = speed + 20.0f;
}

// At 200 the shake amount jumps to 0.1, a hundred times the 0.001 that ShakeWithSpeed targets for
// the same speed.
void CameraShaker::CrashWithSpeed(float speed)
{
    curRotationAmount = 0.2f;
    curShakeAmount = speed * 0.0005f;
    curSpeed = speed + 20.0f;
}

void CameraShaker::FallShake(float fallStrength)
{
    curRotationAmount = 0.1f;
    curShakeAmount = fallStrength * 0.0005f;
    // Starts the wobble slowly, 0.2 for a strength of 200; it then eases toward targetSpeed.
    curSpeed = fallStrength * 0.001f;
}

void CameraShaker::Start()
{
    if (engine::Camera* main = engine::Camera::main()) {
        cam = main;
        camTrans = main->transform();
    }
    if (skyCamera) {
        skyCamTrans = skyCamera->transform();
    }
    cameraOffset = GameStateManager::gameMode == GameMode::Police ? cameraOffsetInit : Vector3::zero;
}

void CameraShaker::LateUpdate()
{
    if (GameStateManager::gameMode == GameMode::Dual) {
        if (!race_) {
            race_ = GameManager::Current();
        }
        if (race_ && race_->isOnFirstCountdown) {
            return;
        }
    }
    engine::Camera* camera = cam.get();
    engine::Transform* trans = camTrans.get();
    if (camera == nullptr || trans == nullptr) {
        return;
    }
    if (skyCamTrans && skyCamera) {
        skyCamTrans->SetRotation(trans->rotation());
        skyCamera->SetFieldOfView(camera->fieldOfView());
    }
    // Only the amounts go to zero, so the wobble fades out instead of stopping dead.
    if (GameStateManager::gameState == GameState::Finished) {
        targetShakeAmount = 0.0f;
        targetRotationAmount = 0.0f;
    }
    const float dt = engine::Time::deltaTime();
    // At damping 8, a 0.02 s frame closes 16% of the gap.
    const float follow = Mathf::Clamp01(damping * dt);
    curShakeAmount = Mathf::Lerp(curShakeAmount, targetShakeAmount, follow);
    curRotationAmount = Mathf::Lerp(curRotationAmount, targetRotationAmount, follow);
    curSpeed = Mathf::Lerp(curSpeed, targetSpeed, follow);

    timer += dt * curSpeed;
    const float s = std::sin(timer);
    const float k = std::cos(timer);
    shakePosition = Vector3{mod1 * s, mod2 * k, mod3 * s} * curShakeAmount;
    shakeRotation
        = engine::Quaternion::Euler(Vector3{mod1 * k, mod2 * s, mod3 * k} * curRotationAmount).normalized();

    // The offset is turned with the camera, so it stays relative to the view direction.
    const engine::Quaternion rotation = trans->rotation();
    const engine::Matrix4x4 pose
        = engine::Matrix4x4::TRS(trans->position() + rotation * cameraOffset, rotation, Vector3::one);
    // The inverse pose takes world to camera space; the -1 flips z, as view space looks along
    // negative z.
    camera->SetWorldToCameraMatrix(
        engine::Matrix4x4::TRS(-shakePosition, shakeRotation, Vector3{1.0f, 1.0f, -1.0f}) * pose.inverse());

    // Each full cycle draws new signs for the three axes. They are 0 until the first cycle ends,
    // so there is no shake before that.
    if (timer > 2.0f * std::numbers::pi_v<float>) {
        timer = 0.0f;
        seed = engine::Random::insideUnitSphere();
        mod1 = seed.x > 0.5f ? 1.0f : -1.0f;
        mod2 = seed.y > 0.5f ? 1.0f : -1.0f;
        mod3 = seed.z > 0.5f ? 1.0f : -1.0f;
    }
}
