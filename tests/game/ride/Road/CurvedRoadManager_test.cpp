/*
 * Checks how the road's bend changes during a ride: the authored bend is flattened first, then
 * random bends and straight stretches follow. Build spawns a bike at a held speed and an active
 * road manager, and the tests wait with RunUntil for the manager's isLerping and isStraightCurved
 * flags to change. The result is read from the bend controller, which is what the manager drives.
 * Lengths and sizes are random, so the tests check ranges or compare against the values drawn.
 */
#include "game/ride/Road/CurvedRoadManager.h"

#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"

#include "engine/core/game_object.h"
#include "engine/graphics/curved_world.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <gtest/gtest.h>

namespace {

using lanesplit::testing::MotorMoverTest;

// Adds a bent road to the bike fixture. The pointers belong to the latest Build, so a test that
// rebuilds the scene has to build the road again.
class CurvedRoadManagerTest : public MotorMoverTest {
protected:
    // A road bent by `horizontal` and `vertical` at the start, with a bike riding at `kmh`.
    void Build(float horizontal, float vertical, float kmh)
    {
        ControllerStates::gearType = GearType::Manual;
        Spawn(0.0f, [&](MotorMover& authored) { authored.baseSpeed = kmh * 0.4f; });
        Frame();
        Hold(kmh);
        engine::GameObject* object = engine::GameObject::Create("Road");
        // Inactive while it is put together, so that the controller and the authored bend are in
        // place before the manager starts.
        object->SetActive(false);
        controller = object->AddComponent<engine::CurvedWorldController>();
        road = object->AddComponent<CurvedRoadManager>();
        road->bendController = controller;
        // Current and initial size are set alike, so the first flattening starts from the bend
        // that is on the road.
        road->currentHorizontalSize = road->initialHorizontalSize = horizontal;
        road->currentVerticalSize = road->initialVerticalSize = vertical;
        object->SetActive(true);
    }
    // The bike rides at `kmh` from now on (drag and brakes stop there).
    void Hold(float kmh)
    {
        // Base and current speed must match. With the current speed alone, the bike would drift
        // back towards its old base speed.
        bike->baseSpeed = kmh * 0.4f;
        bike->curSpeed = kmh * 0.4f;
    }

    engine::CurvedWorldController* controller = nullptr;
    CurvedRoadManager* road = nullptr;
};

// The flattening is linear in time, and versus races draw a shorter first stretch than endless
// ones: 4 to 6 s against 7 to 10 s.
TEST_F(CurvedRoadManagerTest, TheRaceStartsByFlatteningTheAuthoredBendOverTheFirstStretch)
{
    for (GameMode mode : {GameMode::Endless, GameMode::Dual}) {
        // Starts the second mode from a new scene, so the first mode's road and bike do not carry
        // over.
        Rebuild();
        GameStateManager::gameMode = mode;
        Build(0.8f, -0.4f, 100.0f);
        Frame();
        const float stretch = road->timeStraightCurved;
        if (mode == GameMode::Dual) {
            EXPECT_GE(stretch, 4.0f);
            EXPECT_LE(stretch, 6.0f);
            EXPECT_FLOAT_EQ(road->randomRangeMin, -0.7f);
            EXPECT_FLOAT_EQ(road->randomRangeMax, 0.7f);
        } else {
            EXPECT_GE(stretch, 7.0f);
            EXPECT_LE(stretch, 10.0f);
        }
        EXPECT_EQ(controller->pivot(), bike->transform());
        EXPECT_TRUE(road->isStraightCurved);
        // Halfway through, half the bend is left.
        RunUntil([&] { return road->elapsedTime >= stretch / 2.0f; }, 20.0f);
        EXPECT_NEAR(controller->horizontalBendSize(), 0.4f, 0.01f);
        EXPECT_NEAR(controller->verticalBendSize(), -0.2f, 0.01f);
        const float taken = RunUntil([&] { return !road->isStraightCurved; }, 20.0f);
        // The first half was waited for above, so the time measured here is the second half. The
        // sum may be a few steps off.
        EXPECT_NEAR(taken + stretch / 2.0f, stretch, 0.05f);
        EXPECT_FLOAT_EQ(controller->horizontalBendSize(), 0.0f);
        EXPECT_FLOAT_EQ(controller->verticalBendSize(), 0.0f);
    }
}

TEST_F(CurvedRoadManagerTest, BendsAreDrawnInTheirRangesAndReachedOverTheDrawnDuration)
{
    Build(0.0f, 0.0f, 100.0f);
    Frame();
    // Even a flat road begins with a straight stretch, so the first bend has to be waited for.
    RunUntil([&] { return road->isLerping; }, 20.0f);
    EXPECT_GE(road->targetHorizontalSize, 0.0f);
    EXPECT_LE(road->targetHorizontalSize, 1.0f);
    EXPECT_GE(road->targetVerticalSize, -0.5f);
    EXPECT_LE(road->targetVerticalSize, 0.0f);
    EXPECT_GE(road->lerpDuration, 2.0f);
    EXPECT_LE(road->lerpDuration, 5.0f);
    const float duration = road->lerpDuration;
    const float taken = RunUntil([&] { return !road->isLerping; }, 20.0f);
    EXPECT_NEAR(taken, duration, 0.05f);
    EXPECT_FLOAT_EQ(controller->horizontalBendSize(), road->targetHorizontalSize);
    EXPECT_FLOAT_EQ(controller->verticalBendSize(), road->targetVerticalSize);

    // Over many changes, some are followed by a straight stretch of the base length plus 0 to 5 s.
    int stretches = 0;
    // Each turn handles one phase, either a bend or a straight stretch, and waits for its end so
    // that the next turn meets a new one.
    for (int i = 0; i < 20; ++i) {
        RunUntil([&] { return road->isLerping || road->isStraightCurved; }, 20.0f);
        if (road->isStraightCurved) {
            ++stretches;
            EXPECT_GE(road->currentTimeStraightCurved, road->timeStraightCurved - 0.03f);
            EXPECT_LE(road->currentTimeStraightCurved, road->timeStraightCurved + 5.0f);
            // Flat after timeStraightCurved, then held straight for the extra time.
            const float extra = road->currentTimeStraightCurved - road->timeStraightCurved;
            // The second condition covers an extra time close to 0, where the stretch can end
            // before the base length is seen to pass. With a base of 8 s and 3 s extra, the road
            // is flat at 8 s and stays straight until 11 s.
            RunUntil([&] { return road->elapsedTime >= road->timeStraightCurved || !road->isStraightCurved; },
                20.0f);
            EXPECT_FLOAT_EQ(controller->horizontalBendSize(), 0.0f);
            EXPECT_FLOAT_EQ(controller->verticalBendSize(), 0.0f);
            // Below a tenth of a second the stretch may already be over, so the flag is checked
            // just for clear extra times.
            if (extra > 0.1f) {
                EXPECT_TRUE(road->isStraightCurved) << extra;
            }
            RunUntil([&] { return !road->isStraightCurved; }, 20.0f);
            EXPECT_FLOAT_EQ(controller->horizontalBendSize(), 0.0f);
        } else {
            RunUntil([&] { return !road->isLerping; }, 20.0f);
        }
    }
    // Both kinds of phase have to turn up within the 20 turns.
    EXPECT_GT(stretches, 0);
    EXPECT_LT(stretches, 20);
}

// The limit itself counts as slow: at exactly 20 km/h no bend starts, and one already under way is
// paused, not dropped.
TEST_F(CurvedRoadManagerTest, AtTwentyOrSlowerNoBendStartsAndARunningChangeHolds)
{
    Build(0.0f, 0.0f, 20.0f);
    Frame();
    RunUntil([&] { return !road->isStraightCurved; }, 20.0f);
    Frames(300);
    EXPECT_FALSE(road->isLerping);

    Hold(100.0f);
    // Bends last at least 2 s, so half a second in, the change is certain to be unfinished when
    // the bike slows down.
    RunUntil([&] { return road->isLerping && road->elapsedTime > 0.5f; }, 20.0f);
    Hold(20.0f);
    const float held = controller->horizontalBendSize();
    const float elapsed = road->elapsedTime;
    Frames(100);
    EXPECT_FLOAT_EQ(controller->horizontalBendSize(), held);
    EXPECT_FLOAT_EQ(road->elapsedTime, elapsed);
    EXPECT_TRUE(road->isLerping);
}

// Unlike a bend, flattening does not wait for speed: at 10 km/h it takes the same time as drawn.
TEST_F(CurvedRoadManagerTest, AStraightStretchCompletesWhateverTheSpeed)
{
    Build(1.0f, -0.5f, 10.0f);
    Frame();
    const float taken = RunUntil([&] { return !road->isStraightCurved; }, 20.0f);
    EXPECT_NEAR(taken, road->timeStraightCurved, 0.05f);
    EXPECT_FLOAT_EQ(controller->horizontalBendSize(), 0.0f);
}

} // namespace
