/*
 * Runs the player's bike for one frame at a time and exchanges blows with police bikes through
 * IBehavior. OnFrame restores the last position, handles attack, borders, speed and gears, turns
 * tilt into a lean, lets HandleSideLane limit that lean, and only then moves the bike. An attack
 * passes from HandleAttack through Attack and OnAttack to the delayed IE_TakeDamage, which senses
 * the side again before it hits. Incoming blows arrive at TakeDamage, which lowers currentHp,
 * updates the bar and crashes the bike at zero.
 */
#include "game/modes/Police/Player.h"

#include "game/modes/Police/PoliceUI.h"
#include "game/modes/Police/RiderAnimationHandle.h"
#include "game/modes/Police/SideUnitHandle.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorSteps.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Camera/CameraShaker.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Race/GameManagerPolice.h"
#include "game/ride/Screens/GameScreens.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

#include <cmath>

using engine::Mathf;
using engine::Vector3;
using motor_steps::Dt;
using motor_steps::Fraction;
using motor_steps::Kmh;

namespace {

constexpr float kHitShake = 200.0f;
// Longer than kAttackDelay, so one attack's blow has been resolved before the lock allows the
// next.
constexpr float kAttackLock = 1.0f;
constexpr float kAttackDelay = 0.5f;
// The side rays of the attack's start test reach this much farther than the blow itself.
constexpr float kAttackStartReach = 0.5f;

} // namespace

void Player::OnCreate()
{
    MotorMover::OnCreate();
    // Hit points start from maxHp here and again in ResetMotor, so a changed maxHp takes effect
    // only at one of those two points.
    currentHp = maxHp;
    if (RiderAnimationHandle* rider = animatorRider.get()) {
        rider->SetIdleType(GameStateManager::selectedMotorIndex);
    }
}

void Player::OnFrame()
{
    RaceStandIn* race = RaceStandIn::Instance();
    if (GameStateManager::gameState == GameState::Finished) {
        if (isCrashed || race->isLevelCompleted || !race->isPanelGameOverActive) {
            IdleDown();
            return;
        }
        EndWheelie();
    }
    engine::Transform* self = transform();
    // Each frame starts from the position the previous one stored, which drops any displacement
    // made in between. Code that moves the bike from elsewhere must update lastLocalPos too.
    self->SetLocalPosition(lastLocalPos);
    isScrapingLeft = isScrapingRight = false;

    const float left = GameStateManager::terrainLeftBorder;
    const float right = GameStateManager::terrainRightBorder;
    RearmBorderHit();
    HandleAttack();
    HandleBorders(false); // this bike is pushed back, never crashed, at a border
    const float tilt = ScrapeAndTiltDrag();

    HandleSpeed();
    HandleGear();
    HandleEngineSimulation();

    // With handling 400, speed 35 and full tilt the target is 0.8 + 2 + 10 = 12.8, or about 23 in
    // a wheelie. The strafe below uses 0.8 of the lean, so a settled 12.8 moves the bike sideways
    // at about 10.2 units per second.
    float leanTarget = (handling * 0.002f + (curSpeed - 15.0f) * 0.1f + 10.0f) * tilt;
    if (wheelieState == WheelieState::Wheeling) {
        leanTarget *= 1.8f;
    }
    curMotorRotation = Mathf::Lerp(curMotorRotation, leanTarget, Fraction(motorRotationDamping));
    // A unit beside the bike clamps the lean before the bike moves.
    HandleSideLane();
    curStrafe = curMotorRotation * 0.8f * Dt();
    Vector3 position = self->position() + Vector3{curStrafe, 0.0f, curSpeed * Dt()};
    // An outer limit one unit beyond each border; the border handling earlier in the frame does
    // the actual push-back.
    position.x = Mathf::Clamp(position.x, left - 1.0f, right + 1.0f);
    self->SetPosition(position);
    lastLocalPos = self->localPosition();

    HandleWheelie();
    // The bike only pitches; its body model rolls (side check).
    self->SetLocalRotation(engine::Quaternion::Euler(-curWheelieValue, 0.0f, 0.0f));
    // Its stall reset is this class's ResetMotor, which also restores the hit points.
    FinishFrame(tilt);
    if (engine::Transform* wheel = rotateWheel.get()) {
        wheel->Rotate(Vector3::right, -75.0f * curSpeed * Dt());
    }
}

void Player::OnPhysicsStep()
{
    // Senses here as well as in OnFrame, so the block flags and the lean limit are also refreshed
    // on physics steps.
    HandleSideLane();
    // The police bikes have no glove hands, so the base step's hand animation has nothing to move.
    MotorMover::OnPhysicsStep();
}

void Player::HandleSpeed()
{
    const bool wheeling = wheelieState == WheelieState::Wheeling;
    // Braking wins over gas when both are pressed and stops at baseSpeed. During a wheelie it has
    // a tenth of its strength.
    if (BrakePressed() && curSpeed > baseSpeed) {
        curSpeed = Mathf::Max(baseSpeed, curSpeed - braking * Dt() * (wheeling ? 0.1f : 1.0f));
    } else if (GasPressed() && !changingGear && canPlayHit) {
        const float ratio = curGear >= 0 && static_cast<size_t>(curGear) < GearRatio.size()
            ? GearRatio[static_cast<size_t>(curGear)]
            : 0.0f;
        // The first factor weakens the pull as speed rises: 1 at standstill, 0.65 at half of
        // maxSpeed, 0.3 at maxSpeed, where the cap below takes over. A gear outside GearRatio has
        // ratio 0 and adds nothing.
        curSpeed += (1.0f - 0.7f * curSpeed / maxSpeed) * mEngineProducedTorque * ratio * maxAcceleration
            * Dt() * curTiltEffectOnSpeed * (wheeling ? 2.5f : 1.0f);
        curSpeed = Mathf::Min(curSpeed, maxSpeed);
    }
    // A steady loss of 3 km/h per second that applies with the gas held too, pauses during a gear
    // change and never takes the speed below baseSpeed.
    if (curSpeed > baseSpeed && !changingGear) {
        curSpeed = Mathf::Max(baseSpeed, curSpeed - Kmh(3.0f) * Dt());
    }
}

void Player::ShiftGear(int32_t gear)
{
    // Gears below 2 and beyond the ratio table are ignored. With six ratios, 2 to 5 are accepted.
    if (gear < 2 || static_cast<size_t>(gear) >= GearRatio.size()) {
        return;
    }
    // Set before the comparison, so asking for the current gear still triggers the clutch effect
    // but does not start a gear change.
    mClutchEffect = true;
    if (gear == curGear) {
        return;
    }
    curGear = gear;
    changingGear = true;
    isRevLimiterActive = false;
}

void Player::ResetMotor(bool isResuming)
{
    MotorMover::ResetMotor(isResuming);
    currentHp = maxHp;
}

void Player::OnContact(engine::Collider* collider)
{
    if (collider == nullptr || isCrashed) {
        return;
    }
    const engine::GameObject* other = collider->gameObject();
    // Both tests must hold, so ordinary traffic with the same tag does not crash this bike.
    // Setting isCrashed first makes further contacts return at the guard above.
    if (other->CompareTag("TrafficVehicle") && other->GetComponent<IPoliceCarUnit>() != nullptr) {
        isCrashed = true;
        Crash();
    }
}

engine::Ref<engine::Behaviour> Player::UnitOf(engine::Transform* sensed)
{
    if (sensed == nullptr) {
        return {};
    }
    // IBehavior is not an engine type, so a bare pointer to it could not tell when the unit is
    // removed. The cross-cast reaches the unit's engine side, which a Ref can follow; eBlockLeft
    // and eBlockRight cast back.
    return dynamic_cast<engine::Behaviour*>(sensed->gameObject()->GetComponent<IBehavior>());
}

IBehavior* Player::eBlockLeft() const
{
    return dynamic_cast<IBehavior*>(eBlockLeft_.get());
}

IBehavior* Player::eBlockRight() const
{
    return dynamic_cast<IBehavior*>(eBlockRight_.get());
}

void Player::HandleSideLane()
{
    const SideHits hits = SideUnitHandle::Sense(sideUnitHandle.get(), rayDistance);
    haveLeftBlock_ = hits.left;
    haveRightBlock_ = hits.right;
    if (hits.right) {
        // Positive lean moves the bike right. With a unit on the right a lean of 5 becomes 0 while
        // -3 stays, so the player can still steer away. Units on both sides force it to 0.
        curMotorRotation = Mathf::Min(curMotorRotation, 0.0f);
        if (hits.tfRight != nullptr) {
            eBlockRight_ = UnitOf(hits.tfRight);
            rightBlockSeen_ = rightBlockSeen_ || static_cast<bool>(eBlockRight_);
        }
    }
    if (hits.left) {
        eBlockLeft_ = UnitOf(hits.tfLeft);
        leftBlockSeen_ = leftBlockSeen_ || static_cast<bool>(eBlockLeft_);
        curMotorRotation = Mathf::Max(curMotorRotation, 0.0f);
    }
    SideUnitHandle::RollBody(motoModel.get(), hits.left || hits.right ? 2.5f : 10.0f, GetHorizontal());
}

void Player::HandleAttack()
{
    const float now = engine::Time::time();
    RiderAnimationHandle* rider = animatorRider.get();
    // While an attack is running the riding animation is not updated. Once the lock has passed,
    // the flag is cleared first, so a press still held can start the next attack in this same
    // frame.
    if (now - timerAttack > kAttackLock || !IsAttacking) {
        if (IsAttacking) {
            if (rider != nullptr) {
                rider->SetAttack(false);
            }
            IsAttacking = false;
        }
        if (rider != nullptr) {
            rider->UpdateAnimation(GetHorizontal(), curSpeed);
        }
    }
    if (InputController::Instance()->attackPressed && !IsAttacking) {
        const SideHits hits = SideUnitHandle::Sense(sideUnitHandle.get(), attackDistance + kAttackStartReach);
        // The attack is locked in before the sides are looked at, so a swing at nobody also costs
        // the full second.
        IsAttacking = true;
        timerAttack = now;
        Attack(hits.left, hits.right);
    }
}

void Player::Attack(bool isLeft, bool isRight)
{
    if (isLeft || isRight) {
        // With units on both sides only the left one is attacked.
        OnAttack(isLeft);
    }
}

void Player::OnAttack(bool isLeft)
{
    // Drops a blow still waiting, so at most one is pending at a time.
    if (cor_Attack) {
        StopRoutine(cor_Attack);
    }
    cor_Attack = StartRoutine(IE_TakeDamage(kAttackDelay, isLeft));
}

engine::Routine Player::IE_TakeDamage(float delay, bool isLeft)
{
    co_await engine::WaitForSeconds{delay};
    if (cameraShaker) {
        cameraShaker->ShakeGetHit(kHitShake);
    }
    // The sides are sensed again after the wait, with the shorter reach. A unit 2 units away
    // passes the start test at 2.3 but escapes the blow at 1.8 unless it has come closer. The
    // camera shakes either way.
    const SideHits hits = SideUnitHandle::Sense(sideUnitHandle.get(), attackDistance);
    engine::Transform* target
        = isLeft ? (hits.left ? hits.tfLeft : nullptr) : (hits.right ? hits.tfRight : nullptr);
    if (target != nullptr) {
        if (IBehavior* unit = target->gameObject()->GetComponent<IBehavior>()) {
            unit->TakeDamage(isLeft);
        }
    }
}

void Player::TakeDamage(bool isLeft)
{
    // Blows that arrive with no hit points left are ignored, so they neither push the count below
    // zero nor crash the bike again.
    if (currentHp < 1) {
        return;
    }
    if (cameraShaker) {
        cameraShaker->ShakeGetHit(kHitShake);
    }
    if (!IsAttacking) {
        if (RiderAnimationHandle* rider = animatorRider.get()) {
            // The flag is inverted because the attacker's left is the opposite side for the one
            // being hit: a blow struck to the left arrives from this rider's right.
            rider->SetGetHit(!isLeft);
        }
    }
    currentHp -= 1;
    ShowHp();
    if (currentHp <= 0) {
        Crash();
    }
}

void Player::ShowHp() const
{
    IGameplayUI* gameplay = GameScreens::Get<IGameplayUI>();
    engine::GameObject* panel = gameplay != nullptr ? gameplay->policeUI() : nullptr;
    PoliceUI* widget = panel != nullptr ? panel->GetComponent<PoliceUI>() : nullptr;
    if (widget != nullptr) {
        // A fraction of the full bar, in float (whole-number division would show 0 until the end).
        widget->SetHp(maxHp > 0 ? static_cast<float>(currentHp) / static_cast<float>(maxHp) : 0.0f);
    }
}
