/*
 * Steers a police bike beside the player by producing a tilt, a speed and an attack button.
 * FixedUpdate decides: AISpeed sets the speed, then AITiltMovement the tilt and AIAttack the
 * button. Update eases the tilt every frame and ends the reeling after a blow. The stages are tied
 * together by isSidePlayer, which AITiltMovement sets and the other two read, so attack sees this
 * step's value and speed the one from the step before.
 */
#include "game/modes/Police/AIPoliceMoto.h"

#include "game/modes/Police/Player.h"
#include "game/modes/Police/Police.h"
#include "game/modes/Police/SideUnitHandle.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <cmath>

using engine::Mathf;

namespace {

// The closing term of the speed step while approaching, and its limit once alongside.
constexpr float kMaxCatchUp = 12.0f;
constexpr float kMaxHold = 3.0f;
// Full tilt is reached at a lateral error of 0.5.
constexpr float kSteerGain = 2.0f;
constexpr float kForwardRay = 10.0f;
constexpr float kSideRay = 1.0f;
// Seconds the attack button stays pressed once it goes down.
constexpr float kAttackHold = 0.5f;

// Without a current GameManager the RaceStandIn answers, here and for the countdown.
bool IsLevelCompleted()
{
    if (const GameManager* manager = GameManager::Current()) {
        return manager->isLevelCompleted;
    }
    return RaceStandIn::Instance()->isLevelCompleted;
}

bool IsOnFirstCountdown()
{
    if (const GameManager* manager = GameManager::Current()) {
        return manager->isOnFirstCountdown;
    }
    return RaceStandIn::Instance()->isFirstCountdown;
}

} // namespace

void AIPoliceMoto::InitAI(MotorMover* motorMover, Police* unit, bool targetRight)
{
    targetRightPlayer = targetRight;
    owner = unit;
    // A null mover or a bike without a Player component leaves `player` empty, and FixedUpdate
    // then does nothing.
    Player* bike = motorMover != nullptr ? motorMover->gameObject()->GetComponent<Player>() : nullptr;
    player = bike;
    isSidePlayer = isMoveForward = false;
    oldTilt = tilt = timerReady2Attack = 0.0f;
    brakePressed = gasPressed = everBrakePressedInGame = attackPressed = false;
    if (bike == nullptr) {
        return;
    }
    // The side changes only if the wanted flank is taken and the other is free. With both taken
    // the unit keeps its side and waits there.
    if (targetRightPlayer && bike->HaveRightBlock() && !bike->HaveLeftBlock()) {
        targetRightPlayer = false;
    } else if (!targetRightPlayer && bike->HaveLeftBlock() && !bike->HaveRightBlock()) {
        targetRightPlayer = true;
    }
    // The bike copies this speed from its first frame: never the stalled speed.
    curSpeed = Mathf::Max(kMinSpeed, bike->curSpeed);
}

void AIPoliceMoto::GetHit(bool isLeft)
{
    // A blow while still reeling is ignored, so it neither turns the tilt around nor prolongs the
    // knockback.
    if (isGetHit) {
        return;
    }
    isGetHit = true;
    oldTilt = tilt;
    timerKnockback = engine::Time::time();
    tilt = isLeft ? -1.0f : 1.0f;
}

void AIPoliceMoto::Update()
{
    if (IsLevelCompleted()) {
        return;
    }
    if (IsOnFirstCountdown()) {
        brakePressed = gasPressed = false;
    }
    // Both values go to zero so that the easing below starts level, not from the knocked tilt.
    if (isGetHit && engine::Time::time() - timerKnockback > kKnockbackTime) {
        isGetHit = false;
        tilt = oldTilt = 0.0f;
    }
    // Covers a share of the way to the wanted tilt: with damping 30 and a frame of 1/60 second,
    // half of it. The result replaces the wanted value, so the physics step has to set it anew for
    // the tilt to go further. While reeling it does not: a blow from level to -1 then settles at
    // -0.5.
    tilt = oldTilt + (tilt - oldTilt) * Mathf::Clamp01(tiltDamping * engine::Time::deltaTime());
    oldTilt = tilt;
}

void AIPoliceMoto::FixedUpdate()
{
    if (!player) {
        return;
    }
    if (!IsOnFirstCountdown()) {
        AISpeed();
    }
    if (!isGetHit) {
        AITiltMovement();
        AIAttack();
    }
}

float AIPoliceMoto::SelfX() const
{
    return transform()->position().x;
}

float AIPoliceMoto::SelfZ() const
{
    return transform()->position().z;
}

float AIPoliceMoto::PlayerHalfWidth() const
{
    return player ? player->GetHalfWidth() : 0.0f;
}

void AIPoliceMoto::AISpeed()
{
    const Player* bike = player.get();
    if (bike == nullptr) {
        return;
    }
    // Positive while the unit is behind the player, negative once it is ahead.
    const float behind = bike->GetPosZ() - SelfZ();
    staySide = isSidePlayer && std::fabs(behind) < kAlongsideZ;
    // Another unit alive on the targeted flank: wait behind it.
    const IBehavior* other = targetRightPlayer ? bike->eBlockRight() : bike->eBlockLeft();
    const IBehavior* self = owner.get();
    // While waiting, 10 units behind counts as 6, and at 4 behind the closing term is zero, so the
    // unit holds that gap.
    const float lag = other != nullptr && other != self && !isSidePlayer ? behind - kWaitBehind : behind;
    timerSide = isSidePlayer ? timerSide + engine::Time::deltaTime() : 0.0f;
    // At 10 units behind and a factor of 1.5 the term is 15, cut to 12 on approach or 3 alongside.
    // With the player at speed 20 that gives 32 or 23.
    const float closing = isSidePlayer ? Mathf::Clamp(lag * speedMulti, -kMaxHold, kMaxHold)
                                       : Mathf::Clamp(lag * speedMulti, -kMaxHold, kMaxCatchUp);
    const float bonus = isMoveForward ? bonusSpeed : 0.0f;
    curSpeed = Mathf::Max(kMinSpeed, bike->curSpeed + closing + bonus);
}

bool AIPoliceMoto::FlankHeldByOther() const
{
    const Player* bike = player.get();
    if (bike == nullptr) {
        return false;
    }
    const IBehavior* self = owner.get();
    // A unit that was sensed there and has since gone still holds the flank until another one is
    // sensed beside the player.
    if (targetRightPlayer) {
        // An empty eBlockRight() also differs from a living owner, so a flank whose unit is gone
        // counts as held here, whereas AISpeed waits only for a unit that still exists.
        return bike->RightBlockSeen() && bike->eBlockRight() != self;
    }
    return bike->LeftBlockSeen() && bike->eBlockLeft() != self;
}

// Needs a living player, since it reads the position unchecked; AITiltMovement makes sure of that
// before calling. With the player at x 1 and a half width of 0.4 the line is at 1.5 on the right
// or 0.5 on the left.
float AIPoliceMoto::SideLineX() const
{
    const float offset = PlayerHalfWidth() + kSideGap;
    return player->GetPosX() + (targetRightPlayer ? offset : -offset);
}

void AIPoliceMoto::HoldSide()
{
    const float error = SideLineX() - SelfX();
    const float value = Mathf::Clamp(error * kSteerGain, -1.0f, 1.0f);
    if (value >= 0.0f) {
        MoveToRight(value, 0.5f);
    } else {
        MoveToLeft(value, 0.5f);
    }
}

void AIPoliceMoto::AITiltMovement()
{
    const Player* bike = player.get();
    if (bike == nullptr) {
        return;
    }
    // Losing the flank sends the unit back to the approach in this same step, and it cannot count
    // as alongside again while the flank is held.
    if (FlankHeldByOther()) {
        isSidePlayer = false;
    }
    if (!isSidePlayer) {
        HoldSide();
        if (std::fabs(bike->GetPosZ() - SelfZ()) < kAlongsideZ
            && std::fabs(SideLineX() - SelfX()) < kAlongsideX && !FlankHeldByOther()) {
            isSidePlayer = true;
        }
        return;
    }
    // Runs before HoldSide because it may start a dodge, whose tilt HoldSide would overwrite.
    AIForwardAvoid();
    if (isAvoidForward) {
        // An obstacle that is gone has been passed as well.
        if (!blockForward || blockForward->position().z < SelfZ()) {
            isAvoidForward = false;
            blockForward = nullptr;
            isMoveForward = false;
            bonusSpeed = 0.0f;
        }
        // Returns even in the step that ends the dodge, so holding the side resumes one step
        // later. Until then the tilt set at the dodge's start is left alone.
        return;
    }
    HoldSide();
}

void AIPoliceMoto::AIForwardAvoid()
{
    // One obstacle at a time: a new one is not looked for until the current one is passed or gone.
    if (isAvoidForward) {
        return;
    }
    const SideUnitHandle* sensor = sideUnitHandle.get();
    if (sensor == nullptr) {
        return;
    }
    bool hit1 = false, hit2 = false;
    engine::Transform* first = nullptr;
    engine::Transform* second = nullptr;
    sensor->CheckHitForwardUnit(kForwardRay, hit1, hit2, first, second);
    if (!hit1 && !hit2) {
        return;
    }
    isAvoidForward = true;
    blockForward = hit1 ? first : second;
    // Away from the player while the road allows, else toward the player's side.
    const float w = PlayerHalfWidth();
    const bool outwardRight = IsRightPlayer();
    const bool roomOutward = outwardRight ? SelfX() < maxRoadX - w : SelfX() > minRoadX + w;
    // The two flags agree when the unit is on the right with room there, or on the left without
    // room; both cases mean going right. With a half width of 0.4 and the road ending at 6, a unit
    // on the right at x 5.7 is past the limit of 5.6 and goes left.
    if (outwardRight == roomOutward) {
        MoveToRight(1.0f, 1.0f);
    } else {
        MoveToLeft(-1.0f, 1.0f);
    }
    MoveForward(speedMulti * 2.0f);
}

void AIPoliceMoto::MoveToRight(float tiltValue, float offset)
{
    // At the limit the tilt becomes zero, which stops the steering outward but does not push the
    // bike back. An `offset` of 0.5 leaves half the player's width to the edge, 1 leaves all of
    // it.
    tilt = SelfX() < maxRoadX - PlayerHalfWidth() * offset ? tiltValue : 0.0f;
}

void AIPoliceMoto::MoveToLeft(float tiltValue, float offset)
{
    tilt = SelfX() > minRoadX + PlayerHalfWidth() * offset ? tiltValue : 0.0f;
}

void AIPoliceMoto::MoveForward(float bonus)
{
    isMoveForward = true;
    bonusSpeed = bonus;
}

void AIPoliceMoto::AIAttack()
{
    if (!isSidePlayer) {
        return;
    }
    const SideHits hits = SideUnitHandle::Sense(sideUnitHandle.get(), kSideRay);
    // The warm-up in timerReady2Attack is kept when contact breaks, so only the cooldown starts
    // over.
    if (!hits.left && !hits.right) {
        // Regained contact presses again only after a whole cooldown of it.
        timerResetAttack = timerCDAttack = 0.0f;
        attackPressed = false;
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float now = engine::Time::time();
    timerReady2Attack += dt;
    // With the default times the first press comes after about two seconds of contact, one of
    // warm-up and one of cooldown, and further presses about one second apart.
    if (timerReady2Attack >= timeReady2Attack) {
        timerCDAttack += dt;
        if (timerCDAttack >= timeCDAttack) {
            timerResetAttack = now;
            attackPressed = true;
            timerCDAttack = 0.0f;
        }
    }
    // timerResetAttack holds the clock time of the last press, unlike the other two timers, which
    // add up seconds of contact.
    if (now - timerResetAttack > kAttackHold) {
        attackPressed = false;
    }
}

bool AIPoliceMoto::IsRightPlayer() const
{
    return player && SelfX() > player->GetPosX();
}

// The middle of the default road is at x 0.1, not 0. Exactly there, or without a player, this and
// the left-side test are both false.
bool AIPoliceMoto::IsPlayerOnRightSideRoad() const
{
    return player && player->GetPosX() > (minRoadX + maxRoadX) * 0.5f;
}

bool AIPoliceMoto::IsPlayerOnLeftSideRoad() const
{
    return player && player->GetPosX() < (minRoadX + maxRoadX) * 0.5f;
}

void AIPoliceMoto::OnLeftBrakePressed()
{
    leftBrakePressed = true;
    // Releasing the brake leaves this set; InitAI clears it.
    everBrakePressedInGame = true;
}

void AIPoliceMoto::OnRightBrakePressed()
{
    rightBrakePressed = true;
    everBrakePressedInGame = true;
}
