/*
 * Steers the main camera from an anchor and the bike's state, and hands it to a physics body for
 * the crash flight. Start gathers the camera, bike and head object the other methods rely on.
 * LateUpdate eases stored values such as the forward pull, wheelie height and look angle toward
 * their targets, then writes one pose from the anchor plus those offsets. Push and Reset form a
 * pair: one attaches the camera to the head, the other detaches it.
 */
#include "game/ride/Camera/CameraMover.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kMaxFov = 85.0f;
constexpr float kFinishedFov = 60.0f;
const Vector3 kHeadParking{0.0f, 5.0f, -1000.0f};

// The share of the remaining gap to close this frame: rate 10 at 0.02 s gives 0.2. The clamp keeps
// a long frame from overshooting the target.
float Step(float rate)
{
    return Mathf::Clamp01(rate * engine::Time::deltaTime());
}

} // namespace

// The floor holds up to 50 km/h and the cap from 125 km/h; 100 km/h gives 20000.
float CameraMover::PushForce(float kmh)
{
    return Mathf::Clamp(kmh * 200.0f, 10000.0f, 25000.0f);
}

void CameraMover::Look(int32_t lookAngle, float duration, float fov)
{
    // Ends the tween of an earlier call, so two tweens never write minFov at once.
    engine::tween::Tweens::Kill(this);
    engine::tween::To([this] { return minFov; }, [this](float value) { minFov = value; }, fov, 0.25f)
        .SetTarget(this);
    // Used by LateUpdate as a rate, not a time: a larger value turns the camera faster.
    timeDurLookAngle = duration;
    targetLookAngle = lookAngle > 0 ? maxLookAngle : (lookAngle < 0 ? -maxLookAngle : 0.0f);
}

void CameraMover::Start()
{
    if (engine::Camera* camera = engine::Camera::main()) {
        cameraTrans = camera->transform();
    }
    timeDurLookAngle = 4.0f;
    audioManagerTrans = AudioManager::Instance()->transform();
    motorMover = GetComponent<MotorMover>();
    if (motorMover) {
        // Copied once here, so later changes to the bike's coefficients don't reach the camera.
        wheelieHeightCoeff = motorMover->wheelieCamHeightCoeff;
        wheelieStrafeCoeff = motorMover->wheelieCamStrafeCoeff;
    }
    engine::GameObject* head = engine::GameObject::FindWithTag("Head");
    if (head == nullptr) {
        engine::Debug::LogError("CameraMover: no object tagged Head; the crash flight is off");
        return;
    }
    engine::Rigidbody* rigid = head->GetComponent<engine::Rigidbody>();
    if (rigid == nullptr) {
        engine::Debug::LogError("CameraMover: the Head object has no rigid body; the crash flight is off");
        return;
    }
    // The head references are set together, only when object and body both exist; otherwise Push
    // finds them empty and does nothing.
    headObj = head;
    headTrans = head->transform();
    headRigid = rigid;
}

void CameraMover::LateUpdate()
{
    MotorMover* bike = motorMover.get();
    engine::Transform* camTrans = cameraTrans.get();
    engine::Transform* anchor = parentTrans.get();
    if (bike == nullptr || camTrans == nullptr || anchor == nullptr) {
        return;
    }
    engine::Camera* camera = camTrans->GetComponent<engine::Camera>();
    if (GameStateManager::gameState == GameState::Finished) {
        if (!hud_) {
            hud_ = InGameHUDManager::Current();
        }
        // A HUD not found yet counts as no result shown, so the camera keeps its place and only
        // the field of view eases to 60.
        const bool resultShown = hud_ && hud_->isPanelGameOverActive;
        if (bike->isCrashed || !resultShown) {
            if (camera != nullptr) {
                camera->SetFieldOfView(Mathf::Lerp(camera->fieldOfView(), kFinishedFov, Step(10.0f)));
            }
            return;
        }
    }

    using Wheelie = MotorMover::WheelieState;
    const Wheelie wheelie = bike->wheelieState;
    if (wheelie == Wheelie::Preparing) {
        forwardDistance = Mathf::Lerp(forwardDistance, 0.06f, Step(3.0f));
    } else if (InputController::Instance()->brakePressed) {
        // With braking at 100, 100 km/h pulls 0.1 forward; the cap of 0.15 is reached at 150 km/h.
        const float pull = Mathf::Min(GameStateManager::braking * bike->GetSpeedKmh() * 0.00001f, 0.15f);
        forwardDistance = Mathf::Lerp(forwardDistance, pull, Step(4.5f));
    } else {
        forwardDistance = Mathf::Lerp(forwardDistance, 0.0f, Step(0.5f));
    }

    const float fov = Mathf::Clamp(bike->curSpeed * 0.0333f + minFov, minFov, kMaxFov);
    if (camera != nullptr) {
        camera->SetFieldOfView(fov);
    }

    float strafe = Mathf::Clamp(bike->curStrafe, -0.18f, 0.18f);
    if (wheelie == Wheelie::Wheeling) {
        const float push = bike->curWheelieValue * wheelieStrafeCoeff;
        // The wheelie push sets a minimum offset toward its side; a larger strafe that way is
        // kept.
        strafe = bike->isWheelingRight ? Mathf::Max(strafe, push) : Mathf::Min(strafe, -push);
    }

    if (wheelie == Wheelie::Preparing) {
        wheelieHeightTarget = Mathf::Lerp(wheelieHeightTarget, -0.1f, Step(3.0f));
    } else {
        const float rate = wheelie == Wheelie::Wheeling ? 6.0f : 2.0f;
        wheelieHeightTarget
            = Mathf::Lerp(wheelieHeightTarget, bike->curWheelieValue * wheelieHeightCoeff, Step(rate));
    }

    const float lookBefore = currentLookAngle;
    // Only pitch and roll follow the anchor. The yaw comes from the look angle alone, so the
    // anchor's heading has no effect on it.
    const engine::Quaternion blend = engine::Quaternion::Slerp(
        camTrans->rotation(), anchor->rotation(), strafeDamping * engine::Time::deltaTime());
    currentLookAngle = Mathf::Lerp(currentLookAngle, targetLookAngle, Step(timeDurLookAngle));
    const Vector3 euler = blend.eulerAngles();
    camTrans->SetRotation(engine::Quaternion::Euler(euler.x, currentLookAngle, euler.z));

    // Looking aside also shifts the camera: 45 degrees adds 0.18. The angle from before this
    // frame's step is used.
    oldStrafeX = Mathf::Lerp(oldStrafeX, strafe + lookBefore * 0.004f, Step(strafeDamping));
    const Vector3 at = anchor->position();
    // Only x lags behind the anchor. The last term moves the camera along z as the view widens:
    // -0.1 at 60, 0 at 72, +0.1 at 84.
    camTrans->SetPosition(Vector3{
        at.x + oldStrafeX, at.y + wheelieHeightTarget, at.z + forwardDistance + (fov - 72.0f) / 120.0f});

    if (GameStateManager::gameState == GameState::Running && audioManagerTrans) {
        audioManagerTrans->SetLocalPosition(camTrans->localPosition());
    }
}

void CameraMover::Push()
{
    engine::Transform* camTrans = cameraTrans.get();
    engine::Transform* head = headTrans.get();
    engine::Rigidbody* rigid = headRigid.get();
    if (camTrans == nullptr || head == nullptr || rigid == nullptr) {
        return;
    }
    // The head takes the camera's pose before the camera is attached, so the flight starts from
    // the current view.
    head->SetPosition(camTrans->position());
    head->SetRotation(camTrans->rotation());
    camTrans->SetParent(head, true);
    const MotorMover* bike = motorMover.get();
    const float kmh = bike != nullptr ? bike->GetSpeedKmh() : 0.0f;
    const float tilt = bike != nullptr ? bike->GetHorizontal() : 0.0f;
    const Vector3 direction = Vector3{tilt * 0.2f, 0.8f, 1.0f}.normalized();
    // The push acts below and behind the camera with up to 0.5 of random scatter, so it can spin
    // the head as well as throw it.
    const Vector3 point
        = camTrans->position() + Vector3{tilt, -0.5f, -2.0f} - engine::Random::insideUnitSphere() * 0.5f;
    rigid->AddForceAtPosition(direction * PushForce(kmh), point);
}

void CameraMover::Reset()
{
    engine::Transform* camTrans = cameraTrans.get();
    if (camTrans != nullptr) {
        // Detached before the head is parked below; a camera still attached would be carried away
        // with it.
        camTrans->SetParent(nullptr, true);
        if (parentTrans) {
            camTrans->SetPosition(parentTrans->position());
            camTrans->SetRotation(parentTrans->rotation());
        }
    }
    if (headTrans) {
        headTrans->SetPosition(kHeadParking);
        headTrans->SetRotation(engine::Quaternion::identity);
    }
    // Parked at rest, so the next flight starts from the push alone.
    if (headRigid) {
        headRigid->SetVelocity(Vector3::zero);
        headRigid->SetAngularVelocity(Vector3::zero);
    }
}
