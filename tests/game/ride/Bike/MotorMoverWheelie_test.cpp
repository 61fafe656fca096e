/*
 * Follows the wheelie through its states: Charging fills up to Charged, StartWheelie leads to
 * Preparing, and a little later the front lifts and the bike is Wheeling. From there release, an
 * empty charge or a border contact leads back to Charging, while release during Preparing gives
 * Charged back. The tests skip the long charging with Charge(), step frames of 0.02 s, and read
 * the state, the charge, the pitch and the progress of the daily quest.
 */
#include "game/ride/Bike/MotorMover.h"

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"

#include "engine/core/input.h"
#include "engine/core/key_code.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <gtest/gtest.h>

namespace {

using lanesplit::testing::MotorMoverTest;
using State = MotorMover::WheelieState;

// Starts with a spawned bike on automatic throttle that has run one frame, and with a quest list
// replaced for the test, so counted steps begin at 0.
class WheelieTest : public MotorMoverTest {
protected:
    WheelieTest()
    {
        ControllerStates::throttleType = ThrottleType::Auto;
        Spawn(0.0f);
        Frame();
        // Today's quests hold the wheelie quest, not started.
        DailyQuestManager::Instance()->activeQuests
            = {{QuestType::PerformWheelies, "Perform 5 Wheelies", 5, 0, 2000, false}};
    }

    // The wheelies the daily quests have recorded.
    static int32_t WheelieQuestSteps()
    {
        // front() needs a non-empty list; the constructor has put a single quest there.
        return DailyQuestManager::Instance()->ActiveQuests().front().Current;
    }

    // Sets charge and state together, since a full charge and Charged belong together, and saves
    // the 1000 frames that filling takes.
    void Charge()
    {
        bike->curWheelieCharge = 1.0f;
        bike->wheelieState = State::Charged;
    }
};

TEST_F(WheelieTest, TheChargeFillsInTwentySeconds)
{
    EXPECT_EQ(bike->wheelieState, State::Charging);
    // RunUntil gives the simulated seconds until the condition holds. 20 s for a full charge of 1
    // is 0.05 per second, or 0.001 per frame.
    const float taken = RunUntil([&] { return bike->wheelieState == State::Charged; }, 30.0f);
    EXPECT_NEAR(taken, 20.0f, 0.05f);
    EXPECT_FLOAT_EQ(bike->curWheelieCharge, 1.0f);
}

TEST_F(WheelieTest, StartWheelieNeedsAFullChargeAndTheBikeWellInsideTheBorders)
{
    bike->StartWheelie();
    EXPECT_EQ(bike->wheelieState, State::Charging);
    Charge();
    // canPlayHit is off from a border contact until the bike is well inside again. The charge is
    // full here, so this flag alone causes the refusal.
    bike->canPlayHit = false;
    bike->StartWheelie();
    EXPECT_EQ(bike->wheelieState, State::Charged);
    bike->canPlayHit = true;
    bike->StartWheelie();
    EXPECT_EQ(bike->wheelieState, State::Preparing);
}

TEST_F(WheelieTest, TheFrontLiftsAfterSixTenthsAndTheEngineRevsTwiceBefore)
{
    Charge();
    bike->StartWheelie();
    EXPECT_FLOAT_EQ(bike->targetRpmSoundForWheelie, bike->MaxEngineRPM - 500.0f);
    Frames(10); // 0.22 s
    EXPECT_FLOAT_EQ(bike->targetRpmSoundForWheelie, bike->MinSoundRPM);
    Frames(5); // 0.32 s
    EXPECT_FLOAT_EQ(bike->targetRpmSoundForWheelie, bike->MaxEngineRPM - 500.0f);
    // RunUntil counts from its own call, so the time already ridden is added. The tolerance is
    // just over one frame.
    const float taken = 0.32f + RunUntil([&] { return bike->wheelieState == State::Wheeling; }, 2.0f);
    EXPECT_NEAR(taken, 0.62f, 0.021f);
    Frames(100);
    EXPECT_NEAR(bike->curWheelieValue, 36.0f, 0.5f);
    // Pitching up is a negative turn about x, which reads back wrapped: a wheelie of 36 degrees
    // shows as 324.
    EXPECT_NEAR(bike->transform()->localEulerAngles().x, 360.0f - bike->curWheelieValue, 0.01f)
        << "pitched up";
}

TEST_F(WheelieTest, ReleasingBeforeTheLiftKeepsTheFullCharge)
{
    Charge();
    bike->StartWheelie();
    Frames(20); // 0.4 s
    bike->EndWheelie();
    EXPECT_EQ(bike->wheelieState, State::Charged);
    EXPECT_FLOAT_EQ(bike->curWheelieCharge, 1.0f);
    // One more second goes well past the moment of the lift, so a lift still pending from
    // StartWheelie would show up here.
    Frames(50);
    EXPECT_EQ(bike->wheelieState, State::Charged) << "the bike never lifts";
    EXPECT_FLOAT_EQ(bike->curWheelieValue, 0.0f);
    EXPECT_EQ(WheelieQuestSteps(), 0);
}

TEST_F(WheelieTest, AFullChargeLastsEightAndAThirdSecondsWithoutAQuestStep)
{
    Charge();
    bike->StartWheelie();
    RunUntil([&] { return bike->wheelieState == State::Wheeling; }, 2.0f);
    const float taken = RunUntil([&] { return bike->wheelieState != State::Wheeling; }, 20.0f);
    // A charge of 1 lasting 25/3 s drains at 0.12 per second. Running dry ends the wheelie without
    // EndWheelie, and the quest step is not recorded.
    EXPECT_NEAR(taken, 25.0f / 3.0f, 0.03f);
    EXPECT_EQ(bike->wheelieState, State::Charging);
    EXPECT_FLOAT_EQ(bike->curWheelieCharge, 0.0f);
    EXPECT_EQ(WheelieQuestSteps(), 0);
}

TEST_F(WheelieTest, ReleasingWhileWheelingRecordsOneQuestStepAndTheFrontComesDownOnce)
{
    Charge();
    bike->StartWheelie();
    RunUntil([&] { return bike->wheelieState == State::Wheeling; }, 2.0f);
    Frames(100);
    bike->EndWheelie();
    // The second call finds the bike already Charging, so it must not count another step.
    bike->EndWheelie();
    EXPECT_EQ(bike->wheelieState, State::Charging);
    EXPECT_FLOAT_EQ(bike->curWheelieCharge, 0.0f);
    EXPECT_EQ(WheelieQuestSteps(), 1);
    const float top = bike->maxWheelieValue;
    EXPECT_GT(top, 30.0f);

    // The drop per frame grows with the square of the time since the wheelie ended.
    float previous = bike->curWheelieValue;
    float lastDrop = 0.0f;
    while (bike->curWheelieValue > 0.0f) {
        Frame();
        const float drop = previous - bike->curWheelieValue;
        // The last frame is left out because the pitch stops at 0 there, which can cut its drop
        // short.
        if (bike->curWheelieValue > 0.0f) {
            EXPECT_GT(drop, lastDrop);
        }
        lastDrop = drop;
        previous = bike->curWheelieValue;
    }
    EXPECT_NEAR(TakeJolt(0.1f), top, 1e-2f) << "the landing shake for the wheelie's top angle";
    Frames(20);
    // The first TakeJolt has consumed the landing shake; a negative value means that no new one
    // came in the 0.4 s since.
    EXPECT_LT(TakeJolt(0.1f), 0.0f) << "the landing shake comes once";
}

TEST_F(WheelieTest, WheelingLeansMoreAndAcceleratesHarder)
{
    ControllerStates::gearType = GearType::Manual;
    SetKmh(60.0f);
    Frame();
    bike->curSpeed = 24.0f;
    // A gear change in progress would hold back the acceleration and spoil the figure for the
    // normal ride.
    bike->changingGear = false;
    Frame();
    const float normal = bike->curSpeed - 24.0f;
    Charge();
    bike->StartWheelie();
    RunUntil([&] { return bike->wheelieState == State::Wheeling; }, 2.0f);
    // The run-up to the lift changed the speed, so it goes back to 24 units, 60 km/h. Both gains
    // are then taken over one frame from the same start.
    bike->curSpeed = 24.0f;
    Frame();
    const float wheeling = bike->curSpeed - 24.0f;
    EXPECT_GT(wheeling, normal);
}

TEST_F(WheelieTest, ABorderContactEndsTheWheelie)
{
    Charge();
    bike->StartWheelie();
    RunUntil([&] { return bike->wheelieState == State::Wheeling; }, 2.0f);
    Frames(20);
    // Blinking keeps the contact from becoming a crash, so what follows is the effect of the
    // border alone.
    GameStateManager::motorState = MotorState::Blinking;
    bike->SetPos(GameStateManager::terrainRightBorder, 0.0f, Z());
    Frame();
    EXPECT_EQ(bike->wheelieState, State::Charging);
    // Unlike an empty charge, a wheelie ended by the border counts for the quest.
    EXPECT_EQ(WheelieQuestSteps(), 1);
    const float pitch = bike->curWheelieValue;
    Frame();
    EXPECT_LT(bike->curWheelieValue, pitch) << "the pitch then falls";
}

TEST_F(WheelieTest, TheWKeyStartsAndEndsAWheelie)
{
    Charge();
    runtime().input().PressKey(engine::KeyCode::W);
    Frame();
    EXPECT_EQ(bike->wheelieState, State::Preparing);
    // The key is released before the lift, so the wheelie is called off and the charge is kept.
    runtime().input().ReleaseKey(engine::KeyCode::W);
    Frame();
    EXPECT_EQ(bike->wheelieState, State::Charged);
}

} // namespace
