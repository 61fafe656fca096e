/*
 * Drives the rider's animator through parameters hashed once at construction, and pulls the hands
 * and feet toward target transforms. SetAttackType starts IE_Atk, which lowers one entry of
 * atkWeights for a while; OnAnimatorIK reads that array on its passes, so the array is the link
 * between attack timing and limb pose. Death either hands the rider over to physics or plays a
 * fall clip while a tween carries it forward.
 */
#include "game/modes/Police/RiderAnimationHandle.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/shortcuts.h"

using engine::Animator;
using engine::AvatarIKGoal;
using engine::Mathf;

RiderAnimationHandle::RiderAnimationHandle()
    : speedHash(Animator::StringToHash("Speed"))
    , leanHash(Animator::StringToHash("Lean"))
    , attackHash(Animator::StringToHash("IsAttack"))
    , attackTypeHash(Animator::StringToHash("AttackType"))
    , IdleTypeHash(Animator::StringToHash("IdleType"))
{
}

void RiderAnimationHandle::OnEnable()
{
    // A limb still freed when the object was last disabled starts attached again.
    atkWeights.fill(1.0f);
}

void RiderAnimationHandle::UpdateAnimation(float hoz, float curSpeed)
{
    if (Animator* animator = riderAnimator.get()) {
        // Speed 25 gives 0.5, and 50 or more gives 1. There is no lower bound, so a negative speed
        // passes through.
        animator->SetFloat(speedHash, Mathf::Min(1.0f, curSpeed / 50.0f));
        animator->SetFloat(leanHash, hoz);
    }
}

void RiderAnimationHandle::SetAttack(bool attacking)
{
    if (Animator* animator = riderAnimator.get()) {
        animator->SetBool(attackHash, attacking);
    }
}

void RiderAnimationHandle::SetAttackType(int32_t attackType)
{
    if (Animator* animator = riderAnimator.get()) {
        animator->SetInteger(attackTypeHash, attackType);
    }
    // An older routine left running would end inside the new attack: with two left-hand attacks
    // 0.5 s apart, it would give the hand its weight back 0.48 s into the second.
    if (limbRoutine_) {
        StopRoutine(limbRoutine_);
    }
    limbRoutine_ = StartRoutine(IE_Atk(attackType));
}

engine::Routine RiderAnimationHandle::IE_Atk(int32_t attackType)
{
    const bool limb = attackType >= 0 && attackType < static_cast<int32_t>(atkWeights.size());
    // A stopped routine never reaches its restoring step, so the limb it had freed gets its weight
    // back here.
    atkWeights.fill(1.0f);
    if (limb) {
        atkWeights[static_cast<size_t>(attackType)] = 0.0f;
    }
    float timer = 0.98f;
    while (timer > 0.0f) {
        // Counted in scaled frame time, so the limb comes back on the first frame at which 0.98 s
        // or more has been used up.
        timer -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (limb) {
        atkWeights[static_cast<size_t>(attackType)] = 1.0f;
    }
}

float RiderAnimationHandle::IkRotationWeight(size_t limb) const
{
    // Limbs 0 and 2 are the hands; weights are fractions, so the reduced one stops at 0.
    const float offset = limb == 0 || limb == 2 ? 0.2f : 0.0f;
    // An attached hand gets 1 - 0.2 = 0.8 and an attached foot 1; a freed hand's -0.2 is clamped
    // to 0.
    return Mathf::Clamp01(atkWeights[limb] - offset);
}

void RiderAnimationHandle::OnAnimatorIK(int /*layerIndex*/)
{
    Animator* animator = riderAnimator.get();
    if (animator == nullptr) {
        return;
    }
    struct Limb {
        AvatarIKGoal goal;
        size_t weight;
        const engine::Ref<engine::Transform>& target;
        const engine::Ref<engine::Transform>& rotation;
    };
    const Limb limbs[] = {
        {AvatarIKGoal::LeftHand, 0, LeftArm, LeftArmRot},
        {AvatarIKGoal::LeftFoot, 1, LeftFoot, LeftFootRot},
        {AvatarIKGoal::RightHand, 2, RightArm, RightArmRot},
        {AvatarIKGoal::RightFoot, 3, RightFoot, RightFootRot},
    };
    for (const Limb& limb : limbs) {
        animator->SetIKPositionWeight(limb.goal, IkPositionWeight(limb.weight));
        if (const engine::Transform* target = limb.target.get()) {
            animator->SetIKPosition(limb.goal, target->position());
        }
        if (const engine::Transform* rotation = limb.rotation.get()) {
            animator->SetIKRotationWeight(limb.goal, IkRotationWeight(limb.weight));
            animator->SetIKRotation(limb.goal, rotation->rotation());
        }
    }
}

void RiderAnimationHandle::SetGetHit(bool isLeft)
{
    if (Animator* animator = riderAnimator.get()) {
        animator->CrossFade(isLeft ? "GetHitLeft" : "GetHitRight", 0.15f);
    }
}

void RiderAnimationHandle::SetIdleType(int32_t idleType)
{
    if (Animator* animator = riderAnimator.get()) {
        animator->SetInteger(IdleTypeHash, idleType);
    }
}

void RiderAnimationHandle::SetDeath(bool isLeft, float curSpeed, bool isRagdoll)
{
    if (isRagdoll) {
        DeathWithRagdoll(isLeft, curSpeed);
    } else {
        DeathWithAnim(isLeft, curSpeed);
    }
}

float RiderAnimationHandle::RagdollImpulse(float curSpeed)
{
    // The two branches meet at speed 8 (8 x 50 = 400). Speed 10 gives 500, and from 20 up the
    // impulse stays at 1000.
    return curSpeed < 8.0f ? 400.0f : Mathf::Min(curSpeed, 20.0f) * 50.0f;
}

float RiderAnimationHandle::FallDistance(float curSpeed)
{
    // Speed 10 moves the rider 7.5; the distance stays between 0.75 and 15.
    return curSpeed < 1.0f ? 0.75f : Mathf::Min(curSpeed, 20.0f) * 0.75f;
}

void RiderAnimationHandle::DeathWithRagdoll(bool /*isLeft*/, float curSpeed)
{
    if (Animator* animator = riderAnimator.get()) {
        // A running animator would keep posing the rider against the physics.
        animator->SetEnabled(false);
        animator->transform()->SetParent(transform());
    }
    if (engine::Rigidbody* body = rgRider.get()) {
        body->AddForce(engine::Vector3::forward * RagdollImpulse(curSpeed), engine::ForceMode::Impulse);
    }
}

void RiderAnimationHandle::DeathWithAnim(bool /*isLeft*/, float curSpeed)
{
    Animator* animator = riderAnimator.get();
    if (animator == nullptr) {
        return;
    }
    engine::Transform* rider = animator->transform();
    rider->SetParent(transform());
    animator->CrossFade("FallForward", 0.1f);
    // The start z is read after the reparenting, because the tween's target is in the new parent's
    // space.
    engine::tween::DOLocalMoveZ(rider, rider->localPosition().z + FallDistance(curSpeed), 0.5f);
}
