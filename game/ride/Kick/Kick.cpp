/*
 * A kick runs as a timed sequence: StartKick checks the cooldown and starts the animation and
 * KickRoutine, which turns the camera, waits, calls CheckHit and turns the camera back. CheckHit
 * casts the rays and, on a receiver, plays the impact, counts it, delivers the hit and starts the
 * slow motion. The slow motion changes the engine's global time scale and physics step, and
 * isSlowing keeps two of them from overlapping.
 */
#include "game/ride/Kick/Kick.h"

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Camera/CameraMover.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Traffic/TrafficMover.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Sound/SoundManager.h"
#include "framework/Core/Sound/SoundSetup.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace {

// The physics step at a time scale of 1.
constexpr float kFixedStep = 0.02f;

// The camera assigned to the bike's MotorMover comes first, then a CameraMover on the bike itself;
// the result can be null.
CameraMover* RaceCamera(const engine::GameObject& bike)
{
    const MotorMover* motor = bike.GetComponent<MotorMover>();
    if (motor != nullptr && motor->cameraMover) {
        return motor->cameraMover.get();
    }
    return bike.GetComponent<CameraMover>();
}

} // namespace

void Kick::Start()
{
    // Ray offsets and length set before Start are overwritten here; the cooldown length, layer
    // mask and slow motion settings are not.
    timeKick = 0.0f;
    offsetX = 0.1f;
    offsetY = 1.0f;
    offsetZ = 0.5f;
    rayDistance = 1.0f;
}

void Kick::Update()
{
    // Counts in scaled time and may run below zero, since StartKick only tests for a positive
    // value. Half a real second at scale 0.1 takes off just 0.05.
    timeKick -= engine::Time::deltaTime();
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) {
        OnClickKickLeft();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha2)) {
        OnClickKickRight();
    }
}

void Kick::StartKick(bool isLeft)
{
    if (timeKick > 0.0f) {
        return;
    }
    // The cooldown is spent at the start, so a miss costs as much as a hit.
    timeKick = timeKickCooldown;
    const engine::Ref<engine::GameObject>& model = isLeft ? kickModelLeft : kickModelRight;
    if (model) {
        if (engine::Animator* animator = model->GetComponentInChildren<engine::Animator>(true)) {
            animator->CrossFadeInFixedTime("Kick", 0.1f);
        }
    }
    StartRoutine(KickRoutine(isLeft ? -30.0f : 30.0f, isLeft));
}

engine::Routine Kick::KickRoutine(float angle, bool isLeft)
{
    if (CameraMover* camera = RaceCamera(*gameObject())) {
        camera->Look(static_cast<int32_t>(angle), 10.0f, 85.0f);
    }
    co_await engine::WaitForSeconds{0.25f};
    CheckHit(isLeft);
    co_await engine::WaitForSeconds{0.3f};
    // Looked up again because the camera may have changed or gone during the waits.
    if (CameraMover* camera = RaceCamera(*gameObject())) {
        camera->Look(0, 3.0f, 60.0f);
    }
}

bool Kick::Cast(bool isLeft, float alongZ, IHitKick*& receiver) const
{
    receiver = nullptr;
    // The offsets and the ray direction use world axes, so the bike's own rotation does not turn
    // them. With offsetZ at 0.5 and the bike at z = 10, the two rays start at 10.5 and 9.5.
    const engine::Vector3 origin
        = transform()->position() + engine::Vector3{isLeft ? -offsetX : offsetX, offsetY, alongZ};
    const engine::Vector3 direction{isLeft ? -1.0f : 1.0f, 0.0f, 0.0f};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, rayDistance, layerTarget)
        || hit.collider == nullptr) {
        return false;
    }
    receiver = hit.collider->gameObject()->GetComponent<IHitKick>();
    return true;
}

void Kick::CheckHit(bool isLeft)
{
    IHitKick* front = nullptr;
    IHitKick* back = nullptr;
    const bool frontHit = Cast(isLeft, offsetZ, front);
    const bool backHit = Cast(isLeft, -offsetZ, back);
    if (!frontHit && !backHit) {
        PlaySound("kich_no_impact_1", "kich_no_impact_2");
        return;
    }
    // A collider without a kick receiver takes no kick: with no receiver on either ray, nothing
    // happens (no sound, no count, no slow motion).
    IHitKick* receiver = front != nullptr ? front : back;
    if (receiver == nullptr) {
        return;
    }
    PlaySound("kick_impact_1", "kick_impact_2");
    if (GameManager* race = GameManager::Current()) {
        ++race->countKickTraffic;
    }
    receiver->TakeHit(isLeft);
    SlowMotion();
}

void Kick::PlaySound(const char* first, const char* second) const
{
    Zarvo::SoundManager* sound = Zarvo::Main::Sound();
    if (sound == nullptr) {
        return;
    }
    Zarvo::SoundSetup request;
    request.id = engine::Random::value() < 0.5f ? first : second;
    sound->PlayID(request);
}

void Kick::SlowMotion()
{
    // A second hit during slow motion neither restarts nor extends it.
    if (isSlowing) {
        return;
    }
    isSlowing = true;
    engine::Time::SetTimeScale(slowMotionScale);
    // The step shrinks with the scale, 0.1 * 0.02 = 0.002, so physics still steps about 50 times
    // per real second and motion stays smooth.
    engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * kFixedStep);
    StartRoutine(SlowMotionRoutine());
}

engine::Routine Kick::SlowMotionRoutine()
{
    const float scale = engine::Time::timeScale();
    // Waiting in scaled time would stretch 0.5 seconds to 5 at a scale of 0.1.
    co_await engine::WaitForSecondsRealtime{slowMotionDuration};
    // A pause or a loading screen that set its own time scale meanwhile keeps it.
    if (engine::Time::timeScale() == scale) {
        engine::Time::SetTimeScale(1.0f);
    }
    engine::Time::SetFixedDeltaTime(kFixedStep);
    isSlowing = false;
}
