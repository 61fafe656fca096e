#pragma once
// The driver of a police bike: it offers the bike a steering value, a speed and an attack button
// as the race input does for the player's bike. It takes the side of the player given at start,
// rides up to it, keeps alongside, steers around an obstacle ahead, presses attack while the player
// is within reach and reels aside for a quarter of a second after a blow. Main thread only.
//
// How it drives:
// - Speed (AISpeed, every physics step after the first countdown, also while reeling): the
//   player's speed plus a closing term of `speedMulti` per unit of z the unit lags behind its aim,
//   limited to +12 while approaching and to ±3 alongside (so it matches the player's z instead of
//   overshooting), plus `bonusSpeed` while `isMoveForward`. The aim is the player's z, or 4 units
//   behind it while another unit rides on the targeted flank. It never drops below 2 units per
//   second, above the speed at which the bike counts as stalled.
// - Approach: the unit steers toward its side line, the player's half width plus 0.1 beside the
//   player's centre on the target side (shoulder to shoulder, so the player senses it), with a
//   steering value of twice the lateral error (at most full tilt), inside `minRoadX` and `maxRoadX`
//   less half the player's width. It counts as alongside once it is within 1.5 units of the
//   player's z and 0.25 of that line, and while no other unit holds the targeted flank.
// - Keep alongside: the same lateral hold; `timerSide` counts the seconds alongside and
//   `staySide` tells whether the unit is within 1.5 units of the player's z at this step.
// - Avoiding: an obstacle ahead makes the unit turn away from the player (outward) at full tilt,
//   or toward the player's side when the road ends outward, and speed up by `speedMulti` × 2
//   (MoveForward) to clear it; both stop when the obstacle is forgotten.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <string>

namespace engine {
class Transform;
}
class MotorMover;
class Player;
class Police;
class SideUnitHandle;

class AIPoliceMoto : public engine::Behaviour {
public:
    AIPoliceMoto() = default;
    AIPoliceMoto(const AIPoliceMoto&) = default;
    ~AIPoliceMoto() override = default;

    void InitAI(MotorMover* motorMover, Police* owner, bool targetRightPlayer);
    // The unit was struck toward the player's left when `isLeft`: it reels further that way.
    void GetHit(bool isLeft);
    void Update() override;
    void FixedUpdate() override;

    void MoveToRight(float tiltValue, float offset);
    void MoveToLeft(float tiltValue, float offset);
    void MoveForward(float bonus);

    void AISpeed();
    void AITiltMovement();
    void AIForwardAvoid();
    void AIAttack();
    bool IsRightPlayer() const;
    bool IsPlayerOnRightSideRoad() const;
    bool IsPlayerOnLeftSideRoad() const;

    void OnLeftBrakePressed();
    void OnLeftBrakeReleased() { leftBrakePressed = false; }
    void OnRightBrakePressed();
    void OnRightBrakeReleased() { rightBrakePressed = false; }
    void OnLeftThrottlePressed() { leftThrottlePressed = true; }
    void OnLeftThrottleReleased() { leftThrottlePressed = false; }
    void OnRightThrottlePressed() { rightThrottlePressed = true; }
    void OnRightThrottleReleased() { rightThrottlePressed = false; }
    void OnLeftButtonPressed() { leftButtonPressed = true; }
    void OnLeftButtonReleased() { leftButtonPressed = false; }
    void OnRightButtonPressed() { rightButtonPressed = true; }
    void OnRightButtonReleased() { rightButtonPressed = false; }

    engine::Ref<SideUnitHandle> sideUnitHandle;
    engine::Ref<SideUnitHandle> sideOtherPoliceHandle;
    float tilt = 0.0f;
    bool brakePressed = false;
    bool gasPressed = true;
    bool everBrakePressedInGame = false;
    bool attackPressed = false;
    bool leftBrakePressed = false, rightBrakePressed = false;
    bool leftThrottlePressed = false, rightThrottlePressed = false;
    bool leftButtonPressed = false, rightButtonPressed = false;
    float oldTilt = 0.0f;
    float tiltDamping = 30.0f;
    bool isHandlebarPressed = false;
    float handlebarTilt = 0.0f;
    std::string extentionStr = "_Android";
    engine::Ref<Player> player;
    engine::Ref<Police> owner;
    float curSpeed = 0.0f;
    bool isSidePlayer = false;
    float minRoadX = -5.8f, maxRoadX = 6.0f;
    float timeReady2Attack = 1.0f, timeCDAttack = 1.0f;
    float timerReady2Attack = 0.0f, timerCDAttack = 0.0f, timerResetAttack = 0.0f;
    bool targetRightPlayer = false;
    float bonusSpeed = 0.0f;
    bool isMoveForward = false;
    bool isGetHit = false;
    float timerKnockback = 0.0f;
    float timerSide = 0.0f;
    bool staySide = false;
    float speedMulti = 1.5f;
    bool isAvoidForward = false;
    engine::Ref<engine::Transform> blockForward;

    // Beside the player: the gap added to the player's half width for the side line, the reach in
    // z and x within which the unit counts as alongside, and how far behind the player it waits
    // while another unit holds its flank.
    static constexpr float kSideGap = 0.1f;
    static constexpr float kAlongsideZ = 1.5f;
    static constexpr float kAlongsideX = 0.25f;
    static constexpr float kWaitBehind = 4.0f;
    static constexpr float kMinSpeed = 2.0f;
    static constexpr float kKnockbackTime = 0.25f;

private:
    // Whether another unit holds the targeted flank of the player.
    bool FlankHeldByOther() const;
    // The x of the line beside the player on the target side, and the steering toward it.
    float SideLineX() const;
    void HoldSide();
    float SelfX() const;
    float SelfZ() const;
    float PlayerHalfWidth() const;
};
