/*
 * Checks how many cars the traffic manager aims for, when and where it brings them onto the road
 * and how it answers lane queries. The counting tests call the manager's methods directly before
 * it is started; the others go through StartOn, which activates it and runs a frame, so the first
 * wave and the first respawn try are already over when the checks begin. Where an exact layout
 * matters, the test parks the cars and sets the target count and timers by hand, then calls
 * CheckForRespawn itself. Reset replaces the race, the bike and the manager, so settings on those
 * objects have to follow it.
 */
#include "game/ride/Traffic/TrafficManager.h"

#include "game/modes/LevelsData/CampaignModeManager.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Traffic/TrafficMover.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/game/ride/Traffic/TrafficFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using lanesplit::testing::kOneWay;
using lanesplit::testing::kTwoWay;
using lanesplit::testing::TrafficTest;

TEST_F(TrafficTest, CountsFollowTheModeTheLanesAndTheBikesTopSpeed)
{
    // The bike's top speed is given in km/h. The last three numbers are the expected maximum,
    // minimum and number of cars.
    struct Case {
        GameMode mode;
        TrafficSegment segment;
        float topKmh;
        int32_t level;
        int32_t max, min, num;
    };
    // The one-way rows show the counts falling as the bike gets faster, and 299 next to 300 pins
    // one step exactly: 12 and 7 cars become 11 and 6. The Relax and Career rows fit a sixth of
    // the density with the fraction dropped: 50 gives 8 and 40 gives 6.
    const std::vector<Case> cases{
        {GameMode::Endless, kTwoWay, 180.0f, 2, 20, 8, 0}, {GameMode::Endless, kTwoWay, 180.0f, 1, 10, 5, 0},
        {GameMode::Endless, kOneWay, 100.0f, 2, 15, 10, 0}, {GameMode::Endless, kOneWay, 220.0f, 2, 13, 8, 0},
        {GameMode::Endless, kOneWay, 299.0f, 2, 12, 7, 0}, {GameMode::Endless, kOneWay, 300.0f, 2, 11, 6, 0},
        {GameMode::TimeTrial, kOneWay, 180.0f, 2, 70, 35, 8},
        {GameMode::Relax, kTwoWay, 180.0f, 2, 8, 8, 8}, // density 50
        {GameMode::Police, kTwoWay, 180.0f, 2, 0, 0, 0},
        {GameMode::Career, kTwoWay, 180.0f, 2, 6, 6, 6}, // level density 40
        {GameMode::Dual, kTwoWay, 180.0f, 2, 4, 4, 4}, // density 40, difficulty 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.mode)) + " " + c.segment.segmentName + " "
            + std::to_string(c.topKmh) + " level " + std::to_string(c.level));
        // Must come first, because it creates a new bike and a new manager and the lines below
        // write to both.
        Reset();
        GameStateManager::gameMode = c.mode;
        PlayerStats::level = c.level;
        // Speeds are held as km/h times 0.4, so 180 km/h is stored as 72.
        bike->maxSpeed = c.topKmh * 0.4f;
        // Both level sources get a density in every case, so the Endless and Time Trial rows also
        // show that these densities leave their counts alone.
        CampaignModeManager::Instance()->GetCurrentLevelData()->TrafficDensity = 40;
        DualModeManager::Instance()->SetLevelDifficulty(0);
        DualModeManager::Instance()->dualModes[0].TrafficDensity = 40;
        traffic->SetTrafficSegment(c.segment.segmentName);
        // The order matters: the segment gives the lanes that are counted, CheckNumOfTraffic sets
        // the road's own counts, and SetupNumVehiclesInTraffic then replaces them in the modes
        // that work from a density.
        traffic->CheckNumOfTraffic();
        traffic->SetupNumVehiclesInTraffic();
        EXPECT_EQ(traffic->maxNumberOfTrafficVehicles, c.max);
        EXPECT_EQ(traffic->minNumberOfTrafficVehicles, c.min);
        EXPECT_EQ(traffic->numOfTrafficVehicles, c.num);
        // Drawn at random, so only the range from 8 to 14 can be checked.
        EXPECT_GE(traffic->randChangeLaneCount, 8);
        EXPECT_LE(traffic->randChangeLaneCount, 14);
        if (c.mode == GameMode::Police) {
            // A police race also writes zero into the density setting of the Relax mode.
            EXPECT_EQ(GameStateManager::trafficDensityForRelaxMode, 0);
        }
    }
    // A versus race past the first ladder level divides its level's density by 5.
    Reset();
    // With the same density of 40, difficulty 3 gives 40 / 5 = 8 cars, where difficulty 0 gave 4
    // in the table above.
    GameStateManager::gameMode = GameMode::Dual;
    DualModeManager::Instance()->SetLevelDifficulty(3);
    DualModeManager::Instance()->dualModes[3].TrafficDensity = 40;
    traffic->SetupNumVehiclesInTraffic();
    EXPECT_EQ(traffic->maxNumberOfTrafficVehicles, 8);
    EXPECT_EQ(traffic->numOfTrafficVehicles, 8);

    // A career race whose current level is missing keeps the road's counts.
    Reset();
    GameStateManager::gameMode = GameMode::Career;
    PlayerStats::level = 2;
    bike->maxSpeed = 180.0f * 0.4f;
    // No level has this index, so there is no density to read and the counts stay at 20 and 8, as
    // in the first row of the table.
    CampaignModeManager::Instance()->currentLevelCampaignIndex = 999;
    traffic->SetTrafficSegment(kTwoWay.segmentName);
    traffic->CheckNumOfTraffic();
    traffic->SetupNumVehiclesInTraffic();
    EXPECT_EQ(traffic->maxNumberOfTrafficVehicles, 20);
    EXPECT_EQ(traffic->minNumberOfTrafficVehicles, 8);
    EXPECT_TRUE(log().Contains("no current campaign level"));

    // 47.9 / 6 is 7.98, so the expected 7 shows that the fraction is dropped and not rounded. The
    // minimum, the maximum and the number all take the same value.
    traffic->UpdateTrafficDensity(47.9f);
    EXPECT_EQ(traffic->maxNumberOfTrafficVehicles, 7);
    EXPECT_EQ(traffic->minNumberOfTrafficVehicles, 7);
    EXPECT_EQ(traffic->numOfTrafficVehicles, 7);
}

TEST_F(TrafficTest, ThePoolIsBuiltParkedAndTheFirstWaveSizedByProgress)
{
    // The size of the first wave depends on whether the player has finished the first level; both
    // runs log the same number, 8.
    for (bool completed : {false, true}) {
        Reset();
        GameStateManager::gameMode = GameMode::TimeTrial;
        GameData::SetIsCompletedFirstLevelGame(completed);
        StartOn(kOneWay);
        ASSERT_EQ(traffic->trafficVehicles.size(), 6u);
        // The target is far above the pool of six, so it does not hold back the first wave or the
        // first try.
        EXPECT_EQ(traffic->targetTrafficVehicleCount, 35);
        EXPECT_TRUE(traffic->isInitWarmUpTraffic);
        EXPECT_TRUE(
            log().Contains(std::string("Traffic warmed up: ") + (completed ? "True" : "False") + " num 8"));
        int active = 0;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Car(i).trafficIndex, i);
            EXPECT_EQ(Car(i).gameObject()->CompareTag("TrafficVehicle"), true);
            if (Car(i).isActive) {
                ++active;
                // The bike stands at z 0, so an active car is at least 10 units ahead of it and
                // none starts beside or behind it.
                EXPECT_GE(Car(i).GetPosZ(), 10.0f);
            } else {
                EXPECT_FLOAT_EQ(Car(i).GetPosZ(), -5000.0f);
                EXPECT_FALSE(Car(i).gameObject()->activeSelf());
            }
        }
        // The first wave, then the first respawn try on the first physics step.
        if (completed) {
            // A first wave of 3 or 4 cars, plus at most one from the respawn try.
            EXPECT_GE(active, 3);
            EXPECT_LE(active, 5);
        } else {
            EXPECT_LE(active, 2);
        }
        // The manager keeps its own counter, which has to agree with the cars' flags after both
        // activation and parking.
        EXPECT_EQ(active, traffic->activeTrafficVehicleCount);
    }
}

TEST_F(TrafficTest, PoliceRacesHaveNoTraffic)
{
    GameStateManager::gameMode = GameMode::Police;
    StartOn(kTwoWay);
    // One second of steps, enough to cover the first wave and the first respawn try. The pool
    // itself stays empty, so Car() must not be used here.
    Frames(50);
    EXPECT_TRUE(traffic->trafficVehicles.empty());
    EXPECT_EQ(traffic->activeTrafficVehicleCount, 0);
}

TEST_F(TrafficTest, RespawnTriesComeAtShrinkingIntervalsThenEveryStep)
{
    StartOn(kOneWay);
    traffic->targetTrafficVehicleCount = 0; // tries do nothing, the schedule is what is checked
    // The first try came on the first physics step, right after the first wave.
    EXPECT_FLOAT_EQ(traffic->trafficRespawnTime, 2.8f);
    // The try made inside StartOn counts as frame -1, the step just before frame 0 of the loop.
    std::vector<int> tryFrames{-1};
    float lastTime = traffic->trafficRespawnTime;
    // The waits add up to 2.8 + 2.6 + ... + 0.2 = 21 seconds, about 1,060 steps, so the limit of
    // 3000 is reached only if the schedule never ends.
    for (int frame = 0; frame < 3000 && !traffic->forceRespawn; ++frame) {
        Frame();
        // A try is noticed by its side effect: the interval gets shorter each time, even when no
        // car is spawned.
        if (traffic->trafficRespawnTime != lastTime) {
            tryFrames.push_back(frame);
            lastTime = traffic->trafficRespawnTime;
        }
    }
    EXPECT_TRUE(traffic->forceRespawn);
    // The starting entry and fourteen tries, one for each interval from 2.8 down to 0.2 seconds.
    ASSERT_EQ(tryFrames.size(), 15u);
    // After 2.8 s, 2.6 s ... 0.2 s: 141 steps then 131, ... (a try when the time exceeds the interval).
    for (size_t i = 1; i < tryFrames.size(); ++i) {
        // For i = 1 this is 2.8 and for i = 14 it is 0.2. The tolerance below is just over one
        // step of 0.02 seconds, since a try can only fall on a step.
        const float interval = 3.0f - 0.2f * static_cast<float>(i);
        EXPECT_NEAR((tryFrames[i] - tryFrames[i - 1]) * 0.02f, interval, 0.021f) << i;
    }
}

TEST_F(TrafficTest, TheTargetClimbsOneCarPerIntervalWrapsToTheMinimumAndRestsWhileFinished)
{
    StartOn(kOneWay);
    // A one second interval counted from zero makes the changes predictable: 210 steps are 4.2
    // seconds, room for four changes, which are 4, 5, the wrap to 3, and 4 again.
    traffic->targetTrafficCountChangeTime = 1.0f;
    traffic->elapsedTargetTrafficCountChangeTime = 0.0f;
    traffic->minNumberOfTrafficVehicles = 3;
    traffic->maxNumberOfTrafficVehicles = 5;
    traffic->targetTrafficVehicleCount = 3;
    std::vector<int32_t> targets;
    for (int frame = 0; frame < 210; ++frame) {
        const int32_t before = traffic->targetTrafficVehicleCount;
        Frame();
        if (traffic->targetTrafficVehicleCount != before) {
            targets.push_back(traffic->targetTrafficVehicleCount);
        }
    }
    EXPECT_THAT(targets, ::testing::ElementsAre(4, 5, 3, 4));

    // A race whose minimum and maximum agree keeps its target.
    traffic->minNumberOfTrafficVehicles = traffic->maxNumberOfTrafficVehicles = 6;
    traffic->targetTrafficVehicleCount = 6;
    // Three seconds, so several intervals pass in which the target could have moved.
    Frames(150);
    EXPECT_EQ(traffic->targetTrafficVehicleCount, 6);

    // Once the race is over neither the target nor the respawn timer moves.
    traffic->maxNumberOfTrafficVehicles = 9;
    // The maximum was raised to 9 just above, so the target of 6 would climb if the finished state
    // did not stop it.
    GameStateManager::gameState = GameState::Finished;
    const float elapsed = traffic->elapsedRespawnTime;
    const int32_t active = traffic->activeTrafficVehicleCount;
    Frames(150);
    EXPECT_EQ(traffic->targetTrafficVehicleCount, 6);
    EXPECT_FLOAT_EQ(traffic->elapsedRespawnTime, elapsed);
    EXPECT_EQ(traffic->activeTrafficVehicleCount, active);
}

TEST_F(TrafficTest, RespawnsComeAheadInAFreeLaneAndBalanceTheSides)
{
    StartOn(kTwoWay);
    ParkAll();
    traffic->targetTrafficVehicleCount = 10;
    // Three same-direction cars and no oncoming one: the next spawn is oncoming.
    for (int i = 0; i < 3; ++i) {
        // The cars stand at z 20, far from the spawn point at 250, so they affect the balance of
        // the sides without blocking a lane there.
        Car(i).Activate(i, false, {kTwoWay.lanes[static_cast<size_t>(i)], 0.0f, 20.0f}, false);
    }
    const int32_t counted = traffic->curChangeLaneNo;
    traffic->CheckForRespawn();
    EXPECT_EQ(traffic->curChangeLaneNo, counted); // oncoming spawns never change lane
    int oncoming = 0;
    for (int i = 3; i < 6; ++i) {
        if (Car(i).isActive) {
            EXPECT_TRUE(Car(i).isOnOppositeLane);
            EXPECT_FLOAT_EQ(Car(i).GetPosZ(), 250.0f);
            // laneId is an index into the list of the car's own side: an oncoming car with lane id
            // 2 stands at x -7.5.
            EXPECT_FLOAT_EQ(Car(i).GetPosX(), kTwoWay.oppositeLanes[static_cast<size_t>(Car(i).laneId)]);
            ++oncoming;
        }
    }
    EXPECT_EQ(oncoming, 1);

    // Under left-hand traffic the lane lists swap for both sides.
    Reset();
    // Set before StartOn so that the first wave is already placed on the swapped lists.
    Globals::driveOnLeft = true;
    GameStateManager::gameMode = GameMode::TimeTrial;
    GameData::SetIsCompletedFirstLevelGame(true); // a first wave of 3 or 4 cars
    StartOn(kTwoWay);
    int placed = 0;
    for (int i = 0; i < 6; ++i) {
        // Keeps the cars of the first wave and leaves out one that the respawn try has put far
        // ahead.
        if (Car(i).isActive && Car(i).GetPosZ() < 100.0f) {
            ++placed;
            // A same-direction car in lane 0 is now at x -1.5 and an oncoming one at x 1.5.
            const auto& lanes = Car(i).isOnOppositeLane ? kTwoWay.lanes : kTwoWay.oppositeLanes;
            EXPECT_FLOAT_EQ(Car(i).GetPosX(), lanes[static_cast<size_t>(Car(i).laneId)]) << "first wave";
        }
    }
    // Without this the loop above would also pass when it had checked no car at all.
    EXPECT_GE(placed, 1);
    // Each round starts from an empty road, so the rule is checked on many spawns and not just on
    // one draw.
    for (int round = 0; round < 40; ++round) {
        ParkAll();
        traffic->targetTrafficVehicleCount = 10;
        traffic->CheckForRespawn();
        for (int i = 0; i < 6; ++i) {
            if (Car(i).isActive) {
                const auto& lanes = Car(i).isOnOppositeLane ? kTwoWay.lanes : kTwoWay.oppositeLanes;
                EXPECT_FLOAT_EQ(Car(i).GetPosX(), lanes[static_cast<size_t>(Car(i).laneId)]);
            }
        }
    }
    // The flag is static and would otherwise carry over into tests that run later in the same
    // process.
    Globals::driveOnLeft = false;
}

TEST_F(TrafficTest, EverySoManySameDirectionSpawnsOneCarMayChangeLane)
{
    StartOn(kOneWay);
    ParkAll();
    traffic->targetTrafficVehicleCount = 10;
    // Replaces the random quota with a small known one, so the third spawn is the one that gets
    // permission.
    traffic->randChangeLaneCount = 3;
    traffic->curChangeLaneNo = 0;
    // Spawns the next car and returns it, or nullptr when none came.
    const auto spawn = [this]() -> TrafficMover* {
        // CheckForRespawn does not return the car, so the new one is found by comparing the active
        // flags before and after.
        std::vector<bool> before;
        for (int i = 0; i < 6; ++i) {
            before.push_back(Car(i).isActive);
        }
        traffic->CheckForRespawn();
        for (int i = 0; i < 6; ++i) {
            if (Car(i).isActive && !before[static_cast<size_t>(i)]) {
                return &Car(i);
            }
        }
        return nullptr;
    };
    for (int n = 1; n <= 3; ++n) {
        const TrafficMover* car = spawn();
        ASSERT_NE(car, nullptr) << n;
        EXPECT_EQ(car->canChangeLane, n == 3) << n;
    }
    // Reaching the quota starts the count again and draws a new quota.
    EXPECT_EQ(traffic->curChangeLaneNo, 0);
    EXPECT_GE(traffic->randChangeLaneCount, 8);
    EXPECT_LE(traffic->randChangeLaneCount, 14);
    // No frame runs between the calls, so the earlier cars still stand at the spawn point and hold
    // their lanes. This spawn takes the last free one.
    ASSERT_NE(spawn(), nullptr); // the fourth lane
    EXPECT_EQ(traffic->curChangeLaneNo, 1);
    // Every lane is taken at the spawn point: nothing comes and nothing is counted.
    EXPECT_EQ(spawn(), nullptr);
    EXPECT_EQ(traffic->curChangeLaneNo, 1);
    // Two of the six cars are still parked, so the fifth spawn failed for want of a lane and not
    // for want of a car.
    EXPECT_EQ(traffic->activeTrafficVehicleCount, 4);
}

TEST_F(TrafficTest, LaneQueriesSeeCarsInAndMovingIntoTheLaneButNotFlyingOnes)
{
    StartOn(kOneWay);
    ParkAll();
    TrafficMover& a = Car(0);
    a.frontLength = 5.0f;
    a.Activate(1, false, {-1.5f, 0.0f, 100.0f}, false);
    // The car at z 100 blocks its lane for points less than 35 units away on either side; at
    // exactly 35 the lane is free again.
    EXPECT_FALSE(traffic->IsLaneAvailableOnPoint(1, false, 134.9f));
    EXPECT_TRUE(traffic->IsLaneAvailableOnPoint(1, false, 135.0f));
    EXPECT_FALSE(traffic->IsLaneAvailableOnPoint(1, false, 65.1f));
    EXPECT_TRUE(traffic->IsLaneAvailableOnPoint(1, true, 100.0f)); // the other side
    EXPECT_TRUE(traffic->IsLaneAvailableOnPoint(2, false, 100.0f));
    a.occupyingLaneId = 2; // moving into lane 2 blocks it too
    EXPECT_FALSE(traffic->IsLaneAvailableOnPoint(2, false, 100.0f));

    float dist = 0.0f;
    float spd = 0.0f;
    bool inside = true;
    // Lane 2 matches through occupyingLaneId. The gap runs from the given z to the near end of the
    // car: 100 - 5 - 80 = 15.
    traffic->GetFrontVehicleDistanceAndSpeed(1, 2, -1, 80.0f, dist, spd, inside);
    EXPECT_FLOAT_EQ(dist, 15.0f);
    EXPECT_FLOAT_EQ(spd, a.curSpeed);
    EXPECT_FALSE(inside);
    // Here the second lane argument matches the car's own lane 1. 97 lies within its span from 95
    // to 105, which counts as inside with a distance of 0.
    traffic->GetFrontVehicleDistanceAndSpeed(1, 3, 1, 97.0f, dist, spd, inside);
    EXPECT_FLOAT_EQ(dist, 0.0f);
    EXPECT_TRUE(inside);
    traffic->GetFrontVehicleDistanceAndSpeed(1, 1, -1, 106.0f, dist, spd, inside); // wholly behind
    // 999999 means that nothing is ahead.
    EXPECT_FLOAT_EQ(dist, 999999.0f);
    EXPECT_FALSE(inside);
    traffic->GetFrontVehicleDistanceAndSpeed(0, 1, -1, 50.0f, dist, spd, inside); // itself
    EXPECT_FLOAT_EQ(dist, 999999.0f);

    // A kicked car flies off under physics: it no longer holds a lane for the others.
    a.TakeHit(true);
    EXPECT_TRUE(traffic->IsLaneAvailableOnPoint(1, false, 100.0f));
    traffic->GetFrontVehicleDistanceAndSpeed(1, 1, -1, 80.0f, dist, spd, inside);
    EXPECT_FLOAT_EQ(dist, 999999.0f);
    EXPECT_FALSE(inside);
}

TEST_F(TrafficTest, ARandomInactiveCarNeverComesFromAPoolOfOne)
{
    // The pool is built from the templates when the manager starts, so the list has to be cut
    // before StartOn.
    main->trafficTemplates.resize(1);
    StartOn(kOneWay);
    ASSERT_EQ(traffic->trafficVehicles.size(), 1u);
    // Neither the first wave nor the first respawn try could use the single car, and the direct
    // call below returns null although that car is inactive.
    EXPECT_FALSE(Car(0).isActive);
    EXPECT_EQ(traffic->GetRandomInactiveCar(), nullptr);
}

TEST_F(TrafficTest, ASegmentNameThatMatchesNothingKeepsTheActiveSegment)
{
    // Before any choice the segment is an empty layout: no lanes, lane width 1.
    traffic->SetTrafficSegment("Nowhere");
    EXPECT_TRUE(traffic->GetTrafficSegment().lanes.empty());
    EXPECT_TRUE(traffic->GetTrafficSegment().oppositeLanes.empty());
    EXPECT_FLOAT_EQ(traffic->GetTrafficSegment().laneWidth, 1.0f);
    EXPECT_FALSE(traffic->GetTrafficSegment().hasOppositeLanes);

    traffic->SetTrafficSegment("Test_TwoWay");
    traffic->SetTrafficSegment("Nowhere");
    // The race holds a segment of its own besides the manager's, and an unknown name must leave
    // both as they were.
    EXPECT_EQ(traffic->GetTrafficSegment().segmentName, "Test_TwoWay");
    EXPECT_EQ(race->activeTrafficSegment.segmentName, "Test_TwoWay");
}

} // namespace
