/*
 * Checks the start values of the static race, settings, unlock, player and menu records, and the
 * functions that change them. The records are static members, so most tests act on them directly:
 * they write values that differ from the expected result, call one function and read the members
 * back. The advert test has no record to read, so it installs a recording screen layer first and
 * compares the calls noted there. Static values outlive a test, so the first test depends on the
 * records standing at their defaults when it begins.
 */
#include "game/ride/Data/Globals.h"

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/GlobalGame.h"
#include "game/ride/Data/LockInfo.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Motor/MenuGlobals.h"

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/graphics/quality_settings.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <utility>

namespace {

using lanesplit::testing::RecordingGameScreens;
using lanesplit::testing::RideTest;
using ::testing::ElementsAre;

class RaceRecordsTest : public RideTest { };

TEST_F(RaceRecordsTest, TheRecordsHoldTheirDefaultsBeforeAnyLoad)
{
    EXPECT_EQ(GameStateManager::gameMode, GameMode::Endless);
    EXPECT_EQ(GameStateManager::difficultyMode, DifficultyMode::OneWay);
    EXPECT_EQ(GameStateManager::location, Location::Highway);
    EXPECT_EQ(GameStateManager::timeOfDay, TimeOfDay::Noon);
    EXPECT_EQ(GameStateManager::trafficDensityForRelaxMode, 50);
    // The two factors are reciprocals and have to change together: 40 internal units × 2.5 give
    // 100 km/h, and 100 × 0.4 gives 40 again.
    EXPECT_EQ(GameStateManager::msToKmhFactor, 2.5f);
    EXPECT_EQ(GameStateManager::oneOverMsToKmhFactor, 0.4f);
    EXPECT_EQ(GameStateManager::minOvertakeSpeed, 100.0f);
    EXPECT_EQ(GameStateManager::terrainLeftBorder, -9.0f);
    EXPECT_EQ(GameStateManager::terrainRightBorder, 9.0f);
    EXPECT_EQ(GameStateManager::braking, 100.0f);
    EXPECT_EQ(GameStateManager::gameState, GameState::Running);
    EXPECT_EQ(GameStateManager::motorState, MotorState::Going);
    EXPECT_FALSE(GameStateManager::isNewModeUnlocked);

    EXPECT_EQ(Globals::graphicsQuality, GraphicsQuality::Medium);
    EXPECT_TRUE(Globals::showWeatherEffects);
    EXPECT_EQ(Globals::gloveCount, 13);
    // The owning list stays empty until InitializeSettings fills it, while the prices are there
    // from the start. With 13 gloves, index 12 is the last one.
    EXPECT_TRUE(Globals::gloveOwningList.empty());
    EXPECT_EQ(Globals::glovePrices[1], 1000);
    EXPECT_EQ(Globals::glovePrices[12], 10000);

    EXPECT_EQ(LockInfo::hornLevelRequirement, 1000);
    EXPECT_EQ(LockInfo::wheelieLevelRequirement, 1);
    EXPECT_EQ(LockInfo::highwayEveningPrice, 3000);
    EXPECT_EQ(LockInfo::winterNightPrice, 80000);
    EXPECT_FALSE(LockInfo::cityNoonOwned);

    EXPECT_EQ(PlayerStats::level, 1);
    EXPECT_EQ(PlayerStats::totalGold, 0);
    EXPECT_EQ(PlayerStats::lifetimeMaxSpeed, 0.0f);
    EXPECT_EQ(MenuGlobals::animationDuration, 0.3f);
    EXPECT_EQ(MenuGlobals::garageUiBarSize, 346.0f);
    EXPECT_EQ(MenuGlobals::menuMode, MenuMode::Garage);
    EXPECT_FALSE(MenuGlobals::isGarageActive);
    EXPECT_FALSE(GlobalGame::IsCanStartGame());
    EXPECT_FALSE(GlobalGame::IsMainGameLoaded());
    EXPECT_EQ(GlobalGame::AdMrecLeftName, "mrec_left");
    EXPECT_EQ(GlobalGame::AdMrecRightName, "mrec_right");
}

TEST_F(RaceRecordsTest, ARaceStartResetsTheLiveStateOnly)
{
    // Each field that Reset should restore first gets a value other than its default, so the
    // checks below cannot pass on untouched fields. Rain and location are changed too, to prove
    // that they survive: a race's setup may therefore be written before Reset is called.
    GameStateManager::isInCrossroad = true;
    GameStateManager::gameState = GameState::Finished;
    GameStateManager::motorState = MotorState::Blinking;
    GameStateManager::isLensFlareActive = true;
    GameStateManager::isRaining = true;
    GameStateManager::location = Location::City;
    GameStateManager::Reset();
    EXPECT_FALSE(GameStateManager::isInCrossroad);
    EXPECT_EQ(GameStateManager::gameState, GameState::Running);
    EXPECT_EQ(GameStateManager::motorState, MotorState::Going);
    EXPECT_FALSE(GameStateManager::isLensFlareActive);
    EXPECT_TRUE(GameStateManager::isRaining);
    EXPECT_EQ(GameStateManager::location, Location::City);
}

TEST_F(RaceRecordsTest, EveryGraphicsSettingRunsAtLevelOneAndSixtyFramesButOnlyHighKeepsTheWeather)
{
    const std::pair<GraphicsQuality, bool> cases[]
        = {{GraphicsQuality::High, true}, {GraphicsQuality::Medium, false}, {GraphicsQuality::Low, false}};
    for (const auto& [quality, weather] : cases) {
        // Level 0 and 30 frames differ from the expected 1 and 60, so each round proves that
        // AdjustGraphicsQuality wrote both values rather than finding them left over from the
        // round before.
        engine::QualitySettings::SetQualityLevel(0);
        engine::Time::SetTargetFrameRate(30);
        // Switched on again in each round because Medium clears it; otherwise the Low round would
        // find it already off and prove nothing.
        Globals::showWeatherEffects = true;
        Globals::graphicsQuality = quality;
        Globals::AdjustGraphicsQuality();
        EXPECT_EQ(engine::QualitySettings::qualityLevel(), 1) << engine::EnumName(quality);
        EXPECT_EQ(engine::Time::targetFrameRate(), 60) << engine::EnumName(quality);
        EXPECT_EQ(Globals::showWeatherEffects, weather) << engine::EnumName(quality);
    }
    // High leaves a switched-off weather off.
    Globals::showWeatherEffects = false;
    Globals::graphicsQuality = GraphicsQuality::High;
    Globals::AdjustGraphicsQuality();
    EXPECT_FALSE(Globals::showWeatherEffects);
}

TEST_F(RaceRecordsTest, StartUpOwnsTheFirstGloveOnlyAndKeepsTheScreenAwake)
{
    Globals::InitializeSettings();
    // An assertion that ends the test, because reading element 0 of an empty list below would be
    // undefined.
    ASSERT_EQ(Globals::gloveOwningList.size(), 13u);
    // Exactly one owned glove, together with element 0 being owned, means that the other twelve
    // are not.
    EXPECT_EQ(std::count(Globals::gloveOwningList.begin(), Globals::gloveOwningList.end(), true), 1);
    EXPECT_TRUE(Globals::gloveOwningList[0]);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
}

TEST_F(RaceRecordsTest, ARewardedAdvertWithoutRewardShowsTheNoticeOfItsStatus)
{
    // The recorder has to be in place before the first notice is opened. The status picks the text
    // and the duration is passed on as given; ElementsAre checks the number and the order of the
    // alerts as well.
    RecordingGameScreens& screens = RecordingGameScreens::Install();
    using Mavik::Data::AdShowStatus;
    GlobalGame::ShowNotiRewardAdFailed(AdShowStatus::NoInternet, 1.75f);
    GlobalGame::ShowNotiRewardAdFailed(AdShowStatus::ShowOk, 1.75f);
    GlobalGame::ShowNotiRewardAdFailed(AdShowStatus::LoadFailed, 2.0f);
    EXPECT_THAT(screens.Take(),
        ElementsAre("OpenAlert(You're offline. Please connect to the internet to unlock your reward., 1.75)",
            "OpenAlert(观看完整视频领取奖励。, 1.75)",
            "OpenAlert(No ads available right now. Please wait a moment and try again., 2)"));
}

} // namespace
