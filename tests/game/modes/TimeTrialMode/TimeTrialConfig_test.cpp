/*
 * Checks the arithmetic and loading of the time-trial tuning without running a race. Play time
 * selects one of six repeating slots, which decides density and boosters, while top speed, bike
 * index and lap number give a lap length in kilometres. Parsing rejects unusable text with an
 * exception, whereas loading falls back to the defaults.
 */
#include "game/modes/TimeTrialMode/TimeTrialConfig.h"

#include "game/ride/Motor/MotorManager.h"
#include "tests/game/support/RideTest.h"

#include "engine/core/exception.h"
#include "engine/io/data_folder.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace {

using TimeTrialConfigTest = lanesplit::testing::RideTest;

TEST_F(TimeTrialConfigTest, TheSixSlotCycleOfThirtySecondsPlacesBoostersInTheOddSlots)
{
    TimeTrialConfig config;
    config._trafficDensity = {10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f};
    struct Case {
        float time;
        int32_t slot;
    };
    // The slot is the whole number of 30 s spans, wrapped at six: 210.5 s is span 7, so slot 1,
    // and 3695 s is span 123, so slot 3.
    const Case cases[] = {{0.0f, 0}, {29.9f, 0}, {30.0f, 1}, {59.9f, 1}, {89.9f, 2}, {90.0f, 3}, {150.0f, 5},
        {179.99f, 5}, {180.0f, 0}, {210.5f, 1}, {3600.0f + 95.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(config.Slot(c.time), c.slot);
        EXPECT_EQ(config.currentTimeDensity(c.time), c.slot + 1);
        EXPECT_EQ(config.GetTrafficDensity(c.time), 10.0f * static_cast<float>(c.slot + 1));
        EXPECT_EQ(config.canSpawnBooster(c.time), c.slot % 2 == 1);
    }

    // A slot length that is not positive stays in the first slot instead of dividing by zero.
    config._rangeTime = 0.0f;
    EXPECT_EQ(config.Slot(75.0f), 0);
    config._rangeTime = 30.0f;
    config._trafficDensity = {10.0f};
    // The cycle keeps six slots whatever the list's length: 45 s is slot 1, which has no entry
    // here and so yields a density of 0.
    EXPECT_EQ(config.GetTrafficDensity(45.0f), 0.0f);
}

TEST_F(TimeTrialConfigTest, LapsAndBoosterDelaysFollowTheirFormulas)
{
    TimeTrialConfig config;
    config._t = 40.0f;
    config._t1 = 5.0f;
    config._t2 = 2.0f;
    // (40 + 5 × 2 − 2 × 3) s at 180 km/h: 44 s, 2.2 km.
    EXPECT_FLOAT_EQ(config.CalculateNextLap(180.0f, 3, 3), 2.2f);
    // The first lap adds no extra seconds and bike 0 loses none, leaving 40 s, about 2.44 km.
    EXPECT_FLOAT_EQ(config.CalculateNextLap(220.0f, 0, 1), 40.0f * 220.0f / 3600.0f);
    EXPECT_EQ(config.T(), 40.0f);
    EXPECT_EQ(config.T1(), 5.0f);
    EXPECT_EQ(config.T2(), 2.0f);
    EXPECT_EQ(config.TimeBonus(), 30.0f);

    std::set<float> delays;
    // With five equally likely values, 400 draws would practically never miss one, so the exact
    // set can be compared.
    for (int i = 0; i < 400; ++i) {
        delays.insert(TimeTrialConfig::SpawnTime());
    }
    EXPECT_EQ(delays, (std::set<float>{5.0f, 6.0f, 7.0f, 8.0f, 9.0f}));
}

TEST_F(TimeTrialConfigTest, TheShippedTuningKeepsEveryBikesLapsPositive)
{
    const TimeTrialConfig config
        = TimeTrialConfig::Load(engine::io::ContentFolder() / TimeTrialConfig::kContentFile);
    EXPECT_TRUE(config.Problem().empty()) << config.Problem();
    EXPECT_EQ(config._rangeTime, 30.0f);
    EXPECT_EQ(config._timeBonus, 30.0f);
    // A fallback to the defaults would pass the value checks above, but it would leave a log
    // message.
    EXPECT_EQ(log().Count("time trial"), 0u);
    const int32_t bikes = MotorManager::GetMotorCount();
    ASSERT_GT(bikes, 0);
    for (int32_t index = 0; index < bikes; ++index) {
        // Lap 1 gets no added seconds, so it is the tightest case. At 40 s less 2 s per step, a
        // bike at index 20 would have a lap of zero.
        EXPECT_GT(config.CalculateNextLap(100.0f, index, 1), 0.0f) << "bike " << index;
    }
}

TEST_F(TimeTrialConfigTest, ATuningThatCannotWorkIsRefusedAndTheDefaultsApply)
{
    const std::string bad[] = {
        "not json",
        R"({"_rangeTime": 0})",
        R"({"_rangeTime": -5})",
        R"({"_trafficDensity": [1, 2, 3, 4, 5]})",
        R"({"_trafficDensity": [1, 2, 3, 4, 5, -6]})",
        R"({"_t": null})",
        R"({"_t": "forty"})",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TimeTrialConfig::Parse(text), engine::Exception);
    }
    // Keys left out of the text keep their default values, as the density list shows.
    const TimeTrialConfig parsed = TimeTrialConfig::Parse(R"({"_t": 50, "_timeBonus": 20})");
    EXPECT_EQ(parsed._t, 50.0f);
    EXPECT_EQ(parsed._timeBonus, 20.0f);
    EXPECT_EQ(parsed._trafficDensity.size(), 6u);

    const TimeTrialConfig missing = TimeTrialConfig::Load("/nonexistent/time_trial.json");
    EXPECT_EQ(missing._t, TimeTrialConfig{}._t);
    EXPECT_TRUE(log().Contains("/nonexistent/time_trial.json cannot be read; the defaults apply"));
}

} // namespace
