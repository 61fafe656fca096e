/*
 * Checks how game state reaches the preference store and comes back. A test sets static members
 * and singletons, calls the save groups, and then reads either the stored text or the state after
 * a reload. Restart plays the end of the process: what was flushed before it can be read again,
 * what was only saved is gone. Launch then rebuilds the state from the store, or from defaults
 * where no key exists. Some tests leave Launch out and call a single save or load directly, to
 * show that it works by itself.
 */
#include "game/ride/Save/SaveManager.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Save/SaveHelper.h"

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/graphics/quality_settings.h"
#include "engine/io/preferences.h"
#include "tests/game/support/RideTest.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Preferences;
using lanesplit::testing::RideTest;
using ::testing::ElementsAre;

// The helpers look their object up anew on each call and keep no pointer, so a test can use them
// on both sides of a Restart.
class SaveManagerTest : public RideTest {
protected:
    static AudioManager* Audio() { return SingleBehaviour<AudioManager>::Instance(); }
    // The index is the position in the catalogue, not the unique id that the stored keys use:
    // Bike(1) is the bike with unique id 2. There is no range check, and a negative index would
    // turn into a huge size_t, so pass only positions below the motor count. The catalogue keeps
    // ownership of the returned bike.
    static MotorProperties* Bike(int32_t index)
    {
        return MotorManager::Instance()->motorProperties[static_cast<size_t>(index)].get();
    }
    // Counts the whole store, so a result of 0 also rules out keys under names a test did not
    // think of.
    static size_t StoredKeys() { return engine::GetOrAddSubsystem<engine::io::PreferencesStore>()->size(); }

    // A launch: the catalogue is made (loading the bikes' values), then every group is loaded.
    static void Launch()
    {
        // The result is dropped on purpose: asking for the instance is what makes the catalogue.
        MotorManager::Instance();
        Globals::InitializeSettings();
    }
};

TEST_F(SaveManagerTest, AFirstLaunchLoadsTheDefaultsAndWritesNothing)
{
    Launch();

    EXPECT_EQ(ControllerStates::steeringType, SteeringType::Buttons);
    EXPECT_EQ(ControllerStates::throttleType, ThrottleType::Manual);
    EXPECT_EQ(ControllerStates::gearType, GearType::Auto);
    EXPECT_TRUE(ControllerStates::detachBrakes);
    EXPECT_FALSE(ControllerStates::invertControls);
    EXPECT_EQ(ControllerStates::sensitivity, 0.5f);
    EXPECT_EQ(ControllerStates::calibrationOffset, 0.0f);
    EXPECT_EQ(Audio()->MusicVolume(), 0.7f);
    EXPECT_EQ(Audio()->SfxVolume(), 0.7f);
    EXPECT_FALSE(Audio()->MusicMute());
    EXPECT_FALSE(Audio()->SfxMute());
    EXPECT_FALSE(Globals::driveOnLeft);
    EXPECT_FALSE(Globals::showBloodEffects);
    EXPECT_EQ(Globals::speedUnit, SpeedUnit::Kmh);
    EXPECT_EQ(GameStateManager::trafficDensityForRelaxMode, 50);
    EXPECT_EQ(PlayerStats::level, 1);
    EXPECT_EQ(PlayerStats::experience, 0);
    EXPECT_EQ(PlayerStats::totalGold, 0);
    EXPECT_EQ(PlayerStats::totalGem, 0);
    EXPECT_EQ(Globals::selectedGloveIndex, 0);
    // ASSERT rather than EXPECT, because the lines below index the list and would read past its
    // end if it were shorter.
    ASSERT_EQ(Globals::gloveOwningList.size(), 13u);
    EXPECT_TRUE(Globals::gloveOwningList[0]);
    for (size_t i = 1; i < 13; ++i) {
        EXPECT_FALSE(Globals::gloveOwningList[i]) << i;
    }
    EXPECT_FALSE(LockInfo::endlessTwoWayLevelOwned);
    EXPECT_FALSE(LockInfo::winterNightOwned);
    EXPECT_FALSE(PlayerStats::everShownTutorialOvertake);
    // The index is turned into a unique id first, so the check names the bike itself and not just
    // its place in the catalogue.
    EXPECT_EQ(MotorManager::GetMotorIdUniqueBySelectionIndex(GameStateManager::selectedMotorIndex), 1);
    // The stored selection's default is 0 for each: career, one way, highway, noon.
    EXPECT_EQ(GameStateManager::gameMode, GameMode::Career);
    EXPECT_EQ(GameStateManager::difficultyMode, DifficultyMode::OneWay);
    EXPECT_EQ(GameStateManager::location, Location::Highway);
    EXPECT_EQ(GameStateManager::timeOfDay, TimeOfDay::Noon);
    // The default screen (720 pixels high) gets Medium graphics, which switches the weather off.
    EXPECT_EQ(Globals::graphicsQuality, GraphicsQuality::Medium);
    EXPECT_FALSE(Globals::showWeatherEffects);
    // The graphics numbers run downwards in quality, from High 0 over Medium 1 to Low 2, so level
    // 1 agrees with the Medium above.
    EXPECT_EQ(engine::QualitySettings::qualityLevel(), 1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    // This check has to follow the launch and the reads above: a load that wrote its defaults back
    // would leave keys behind and be caught here.
    EXPECT_EQ(StoredKeys(), 0u);
}

TEST_F(SaveManagerTest, TheFirstGraphicsSettingFollowsTheScreenHeight)
{
    // The heights sit on both sides of each limit: 499 and 500 part Low from Medium, 1079 and 1080
    // part Medium from High.
    const std::pair<int32_t, GraphicsQuality> cases[]
        = {{499, GraphicsQuality::Low}, {500, GraphicsQuality::Medium}, {720, GraphicsQuality::Medium},
            {1079, GraphicsQuality::Medium}, {1080, GraphicsQuality::High}, {2160, GraphicsQuality::High}};
    for (const auto& [height, quality] : cases) {
        engine::Screen::SetSize(1920, height);
        // No graphics key is stored during the loop, so each round chooses from the screen again.
        // A load that stored its choice would keep the Low of the first round for all later
        // heights.
        SaveManager::LoadSettings();
        EXPECT_EQ(Globals::graphicsQuality, quality) << height;
    }
    // A stored setting wins over the screen.
    SaveHelper::SaveInt("graphics", 2);
    SaveManager::LoadSettings();
    EXPECT_EQ(Globals::graphicsQuality, GraphicsQuality::Low);
}

// Every group changed, saved and flushed: the keys and texts on disk, then the values in a fresh
// launch.
TEST_F(SaveManagerTest, SavedGroupsComeBackInAFreshLaunchUnderTheirKeys)
{
    // Launching first gives the members that are not changed below their defaults, so their stored
    // texts are known too, such as False for sfxMute and 0.7 for musicVolume.
    Launch();
    Audio()->SetMusicMute(true);
    Audio()->SetSfxVolume(0.25f);
    Globals::driveOnLeft = true;
    Globals::showBloodEffects = true;
    Globals::graphicsQuality = GraphicsQuality::High;
    Globals::showWeatherEffects = true;
    Globals::speedUnit = SpeedUnit::Mph;
    GameStateManager::trafficDensityForRelaxMode = 80;
    ControllerStates::steeringType = SteeringType::Handlebar;
    ControllerStates::throttleType = ThrottleType::Auto;
    ControllerStates::gearType = GearType::Manual;
    ControllerStates::detachBrakes = false;
    ControllerStates::sensitivity = 0.8f;
    ControllerStates::calibrationOffset = -0.1f;
    // Both balances start at 0 after the launch, so the added amounts are also the totals expected
    // in the store.
    GameData::AddCurrency(EResourceType::Gold, 3400, false);
    GameData::AddCurrency(EResourceType::Gem, 12, false);
    PlayerStats::level = 4;
    PlayerStats::experience = 250;
    PlayerStats::localMaxScoreTimeTrialTwoWay = 1500;
    // The keys of these two differ from the member names: the 30 is stored as lifetimeCash and the
    // 9000 as lifetimeGold. Renaming a key to match its member would leave values already saved
    // under the old key unread.
    PlayerStats::lifetimeGem = 30;
    PlayerStats::lifetimeCoin = 9000;
    PlayerStats::lifetimeDistanceTraveled = 12.5f;
    PlayerStats::lifetimePlayCountAboveUlvarra = 3;
    PlayerStats::everOpenedProfileMenu = true;
    PlayerStats::everShownTutorialWheelie = true;
    GameStateManager::gameMode = GameMode::TimeTrial;
    GameStateManager::difficultyMode = DifficultyMode::TwoWay;
    GameStateManager::location = Location::Winter;
    GameStateManager::timeOfDay = TimeOfDay::Night;
    LockInfo::relaxTwoWayLevelOwned = true;
    LockInfo::highwayNightOwned = true;
    Globals::gloveOwningList[3] = true;
    Globals::selectedGloveIndex = 3;
    GameStateManager::selectedMotorIndex = 1; // unique id 2
    // The bike must be owned before SaveSelectedMotorIndex runs, since that call keeps the
    // previously stored id when the selected bike is not owned.
    Bike(1)->isOwned = true;
    Bike(1)->powerUpgradeCur = 3;
    Bike(1)->brakingUpgradeCur = 1;
    Bike(1)->selectedColorThumbPosition = {40.5f, 5.0f, 0.0f};

    SaveManager::SaveSettings();
    SaveManager::SaveControllerStates();
    SaveManager::SavePlayerStats();
    SaveManager::SavePlayerActions();
    SaveManager::SaveTutorials();
    SaveManager::SaveSelections();
    SaveManager::SaveLockInfo();
    SaveManager::SaveGloves();
    SaveManager::SaveSelectedMotorIndex();
    SaveManager::SaveCurrentMotorStats();
    // The flush comes after all the groups. Without it their values would not outlive the Restart,
    // as the next test shows for the player stats and the controls.
    SaveManager::SaveAllGameData();
    // Restarting before the checks makes them read what came back from disk, not what the store
    // still held in memory.
    Restart();

    // Everything is stored as text: flags as True or False, enumerators as their number, and
    // floats without needless decimals, so 5.0f becomes 5. Bike keys end in the unique id, not the
    // catalogue position, which is why Bike(1) appears as motorIsOwned2. The thumb position takes
    // one key per component, with the component number after the id: 20, 21 and 22 are x, y and z
    // of bike 2.
    const std::pair<const char*, const char*> stored[] = {{"musicMute", "True"}, {"sfxMute", "False"},
        {"musicVolume", "0.7"}, {"sfxVolume", "0.25"}, {"driveOnLeft", "True"},
        {"showWeatherEffects", "True"}, {"showBloodEffects", "True"}, {"graphics", "0"}, {"speedUnit", "1"},
        {"trafficDensityForRelaxMode", "80"}, {"steeringType", "2"}, {"throttleType", "0"}, {"gearType", "1"},
        {"detachBrakes", "False"}, {"invertControls", "False"}, {"sensitivity", "0.8"},
        {"calibrationOffset", "-0.1"}, {"totalGold", "3400"}, {"totalGem", "12"}, {"level", "4"},
        {"experience", "250"}, {"localMaxScoreTimeTrialTwoWay", "1500"}, {"localMaxScoreEndlessOneWay", "0"},
        {"lifetimeCash", "30"}, {"lifetimeGold", "9000"}, {"lifetimeDistanceTraveled", "12.5"},
        {"lifetimeMaxSpeed", "0"}, {"lifetimePlayCountAboveUlvarra", "3"}, {"everOpenedProfileMenu", "True"},
        {"everOpenedCareerHelpMenu", "False"}, {"everShownTutorialWheelie", "True"},
        {"everShownTutorialProfile", "False"}, {"lastSelectedGameMode", "2"},
        {"lastSelectedDifficultyMode", "1"}, {"lastSelectedLocation", "3"}, {"lastSelectedTimeOfDay", "2"},
        {"relaxTwoWayLevelOwned", "True"}, {"highwayNightOwned", "True"}, {"winterNightOwned", "False"},
        {"selectedGloveId", "3"}, {"gloveIsOwned0", "True"}, {"gloveIsOwned3", "True"},
        {"gloveIsOwned12", "False"}, {"lastSelectedMotorId", "2"}, {"motorIsOwned2", "True"},
        {"motorPowerUpgradeCur2", "3"}, {"motorHandlingUpgradeCur2", "0"}, {"motorBrakingUpgradeCur2", "1"},
        {"motorSelectedColorThumbPosition20", "40.5"}, {"motorSelectedColorThumbPosition21", "5"},
        {"motorSelectedColorThumbPosition22", "0"}};
    for (const auto& [key, text] : stored) {
        // The fallback text matches none of the expected ones, so an absent key fails here instead
        // of passing as a default value.
        EXPECT_EQ(Preferences::GetString(key, "(missing)"), text) << key;
    }
    // No other name: the counters go under their stored names only, keys no group writes stay away.
    EXPECT_FALSE(Preferences::HasKey("lifetimeGem"));
    EXPECT_FALSE(Preferences::HasKey("lifetimeCoin"));
    EXPECT_FALSE(Preferences::HasKey("lifetimeWatchedVideoCount"));
    EXPECT_FALSE(Preferences::HasKey("language"));
    // SaveCurrentMotorStats writes only the selected bike, here unique id 2, so the first bike
    // gets no keys although it is owned.
    EXPECT_FALSE(Preferences::HasKey("motorIsOwned1"));

    Launch();
    EXPECT_TRUE(Audio()->MusicMute());
    EXPECT_EQ(Audio()->SfxVolume(), 0.25f);
    EXPECT_TRUE(Globals::driveOnLeft);
    EXPECT_EQ(Globals::graphicsQuality, GraphicsQuality::High);
    EXPECT_TRUE(Globals::showWeatherEffects);
    EXPECT_EQ(Globals::speedUnit, SpeedUnit::Mph);
    EXPECT_EQ(GameStateManager::trafficDensityForRelaxMode, 80);
    EXPECT_EQ(ControllerStates::steeringType, SteeringType::Handlebar);
    EXPECT_EQ(ControllerStates::throttleType, ThrottleType::Auto);
    EXPECT_EQ(ControllerStates::gearType, GearType::Manual);
    EXPECT_FALSE(ControllerStates::detachBrakes);
    // Neither 0.8 nor -0.1 has an exact binary form. Exact equality here also shows that the short
    // stored text reads back as the very same float.
    EXPECT_EQ(ControllerStates::sensitivity, 0.8f);
    EXPECT_EQ(ControllerStates::calibrationOffset, -0.1f);
    EXPECT_EQ(PlayerStats::totalGold, 3400);
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gem), 12);
    EXPECT_EQ(PlayerStats::level, 4);
    EXPECT_EQ(PlayerStats::lifetimeGem, 30);
    EXPECT_EQ(PlayerStats::lifetimeCoin, 9000);
    EXPECT_EQ(PlayerStats::lifetimeDistanceTraveled, 12.5f);
    EXPECT_TRUE(PlayerStats::everOpenedProfileMenu);
    EXPECT_TRUE(PlayerStats::everShownTutorialWheelie);
    EXPECT_EQ(GameStateManager::gameMode, GameMode::TimeTrial);
    EXPECT_EQ(GameStateManager::location, Location::Winter);
    EXPECT_EQ(GameStateManager::timeOfDay, TimeOfDay::Night);
    EXPECT_TRUE(LockInfo::highwayNightOwned);
    EXPECT_EQ(Globals::selectedGloveIndex, 3);
    EXPECT_TRUE(Globals::gloveOwningList[3]);
    // The store holds unique id 2, and loading turns it back into catalogue position 1.
    EXPECT_EQ(GameStateManager::selectedMotorIndex, 1);
    EXPECT_TRUE(Bike(1)->isOwned);
    EXPECT_EQ(Bike(1)->powerUpgradeCur, 3);
    EXPECT_EQ(Bike(1)->brakingUpgradeCur, 1);
    EXPECT_EQ(Bike(1)->selectedColorThumbPosition, engine::Vector3(40.5f, 5.0f, 0.0f));
    // A bike never saved keeps its catalogue values.
    EXPECT_TRUE(Bike(0)->isOwned);
    EXPECT_FALSE(Bike(2)->isOwned);
}

// The same path as above but without SaveAllGameData. Level 9 and Tilt are set in the store, the
// Restart drops them, and the second launch finds no keys and falls back to level 1 and Buttons.
TEST_F(SaveManagerTest, GroupsSavedWithoutAFlushAreLostWithTheProcess)
{
    Launch();
    PlayerStats::level = 9;
    ControllerStates::steeringType = SteeringType::Tilt;
    SaveManager::SavePlayerStats();
    SaveManager::SaveControllerStates();
    Restart();
    Launch();
    EXPECT_EQ(PlayerStats::level, 1);
    EXPECT_EQ(ControllerStates::steeringType, SteeringType::Buttons);
}

// Only an owned bike can become the stored selection, so selecting a bike that is not owned does
// not carry over to the next launch.
TEST_F(SaveManagerTest, ASelectedBikeThatIsNotOwnedKeepsTheStoredOne)
{
    Launch();
    GameStateManager::selectedMotorIndex = 0;
    SaveManager::SaveSelectedMotorIndex();
    EXPECT_EQ(Preferences::GetString("lastSelectedMotorId"), "1");

    GameStateManager::selectedMotorIndex = 1; // unique id 2, not owned
    // The refused save leaves the stored 1 as it was; it neither writes 2 nor removes the key.
    SaveManager::SaveSelectedMotorIndex();
    EXPECT_EQ(Preferences::GetString("lastSelectedMotorId"), "1");

    // An id no bike has selects the first bike.
    SaveHelper::SaveInt("lastSelectedMotorId", 777);
    // The selected index is still 1 from the step above, so the 0 expected below comes from the
    // load and is not a leftover.
    SaveManager::LoadSelectedMotorIndex();
    EXPECT_EQ(GameStateManager::selectedMotorIndex, 0);
}

TEST_F(SaveManagerTest, UnlockingEveryBikeStoresEachBikeOwnedFlagFirstAndVectorLast)
{
    // There is no save call in this test: UnlockAllMotors both marks the bikes as owned and writes
    // their keys.
    MotorManager::UnlockAllMotors();
    std::vector<std::string> keys;
    for (int32_t index = 0; index < MotorManager::GetMotorCount(); ++index) {
        EXPECT_TRUE(Bike(index)->isOwned);
        // The key needs the unique id, as ids do not follow the catalogue positions: one bike has
        // the id 1003.
        const std::string id = std::to_string(Bike(index)->uniqueId);
        EXPECT_EQ(Preferences::GetString("motorIsOwned" + id), "True");
    }
    EXPECT_EQ(Preferences::GetString("motorIsOwned1003"), "True");
    // This key is made of unique id 1003 followed by component 0. It shows that unlocking stores
    // more of a bike than its owned flag.
    EXPECT_EQ(Preferences::GetString("motorSelectedColorThumbPosition10030"), "80");
}

TEST_F(SaveManagerTest, GlovesLoadIntoAListThatWasNotFilledYet)
{
    // Without a Launch nothing has filled the list, so LoadGloves has to bring it to 13 entries by
    // itself. Afterwards glove 0 is owned by default, glove 12 because of this key, and glove 1
    // not at all.
    SaveHelper::SaveBool("gloveIsOwned12", true);
    SaveManager::LoadGloves();
    ASSERT_EQ(Globals::gloveOwningList.size(), 13u);
    EXPECT_TRUE(Globals::gloveOwningList[0]);
    EXPECT_FALSE(Globals::gloveOwningList[1]);
    EXPECT_TRUE(Globals::gloveOwningList[12]);
}

#ifdef LANESPLIT_DEV
// The delete-all reset exists only in developer builds.
TEST_F(SaveManagerTest, ResetGameDataDeletesEveryKey)
{
    // At least one key has to be stored first, or the count of 0 at the end would hold without any
    // reset.
    SaveHelper::SaveInt("level", 4);
    GameData::SetIsSoundMusic(false);
    SaveManager::ResetGameData();
    EXPECT_EQ(StoredKeys(), 0u);
}
#endif

} // namespace
