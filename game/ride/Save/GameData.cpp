/*
 * Maps the player's saved values straight onto preference keys and caches none of them here, so a
 * getter and its setter agree only because both spell the same key. Flags, numbered keys and
 * date-times pass through small local helpers that fix their stored form. Currency takes another
 * path: the running balance lives in PlayerStats, is changed there, saved through SaveHelper and
 * then announced on the event bus. The theme check and the bike unlock depend on tables and a
 * motor catalogue held in memory, which must be filled before those two are called.
 */
#include "game/ride/Save/GameData.h"

#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Save/SaveConstants.h"
#include "game/ride/Save/SaveHelper.h"
#include "game/ride/Screens/GameScreens.h"

#include "framework/Core/EventManager/EventBusManager.h"
#include "framework/Core/Main/Main.h"

#include "sdk/Managers/RemoteConfigManager.h"

#include "engine/core/log.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

using engine::Preferences;

bool GetFlag(std::string_view key, bool defaultValue)
{
    // Only a stored 1 counts as true; a stored 2 gives false even when the default is true. The
    // default matters just while the key is absent.
    return Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetFlag(std::string_view key, bool value)
{
    Preferences::SetInt(key, value ? 1 : 0);
}

std::string Numbered(std::string_view prefix, int32_t number)
{
    // Builds one key per id, for example "IsNewStage_" and 3 give "IsNewStage_3". The prefix has
    // to bring its own separator.
    return std::string(prefix) + std::to_string(number);
}

engine::DateTime GetDateTime(std::string_view key)
{
    const std::optional<int64_t> ticks = engine::TryParseInt64(Preferences::GetString(key));
    // The range is checked before a DateTime is built, so a negative or too large count never
    // reaches its constructor. Text that is no number, such as an empty one, ends here too.
    if (!ticks || *ticks < 0 || *ticks > engine::DateTime::MaxTicks) {
        return engine::DateTime::MinValue;
    }
    return engine::DateTime(*ticks);
}

void SetDateTime(std::string_view key, engine::DateTime value)
{
    // Ticks are stored as decimal text because they need 64 bits, which the store's 32-bit
    // integers can't hold. GetDateTime parses the same form.
    Preferences::SetString(key, std::to_string(value.Ticks()));
}

// The balance after adding `value`: within 0 and the largest 32-bit balance.
int32_t Added(int32_t balance, int32_t value)
{
    // The sum is made in 64 bits so it can't overflow before the clamp: 2,000,000,000 +
    // 500,000,000 becomes 2,147,483,647, and 100 + (-150) becomes 0.
    const int64_t sum = static_cast<int64_t>(balance) + value;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

int32_t GameData::GetCurrency(EResourceType type)
{
    switch (type) {
    case EResourceType::Gold:
        // Uses the same SaveConstants keys that AddCurrency writes; a balance that was never saved
        // reads as 0.
        return SaveHelper::LoadInt(SaveConstants::totalGold, 0);
    case EResourceType::Gem:
        return SaveHelper::LoadInt(SaveConstants::totalGem, 0);
    default:
        return 0;
    }
}

void GameData::AddCurrency(EResourceType type, int32_t value, bool isFill)
{
    if (type == EResourceType::Gem) {
        // The new balance starts from PlayerStats, not from the saved number, so PlayerStats must
        // already hold the loaded balance. Otherwise this save replaces the stored one with a sum
        // that began at the wrong amount.
        PlayerStats::totalGem = Added(PlayerStats::totalGem, value);
        SaveHelper::SaveInt(SaveConstants::totalGem, PlayerStats::totalGem);
    } else if (type == EResourceType::Gold) {
        PlayerStats::totalGold = Added(PlayerStats::totalGold, value);
        SaveHelper::SaveInt(SaveConstants::totalGold, PlayerStats::totalGold);
    }
    // Published after the save, so a handler run by this call can already read the new balance.
    // The event carries the requested amount, not the applied one: spending 150 from 100 leaves 0
    // but reports -150.
    if (Zarvo::EventBusManager* bus = Zarvo::Main::Event()) {
        bus->Publish(CurrencyChangedEvent(type, value, isFill));
    }
}

bool GameData::IsSoundSFX()
{
    return GetFlag("IsSoundSFX", true);
}

void GameData::SetIsSoundSFX(bool value)
{
    SetFlag("IsSoundSFX", value);
}

bool GameData::IsSoundMusic()
{
    return GetFlag("IsSoundMusic", true);
}

void GameData::SetIsSoundMusic(bool value)
{
    SetFlag("IsSoundMusic", value);
}

float GameData::MusicVolume()
{
    return Preferences::GetFloat("MusicVolume", 1.0f);
}

void GameData::SetMusicVolume(float value)
{
    Preferences::SetFloat("MusicVolume", value);
}

float GameData::SFXVolume()
{
    return Preferences::GetFloat("SFXVolume", 1.0f);
}

void GameData::SetSFXVolume(float value)
{
    Preferences::SetFloat("SFXVolume", value);
}

bool GameData::IsFirstGoGame()
{
    return GetFlag("IsFirstGoGame", true);
}

void GameData::SetIsFirstGoGame(bool value)
{
    SetFlag("IsFirstGoGame", value);
}

bool GameData::IsCompletedFirstLevelGame()
{
    return GetFlag("IsCompletedFirstLevelGame", false);
}

void GameData::SetIsCompletedFirstLevelGame(bool value)
{
    SetFlag("IsCompletedFirstLevelGame", value);
}

bool GameData::IsShowControlChoose()
{
    return GetFlag("IsShowControlChoose", true);
}

void GameData::SetIsShowControlChoose(bool value)
{
    SetFlag("IsShowControlChoose", value);
}

bool GameData::IsFirstTimePlayGame()
{
    // The key is spelled differently from the method. Both accessors must keep this exact text,
    // because another spelling would no longer find the values players have already stored.
    return GetFlag("IsFirtTimePlayGame", true);
}

void GameData::SetIsFirstTimePlayGame(bool value)
{
    SetFlag("IsFirtTimePlayGame", value);
}

int32_t GameData::FreeFirstMotoId()
{
    return Preferences::GetInt("FreeFirstMotoId", -1);
}

void GameData::SetFreeFirstMotoId(int32_t value)
{
    Preferences::SetInt("FreeFirstMotoId", value);
}

bool GameData::HowOld()
{
    return GetFlag("HowOld", true);
}

void GameData::SetHowOld(bool value)
{
    SetFlag("HowOld", value);
}

std::string GameData::PlayerName()
{
    return Preferences::GetString("PlayerName", "");
}

void GameData::SetPlayerName(std::string_view value)
{
    Preferences::SetString("PlayerName", value);
}

int32_t GameData::AvatarIndex()
{
    return Preferences::GetInt("AvatarIndex", 0);
}

void GameData::SetAvatarIndex(int32_t value)
{
    Preferences::SetInt("AvatarIndex", value);
}

int32_t GameData::NumDailyLogin()
{
    return Preferences::GetInt("NumDailyLogin", 0);
}

void GameData::SetNumDailyLogin(int32_t value)
{
    Preferences::SetInt("NumDailyLogin", value);
}

std::string GameData::LastDailyLogin()
{
    return Preferences::GetString("LastDailyLogin", "");
}

void GameData::SetLastDailyLogin(std::string_view value)
{
    Preferences::SetString("LastDailyLogin", value);
}

std::string GameData::LastSpin()
{
    return Preferences::GetString("LastSpin", "");
}

void GameData::SetLastSpin(std::string_view value)
{
    Preferences::SetString("LastSpin", value);
}

int32_t GameData::CountBackHome()
{
    return Preferences::GetInt("CountBackHome", 0);
}

void GameData::SetCountBackHome(int32_t value)
{
    Preferences::SetInt("CountBackHome", value);
}

int32_t GameData::NumStartPlay()
{
    // The key shares no wording with the method name; renaming it would restart the count at 0 for
    // existing players.
    return Preferences::GetInt("num_play_time_rust", 0);
}

void GameData::SetNumStartPlay(int32_t value)
{
    Preferences::SetInt("num_play_time_rust", value);
}

bool GameData::LastPlayWin()
{
    return GetFlag("last_play_win", false);
}

void GameData::SetLastPlayWin(bool value)
{
    SetFlag("last_play_win", value);
}

int32_t GameData::ShowRateCount()
{
    return Preferences::GetInt("show_popup_rate_count", 0);
}

void GameData::SetShowRateCount(int32_t value)
{
    Preferences::SetInt("show_popup_rate_count", value);
}

int32_t GameData::ShowRateLevel()
{
    return Preferences::GetInt("show_popup_rate_level", 0);
}

void GameData::SetShowRateLevel(int32_t value)
{
    Preferences::SetInt("show_popup_rate_level", value);
}

bool GameData::IsRateSubmitted()
{
    // Counts 0 and 1 give false, 2 gives true, which matches ShowRateMax. The bound is written out
    // here, so the two must be changed together.
    return ShowRateCount() > 1;
}

int32_t GameData::FreeCoinRewardNumClaimed()
{
    // The coin reward's count and reset time are stored under "free_cash_" keys, the gem reward's
    // under "free_gem_" keys. The two limits are therefore independent of each other.
    return Preferences::GetInt("free_cash_num_claimed", 0);
}

void GameData::SetFreeCoinRewardNumClaimed(int32_t value)
{
    Preferences::SetInt("free_cash_num_claimed", value);
}

int32_t GameData::FreeGemRewardNumClaimed()
{
    return Preferences::GetInt("free_gem_num_claimed", 0);
}

void GameData::SetFreeGemRewardNumClaimed(int32_t value)
{
    Preferences::SetInt("free_gem_num_claimed", value);
}

engine::DateTime GameData::FreeCoinRewardResetTime()
{
    return GetDateTime("free_cash_reset_time");
}

void GameData::SetFreeCoinRewardResetTime(engine::DateTime value)
{
    SetDateTime("free_cash_reset_time", value);
}

engine::DateTime GameData::FreeGemRewardResetTime()
{
    return GetDateTime("free_gem_reset_time");
}

void GameData::SetFreeGemRewardResetTime(engine::DateTime value)
{
    SetDateTime("free_gem_reset_time", value);
}

bool GameData::IsLevelNew()
{
    return RemoteConfigManager::GetBoolean("app_is_level_new", false);
}

namespace {

std::string LevelKey(GameMode mode)
{
    // The enumerator's name is part of the saved key, so renaming a GameMode value cuts players
    // off from the level stored under the old name.
    return "Level " + engine::EnumName(mode);
}

} // namespace

void GameData::SetLevel(GameMode mode, int32_t level)
{
    Preferences::SetInt(LevelKey(mode), level);
}

int32_t GameData::GetLevel(GameMode mode)
{
    return Preferences::GetInt(LevelKey(mode), 0);
}

bool GameData::IsSetModeLevel(GameMode mode)
{
    // Tells a mode whose level was never stored from one stored as 0; GetLevel returns 0 for both.
    return Preferences::HasKey(LevelKey(mode));
}

int32_t GameData::IDCampaignStageSelected()
{
    return Preferences::GetInt("CampaignIDStageSelected", 0);
}

void GameData::SetIDCampaignStageSelected(int32_t value)
{
    Preferences::SetInt("CampaignIDStageSelected", value);
}

int32_t GameData::IDCampaignLevelSelected()
{
    return Preferences::GetInt("CampaignIDLevelSelected", 0);
}

void GameData::SetIDCampaignLevelSelected(int32_t value)
{
    Preferences::SetInt("CampaignIDLevelSelected", value);
}

bool GameData::IsAddRewardedStage(int32_t stageId)
{
    // Stored per stage id, apart from the campaign progress file, so replacing or clearing Stages
    // does not reset it.
    return GetFlag(Numbered("IsAddRewardedStage_", stageId), false);
}

void GameData::SetAddRewardedStage(int32_t stageId, bool isAdd)
{
    SetFlag(Numbered("IsAddRewardedStage_", stageId), isAdd);
}

bool GameData::IsNewStage(int32_t stageId)
{
    return GetFlag(Numbered("IsNewStage_", stageId), false);
}

void GameData::SetIsNewStage(int32_t stageId, bool isAdd)
{
    SetFlag(Numbered("IsNewStage_", stageId), isAdd);
}

int32_t GameData::SelectedMode()
{
    return Preferences::GetInt("SelectedMode", 0);
}

void GameData::SetSelectedMode(int32_t value)
{
    Preferences::SetInt("SelectedMode", value);
}

int32_t GameData::SelectedTheme()
{
    return Preferences::GetInt("SelectedTheme", 0);
}

void GameData::SetSelectedTheme(int32_t value)
{
    Preferences::SetInt("SelectedTheme", value);
}

int32_t GameData::GetNumAdTheme(int32_t theme)
{
    return Preferences::GetInt(Numbered("num_ad_theme_", theme), 0);
}

void GameData::SetNumAdTheme(int32_t theme, int32_t value)
{
    Preferences::SetInt(Numbered("num_ad_theme_", theme), value);
}

int32_t GameData::GetLevelUnlockTheme(int32_t theme)
{
    // The table index equals the theme number for the four known themes; -1 tells IsUnlockTheme to
    // refuse all others.
    return theme >= 0 && theme <= 3 ? theme : -1;
}

bool GameData::IsUnlockTheme(int32_t theme)
{
    const int32_t index = GetLevelUnlockTheme(theme);
    // Covers both an unknown theme (-1) and a table that is too short. While levelUnlockTheme is
    // still empty, themes 0 to 3 also land here and count as locked. The logged number is the
    // mapped index, so theme 7 shows up as -1.
    if (index < 0 || static_cast<size_t>(index) >= levelUnlockTheme.size()) {
        engine::Debug::LogError(
            engine::Format("Theme index {0} is out of bounds for levelUnlockTheme array.", {index}));
        return false;
    }
    // The bound is inclusive: with an unlock level of 10, a player at level 9 is refused and one
    // at level 10 is let in.
    return PlayerStats::level >= levelUnlockTheme[static_cast<size_t>(index)];
}

void GameData::UnlockVehicle(int32_t idUniqueMotor)
{
    const int32_t count = MotorManager::GetMotorCount();
    for (int32_t index = 0; index < count; ++index) {
        // Searches by unique id because callers don't know the selection index. That one index
        // then addresses both motorProperties and the thumbnails, so the three must keep the same
        // order.
        if (MotorManager::GetMotorIdUniqueBySelectionIndex(index) != idUniqueMotor) {
            continue;
        }
        SaveHelper::SaveInt(SaveConstants::lastSelectedMotorId, idUniqueMotor);
        // An empty catalogue entry only skips the owned mark; the id is still saved and the
        // thumbnail still unlocked.
        if (const auto& motor = MotorManager::Instance()->motorProperties[static_cast<size_t>(index)]) {
            motor->isOwned = true;
        }
        // There may be no thumbnail manager at this moment, and the unlock then goes on without
        // it.
        if (IMenuThumbnailManager* thumbnails = GameScreens::Thumbnails()) {
            thumbnails->UnlockThumbnail(index);
        }
        return;
    }
    engine::Debug::LogError(
        engine::Format("Motor with id {0} not found in MotorProperties.", {idUniqueMotor}));
}

bool GameData::IsClaimFreeMoto()
{
    return GetFlag("IsClaimFreeMoto", false);
}

void GameData::SetIsClaimFreeMoto(bool value)
{
    SetFlag("IsClaimFreeMoto", value);
}

std::string GameData::GetCarWatchAdsKey(int32_t carIndex)
{
    // The single place that forms this key, for example "Car_3_NumWatchAds". The number is the
    // catalogue index, so reordering the catalogue would attach saved counts to other bikes.
    return "Car_" + std::to_string(carIndex) + "_NumWatchAds";
}

void GameData::SetCarWatchAds(int32_t carIndex, int32_t numWatchAds)
{
    SaveHelper::SaveInt(GetCarWatchAdsKey(carIndex), numWatchAds);
}

int32_t GameData::GetCarWatchAds(int32_t carIndex)
{
    return SaveHelper::LoadInt(GetCarWatchAdsKey(carIndex), 0);
}

void GameData::RestoreDefaults()
{
    // Empties the in-memory lists only; preferences and the campaign file keep their contents.
    // Until the lists are filled again, themes read as locked and SaveToJson would write an empty
    // progress list over the saved one.
    modeOder.clear();
    levelsUnlockMode.clear();
    levelUnlockTheme.clear();
    bonusTheme.clear();
    Stages.clear();
}
