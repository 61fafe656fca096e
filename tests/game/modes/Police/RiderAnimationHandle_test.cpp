/*
 * Drives the rider's animation component through its public calls and reads the results from the
 * animator's parameters, the per-limb weights, the rider's transform and its rigidbody. Some
 * effects play out over time, so the tests step the game between a call and its check; at 0.02 s a
 * frame, 50 frames make one second. Attacks and inverse kinematics meet in one array of weights:
 * an attack writes it, and the kinematics results depend on it.
 */
#include "game/modes/Police/RiderAnimationHandle.h"

#include "tests/game/modes/Police/PoliceFixture.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

#include <gmock/gmock.h>

namespace lanesplit::testing {
namespace {

class RiderAnimationHandleTest : public PoliceTest {
protected:
    RiderAnimationHandleTest()
    {
        bikeObject = engine::GameObject::Create("PoliceBike");
        engine::GameObject* riderObject = engine::GameObject::Create("Rider");
        animator = MakeRiderAnimator(riderObject);
        handle = bikeObject->AddComponent<RiderAnimationHandle>();
        handle->riderAnimator = animator;
    }
    // Returns a copy, so a result does not follow later changes. The index equals the attack type
    // that frees the limb: 1 is held, 0 is free.
    std::array<float, 4> Weights() const { return handle->atkWeights; }

    engine::GameObject* bikeObject = nullptr;
    engine::Animator* animator = nullptr;
    RiderAnimationHandle* handle = nullptr;
};

TEST_F(RiderAnimationHandleTest, LeanAndSpeedDriveTheAnimator)
{
    handle->UpdateAnimation(-0.4f, 25.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Lean"), -0.4f);
    // Speed is capped: 25 maps to 0.5, so 80 would pass 1.0 on the same scale.
    handle->UpdateAnimation(0.0f, 80.0f);
    EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);
    handle->SetAttack(true);
    EXPECT_TRUE(animator->GetBool("IsAttack"));
    handle->SetIdleType(3);
    EXPECT_EQ(animator->GetInteger("IdleType"), 3);
    Frame();
    handle->SetGetHit(true);
    Frame();
    // One frame after the hit flag the animator is still blending, so the hit state is found as
    // the next state, not the current one.
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("GetHitLeft"));
}

TEST_F(RiderAnimationHandleTest, AnAttackFreesItsLimbForJustUnderASecond)
{
    handle->SetAttackType(2);
    EXPECT_EQ(animator->GetInteger("AttackType"), 2);
    EXPECT_THAT(Weights(), ::testing::ElementsAre(1.0f, 1.0f, 0.0f, 1.0f));
    Frames(30);
    // The same limb again restarts the routine: it stays free 0.98 s after the second attack.
    handle->SetAttackType(2);
    // 45 frames are 0.9 s after the second attack but 1.5 s after the first, so a timer left over
    // from the first would already have restored the limb. Five more frames pass 0.98 s.
    Frames(45);
    EXPECT_EQ(Weights()[2], 0.0f);
    Frames(5);
    EXPECT_THAT(Weights(), ::testing::ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));

    // Another limb takes over at once; an unknown attack type frees none.
    handle->SetAttackType(0);
    handle->SetAttackType(7);
    EXPECT_THAT(Weights(), ::testing::ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
    Frames(60);
    EXPECT_THAT(Weights(), ::testing::ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(RiderAnimationHandleTest, InverseKinematicsWeightsStayWithinZeroAndOne)
{
    handle->SetAttackType(0);
    struct Case {
        size_t limb;
        float position;
        float rotation;
    };
    // Attack 0 frees limb 0 for both weights. Limb 2 turns with 0.8 even while fully held.
    for (const Case& c :
        {Case{0, 0.0f, 0.0f}, Case{1, 1.0f, 1.0f}, Case{2, 1.0f, 0.8f}, Case{3, 1.0f, 1.0f}}) {
        EXPECT_EQ(handle->IkPositionWeight(c.limb), c.position) << c.limb;
        EXPECT_FLOAT_EQ(handle->IkRotationWeight(c.limb), c.rotation) << c.limb;
    }
    // Enabling the component puts every limb back on the bike.
    handle->SetEnabled(false);
    handle->SetEnabled(true);
    EXPECT_THAT(Weights(), ::testing::ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(RiderAnimationHandleTest, DeathsPushTheRiderByTheSpeed)
{
    struct Case {
        float speed;
        float impulse;
        float fall;
    };
    // The rows fit 50 per unit of speed held within 400 to 1000 (30 would give 1500, 5 only 250),
    // and a fall of 0.75 per unit held within 0.75 to 15.
    for (const Case& c : {Case{30.0f, 1000.0f, 15.0f}, Case{5.0f, 400.0f, 3.75f}, Case{8.0f, 400.0f, 6.0f},
             Case{10.0f, 500.0f, 7.5f}, Case{0.5f, 400.0f, 0.75f}}) {
        EXPECT_EQ(RiderAnimationHandle::RagdollImpulse(c.speed), c.impulse) << c.speed;
        EXPECT_FLOAT_EQ(RiderAnimationHandle::FallDistance(c.speed), c.fall) << c.speed;
    }

    const float startZ = animator->transform()->localPosition().z;
    handle->SetDeath(true, 10.0f, false);
    EXPECT_EQ(animator->transform()->parent(), bikeObject->transform());
    Frames(30);
    EXPECT_NEAR(animator->transform()->localPosition().z, startZ + 7.5f, 1e-3f);
    EXPECT_TRUE(animator->enabled());

    auto* body = animator->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    handle->rgRider = body;
    handle->SetDeath(false, 30.0f, true);
    EXPECT_FALSE(animator->enabled());
    Frame();
    EXPECT_GT(body->velocity().z, 0.0f);
}

} // namespace
} // namespace lanesplit::testing
