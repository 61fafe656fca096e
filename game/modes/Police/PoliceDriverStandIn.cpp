/*
 * Recomputes three outputs on each Update: curSpeed from the gap along z, tilt from the sideways
 * error to the lane, and attackPressed from the time spent alongside. InitAI must supply the
 * player first, since Update returns early without one. GetHit only arms a timer; Update then lets
 * the reel override steering and attack until it runs out.
 */
#include "game/modes/Police/PoliceDriverStandIn.h"

#include "game/modes/Police/Police.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameStateManager.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <cmath>

using engine::Mathf;

namespace {

// Never slower than this, so the unit is not reset as stalled (below 3 km/h).
constexpr float kMinSpeed = 2.0f;
constexpr float kReelTime = 0.25f;
constexpr float kAttackEvery = 1.0f;
// Within this much of the player's z the unit counts as alongside.
constexpr float kAlongside = 1.5f;

} // namespace

void PoliceDriverStandIn::InitAI(MotorMover* motor, Police* unit, bool targetRight)
{
    player = motor;
    owner = unit;
    targetRightPlayer = targetRight;
    tilt = 0.0f;
    attackPressed = false;
    reelTimer_ = 0.0f;
    contactTimer_ = 0.0f;
    curSpeed = motor != nullptr ? Mathf::Max(kMinSpeed, motor->curSpeed) : kMinSpeed;
}

void PoliceDriverStandIn::GetHit(bool isLeft)
{
    // A blow landing during a reel is dropped, so repeated hits can't prolong it or flip its
    // direction.
    if (reelTimer_ > 0.0f) {
        return;
    }
    reelTimer_ = kReelTime;
    reelTilt_ = isLeft ? -1.0f : 1.0f;
}

void PoliceDriverStandIn::Update()
{
    const MotorMover* target = player.get();
    if (target == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 self = transform()->position();
    const engine::Vector3 them = target->GetPosition();
    const float behind = them.z - self.z;
    // The clamp makes the correction fade near the player: at player speed 20, a unit 3 behind
    // gets 28, one 0.5 ahead gets 16.
    curSpeed = Mathf::Max(kMinSpeed, target->curSpeed + Mathf::Clamp(behind, -1.0f, 1.0f) * catchUpSpeed);
    if (reelTimer_ > 0.0f) {
        reelTimer_ -= dt;
        tilt = reelTilt_;
        attackPressed = false;
        return;
    }
    const float laneX = them.x + (targetRightPlayer ? sideOffset : -sideOffset);
    tilt = Mathf::Clamp((laneX - self.x) * 2.0f, -1.0f, 1.0f);
    const bool alongside = std::fabs(behind) < kAlongside && std::fabs(laneX - self.x) < 0.5f;
    attackPressed = false;
    if (!alongside) {
        contactTimer_ = 0.0f;
        return;
    }
    // A reel pauses this count, while leaving the lane restarts it from zero.
    contactTimer_ += dt;
    if (contactTimer_ >= kAttackEvery) {
        contactTimer_ = 0.0f;
        attackPressed = true;
    }
}
