/*
 * Drives ArmController through its pose methods and reads back the integer animator parameters
 * that it writes. The fixture puts a Game into the play state, since a gear change is ignored
 * during the countdown, and gives both arms one shared animator controller. The tests then call
 * the animation methods in sequence, so each expected value depends on the calls and the frames
 * before it.
 */
#include "game/modes/MultiPlayerMode/ArmController.h"

#include "game/modes/MultiPlayerMode/Game.h"
#include "tests/game/support/RideTest.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::GameObject;

class ArmControllerTest : public lanesplit::testing::RideTest {
protected:
    ArmControllerTest()
    {
        GameObject* race = GameObject::Create("VersusRace");
        race->AddComponent<Game>()->setGameState(eGameState::play);
        GameObject* rider = GameObject::Create("Rider");
        arms_ = rider->AddComponent<ArmController>();
        GameObject* left = GameObject::Create("LeftArm");
        GameObject* right = GameObject::Create("RightArm");
        arms_->_leftArm = left;
        arms_->_rightArm = right;
        arms_->_leftArmAnimator = left->AddComponent<engine::Animator>();
        arms_->_rightArmAnimator = right->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        // Both arms share this controller, so all three parameters must be declared on it for
        // either arm's reads to work.
        for (const char* name : {"Frenar", "Acelerar", "Embrague"}) {
            controller->AddParameter(name, engine::AnimatorControllerParameterType::Int);
        }
        controller->AddState("Idle", nullptr);
        arms_->_leftArmAnimator->SetRuntimeAnimatorController(controller);
        arms_->_rightArmAnimator->SetRuntimeAnimatorController(controller);
    }
    int32_t Right(const char* name) const { return arms_->_rightArmAnimator->GetInteger(name); }
    int32_t Clutch() const { return arms_->_leftArmAnimator->GetInteger("Embrague"); }

    engine::Ref<ArmController> arms_;
};

TEST_F(ArmControllerTest, AGearChangeHoldsTheRightArmForOneSecondWhileTheClutchEases)
{
    arms_->Init(0);
    EXPECT_EQ(arms_->_leftArmAnimator->GetInteger("Frenar"), 4);
    EXPECT_EQ(arms_->_leftArmAnimator->GetInteger("Acelerar"), 5);
    arms_->animationAccelerate();
    EXPECT_EQ(Right("Acelerar"), 1);
    EXPECT_EQ(Right("Frenar"), 2);

    arms_->animationCambio();
    EXPECT_EQ(Clutch(), 3);
    EXPECT_EQ(Right("Acelerar"), 0);
    // During the hold a brake request leaves the right arm as it was (Frenar stays 2), yet it
    // still lowers the clutch by one, from 3 to 2.
    arms_->animationBrake();
    EXPECT_EQ(Right("Frenar"), 2);
    EXPECT_EQ(Clutch(), 2);
    Frames(40); // 0.8 s
    arms_->animationAccelerate();
    EXPECT_EQ(Right("Acelerar"), 0);
    EXPECT_EQ(Clutch(), 1);
    // 40 + 15 frames of 0.02 s make 1.1 s, past the one-second hold, so the next brake request
    // reaches the right arm.
    Frames(15);
    arms_->animationBrake();
    EXPECT_EQ(Right("Frenar"), 1);
    EXPECT_EQ(Right("Acelerar"), 2);
    EXPECT_EQ(Clutch(), 0);
    arms_->animationReset();
    EXPECT_EQ(Clutch(), 0);
    EXPECT_EQ(Right("Acelerar"), 0);
}

TEST_F(ArmControllerTest, NothingMovesOutsideTheRunningRaceOrWithTheArmHidden)
{
    arms_->_rightArm->SetActive(false);
    arms_->animationBrake();
    EXPECT_EQ(Right("Frenar"), 0);
    arms_->_rightArm->SetActive(true);
    // The arm is visible again here, so only the countdown state can stop the gear change.
    Game::Instance()->setGameState(eGameState::countdown);
    arms_->animationCambio();
    EXPECT_FALSE(arms_->_inCambio);
}

TEST_F(ArmControllerTest, WristBandsOfTheRiderKindAreShown)
{
    GameObject* emo = GameObject::Create("Emo");
    GameObject* alt = GameObject::Create("Alt");
    emo->SetActive(false);
    alt->SetActive(false);
    arms_->_pulserasEmo = {emo};
    arms_->_pulserasAlt = {alt};
    arms_->_listArms = {{14, nullptr, nullptr}, {26, nullptr, nullptr}};
    // Init picks the bands by rider id and has to cope with list entries whose two pointers are
    // null.
    arms_->Init(14);
    EXPECT_TRUE(emo->activeSelf());
    EXPECT_FALSE(alt->activeSelf());
    arms_->Init(26);
    EXPECT_TRUE(alt->activeSelf());
}

} // namespace
