/*
 * Runs one police bike from InitPolice to its removal, copying speed and tilt from its
 * AIPoliceMoto driver. Update restores the last position, handles attacks and borders, then lets
 * HandleSideLane cancel the lean before the move. A unit dies either through TakeDamage and Crash,
 * after which it keeps sliding, or through CheckPoliceCrash and CrashWithCarPolice, which freezes
 * it in place. Both ways share CountDeath, so the manager hears of a unit once, and both schedule
 * OnDeath, which destroys the object.
 */
#include "game/modes/Police/Police.h"

#include "game/modes/Police/AIPoliceMoto.h"
#include "game/modes/Police/Player.h"
#include "game/modes/Police/RiderAnimationHandle.h"
#include "game/modes/Police/SideUnitHandle.h"
#include "game/modes/Police/TriggerSideMoto.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorSteps.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Sound/SoundManager.h"

#include <array>

using engine::Mathf;
using engine::Vector3;
using motor_steps::Kmh;

namespace {

constexpr float kStartX = 1.48092f;
constexpr float kBlinkStep = 0.12f;
// The full series would last 14 × 0.12 = 1.68 seconds, but Crash schedules removal after
// kDeathDelay, 1 second, so roughly the first nine switches are seen.
constexpr int32_t kBlinkSwitches = 14;
constexpr float kDeathDelay = 1.0f;
constexpr float kSirenReach = 7.0f;
// A police car more than this far behind the player's bike is passed through.
constexpr float kCrashBehind = 3.0f;

void PlaySound(const char* name)
{
    if (Zarvo::SoundManager* sound = Zarvo::Main::Sound()) {
        sound->Play(name);
    }
}

float Dt()
{
    return engine::Time::deltaTime();
}

} // namespace

Police::Police()
{
    // Invoke and IsInvoking find the method by this text, so the name here and in both crash
    // methods must match.
    RegisterMethod("OnDeath", &Police::OnDeath);
}

// Draws hit points from the player's stars and a random r. At three stars, r 0.25 gives 1 and r
// 0.6 gives 2; at five stars the same draws give 2 and 3. Outside 1 to 5 the current value stays,
// which is what happens when there is no game manager and the stars count as 0.
int32_t Police::HitPointsFor(int32_t stars, float r, int32_t current)
{
    switch (stars) {
    case 1:
        return r < 0.3f ? 2 : 1;
    case 2:
        return r < 0.5f ? 2 : 1;
    case 3:
        return r < 0.3f ? 1 : 2;
    case 4:
        return r < 0.5f ? 2 : 3;
    case 5:
        return r < 0.3f ? 2 : 3;
    default:
        return current;
    }
}

// Prepares the unit and has to run before the first Update, which writes lastLocalPos back to the
// transform and would otherwise move the unit to an old position. It also resets the death flags
// and deathCounted_, so a unit set up again can die and be counted again.
void Police::InitPolice(MotorMover* motorMover, bool targetRightPlayer)
{
    isCrashed = false;
    trans = transform();
    lastLocalPos = transform()->localPosition();
    // Emptied first, so a repeated set-up does not list renderers twice. Inactive children are
    // included, which lets ResetMotor and Blinking switch them too.
    allRenderers.clear();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        allRenderers.emplace_back(renderer);
    }
    curSpeed = baseSpeed = Kmh(20.0f);
    quarterWidth = halfWidth * 0.5f;

    const auto& list = MotorManager::Instance()->motorProperties;
    const int32_t index = GameStateManager::selectedMotorIndex;
    if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)]) {
        const MotorProperties& record = *list[static_cast<size_t>(index)];
        // A power sum of 100 gives 100 × 0.9 + 84 = 174 km/h, converted to units per second; a
        // handling sum of 20 gives 400. The figures come from the motor the player selected, and
        // an index outside the list leaves both values as they were.
        maxSpeed = GameStateManager::oneOverMsToKmhFactor * (record.SumPower() * 0.9f + 84.0f);
        handling = record.SumHandling() * 5.0f + 300.0f;
    }
    if (hasSpotlight && spotLight) {
        if (auto* light = spotLight->GetComponent<engine::Light>()) {
            light->SetIntensity(4.2f);
            light->SetSpotAngle(65.0f);
            light->SetRange(60.0f);
        }
        spotLight->SetActive(false);
    }
    SetUpSceneLight();

    isDead = isCrashWithOtherPolice = followSideUnit = false;
    deathCounted_ = false;
    const float r = engine::Random::value();
    const int32_t stars = GameManager::Current() != nullptr ? GameManager::Current()->starPlayer() : 0;
    // A draw of exactly 1 is turned into 0, which keeps r in the half-open range from 0 to 1.
    Hp = HitPointsFor(stars, r < 1.0f ? r : 0.0f, Hp);
    delaySoundPolice = engine::Random::Range(4.0f, 6.0f);
    player = motorMover;

    if (AIPoliceMoto* driver = aiPoliceMoto.get()) {
        driver->InitAI(motorMover, this, targetRightPlayer);
    }
    if (CheckPoliceCrash* trigger = checkPoliceCrash.get()) {
        trigger->InitPoliceCrash(this, motorMover);
    }
    // With isCrashed already false and resuming true, this call only clears the wheelie and shows
    // the renderers. Place, gear and speed stay as set.
    ResetMotor(true);
}

// Changes the one scene light that all units share. It writes fixed values for the time of day
// rather than scaling the present ones, so each further unit sets the same result again.
void Police::SetUpSceneLight()
{
    orjAmbientColor = engine::RenderSettings::ambientLight();
    engine::GameObject* sun = engine::GameObject::Find("Directional light");
    auto* light = sun != nullptr ? sun->GetComponent<engine::Light>() : nullptr;
    if (light == nullptr) {
        return;
    }
    float intensity = 1.2f, grey = 1.0f;
    if (GameStateManager::timeOfDay == TimeOfDay::Evening) {
        intensity = 0.4f;
        grey = 0.6f;
    } else if (GameStateManager::timeOfDay == TimeOfDay::Night) {
        intensity = 0.2f;
        grey = 0.26f;
    }
    light->SetIntensity(intensity);
    light->SetColor(engine::Color{grey, grey, grey, 1.0f});
}

Vector3 Police::GetPosition() const
{
    return transform()->position();
}
float Police::GetPosX() const
{
    return transform()->position().x;
}
float Police::GetPosZ() const
{
    return transform()->position().z;
}
float Police::GetSpeedKmh() const
{
    return curSpeed * GameStateManager::msToKmhFactor;
}
float Police::GetHorizontal() const
{
    const AIPoliceMoto* driver = aiPoliceMoto.get();
    return driver != nullptr ? driver->tilt : 0.0f;
}

void Police::Update()
{
    // A unit that hit a police car stays where it is until OnDeath removes it. One killed by blows
    // has only isDead set and goes on through the rest of this method.
    if (isCrashWithOtherPolice) {
        return;
    }
    if (GameStateManager::gameState == GameState::Finished) {
        const RaceStandIn* race = RaceStandIn::Instance();
        if (isCrashed || race->isLevelCompleted || !race->isPanelGameOverActive) {
            return;
        }
    }
    engine::Transform* self = transform();
    self->SetLocalPosition(lastLocalPos);
    const float left = GameStateManager::terrainLeftBorder;
    const float right = GameStateManager::terrainRightBorder;
    if (!canPlayHit) {
        const float x = self->position().x;
        if (x > left + 2.0f * halfWidth && x < right - 2.0f * halfWidth) {
            canPlayHit = true;
        }
    }
    HandleAttack();

    // At a border the unit is only put back: it has no engine sound, and its speed is the
    // driver's, so the bike's impact sound and speed loss do not apply.
    const Vector3 at = self->position();
    // Uses the position from before this frame's move, so a unit that steers out can be past the
    // line for one frame and is put back in the next. The clamp after the move limits how far out
    // it can get.
    if (at.x > right - quarterWidth) {
        self->SetPosition({right - quarterWidth, 0.0f, at.z});
    } else if (at.x < left + quarterWidth) {
        self->SetPosition({left + quarterWidth, 0.0f, at.z});
    }

    const AIPoliceMoto* driver = aiPoliceMoto.get();
    const float tilt = GetHorizontal();
    // With a driver the speed is taken afresh each frame, so the 3.5 of a dying unit does not
    // build up: a driver at 20 gives 23.5 every frame.
    curSpeed = (driver != nullptr ? driver->curSpeed : curSpeed) + (isDead ? 3.5f : 0.0f);
    const float leanTarget = (handling * 0.002f + (curSpeed - 15.0f) * 0.1f + 10.0f) * tilt;
    curMotorRotation = Mathf::Lerp(curMotorRotation, leanTarget, Mathf::Clamp01(motorRotationDamping * Dt()));
    // Has to run between the lean and the strafe, since it sets the lean to 0 beside a neighbour
    // and the strafe is computed from that lean.
    HandleSideLane();
    PlaySFXPoliceMoto();

    curStrafe = curMotorRotation * 0.8f * Dt();
    if (isDead) {
        // isLeft holds the direction of the final blow, so a dying unit slides away from its
        // attacker: toward negative x after a blow struck to the left.
        curStrafe += isLeft ? -0.1f : 0.1f;
    }
    Vector3 position = self->position() + Vector3{curStrafe, 0.0f, curSpeed * Dt()};
    position.x = Mathf::Clamp(position.x, left - 1.0f, right + 1.0f);
    self->SetPosition(position);
    lastLocalPos = self->localPosition();
    // Lowers the unit by the world height of wheeliePos; a point at 0.1 brings it down by 0.1.
    // lastLocalPos is stored before this, so the correction is worked out anew each frame and
    // never adds up.
    if (wheeliePos) {
        Vector3 local = self->localPosition();
        local.y -= wheeliePos->position().y;
        self->SetLocalPosition(local);
    }
    handleRotateAmount = Mathf::Lerp(handleRotateAmount, tilt * 10.0f, Mathf::Clamp01(10.0f * Dt()));
    if (handleWheelTrans) {
        handleWheelTrans->SetLocalRotation(rotateHandleAroundZ
                ? engine::Quaternion::Euler(0.0f, 0.0f, handleRotateAmount)
                : engine::Quaternion::Euler(0.0f, handleRotateAmount, 0.0f));
    }
    if (curSpeed < Kmh(3.0f)) {
        // Below 3 km/h the unit counts as stuck. The flag is set only so that ResetMotor moves it
        // back to its lane, and ResetMotor clears it again.
        isCrashed = true;
        ResetMotor(false);
    }
}

void Police::PlaySFXPoliceMoto()
{
    // The police car's siren rule: alongside the player (within 7 units of its z), at most once
    // per delay.
    const MotorMover* target = player.get();
    if (target == nullptr) {
        return;
    }
    const float now = engine::Time::time();
    if (Mathf::Abs(GetPosZ() - target->GetPosZ()) <= kSirenReach
        && now - timerAlertPolice > delaySoundPolice) {
        timerAlertPolice = now;
        PlaySound("police_siren_1");
    }
}

void Police::HandleSideLane()
{
    const SideHits others = SideUnitHandle::Sense(sideOtherPoliceHandle.get(), rayDistance);
    const TriggerSideMoto* trigger = triggerSidePlayer.get();
    const bool playerLeft = trigger != nullptr && trigger->IsLeftBlock();
    const bool playerRight = trigger != nullptr && trigger->IsRightBlock();
    // A neighbour on either side cancels the lean in both directions, so the unit rides straight.
    // The player's own check blocks only the direction toward the neighbour.
    if (playerLeft || others.left || playerRight || others.right) {
        curMotorRotation = 0.0f;
    }
    float d = 10.0f;
    if (playerLeft || playerRight) {
        // Raised when the player is alongside; nothing in this method lowers it again, and
        // InitPolice clears it.
        followSideUnit = true;
        d = 5.0f;
    }
    SideUnitHandle::RollBody(motoModel.get(), d, GetHorizontal());
}

void Police::HandleAttack()
{
    const SideHits hits = SideUnitHandle::Sense(sideUnitHandle.get(), attackDistance);
    RiderAnimationHandle* rider = animatorRider.get();
    if (!IsAttacking && rider != nullptr) {
        rider->UpdateAnimation(GetHorizontal(), curSpeed);
    }
    const AIPoliceMoto* driver = aiPoliceMoto.get();
    const float now = engine::Time::time();
    // The driver's request counts only when no attack is running. The one-second limit below ends
    // the attack through ResetAttack, after which a request still standing starts another.
    if (driver != nullptr && driver->attackPressed && !IsAttacking) {
        IsAttacking = true;
        timerAttack = now;
        if (rider != nullptr) {
            rider->SetAttack(true);
        }
        if (hits.left) {
            // The target is null when the thing sensed is not a Player. OnAttack then returns, so
            // the swing is shown but no blow follows.
            eLeft = hits.tfLeft != nullptr ? hits.tfLeft->gameObject()->GetComponent<Player>() : nullptr;
        }
        if (hits.right) {
            eRight = hits.tfRight != nullptr ? hits.tfRight->gameObject()->GetComponent<Player>() : nullptr;
        }
        Attack(hits.left, hits.right);
    }
    if (IsAttacking && now - timerAttack > 1.0f) {
        ResetAttack();
    }
}

// Unlike the player, this unit can strike both sides at once: each side starts its own routine.
// The right side's animation type then replaces the left's.
void Police::Attack(bool attackLeft, bool attackRight)
{
    RiderAnimationHandle* rider = animatorRider.get();
    if (attackLeft) {
        if (rider != nullptr) {
            rider->SetAttackType(engine::Random::Range(0, 2));
        }
        OnAttack(eLeft.get(), true);
    }
    if (attackRight) {
        if (rider != nullptr) {
            rider->SetAttackType(engine::Random::Range(2, 4));
        }
        OnAttack(eRight.get(), false);
    }
}

void Police::OnAttack(Player* enemy, bool toLeft)
{
    if (enemy == nullptr || isCrashed || isDead || isCrashWithOtherPolice) {
        return;
    }
    // When both sides are attacked, the second call would overwrite the first handle. Keeping it
    // in otherSideAttack_ lets ResetAttack stop both blows.
    if (cor_attack && IsRoutineRunning(cor_attack)) {
        otherSideAttack_ = cor_attack;
    }
    cor_attack = StartRoutine(IE_Attack(enemy, toLeft));
}

engine::Routine Police::IE_Attack(engine::Ref<Player> enemy, bool toLeft)
{
    co_await engine::WaitForSeconds{kAttackDelay};
    // Conditions can change during the wait: this unit may have died, or the player may be gone,
    // which empties the reference.
    if (isCrashed || isDead || isCrashWithOtherPolice || !enemy) {
        co_return;
    }
    // The blow lands only on a player still within reach on that side, as the player's own does.
    const SideHits hits = SideUnitHandle::Sense(sideUnitHandle.get(), attackDistance);
    engine::Transform* sensed
        = toLeft ? (hits.left ? hits.tfLeft : nullptr) : (hits.right ? hits.tfRight : nullptr);
    if (sensed != nullptr && sensed->gameObject()->GetComponent<Player>() == enemy.get()) {
        enemy->TakeDamage(toLeft);
    }
}

// Ends the attack animation and cancels blows that have not landed. Clearing the handles matters
// because OnAttack asks whether cor_attack is still running.
void Police::ResetAttack()
{
    if (RiderAnimationHandle* rider = animatorRider.get()) {
        rider->SetAttack(false);
    }
    IsAttacking = false;
    for (engine::RoutineHandle* handle : {&cor_attack, &otherSideAttack_}) {
        if (*handle) {
            StopRoutine(*handle);
            *handle = {};
        }
    }
}

void Police::TakeDamage(bool blowLeft)
{
    if (Hp <= 0) {
        return;
    }
    static constexpr std::array<const char*, 3> kHits{"hit_1", "hit_2", "hit_3"};
    PlaySound(kHits[static_cast<size_t>(engine::Random::Range(0, 3))]);
    // Being hit cancels this unit's own pending blow, so a player who strikes first avoids it.
    ResetAttack();
    if (AIPoliceMoto* driver = aiPoliceMoto.get()) {
        driver->GetHit(blowLeft);
    }
    if (RiderAnimationHandle* rider = animatorRider.get()) {
        rider->SetGetHit(!blowLeft);
    }
    Hp -= 1;
    if (Hp == 0) {
        // Must be stored before Crash, which passes it to the death animation; the slide in Update
        // reads it as well.
        isLeft = blowLeft;
        Crash();
    }
}

void Police::CountDeath()
{
    // A unit killed by blows keeps moving and may still run into the police car within the second
    // before its removal. Without this flag that would count as two kills.
    if (deathCounted_) {
        return;
    }
    deathCounted_ = true;
    if (GameManager* manager = GameManager::Current()) {
        manager->CrashPolice();
    }
}

void Police::Crash()
{
    if (isDead) {
        return;
    }
    isDead = true;
    ResetAttack();
    CountDeath();
    // About a quarter of deaths play the death animation, half of those as a ragdoll; the other
    // three quarters blink instead.
    if (engine::Random::value() > 0.75f) {
        const bool ragdoll = engine::Random::value() > 0.5f;
        if (RiderAnimationHandle* rider = animatorRider.get()) {
            rider->SetDeath(isLeft, curSpeed / 12.0f, ragdoll);
        }
    } else {
        StartRoutine(Blinking());
    }
    AudioManager::Instance()->PlayCarCrash();
    // Keeps an earlier schedule, so a second crash within the delay does not queue another
    // removal.
    if (!IsInvoking("OnDeath")) {
        Invoke("OnDeath", kDeathDelay);
    }
}

void Police::CrashWithCarPolice()
{
    // Tests this flag rather than isDead, so a unit already dying from blows is still stopped by
    // the car.
    if (isCrashWithOtherPolice) {
        return;
    }
    // Saved before curSpeed is set to 0, because the death animation needs the speed at impact.
    const float speed = curSpeed;
    isCrashed = isDead = isCrashWithOtherPolice = true;
    curSpeed = 0.0f;
    const bool ragdoll = engine::Random::value() > 0.45f;
    if (RiderAnimationHandle* rider = animatorRider.get()) {
        rider->SetDeath(isLeft, speed, ragdoll);
    }
    ResetAttack();
    CountDeath();
    AudioManager::Instance()->PlayCarCrash();
    if (!IsInvoking("OnDeath")) {
        Invoke("OnDeath", kDeathDelay);
    }
}

void Police::OnDeath()
{
    engine::Object::Destroy(gameObject());
}

void Police::SetRenderersEnabled(bool on)
{
    for (const engine::Ref<engine::Renderer>& renderer : allRenderers) {
        if (renderer) {
            renderer->SetEnabled(on);
        }
    }
}

engine::Routine Police::Blinking()
{
    bool visible = false;
    for (int32_t i = 0; i < kBlinkSwitches; ++i) {
        // Once the race has finished the renderers stay on at each switch, so the unit no longer
        // blinks.
        SetRenderersEnabled(visible || GameStateManager::gameState == GameState::Finished);
        co_await engine::WaitForSeconds{kBlinkStep};
        visible = !visible;
    }
}

// An interrupted wheelie keeps its charge if it was only being prepared but loses it if already
// under way. The unit is moved only when isCrashed is set, and gear and speed are reset only when
// not resuming.
void Police::ResetMotor(bool isResuming)
{
    if (wheelieState == MotorMover::WheelieState::Preparing) {
        wheelieState = MotorMover::WheelieState::Charged;
    } else if (wheelieState == MotorMover::WheelieState::Wheeling) {
        wheelieState = MotorMover::WheelieState::Charging;
        curWheelieCharge = 0.0f;
    }
    curWheelieValue = 0.0f;
    SetRenderersEnabled(true);
    if (isCrashed) {
        const Vector3 local = transform()->localPosition();
        const Vector3 position{Globals::driveOnLeft ? -kStartX : kStartX, 0.0f, local.z};
        transform()->SetLocalPosition(position);
        // Without this, the next Update would restore the old position and undo the move.
        lastLocalPos = position;
        isCrashed = false;
    }
    if (!isResuming) {
        curGear = 2;
        curSpeed = baseSpeed;
    }
}

void CheckPoliceCrash::InitPoliceCrash(Police* police, MotorMover* motor)
{
    owner = police;
    player = motor;
    isCrashed = false;
}

void CheckPoliceCrash::OnTriggerEnter(engine::Collider* other)
{
    const MotorMover* bike = player.get();
    // isCrashed makes the trigger fire once per InitPoliceCrash, so several colliders on one car
    // cause a single crash.
    if (isCrashed || bike == nullptr || other == nullptr) {
        return;
    }
    // The position compared is this trigger's own. With the bike at z 100, a trigger at 96 ignores
    // the car, while one at 97 or further ahead crashes.
    if (transform()->position().z < bike->GetPosZ() - kCrashBehind) {
        return;
    }
    const engine::GameObject* object = other->gameObject();
    // Ordinary traffic lacks IPoliceCarUnit, so the unit passes through it without crashing.
    if (object->CompareTag("TrafficVehicle") && object->GetComponent<IPoliceCarUnit>() != nullptr) {
        isCrashed = true;
        if (Police* police = owner.get()) {
            police->CrashWithCarPolice();
        }
    }
}
