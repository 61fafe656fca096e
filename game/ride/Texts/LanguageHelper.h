/*
 * Supplies the interface words: fixed labels come from inline getters, and texts with an amount, a
 * name or an enumerator are built in the .cpp. Every method is static and returns a new
 * std::string, so no object or set-up call is needed. GetMissionDistanceText also reads the speed
 * unit from Globals, so its result can change between calls with the same arguments. Methods
 * taking int32_t format the number themselves, while those taking std::string_view insert the
 * caller's text unchanged.
 */
#pragma once
// The game's fixed interface texts, in English: no table and no language switch, a key is its own
// text. Formatted texts fill their numbers in the game's one culture.

#include "game/ride/Data/GameTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

// Results are returned by value: a std::string_view or c_str() taken straight from a call dangles
// once that statement ends, so keep the string in a variable first. The std::string_view arguments
// are copied into the result and need to live only until the call returns.
class LanguageHelper {
public:
    // The key itself.
    static std::string GetTextFromKey(std::string_view key) { return std::string(key); }

    static std::string GetGoText() { return "Go"; }
    // Some texts are key-like words, such as "OkShort" here or "Finish_in_Time" below; they are
    // returned exactly so, with no later lookup to replace them.
    static std::string GetOkShortText() { return "OkShort"; }
    static std::string GetOkText() { return "Ok"; }
    static std::string GetInspectText() { return "Inspect"; }
    static std::string GetYesText() { return "Yes"; }
    static std::string GetBuyText() { return "Buy"; }
    static std::string GetUnlockText() { return "Unlock"; }
    static std::string GetMissionFinishInTimeText() { return "Finish_in_Time"; }
    static std::string GetProgressText() { return "Progress"; }
    static std::string GetDistanceLeftText() { return "DistanceLeft"; }
    static std::string GetComboLeftText() { return "ComboLeft"; }
    static std::string GetOvertakesLeftText() { return "OvertakesLeft"; }
    static std::string GetMessageQuitText() { return "MessageQuit"; }
    static std::string GetMessageApplyColorText() { return "MessageApplyColor"; }
    // Fixed text without a price; the variants that also ask for cash or gold take the missing
    // amount as an argument.
    static std::string GetMessageUnlockNeedKeyText() { return "MessageUnlockNeedKey"; }
    static std::string GetMessageUnlockKeyFreeText() { return "MessageUnlockKeyFree"; }
    static std::string GetMessagePleaseWaitText() { return "Please Wait"; }
    static std::string GetMessageSpendKeyFailText() { return "Spend Key Fail"; }
    static std::string GetMessageSpendCashFailText() { return "Spend Cash Fail"; }
    static std::string GetMessageSpendGoldFailText() { return "Spend Gold Fail"; }
    static std::string GetMessageDoubleCashText() { return "Double Cash"; }
    // Same words as GetMessageDoubleCashText, but a separate literal: changing one leaves the
    // other as it was.
    static std::string GetDoubleCashText() { return "Double Cash"; }
    static std::string GetMessageMissionsCompletedText() { return "Missions Completed"; }
    static std::string GetQuitText() { return "Quit"; }
    static std::string GetFeatureUnlockedText() { return "Feature Unlocked"; }
    static std::string GetFeatureReadyForSaleText() { return "Ready for Sale"; }
    static std::string GetBikeReadyForSaleText() { return "Bike Ready for Sale"; }
    static std::string GetFeatureWheelieText() { return "Wheelie"; }
    static std::string GetFeatureLookText() { return "Look"; }
    static std::string GetFeatureHornText() { return "Horn"; }
    static std::string GetCrashedText() { return "Crashed"; }
    static std::string GetTimeIsUpText() { return "Time Is Up"; }
    // Only the unit letter; the caller puts it after its own number.
    static std::string GetFirstLetterOfSecondText() { return "s"; }
    static std::string GetHighScoreText() { return "High Score"; }
    static std::string GetMissionCompletedText() { return "Mission Completed"; }
    static std::string GetMissionText() { return "Mission"; }
    // This and the mode, direction and time-of-day words below are literals, independent of the
    // enumerator names that GetGameModeText and GetTimeOfDayText return. Renaming an enumerator
    // does not change them.
    static std::string GetEndlessText() { return "Endless"; }
    static std::string GetTimeTrialText() { return "Time Trial"; }
    static std::string GetOneWayText() { return "One Way"; }
    static std::string GetTwoWayText() { return "Two Way"; }
    static std::string GetEveningText() { return "Evening"; }
    static std::string GetNightText() { return "Night"; }
    static std::string GetComingSoonText() { return "Coming Soon"; }
    static std::string GetTakenText() { return "Taken"; }
    static std::string GetDailyBonusReadySmallLettersText() { return "Bonus Ready"; }
    static std::string GetGettingRustySmallLettersText() { return "Getting Rusty"; }
    static std::string GetMissedYouSmallLettersText() { return "Missed You"; }
    static std::string GetCloudText() { return "Cloud"; }
    static std::string GetLocalText() { return "Local"; }
    static std::string GetSaveText() { return "Save"; }
    static std::string GetLoadText() { return "Load"; }
    static std::string GetDeleteText() { return "Delete"; }
    static std::string GetSkipMissionText() { return "Skip Mission"; }

    // "LevelUpDesc 3", "Require Level 12", ...
    static std::string GetLevelUpRewardDescText(int32_t level);
    static std::string GetTotalKeysText(int32_t totalKeys);
    // The number goes in as passed, with no unit added: 20 gives "Complete_Early 20".
    static std::string GetMissionCompleteEarlyText(int32_t time);
    static std::string GetRequireLevelText(int32_t level);
    // The id is printed without any shift, so id 0 reads "Mission 0"; a caller that counts from
    // zero must add one itself.
    static std::string GetMissionXText(int32_t missionId);
    static std::string GetAwardCashText(int32_t cash);
    static std::string GetAwardGoldText(int32_t gold);
    static std::string GetPowerNeededText(int32_t power);
    static std::string GetPowerRecommendedText(int32_t power);
    // "{value} Overtakes in {time} Secs".
    static std::string GetMissionOvertakeText(int32_t time, int32_t value);
    // Time comes first in the arguments but last in the text: (30, 5) gives "5 MaxCombo in 30
    // Secs". Both are int32_t, so swapped arguments compile without complaint.
    static std::string GetMissionMaxComboText(int32_t time, int32_t value);
    // The distance in km, or in miles with one decimal when the speed unit is Mph.
    static std::string GetMissionDistanceText(int32_t time, int32_t value);
    // The amount with thousands separators.
    static std::string GetMessageUnlockNeedKeyAndCashText(int32_t needed);
    static std::string GetMessageUnlockNeedCashText(int32_t needed);
    static std::string GetMessageUnlockNeedKeyAndGoldText(int32_t needed);
    static std::string GetMessageUnlockNeedGoldText(int32_t needed);
    // The cloud texts put a label before the caller's text and do not parse or reformat it, so
    // dates and amounts must arrive ready to show. An empty text leaves just the label.
    static std::string GetCloudDateText(std::string_view text);
    static std::string GetCloudTotalCashText(std::string_view text);
    static std::string GetCloudTotalGoldText(std::string_view text);
    static std::string GetCloudUnlockedBikesText(std::string_view text);
    // The three cloud texts joined by ", ".
    static std::string GetCloudSummaryText(
        std::string_view totalCash, std::string_view totalGold, std::string_view unlockedBikeCount);
    // The amount is text here, unlike in the unlock messages, so any separators are up to the
    // caller.
    static std::string GetSaleDescriptionText(std::string_view cash);
    static std::string GetSaleDescriptionGoldText(std::string_view gold);
    static std::string GetBikeSaleText(std::string_view bikeName);
    // The word " gold" is added after the amount, so pass the number alone: "50" gives "Skip with
    // 50 gold".
    static std::string GetMessageSkipMissionText(std::string_view gold);

    // The enumerator's name; a value outside the enumeration gives its number.
    static std::string GetGraphicsQualityText(GraphicsQuality quality);
    static std::string GetGameModeText(GameMode mode);
    static std::string GetDifficultyModeText(DifficultyMode mode);
    static std::string GetLocationText(Location location);
    static std::string GetTimeOfDayText(TimeOfDay timeOfDay);
};
