#pragma once
// The player's bike in the police chase. It keeps the bike's motion, engine, wheelie, lights and
// crash model and adds: six hit points lost one at a time to police attacks (the bike crashes when
// they run out), a sideways attack against a police bike beside it, side sensing that blocks
// steering toward a unit beside it and remembers that unit, a push-back at the road borders instead
// of a crash, and a contact rule under which only a police car crashes it. Main thread only.

#include "game/modes/Police/IBehavior.h"
#include "game/ride/Bike/MotorMover.h"

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>

class RiderAnimationHandle;
class SideUnitHandle;

class Player : public MotorMover, public IBehavior {
public:
    Player() = default;
    Player(const Player&) = default;
    ~Player() override = default;

    void OnCreate() override;
    void LoadGloveHands() override { }
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnContact(engine::Collider* collider) override;
    void HandleSpeed() override;
    void ShiftGear(int32_t gear) override;
    void ResetMotor(bool isResuming) override;
    void TakeDamage(bool isLeft) override;
    void Attack(bool isLeft, bool isRight) override;

    // Starts the damage routine of an attack toward the left (else the right) side.
    void OnAttack(bool isLeft);
    // The per-frame attack step and the side check.
    void HandleAttack();
    void HandleSideLane();
    engine::Routine IE_TakeDamage(float delay, bool isLeft);

    bool HaveLeftBlock() const { return haveLeftBlock_; }
    bool HaveRightBlock() const { return haveRightBlock_; }
    // The unit last sensed on that side; nullptr once that unit is gone.
    IBehavior* eBlockLeft() const;
    IBehavior* eBlockRight() const;
    // A unit has been sensed on that side since the bike started, whether or not it is still there.
    bool LeftBlockSeen() const { return leftBlockSeen_; }
    bool RightBlockSeen() const { return rightBlockSeen_; }

    engine::Ref<RiderAnimationHandle> animatorRider;
    engine::Ref<SideUnitHandle> sideUnitHandle;
    engine::Ref<engine::Transform> motoModel;
    float rayDistance = 0.25f;
    engine::Ref<engine::Transform> rotateWheel;
    float attackDistance = 1.8f;
    bool IsAttacking = false;
    float timerAttack = 0.0f;
    engine::RoutineHandle cor_Attack{};
    int32_t maxHp = 6;
    int32_t currentHp = 0;

private:
    // The unit behind a sensed transform, as a reference that empties when the unit is removed.
    static engine::Ref<engine::Behaviour> UnitOf(engine::Transform* sensed);
    void ShowHp() const;

    bool haveLeftBlock_ = false;
    bool haveRightBlock_ = false;
    bool leftBlockSeen_ = false;
    bool rightBlockSeen_ = false;
    engine::Ref<engine::Behaviour> eBlockLeft_;
    engine::Ref<engine::Behaviour> eBlockRight_;
};
