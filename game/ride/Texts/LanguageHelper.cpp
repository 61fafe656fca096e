/*
 * Builds the texts that contain a value, in three ways: Filled puts one number into a format,
 * Joined puts a label before text the caller has prepared, and the enumeration texts come from
 * engine::EnumName. The mission goals call engine::Format directly because they take two values,
 * and the unlock messages use Utility::IntToStr for their amounts.
 */
#include "game/ride/Texts/LanguageHelper.h"

#include "game/ride/Data/Globals.h"
#include "game/ride/Utility/Utility.h"

#include "engine/core/enum_names.h"
#include "engine/io/format.h"

namespace {

// The format must contain {0}, the place where the number goes: "TotalKeys {0}" with 4 gives
// "TotalKeys 4".
std::string Filled(std::string_view format, int32_t value)
{
    return engine::Format(format, {value});
}

std::string Joined(std::string_view lead, std::string_view text)
{
    // append returns a reference to the temporary string, and the by-value return type copies it
    // before that temporary ends. Returning a reference or a view here would dangle.
    return std::string(lead).append(text);
}

} // namespace

std::string LanguageHelper::GetLevelUpRewardDescText(int32_t level)
{
    return Filled("LevelUpDesc {0}", level);
}

std::string LanguageHelper::GetTotalKeysText(int32_t totalKeys)
{
    return Filled("TotalKeys {0}", totalKeys);
}

std::string LanguageHelper::GetMissionCompleteEarlyText(int32_t time)
{
    return Filled("Complete_Early {0}", time);
}

std::string LanguageHelper::GetRequireLevelText(int32_t level)
{
    return Filled("Require Level {0}", level);
}

std::string LanguageHelper::GetMissionXText(int32_t missionId)
{
    return Filled("Mission {0}", missionId);
}

std::string LanguageHelper::GetAwardCashText(int32_t cash)
{
    return Filled("Award Cash: {0}", cash);
}

std::string LanguageHelper::GetAwardGoldText(int32_t gold)
{
    return Filled("Award Gold: {0}", gold);
}

std::string LanguageHelper::GetPowerNeededText(int32_t power)
{
    return Filled("Power Needed: {0}", power);
}

std::string LanguageHelper::GetPowerRecommendedText(int32_t power)
{
    return Filled("Power Recommended: {0}", power);
}

std::string LanguageHelper::GetMissionOvertakeText(int32_t time, int32_t value)
{
    // The parameters come time first but the text shows the value first, so the list swaps them:
    // time 30 and value 5 give "5 Overtakes in 30 Secs".
    return engine::Format("{0} Overtakes in {1} Secs", {value, time});
}

std::string LanguageHelper::GetMissionMaxComboText(int32_t time, int32_t value)
{
    return engine::Format("{0} MaxCombo in {1} Secs", {value, time});
}

std::string LanguageHelper::GetMissionDistanceText(int32_t time, int32_t value)
{
    // The value arrives in whole kilometres. In Mph a value of 10 becomes about 6.21 miles and
    // prints as "6.2"; otherwise it stays the whole number "10". Both branches yield a string, so
    // one format serves either unit.
    const std::string distance = Globals::speedUnit == SpeedUnit::Mph
        ? engine::FormatNumber(Utility::KmToMiles(static_cast<float>(value)), "F1")
        : std::to_string(value);
    return engine::Format("{0} Distance in {1} Secs", {distance, time});
}

std::string LanguageHelper::GetMessageUnlockNeedKeyAndCashText(int32_t needed)
{
    return "Need Key + Cash " + Utility::IntToStr(needed);
}

std::string LanguageHelper::GetMessageUnlockNeedCashText(int32_t needed)
{
    return "Need Cash " + Utility::IntToStr(needed);
}

std::string LanguageHelper::GetMessageUnlockNeedKeyAndGoldText(int32_t needed)
{
    return "Need Key + Gold " + Utility::IntToStr(needed);
}

std::string LanguageHelper::GetMessageUnlockNeedGoldText(int32_t needed)
{
    return "Need Gold " + Utility::IntToStr(needed);
}

std::string LanguageHelper::GetCloudDateText(std::string_view text)
{
    return Joined("Date: ", text);
}

std::string LanguageHelper::GetCloudTotalCashText(std::string_view text)
{
    return Joined("Total Cash: ", text);
}

std::string LanguageHelper::GetCloudTotalGoldText(std::string_view text)
{
    return Joined("Total Gold: ", text);
}

std::string LanguageHelper::GetCloudUnlockedBikesText(std::string_view text)
{
    return Joined("Unlocked Bikes: ", text);
}

std::string LanguageHelper::GetCloudSummaryText(
    std::string_view totalCash, std::string_view totalGold, std::string_view unlockedBikeCount)
{
    // Reuses the single-line methods, so a changed label shows up here too: "100", "5" and "2"
    // give "Total Cash: 100, Total Gold: 5, Unlocked Bikes: 2".
    return GetCloudTotalCashText(totalCash) + ", " + GetCloudTotalGoldText(totalGold) + ", "
        + GetCloudUnlockedBikesText(unlockedBikeCount);
}

std::string LanguageHelper::GetSaleDescriptionText(std::string_view cash)
{
    return Joined("Sale: ", cash);
}

std::string LanguageHelper::GetSaleDescriptionGoldText(std::string_view gold)
{
    return Joined("Gold Sale: ", gold);
}

std::string LanguageHelper::GetBikeSaleText(std::string_view bikeName)
{
    return Joined("Bike Sale: ", bikeName);
}

std::string LanguageHelper::GetMessageSkipMissionText(std::string_view gold)
{
    // The amount sits between two fixed parts: "50" gives "Skip with 50 gold".
    return Joined("Skip with ", gold).append(" gold");
}

std::string LanguageHelper::GetGraphicsQualityText(GraphicsQuality quality)
{
    // The text is the enumerator's spelling in the code, so renaming an enumerator also changes
    // what this and the following methods return.
    return engine::EnumName(quality);
}

std::string LanguageHelper::GetGameModeText(GameMode mode)
{
    return engine::EnumName(mode);
}

std::string LanguageHelper::GetDifficultyModeText(DifficultyMode mode)
{
    return engine::EnumName(mode);
}

std::string LanguageHelper::GetLocationText(Location location)
{
    return engine::EnumName(location);
}

std::string LanguageHelper::GetTimeOfDayText(TimeOfDay timeOfDay)
{
    return engine::EnumName(timeOfDay);
}
