/*
 * Checks the static GameData properties against the preference store behind them: key names,
 * stored form, defaults, and what survives a restart. Currency is covered from both sides, since
 * adding works on the PlayerStats record and writes the new balance to the store, while reading
 * goes to the store. Balance changes are also published on the event bus, which a test must set up
 * itself if it wants to observe them. Further cases cover reset times, theme levels, unlocking a
 * bike and the remote level switch.
 */
#include "game/ride/Save/GameData.h"

#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Save/SaveManager.h"

#include "framework/Core/EventManager/EventBusManager.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Main/ModuleType.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/io/preferences.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Preferences;
using lanesplit::testing::RecordingGameScreens;
using lanesplit::testing::RideTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes every currency change the bus delivers.
class CurrencyListener : public engine::Behaviour {
public:
    // Turns each event into one line of kind, amount and fill flag, such as "Gem 40 fill", so a
    // test can compare the whole sequence at once, order included.
    void OnChanged(GameData::CurrencyChangedEvent& event)
    {
        seen.push_back(engine::EnumName(event.Type()) + " " + std::to_string(event.Value()) + " "
            + (event.IsFill() ? "fill" : "-"));
    }
    std::vector<std::string> seen;
};

class GameDataTest : public RideTest {
protected:
    // The framework's root with its event bus, and a listener of currency changes.
    CurrencyListener& ListenOnTheBus()
    {
        // Components left from an earlier root are dropped first, so that Main::Event finds the
        // bus of the new root. The subscription has to wait until that root exists.
        Zarvo::Main::SGameFrameworkComponents().Clear();
        Zarvo::testing::MakeRoot({.modules = Zarvo::ModuleType::EventBusManager});
        auto* listener = engine::GameObject::Create("Coins")->AddComponent<CurrencyListener>();
        Zarvo::Main::Event()->Subscribe<GameData::CurrencyChangedEvent>(
            engine::Action<GameData::CurrencyChangedEvent&>(listener, &CurrencyListener::OnChanged));
        // The listener belongs to its game object; the caller only borrows it.
        return *listener;
    }
};

TEST_F(GameDataTest, AddCurrencyClampsAtZeroStoresTheBalanceAndPublishesTheAmountAdded)
{
    CurrencyListener& listener = ListenOnTheBus();
    PlayerStats::totalGold = 300;
    // 300 - 500 would be -200, so the balance stops at 0. The event still carries the requested
    // -500, not the 300 that were really taken.
    GameData::AddCurrency(EResourceType::Gold, -500, false);
    EXPECT_EQ(PlayerStats::totalGold, 0);
    EXPECT_EQ(Preferences::GetString("totalGold"), "0");

    GameData::AddCurrency(EResourceType::Gem, 40, true);
    GameData::AddCurrency(EResourceType::Gem, -15, true);
    EXPECT_EQ(PlayerStats::totalGem, 25);
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gem), 25);

    // Other kinds change no balance and are still announced.
    GameData::AddCurrency(EResourceType::Ads, 7, false);
    EXPECT_EQ(PlayerStats::totalGold, 0);
    EXPECT_EQ(PlayerStats::totalGem, 25);
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Ads), 0);
    EXPECT_THAT(listener.seen, ElementsAre("Gold -500 -", "Gem 40 fill", "Gem -15 fill", "Ads 7 -"));
}

TEST_F(GameDataTest, ABalanceNeitherWrapsPastTheLargestAmountNorFailsWithoutTheEventBus)
{
    // No bus is set up in this test, so both calls also show that the balance is kept when there
    // is nowhere to publish.
    PlayerStats::totalGold = std::numeric_limits<int32_t>::max() - 10;
    GameData::AddCurrency(EResourceType::Gold, 100, false);
    EXPECT_EQ(PlayerStats::totalGold, std::numeric_limits<int32_t>::max());
    // The largest amount plus the smallest 32-bit number is -1, which the lower limit turns into
    // 0.
    GameData::AddCurrency(EResourceType::Gold, std::numeric_limits<int32_t>::min(), false);
    EXPECT_EQ(PlayerStats::totalGold, 0);
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gold), 0);
}

TEST_F(GameDataTest, GetCurrencyReadsTheStoreNotTheRecord)
{
    GameData::AddCurrency(EResourceType::Gold, 200, false);
    // Changing the record directly leaves the stored text "200" as it was, and that text is what
    // GetCurrency returns.
    PlayerStats::totalGold = 5000;
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gold), 200);
}

TEST_F(GameDataTest, FlagsAreTheIntegerOneAndPropertiesReadTheirOwnKeys)
{
    // Defaults of a first run.
    EXPECT_TRUE(GameData::IsSoundMusic());
    EXPECT_TRUE(GameData::IsSoundSFX());
    EXPECT_TRUE(GameData::IsFirstGoGame());
    EXPECT_FALSE(GameData::IsCompletedFirstLevelGame());
    EXPECT_TRUE(GameData::IsFirstTimePlayGame());
    EXPECT_TRUE(GameData::HowOld());
    EXPECT_EQ(GameData::FreeFirstMotoId(), -1);
    EXPECT_EQ(GameData::MusicVolume(), 1.0f);
    EXPECT_EQ(GameData::PlayerName(), "");

    // A flag is true only when the stored integer is exactly 1, so 2 turns off a setting whose
    // default is on.
    Preferences::SetInt("IsSoundMusic", 2);
    EXPECT_FALSE(GameData::IsSoundMusic());
    GameData::SetIsFirstTimePlayGame(false);
    // The fallback -1 tells a stored 0 from a key that was never written. The key texts are
    // compared letter by letter, because a changed spelling would lose the values players have
    // already saved.
    EXPECT_EQ(Preferences::GetInt("IsFirtTimePlayGame", -1), 0);
    GameData::SetIsClaimFreeMoto(true);
    EXPECT_EQ(Preferences::GetInt("IsClaimFreeMoto", -1), 1);
    GameData::SetNumStartPlay(3);
    EXPECT_EQ(Preferences::GetInt("num_play_time_rust", -1), 3);
    GameData::SetLastPlayWin(true);
    EXPECT_EQ(Preferences::GetInt("last_play_win", -1), 1);
    GameData::SetPlayerName("Rider");
    EXPECT_EQ(Preferences::GetString("PlayerName"), "Rider");
    GameData::SetShowRateCount(2);
    EXPECT_TRUE(GameData::IsRateSubmitted());
    GameData::SetShowRateCount(1);
    EXPECT_FALSE(GameData::IsRateSubmitted());
    // Per-stage and per-theme values get their own keys by appending the number. Marking stage 4
    // here also means that it is no longer new.
    GameData::SetAddRewardedStage(4, true);
    EXPECT_EQ(Preferences::GetInt("IsAddRewardedStage_4", -1), 1);
    EXPECT_FALSE(GameData::IsNewStage(4));
    GameData::SetNumAdTheme(2, 5);
    EXPECT_EQ(Preferences::GetInt("num_ad_theme_2", -1), 5);
    GameData::SetIDCampaignLevelSelected(9);
    EXPECT_EQ(Preferences::GetInt("CampaignIDLevelSelected", -1), 9);
    // The per-bike advert count is written as text.
    GameData::SetCarWatchAds(3, 2);
    EXPECT_EQ(GameData::GetCarWatchAdsKey(3), "Car_3_NumWatchAds");
    EXPECT_EQ(Preferences::GetString("Car_3_NumWatchAds"), "2");
    EXPECT_EQ(GameData::GetCarWatchAds(3), 2);
}

TEST_F(GameDataTest, AModeLevelExistsOnlyOnceSet)
{
    // An unset level and a stored level 0 both read as 0, so only the presence of the key tells
    // them apart.
    EXPECT_EQ(GameData::GetLevel(GameMode::Endless), 0);
    EXPECT_FALSE(GameData::IsSetModeLevel(GameMode::Endless));
    GameData::SetLevel(GameMode::Endless, 0);
    EXPECT_TRUE(GameData::IsSetModeLevel(GameMode::Endless));
    EXPECT_TRUE(Preferences::HasKey("Level Endless"));
    GameData::SetLevel(GameMode::TimeTrial, 6);
    EXPECT_EQ(Preferences::GetInt("Level TimeTrial", -1), 6);
}

TEST_F(GameDataTest, ResetTimesAreTickTextsAndAnUnreadableOneIsTheMinimum)
{
    const engine::DateTime moment(2024, 3, 9, 12, 30, 0);
    GameData::SetFreeCoinRewardResetTime(moment);
    EXPECT_EQ(Preferences::GetString("free_cash_reset_time"), std::to_string(moment.Ticks()));
    EXPECT_EQ(GameData::FreeCoinRewardResetTime(), moment);

    // The inputs are no number, nothing, a negative count, one too large for 64 bits, and one that
    // fits 64 bits but is still refused as a date.
    for (const char* text : {"soon", "", "-1", "99999999999999999999", "3155378976000000000"}) {
        Preferences::SetString("free_gem_reset_time", text);
        EXPECT_EQ(GameData::FreeGemRewardResetTime(), engine::DateTime::MinValue) << text;
    }
    // The gem and coin times have separate keys, so the unreadable gem texts leave the coin time
    // alone.
    EXPECT_EQ(GameData::FreeCoinRewardResetTime(), moment);
}

TEST_F(GameDataTest, ThemesUnlockByPlayerLevelAndAnUnknownThemeLogs)
{
    // The position in the table is the theme and the value is the player level it needs. At level
    // 10, theme 2 needs 10 and is open, while theme 3 needs 15 and is not.
    GameData::levelUnlockTheme = {0, 7, 10, 15};
    PlayerStats::level = 10;
    EXPECT_TRUE(GameData::IsUnlockTheme(2));
    EXPECT_FALSE(GameData::IsUnlockTheme(3));
    // The result is a position in the table, not a level: 3 for theme 3, and -1 for a theme it
    // does not know. IsUnlockTheme then logs that -1, not the 4 it was given.
    EXPECT_EQ(GameData::GetLevelUnlockTheme(3), 3);
    EXPECT_EQ(GameData::GetLevelUnlockTheme(4), -1);
    EXPECT_FALSE(GameData::IsUnlockTheme(4));
    EXPECT_THAT(log().lines(engine::LogType::Error),
        ElementsAre("Theme index -1 is out of bounds for levelUnlockTheme array."));

    // Before the app flow fills the table every theme is out of bounds.
    GameData::levelUnlockTheme.clear();
    EXPECT_FALSE(GameData::IsUnlockTheme(1));
    EXPECT_EQ(log().Count("Theme index 1 is out of bounds"), 1u);
}

TEST_F(GameDataTest, UnlockVehicleOwnsTheBikeInMemoryAndFreesItsThumbnail)
{
    RecordingGameScreens& screens = RecordingGameScreens::Install();
    screens.hasThumbnails = true;
    MotorProperties* scrambler
        = MotorManager::Instance()
              ->motorProperties[static_cast<size_t>(MotorManager::GetSelectionIdUniqueByMotorId(1003))]
              .get();
    ASSERT_EQ(scrambler->uniqueId, 1003);
    ASSERT_FALSE(scrambler->isOwned);

    GameData::UnlockVehicle(1003);
    EXPECT_TRUE(scrambler->isOwned);
    EXPECT_EQ(Preferences::GetString("lastSelectedMotorId"), "1003");
    // Ownership is set only on the in-memory properties here. The last selected id does reach the
    // store, while the current selection index stays at 0.
    EXPECT_FALSE(Preferences::HasKey("motorIsOwned1003"));
    EXPECT_EQ(GameStateManager::selectedMotorIndex, 0);
    EXPECT_THAT(screens.Take(), ElementsAre("Thumbnails.UnlockThumbnail(2)"));

    // An unknown id is logged and changes nothing: no thumbnail call, and the stored selection
    // remains 1003.
    GameData::UnlockVehicle(4242);
    EXPECT_THAT(screens.calls(), IsEmpty());
    EXPECT_THAT(
        log().lines(engine::LogType::Error), ElementsAre("Motor with id 4242 not found in MotorProperties."));
    EXPECT_EQ(Preferences::GetString("lastSelectedMotorId"), "1003");
}

TEST_F(GameDataTest, FlushedValuesComeBackInAFreshLaunchAndUnflushedOnesAreLost)
{
    GameData::SetIsSoundMusic(false);
    GameData::SetSFXVolume(0.35f);
    GameData::SetPlayerName("Rider");
    GameData::SetLevel(GameMode::Police, 4);
    GameData::SetCarWatchAds(1, 2);
    GameData::AddCurrency(EResourceType::Gold, 750, false);
    // Everything set above this call must survive the restart; the two changes after it exist only
    // in memory and must vanish.
    SaveManager::SaveAllGameData();
    GameData::SetAvatarIndex(5); // never flushed
    GameData::AddCurrency(EResourceType::Gem, 9, false);
    Restart();

    EXPECT_FALSE(GameData::IsSoundMusic());
    // Music is on by default, so a stored 0 proves that the value was saved and not merely
    // missing.
    EXPECT_EQ(Preferences::GetInt("IsSoundMusic", -1), 0);
    EXPECT_EQ(GameData::SFXVolume(), 0.35f);
    EXPECT_EQ(GameData::PlayerName(), "Rider");
    EXPECT_EQ(GameData::GetLevel(GameMode::Police), 4);
    EXPECT_EQ(GameData::GetCarWatchAds(1), 2);
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gold), 750);
    EXPECT_EQ(GameData::AvatarIndex(), 0);
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gem), 0);
    EXPECT_FALSE(Preferences::HasKey("totalGem"));
}

// Nothing may keep the first answer: the same run has to see the switch go from unset to true and
// back to false.
TEST_F(GameDataTest, TheNewLevelTableFollowsTheRemoteSwitchAtEachRead)
{
    EXPECT_FALSE(GameData::IsLevelNew());
    // Remote configuration has not started here: its cached text is read, every time.
    Preferences::SetString("rc_app_is_level_new", "true");
    EXPECT_TRUE(GameData::IsLevelNew());
    Preferences::SetString("rc_app_is_level_new", "false");
    EXPECT_FALSE(GameData::IsLevelNew());
}

} // namespace
