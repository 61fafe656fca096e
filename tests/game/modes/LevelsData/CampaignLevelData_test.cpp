/*
 * Checks the rules of a single campaign level: which target decides its mission, what share of the
 * reward a star pays and how a run is scored. Level() builds a level from its targets alone, with
 * the other values fixed, and the tables of cases run those levels through one method at a time.
 * Scoring has two results, the returned value held between 0 and 100 and the raw one stored in the
 * level, and both are compared. Log lines count as results too.
 */
#include "game/modes/LevelsData/CampaignLevelData.h"

#include "tests/game/support/RideTest.h"

#include "engine/core/exception.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using lanesplit::testing::RideTest;

// A level with the given targets and a first reward of `gold`.
CampaignLevelData Level(float topSpeed, float timeLimit, int32_t overtakes, int32_t wheelies,
    float maintain = 0.0f, int32_t gold = 500)
{
    return CampaignLevelData(0, 1.0f, topSpeed, timeLimit, overtakes, wheelies, maintain, "mission",
        {Reward(EResourceType::Gold, gold)}, "One Way", 30);
}

class CampaignLevelDataTest : public RideTest { };

TEST_F(CampaignLevelDataTest, TheMissionIsTheFirstPositiveTargetInTypeOrder)
{
    struct Case {
        CampaignLevelData level;
        ETypeMission mission;
    };
    // The order is top speed, time limit, overtakes, wheelies. Targets of 100, 60, 3 and 2 give
    // TopSpeed, and with the speed at 0 the time limit wins. Negative targets count as absent, so
    // -5, -1, -3 and 2 end at Wheelies.
    const Case cases[] = {
        {Level(120.0f, 0.0f, 0, 0, 10.0f), ETypeMission::TopSpeed}, // a maintain-speed level
        {Level(100.0f, 60.0f, 3, 2), ETypeMission::TopSpeed},
        {Level(0.0f, 60.0f, 3, 2), ETypeMission::TimeLimit},
        {Level(0.0f, 0.0f, 3, 2), ETypeMission::Overtakes},
        {Level(0.0f, 0.0f, 0, 2), ETypeMission::Wheelies},
        {Level(-5.0f, -1.0f, -3, 2), ETypeMission::Wheelies},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.level.GetTypeMission(), c.mission) << engine::EnumName(c.mission);
    }

    // Five seconds to hold but no speed to hold: the maintain time alone is not a mission.
    const CampaignLevelData none = Level(0.0f, 0.0f, 0, 0, 5.0f);
    try {
        (void)none.GetTypeMission();
        // Reached only when nothing was thrown. It marks the test as failed without stopping it.
        ADD_FAILURE() << "a level without a mission was given one";
    } catch (const engine::Exception& error) {
        EXPECT_EQ(error.message(), "No valid mission type found.");
    }
}

TEST_F(CampaignLevelDataTest, TheConstructorsSetTheFieldsAndANewLevelHasTrafficForty)
{
    const CampaignLevelData empty;
    EXPECT_EQ(empty.TrafficDensity, 40);
    EXPECT_EQ(empty.Level, 0);
    EXPECT_EQ(empty.DistanceKm, 0.0f);
    EXPECT_TRUE(empty.Rewards.empty());
    EXPECT_EQ(empty.point, 0);

    const CampaignLevelData level(4, 2.0f, 120.0f, 0.0f, 0, 0, 10.0f,
        "Maintain top speed 120km/h for 10 seconds", {Reward(EResourceType::Gold, 12000)}, "One Way", 70);
    EXPECT_EQ(level.Level, 4);
    EXPECT_EQ(level.DistanceKm, 2.0f);
    EXPECT_EQ(level.TopSpeedKmh, 120.0f);
    EXPECT_EQ(level.MaintainSec, 10.0f);
    EXPECT_EQ(level.MissionDescription, "Maintain top speed 120km/h for 10 seconds");
    // Stops the test on an empty list, which the reads of Rewards[0] below could not survive.
    ASSERT_EQ(level.Rewards.size(), 1u);
    EXPECT_EQ(level.Rewards[0].Type, EResourceType::Gold);
    EXPECT_EQ(level.Rewards[0].Amount, 12000);
    EXPECT_EQ(level.MapType, "One Way");
    EXPECT_EQ(level.TrafficDensity, 70);
}

TEST_F(CampaignLevelDataTest, StarsPayAShareOfTheFirstReward)
{
    const CampaignLevelData level = Level(100.0f, 0.0f, 0, 0);
    // A run gives three stars or one. None and Two are covered by the reward table below.
    EXPECT_EQ(level.SetStar(true), EStar::Three);
    EXPECT_EQ(level.SetStar(false), EStar::One);

    struct Case {
        int32_t gold;
        EStar star;
        int32_t paid;
    };
    // The shares are 20, 50, 80 and 100 percent for none, one, two and three stars: 9000 pays
    // 1800, 4500, 7200 or 9000. Values outside the enum pay nothing.
    const Case cases[] = {
        {9000, EStar::None, 1800},
        {9000, EStar::One, 4500},
        {9000, EStar::Two, 7200},
        {9000, EStar::Three, 9000},
        {500, EStar::None, 100},
        {500, EStar::One, 250},
        {500, EStar::Three, 500},
        {15000, EStar::Two, 12000},
        {500, static_cast<EStar>(4), 0},
        {500, static_cast<EStar>(-1), 0},
    };
    for (const Case& c : cases) {
        CampaignLevelData paying = Level(100.0f, 0.0f, 0, 0, 0.0f, c.gold);
        paying.Rewards.push_back(Reward(EResourceType::Gold, 1)); // only the first reward counts
        EXPECT_EQ(paying.CaculatorReward(c.star), c.paid) << c.gold << " " << static_cast<int>(c.star);
    }

    CampaignLevelData unpaid = Level(100.0f, 0.0f, 0, 0);
    unpaid.Rewards.clear();
    EXPECT_EQ(unpaid.CaculatorReward(EStar::Three), 0);
    // The missing reward is the single error of the whole test, so the stars outside the enum were
    // turned down silently.
    EXPECT_EQ(log().lines(engine::LogType::Error).size(), 1u);
}

TEST_F(CampaignLevelDataTest, TheMissionScoreIsClampedAndTheRawScoreKept)
{
    struct Case {
        const char* name;
        CampaignLevelData level;
        bool success;
        float time;
        float topSpeed;
        int32_t overtakes;
        int32_t wheelies;
        int32_t returned;
        int32_t point;
    };
    // The score is a percentage of the target. For speed and counts it is reached over target, so
    // 150 of 100 km/h stores 150 and returns 100. For time it is limit over time taken: 60 s over
    // 48 s is 125, and 60 s over 80 s is 75. Fractions are not rounded up: 86.9 gives 86 and 12.5
    // gives 12. An undefined speed scores 0, and a huge one stores the largest int32_t instead of
    // overflowing.
    const Case cases[] = {
        {"top speed beaten", Level(100.0f, 0, 0, 0), true, 30.0f, 150.0f, 0, 0, 100, 150},
        {"top speed missed", Level(115.0f, 0, 0, 0), false, 30.0f, 100.0f, 0, 0, 86, 86},
        {"time well under", Level(0, 60.0f, 0, 0), true, 48.0f, 0, 0, 0, 100, 125},
        {"time over", Level(0, 60.0f, 0, 0), false, 80.0f, 0, 0, 0, 75, 75},
        {"half rounds to even", Level(0, 1.0f, 0, 0), false, 8.0f, 0, 0, 0, 12, 12},
        {"no time is infinite", Level(0, 60.0f, 0, 0), false, 0.0f, 0, 0, 0, 0, 0},
        {"negative time", Level(0, 60.0f, 0, 0), false, -60.0f, 0, 0, 0, 0, -100},
        {"overtakes", Level(0, 0, 12, 0), false, 30.0f, 0, 3, 0, 25, 25},
        {"wheelies short", Level(0, 0, 0, 5), false, 30.0f, 0, 0, 3, 60, 60},
        {"wheelies over", Level(0, 0, 0, 5), true, 30.0f, 0, 0, 7, 100, 140},
        {"maintain held", Level(120.0f, 0, 0, 0, 10.0f), true, 30.0f, 132.0f, 0, 0, 100, 110},
        {"undefined speed", Level(100.0f, 0, 0, 0), true, 30.0f, std::numeric_limits<float>::quiet_NaN(), 0,
            0, 0, 0},
        {"huge speed", Level(100.0f, 0, 0, 0), true, 30.0f, 1e30f, 0, 0, 100,
            std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        // A copy, because scoring writes point into the level and the case is const.
        CampaignLevelData level = c.level;
        EXPECT_EQ(level.CalulatorPoint(c.success, c.time, c.topSpeed, c.overtakes, c.wheelies), c.returned)
            << c.name;
        EXPECT_EQ(level.point, c.point) << c.name;
    }
    EXPECT_TRUE(log().Contains("Overtakes: 3, Overtakes Target: 12, Point: 25"));
    EXPECT_EQ(log().Count("Overtakes: 3"), 2u); // the count first, then the score line
}

TEST_F(CampaignLevelDataTest, AFailedMaintainSpeedMissionScoresNothingWhateverTheSpeed)
{
    CampaignLevelData level = Level(80.0f, 0.0f, 0, 0, 5.0f);
    // A leftover score, so that the 0 checked below must have been written by this call.
    level.point = 42;
    // 400 km/h is five times the target and still earns nothing. A maintain level that succeeded
    // is scored by its top speed, as "maintain held" shows above.
    EXPECT_EQ(level.CalulatorPoint(false, 30.0f, 400.0f, 4, 0), 0);
    EXPECT_EQ(level.point, 0);
    EXPECT_TRUE(log().Contains("Overtakes: 4"));
    const auto warnings = log().lines(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The text says that no points are counted because MaintainSec is above 0 and the mission was
    // not completed.
    EXPECT_EQ(
        warnings[0], "Không đủ điều kiện để tính điểm do MaintainSec > 0 và nhiệm vụ không hoàn thành.");
}

} // namespace
