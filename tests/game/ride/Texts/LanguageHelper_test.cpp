/*
 * Checks the texts that LanguageHelper builds: keys that stand for themselves, fixed texts,
 * patterns filled with arguments, mission distances and enumerator names. The distance test is the
 * only one that changes shared state, Globals::speedUnit, because the same distance reads
 * differently in each unit.
 */
#include "game/ride/Texts/LanguageHelper.h"

#include "game/ride/Data/Globals.h"

#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using lanesplit::testing::RideTest;

class LanguageHelperTest : public RideTest { };

TEST_F(LanguageHelperTest, AKeyIsItsOwnTextAndFixedTextsStandAsWritten)
{
    // The empty key and the keys outside the Latin alphabet show that the bytes pass through
    // unchanged, with no lookup failing on them.
    for (const char* key : {"", "Go", "MessageQuit", "ключ", "观看"}) {
        EXPECT_EQ(LanguageHelper::GetTextFromKey(key), key);
    }
    const std::pair<std::string, const char*> fixed[] = {
        {LanguageHelper::GetOkShortText(), "OkShort"},
        {LanguageHelper::GetMissionFinishInTimeText(), "Finish_in_Time"},
        {LanguageHelper::GetMessagePleaseWaitText(), "Please Wait"},
        {LanguageHelper::GetMessageDoubleCashText(), "Double Cash"},
        {LanguageHelper::GetDoubleCashText(), "Double Cash"},
        {LanguageHelper::GetFirstLetterOfSecondText(), "s"},
        {LanguageHelper::GetDailyBonusReadySmallLettersText(), "Bonus Ready"},
        {LanguageHelper::GetSkipMissionText(), "Skip Mission"},
    };
    for (const auto& [text, expected] : fixed) {
        EXPECT_EQ(text, expected);
    }
}

TEST_F(LanguageHelperTest, FormattedTextsFillTheirNumbers)
{
    // Mission texts take the time first but show it last: (60, 10) becomes 10 overtakes in 60
    // seconds. Thousands are grouped only in some texts: the needed gold reads 1,234,567, while
    // the awarded gold stays 1500.
    const std::pair<std::string, const char*> cases[] = {
        {LanguageHelper::GetRequireLevelText(12), "Require Level 12"},
        {LanguageHelper::GetLevelUpRewardDescText(3), "LevelUpDesc 3"},
        {LanguageHelper::GetMissionCompleteEarlyText(-5), "Complete_Early -5"},
        {LanguageHelper::GetAwardGoldText(1500), "Award Gold: 1500"},
        {LanguageHelper::GetMissionOvertakeText(60, 10), "10 Overtakes in 60 Secs"},
        {LanguageHelper::GetMissionMaxComboText(45, 7), "7 MaxCombo in 45 Secs"},
        {LanguageHelper::GetMessageUnlockNeedGoldText(1234567), "Need Gold 1,234,567"},
        {LanguageHelper::GetMessageUnlockNeedKeyAndCashText(2500), "Need Key + Cash 2,500"},
        {LanguageHelper::GetCloudSummaryText("10", "20", "3"),
            "Total Cash: 10, Total Gold: 20, Unlocked Bikes: 3"},
        {LanguageHelper::GetMessageSkipMissionText("50"), "Skip with 50 gold"},
        {LanguageHelper::GetBikeSaleText("Falcon"), "Bike Sale: Falcon"},
        // A placeholder in an argument is text, not a pattern.
        {LanguageHelper::GetCloudDateText("{0}"), "Date: {0}"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(text, expected);
    }
}

TEST_F(LanguageHelperTest, MissionDistancesFollowTheSpeedUnit)
{
    // The speed unit has not been set here, and the distance is shown as the plain whole number
    // that was passed in.
    EXPECT_EQ(LanguageHelper::GetMissionDistanceText(60, 5), "5 Distance in 60 Secs");
    Globals::speedUnit = SpeedUnit::Mph;
    // In miles the distance is multiplied by about 0.621 and shown with one decimal: 5 gives 3.107
    // and reads 3.1, 10 gives 6.21 and reads 6.2. Zero keeps its decimal and reads 0.0.
    EXPECT_EQ(LanguageHelper::GetMissionDistanceText(60, 5), "3.1 Distance in 60 Secs");
    EXPECT_EQ(LanguageHelper::GetMissionDistanceText(90, 10), "6.2 Distance in 90 Secs");
    EXPECT_EQ(LanguageHelper::GetMissionDistanceText(30, 0), "0.0 Distance in 30 Secs");
}

TEST_F(LanguageHelperTest, EnumeratorNamesOrTheirNumber)
{
    EXPECT_EQ(LanguageHelper::GetLocationText(Location::Highway), "Highway");
    EXPECT_EQ(LanguageHelper::GetDifficultyModeText(DifficultyMode::OneWay), "OneWay");
    EXPECT_EQ(LanguageHelper::GetGameModeText(GameMode::TimeTrial), "TimeTrial");
    EXPECT_EQ(LanguageHelper::GetTimeOfDayText(TimeOfDay::Night), "Night");
    EXPECT_EQ(LanguageHelper::GetGraphicsQualityText(GraphicsQuality::Low), "Low");
    // A value without an enumerator does not give an empty text or fail; its number is written out
    // instead, with the sign if it is negative.
    EXPECT_EQ(LanguageHelper::GetLocationText(static_cast<Location>(9)), "9");
    EXPECT_EQ(LanguageHelper::GetGameModeText(static_cast<GameMode>(-1)), "-1");
}

} // namespace
