#pragma once
// STAND-IN, to be replaced by the police bike's real driver (AIPoliceMoto): what a police bike
// reads of its driver every frame (a steering value, a speed and an attack button) from the
// simplest driving that makes a chase: the unit catches up from behind to a lane beside the player
// on its chosen side and then rides at the player's speed, pressing attack once a second while it
// rides alongside. A blow makes it reel aside for a quarter of a second. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class MotorMover;
class Police;

class PoliceDriverStandIn : public engine::Behaviour {
public:
    PoliceDriverStandIn() = default;
    PoliceDriverStandIn(const PoliceDriverStandIn&) = default;
    ~PoliceDriverStandIn() override = default;

    void InitAI(MotorMover* player, Police* owner, bool targetRightPlayer);
    // The unit was struck toward the player's left when `isLeft`: it reels further that way.
    void GetHit(bool isLeft);
    void Update() override;

    float tilt = 0.0f;
    float curSpeed = 0.0f;
    bool attackPressed = false;
    // How far beside the player the unit rides, and how much faster it closes in from behind.
    float sideOffset = 1.2f;
    float catchUpSpeed = 8.0f;

    engine::Ref<MotorMover> player;
    engine::Ref<Police> owner;
    bool targetRightPlayer = false;

private:
    float reelTimer_ = 0.0f;
    float reelTilt_ = 0.0f;
    float contactTimer_ = 0.0f;
};
