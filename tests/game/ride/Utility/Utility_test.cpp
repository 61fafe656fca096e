/*
 * Checks the game's helper functions: text formatting, reward formulas, colour comparison, quality
 * and pause gates, and the start of a race. Most tests walk a table of inputs and expected
 * results, printing the input when a row fails. The StartGame test goes through the engine: it
 * registers scene builders, sets the static location and time of day, and sees which builder ran
 * after a frame. The last two tests cover the crossroad trigger and the small Ex and Pair
 * templates.
 */
#include "game/ride/Utility/Utility.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Utility/CrossroadDetector.h"
#include "game/ride/Utility/Ex.h"
#include "game/ride/Utility/Pair.h"

#include "engine/audio/audio_source.h"
#include "engine/core/color.h"
#include "engine/core/exception.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "tests/game/support/RideTest.h"

#include <gmock/gmock.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::RideTest;
using ::testing::ElementsAre;

class UtilityTest : public RideTest { };

TEST_F(UtilityTest, NumberAndTimeTexts)
{
    // The smallest int32 has no positive counterpart, so a formatter that simply negated it would
    // overflow.
    const std::pair<int32_t, const char*> numbers[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"},
        {1234567, "1,234,567"}, {-45000, "-45,000"}, {std::numeric_limits<int32_t>::min(), "-2,147,483,648"}};
    for (const auto& [value, text] : numbers) {
        EXPECT_EQ(Utility::IntToStr(value), text) << value;
    }
    // Hours are not wrapped into days and grow past two digits: 90000 seconds is 25:00:00. For
    // 3725, one hour leaves 125 seconds, which is 2 minutes and 5 seconds.
    const std::pair<int32_t, const char*> times[]
        = {{0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {86399, "23:59:59"}, {90000, "25:00:00"},
            {360000, "100:00:00"}, {std::numeric_limits<int32_t>::max(), "596523:14:07"}};
    for (const auto& [seconds, text] : times) {
        EXPECT_EQ(Utility::SecondsToStr(seconds), text) << seconds;
    }
    EXPECT_FLOAT_EQ(Utility::KmhToMph(100.0f), 62.1371f);
    EXPECT_FLOAT_EQ(Utility::KmToMiles(5.0f), 3.106855f);
}

TEST_F(UtilityTest, WholeNumbersAreColouredByHowManyThereAre)
{
    // One number in the text gives green, two give gold and three give orange-red. Digits touching
    // a letter or underscore, as in "12abc" or "x_3", are not whole numbers and do not count. A
    // decimal point separates, so "2.5" counts as two numbers and turns gold.
    const std::pair<const char*, const char*> cases[] = {
        {"Ride on", "Ride on"},
        {"12abc", "12abc"},
        {"v2 and x_3", "v2 and x_3"},
        {"Reach a top speed of 100 km/h", "Reach a top speed of <color=#00FF00>100</color> km/h"},
        {"10 Overtakes in 60 Secs", "<color=#FFD700>10</color> Overtakes in <color=#FFD700>60</color> Secs"},
        {"1, 2, 3.", "<color=#FF4500>1</color>, <color=#FF4500>2</color>, <color=#FF4500>3</color>."},
        {"2.5 km", "<color=#FFD700>2</color>.<color=#FFD700>5</color> km"},
        {"", ""},
    };
    for (const auto& [text, coloured] : cases) {
        EXPECT_EQ(Utility::SetColoredText(text), coloured) << text;
    }
}

TEST_F(UtilityTest, TheExperienceCurveAndRewardFormulas)
{
    // The four points lie on 480 * level² + 1250 * level + 3600. Level 2 gives 1920 + 2500 + 3600
    // = 8020.
    const std::pair<int32_t, int32_t> curve[] = {{1, 5330}, {2, 8020}, {10, 64100}, {0, 3600}};
    for (const auto& [level, exp] : curve) {
        EXPECT_EQ(Utility::CalculateExpToNextLevel(level), exp) << level;
    }
    EXPECT_EQ(Utility::CalculateLevelAwardGem(7), 70);
    EXPECT_EQ(Utility::CalculateLevelAwardGold(9), 1);
    EXPECT_EQ(Utility::CalculateLevelAwardGold(25), 3);
    // Both sums have the form (100 * x + 1050) * x + 4500, with x = 1 in the first, making 5650,
    // and x = 43 in the second, making 5350 * 43 + 4500 = 234550.
    EXPECT_EQ(Utility::CalculateExpRewardForMission(0, 0), 100 + 1050 + 4500);
    EXPECT_EQ(Utility::CalculateExpRewardForMission(1, 0), (100 * 43 + 1050) * 43 + 4500);
    // A level read from damaged data wraps as the game's integers do instead of failing.
    Utility::CalculateExpToNextLevel(std::numeric_limits<int32_t>::max());
}

TEST_F(UtilityTest, ColoursCompareApproximately)
{
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(Utility::CompareColorEquality(red, engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // This is one float step above 1, about 1.2e-7, and still counts as equal. A difference of
    // 1e-6 in green below does not, and alpha is compared as well.
    EXPECT_TRUE(Utility::CompareColorEquality(red, engine::Color{1.0000001f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(Utility::CompareColorEquality(red, engine::Color{1.0f, 0.0f, 0.0f, 0.999f}));
    EXPECT_FALSE(Utility::CompareColorEquality(red, engine::Color{1.0f, 1e-6f, 0.0f, 1.0f}));
}

TEST_F(UtilityTest, GraphicsQualityGatesAndPauseThreshold)
{
    // A feature is allowed when its required quality is at or below the current setting.
    Globals::graphicsQuality = GraphicsQuality::Medium;
    EXPECT_FALSE(Utility::IsGfxQualityAllowed(GraphicsQuality::High));
    EXPECT_TRUE(Utility::IsGfxQualityAllowed(GraphicsQuality::Medium));
    EXPECT_TRUE(Utility::IsGfxQualityAllowed(GraphicsQuality::Low));

    // Paused means a time scale below 0.1, not exactly zero; 0.1 itself already counts as running.
    const std::pair<float, bool> scales[]
        = {{0.0f, true}, {1e-7f, true}, {0.099f, true}, {0.1f, false}, {1.0f, false}};
    for (const auto& [scale, paused] : scales) {
        engine::Time::SetTimeScale(scale);
        EXPECT_EQ(Utility::IsGamePaused(), paused) << scale;
    }
}

TEST_F(UtilityTest, StartGameStopsTheRaceAudioAndLoadsTheSceneOfLocationAndTimeOfDay)
{
    std::vector<std::string> built;
    for (const char* name : {"CityMapDay", "CityMapNight", "SunsetMapDay", "SunsetMapNight", "CityDay",
             "CityNight", "SnowMapDay", "SnowMapNight"}) {
        // The name is captured by value because the loop variable changes, while the list is
        // shared by reference so that every builder appends to the same record.
        engine::SceneManager::AddToBuild(name, [&built, name](engine::Scene&) { built.emplace_back(name); });
    }
    struct Case {
        Location location;
        TimeOfDay timeOfDay;
        const char* scene;
    };
    // Noon and Evening rows both lead to a "Day" scene; the Night rows lead to the "Night" ones.
    const Case cases[] = {
        {Location::Highway, TimeOfDay::Noon, "CityMapDay"},
        {Location::Highway, TimeOfDay::Night, "CityMapNight"},
        {Location::Desert, TimeOfDay::Evening, "SunsetMapDay"},
        {Location::Desert, TimeOfDay::Night, "SunsetMapNight"},
        {Location::City, TimeOfDay::Noon, "CityDay"},
        {Location::City, TimeOfDay::Night, "CityNight"},
        {Location::Winter, TimeOfDay::Evening, "SnowMapDay"},
        {Location::Winter, TimeOfDay::Night, "SnowMapNight"},
    };
    AudioManager* audio = SingleBehaviour<AudioManager>::Instance();
    for (const Case& c : cases) {
        // Rain is started again on each pass, so every StartGame call has something to stop.
        audio->PlayRain();
        GameStateManager::location = c.location;
        GameStateManager::timeOfDay = c.timeOfDay;
        Utility::StartGame();
        // Checked before the frame runs, so the silence comes from StartGame itself and not from
        // the scene change.
        EXPECT_FALSE(audio->rainSource->isPlaying()) << c.scene;
        Frame();
        ASSERT_FALSE(built.empty());
        EXPECT_EQ(built.back(), c.scene);
    }
    // Eight cases and eight builds: no start loaded a scene twice.
    EXPECT_EQ(built.size(), 8u);
    // The race audio survived every load.
    EXPECT_EQ(SingleBehaviour<AudioManager>::Instance(), audio);
}

TEST_F(UtilityTest, TheCrossroadFlagFollowsCollidersInAndOutOfTheZone)
{
    engine::GameObject* zone = engine::GameObject::Create("Crossroad");
    auto* detector = zone->AddComponent<CrossroadDetector>();
    // The detector is driven directly with a null collider, so its handlers must set the flag
    // without looking at what entered.
    detector->OnTriggerEnter(nullptr);
    EXPECT_TRUE(GameStateManager::isInCrossroad);
    detector->OnTriggerExit(nullptr);
    EXPECT_FALSE(GameStateManager::isInCrossroad);
}

TEST(ExTest, ActionsRunOverEveryElementInOrderAndAModifiedListFails)
{
    std::vector<int> list{3, 1, 2};
    std::vector<int> seen;
    Ex::For(list, [&seen](int value) { seen.push_back(value); });
    EXPECT_THAT(seen, ElementsAre(3, 1, 2));

    std::array<int, 2> array{5, 6};
    // The callback takes a reference, so the elements are changed in place: 5 and 6 become 10 and
    // 12, then 11 and 13 after the next pass.
    Ex::For(std::span<int>(array), [](int& value) { value *= 2; });
    EXPECT_THAT(array, ElementsAre(10, 12));
    // Arrays are taken as they are, built-in ones too.
    Ex::For(array, [](int& value) { value += 1; });
    EXPECT_THAT(array, ElementsAre(11, 13));
    int plain[] = {7, 8, 9};
    std::vector<int> walked;
    Ex::For(plain, [&walked](int value) { walked.push_back(value); });
    EXPECT_THAT(walked, ElementsAre(7, 8, 9));

    std::vector<int> empty;
    int calls = 0;
    Ex::For(empty, [&calls](int) { ++calls; });
    Ex::For(std::span<int>(), [&calls](int) { ++calls; });
    EXPECT_EQ(calls, 0);

    // The callback changes the very list being walked. The walk has to notice and throw, because
    // push_back may move the storage and pop_back shortens it.
    EXPECT_THROW(Ex::For(list, [&list](int) { list.push_back(0); }), engine::InvalidOperationException);
    EXPECT_THROW(Ex::For(list, [&list](int) { list.pop_back(); }), engine::InvalidOperationException);

    const Pair<std::string, float> made("rain", 0.5f);
    EXPECT_EQ(made.First, "rain");
    EXPECT_EQ(made.Second, 0.5f);
    // A default-made pair holds an empty string and zero, not an indeterminate float.
    const Pair<std::string, float> blank;
    EXPECT_EQ(blank.First, "");
    EXPECT_EQ(blank.Second, 0.0f);
}

} // namespace
