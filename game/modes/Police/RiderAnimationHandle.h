#pragma once
// The rider's animation controller of a police chase bike: lean and speed, attacks with one limb
// freed from inverse kinematics for 0.98 s, hit reactions, the idle pose and the fall at death.
// Its inverse-kinematics pass runs when the rider's animator (on the same object) computes it.
// Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {
class Animator;
class Rigidbody;
class Transform;
} // namespace engine

class RiderAnimationHandle : public engine::Behaviour {
public:
    RiderAnimationHandle();
    RiderAnimationHandle(const RiderAnimationHandle&) = default;
    ~RiderAnimationHandle() override = default;

    void OnEnable() override;
    void OnAnimatorIK(int layerIndex) override;

    // "Speed" = min(1, curSpeed / 50), "Lean" = hoz.
    void UpdateAnimation(float hoz, float curSpeed);
    void SetAttack(bool attacking);
    // "AttackType" = attackType, and the limb routine restarted for it.
    void SetAttackType(int32_t attackType);
    void SetGetHit(bool isLeft);
    void SetDeath(bool isLeft, float curSpeed, bool isRagdoll);
    void DeathWithRagdoll(bool isLeft, float curSpeed);
    void DeathWithAnim(bool isLeft, float curSpeed);
    void SetIdleType(int32_t idleType);
    // Frees limb `attackType` (0 left hand, 1 left foot, 2 right hand, 3 right foot) for 0.98 s;
    // another value frees none.
    engine::Routine IE_Atk(int32_t attackType);
    // The inverse-kinematics weights of limb 0..3 this pass: its position follows its weight,
    // its rotation the weight less 0.2 for a hand, never below 0.
    float IkPositionWeight(size_t limb) const { return atkWeights[limb]; }
    float IkRotationWeight(size_t limb) const;
    // The impulse along +z of a ragdoll fall at `curSpeed`.
    static float RagdollImpulse(float curSpeed);
    // How far the animated fall moves the rider forward at `curSpeed`.
    static float FallDistance(float curSpeed);

    engine::Ref<engine::Animator> riderAnimator;
    engine::Ref<engine::Rigidbody> rgRider;
    int32_t speedHash = 0, leanHash = 0, attackHash = 0, attackTypeHash = 0, IdleTypeHash = 0;
    engine::Ref<engine::Transform> RightArm, LeftArm, RightFoot, LeftFoot;
    engine::Ref<engine::Transform> RightArmRot, LeftArmRot, RightFootRot, LeftFootRot;
    std::array<float, 4> atkWeights{1.0f, 1.0f, 1.0f, 1.0f};

private:
    engine::RoutineHandle limbRoutine_{};
};
