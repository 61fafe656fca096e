/*
 * Checks the ladder of duel levels, the stored index into it and the bot difficulties drawn for a
 * level. A race runs in a fixed order: StartRace() settles the level, the finishing place then
 * moves the stored index, and RacedLevel() still gives the level that was raced. Index and race
 * count live in the preferences, which some tests read directly to confirm that a value was
 * stored.
 */
#include "game/modes/MultiPlayerMode/DualModeManager.h"

#include "tests/game/support/RideTest.h"

#include "engine/io/preferences.h"

#include <gmock/gmock.h>

#include <array>
#include <map>
#include <set>
#include <string>

namespace {

class DualModeManagerTest : public lanesplit::testing::RideTest {
protected:
    // Asks for the instance on every call instead of keeping a pointer, so calls made after
    // Restart() reach the current one.
    DualModeManager* dual() { return DualModeManager::Instance(); }
};

TEST_F(DualModeManagerTest, TheLadderHoldsTheThirtyGeneratedLevels)
{
    struct Row {
        int32_t density, distance, reward;
    };
    // Distance and reward rise at every step, but density does not: it dips to 20 at levels 11 and
    // 12 and slightly again at 26 and 27. The exact integers also pin the rounding, so a small
    // change to the generation shows up here.
    static constexpr std::array<Row, 30> kLadder{
        {{30, 3000, 2000}, {30, 3332, 3223}, {30, 3647, 4426}, {30, 3931, 5590}, {30, 4171, 6697},
            {30, 4361, 7733}, {30, 4499, 8686}, {30, 4588, 9549}, {29, 4637, 10318}, {22, 4659, 10996},
            {20, 4670, 11586}, {20, 4687, 12100}, {21, 4725, 12548}, {27, 4800, 12949}, {30, 4920, 13320},
            {30, 5093, 13680}, {30, 5317, 14051}, {30, 5587, 14452}, {30, 5894, 14900}, {30, 6222, 15414},
            {30, 6556, 16004}, {30, 6878, 16682}, {30, 7174, 17451}, {30, 7430, 18314}, {30, 7637, 19267},
            {28, 7792, 20303}, {29, 7897, 21410}, {30, 7958, 22574}, {30, 7987, 23777}, {30, 8000, 25000}}};
    for (size_t i = 0; i < kLadder.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const DualModeData& level = dual()->dualModes[i];
        EXPECT_EQ(level.Level, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(level.TrafficDensity, kLadder[i].density);
        EXPECT_EQ(level.DistanceTarget, kLadder[i].distance);
        EXPECT_EQ(level.Reward, kLadder[i].reward);
        EXPECT_EQ(level.AIDifficulty.size(), 5u);
    }
}

TEST_F(DualModeManagerTest, AFreshInstallRacesTheFirstLevel)
{
    // The stored index counts from 0 while Level counts from 1, so index 0 races level 1.
    EXPECT_EQ(dual()->LevelDifficulty(), 0);
    EXPECT_EQ(dual()->LevelDualMode(), 0);
    const DualModeData& level = dual()->GetLevelDualMode();
    EXPECT_EQ(level.Level, 1);
    EXPECT_EQ(level.DistanceTarget, 3000);
    EXPECT_EQ(level.TrafficDensity, 30);
    EXPECT_EQ(level.Reward, 2000);

    // A record made elsewhere keeps its construction values.
    const DualModeData plain;
    EXPECT_EQ(plain.TrafficDensity, 50);
    EXPECT_EQ(plain.DistanceTarget, 1000);
    EXPECT_EQ(plain.Reward, 5000);
    EXPECT_EQ(plain.Level, 0);
    EXPECT_EQ(plain.AIDifficulty, (std::vector<eIALevel>{eIALevel::Easy, eIALevel::Normal}));
}

TEST_F(DualModeManagerTest, ThePlaceMovesTheStoredIndexWithinTheLadder)
{
    struct Case {
        int32_t stored, place, expected;
    };
    // Places 0 and 1 move the index up by 2, places 2 and 3 by 1, place 4 leaves it, place 5 takes
    // 1 off and place 6 or worse takes 2. The result is then clamped to 0..29: 35 at place 6 gives
    // 33, stored as 29. The two extreme integers check that the addition does not wrap around.
    const Case cases[] = {
        {10, 0, 12}, // no standings entry counts as a win
        {10, 1, 12},
        {10, 2, 11},
        {10, 3, 11},
        {10, 4, 10},
        {10, 5, 9},
        {10, 6, 8},
        {10, 9, 8},
        {29, 1, 29},
        {28, 1, 29},
        {0, 6, 0},
        {1, 6, 0},
        {-1, 4, 0}, // moved from the stored value, then clamped back
        {30, 4, 29},
        {35, 6, 29},
        {-7, 1, 0},
        {INT32_MAX, 1, 29},
        {INT32_MIN, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " place " + std::to_string(c.place));
        dual()->SetLevelDifficulty(c.stored);
        dual()->playerPosition = c.place;
        dual()->CalculateLevelDifficulty();
        // The default of -100 is no expected result, so a value that was never stored fails the
        // check.
        EXPECT_EQ(engine::Preferences::GetInt("LevelDualDifficulty", -100), c.expected);
    }
}

TEST_F(DualModeManagerTest, AddLevelDualModeCountsFinishedRacesNeverBelowZero)
{
    dual()->SetLevelDualMode(7);
    dual()->AddLevelDualMode();
    EXPECT_EQ(engine::Preferences::GetInt("LevelDualMode", 0), 8);
    // One more than -5 is still negative, so the count is raised to 0; at the largest integer it
    // stays put instead of wrapping.
    dual()->SetLevelDualMode(-5);
    dual()->AddLevelDualMode();
    EXPECT_EQ(dual()->LevelDualMode(), 0);
    dual()->SetLevelDualMode(INT32_MAX);
    dual()->AddLevelDualMode();
    EXPECT_EQ(dual()->LevelDualMode(), INT32_MAX);
}

TEST_F(DualModeManagerTest, AnIndexOutsideTheLadderRacesOneOfTheLastFiveLevelsDrawnOncePerRace)
{
    std::set<int32_t> seen;
    for (const int32_t stored : {-1, 30, 99}) {
        dual()->SetLevelDifficulty(stored);
        for (int race = 0; race < 60; ++race) {
            // StartRace() makes the draw; the repeated reads below must return it without drawing
            // again.
            const int32_t raced = dual()->StartRace().Level;
            EXPECT_GE(raced, 26);
            EXPECT_LE(raced, 30);
            seen.insert(raced);
            // The finish line, the traffic and the result of one race agree on the level.
            for (int call = 0; call < 5; ++call) {
                EXPECT_EQ(dual()->GetLevelDualMode().Level, raced);
            }
            EXPECT_EQ(dual()->RacedLevel().Level, raced);
        }
    }
    // Three stored values with 60 races each give 180 draws, so with even odds missing one of the
    // five levels is practically impossible.
    EXPECT_EQ(seen, (std::set<int32_t>{26, 27, 28, 29, 30}));

    // Writing the index ends the draw: back inside the ladder, the stored level is raced.
    dual()->SetLevelDifficulty(3);
    EXPECT_EQ(dual()->GetLevelDualMode().Level, 4);
}

TEST_F(DualModeManagerTest, TheRacePaysTheRacedLevelsRewardAfterTheIndexMoved)
{
    // Index 5 is level 6. A win moves the index to 7, so the next race is level 8 while the payout
    // stays with level 6.
    dual()->SetLevelDifficulty(5);
    EXPECT_EQ(dual()->StartRace().Reward, 7733);
    dual()->playerPosition = 1;
    dual()->AddLevelDualMode();
    dual()->CalculateLevelDifficulty();
    EXPECT_EQ(dual()->GetLevelDualMode().Level, 8); // the next race
    EXPECT_EQ(dual()->RacedLevel().Level, 6);
    EXPECT_EQ(dual()->RacedLevel().Reward, 7733);

    // Out of the ladder: the level drawn for the race is the one paid, not a new draw.
    dual()->SetLevelDifficulty(40);
    const DualModeData& raced = dual()->StartRace();
    dual()->playerPosition = 6;
    dual()->CalculateLevelDifficulty();
    // 40 - 2 = 38 lies beyond the ladder, so 29 is stored.
    EXPECT_EQ(dual()->LevelDifficulty(), 29);
    EXPECT_EQ(dual()->RacedLevel().Level, raced.Level);
}

TEST_F(DualModeManagerTest, BotDifficultiesFollowTheLevelsThresholds)
{
    EXPECT_TRUE(DualModeManager::GenerateDifficultyForLevel(5, 0).empty());
    EXPECT_TRUE(DualModeManager::GenerateDifficultyForLevel(5, -3).empty());
    EXPECT_EQ(DualModeManager::GenerateDifficultyForLevel(5, 7).size(), 7u);

    struct Case {
        int32_t level;
        std::array<double, 4> chances; // Easy, Normal, Hard, Extreme
    };
    // Each chance runs in a straight line from level 1 to level 30, by (level - 1) / 29. At level
    // 15 that is 14 / 29, about 0.483, so Easy drops from 0.5 to about 0.283.
    const Case cases[] = {
        {1, {0.5, 0.4, 0.08, 0.02}}, {0, {0.5, 0.4, 0.08, 0.02}}, // clamped to the first level
        {15, {0.5 - 0.45 * 14 / 29, 0.4 - 0.05 * 14 / 29, 0.08 + 0.32 * 14 / 29, 0.02 + 0.18 * 14 / 29}},
        {30, {0.05, 0.35, 0.4, 0.2}}, {45, {0.05, 0.35, 0.4, 0.2}}, // clamped to the last level
    };
    // With this many draws the standard deviation of a share is at most about 0.0035, so the
    // tolerance of 0.015 leaves room of over four deviations.
    constexpr int kDraws = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::map<eIALevel, int> counts;
        for (const eIALevel bot : DualModeManager::GenerateDifficultyForLevel(c.level, kDraws)) {
            ++counts[bot];
        }
        for (int kind = 0; kind < 4; ++kind) {
            // Relies on the enum values 0 to 3 being in the order of the chances. A kind that was
            // never drawn is read as 0, since the map adds missing keys.
            const double share = static_cast<double>(counts[static_cast<eIALevel>(kind)]) / kDraws;
            EXPECT_NEAR(share, c.chances[static_cast<size_t>(kind)], 0.015) << "kind " << kind;
        }
    }
}

TEST_F(DualModeManagerTest, TheStoredIndexAndCountSurviveARestartAndTheLadderIsBuiltAgain)
{
    dual()->SetLevelDifficulty(12);
    dual()->SetLevelDualMode(3);
    // Saved explicitly, because after the restart both numbers have to come back from the
    // preferences.
    engine::Preferences::Save();
    Restart();
    EXPECT_EQ(dual()->LevelDifficulty(), 12);
    EXPECT_EQ(dual()->LevelDualMode(), 3);
    EXPECT_EQ(dual()->GetLevelDualMode().Level, 13);
    EXPECT_EQ(dual()->dualModes[29].Reward, 25000);
}

} // namespace
