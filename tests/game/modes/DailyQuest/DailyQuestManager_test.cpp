/*
 * Runs the daily quests through whole launches of the game and checks what is drawn, progressed,
 * claimed, stored and loaded again. Wake starts a manager at a chosen time, and Relaunch starts a
 * new run that has only the quest file and the stored login date to go by, so whatever must
 * survive has to be saved before it. Several tests overwrite activeQuests to get known quests in
 * place of a random draw. Rewards and screen changes are read from the recording screens, where
 * Take also empties the record and Count leaves it as it is.
 */
#include "game/modes/DailyQuest/DailyQuestManager.h"

#include "game/modes/DailyQuest/DailyQuestStorage.h"
#include "tests/game/modes/DailyQuest/DailyQuestFixture.h"

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/preferences.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace lanesplit::testing {

namespace {

// Ten o'clock leaves 14 hours of the same day, so adding 1 or 13.5 hours stays within it and
// adding a day does not.
const engine::DateTime kMorning(2026, 3, 14, 10, 0, 0);

TEST_F(DailyQuestTest, AFirstLaunchDrawsFiveDistinctQuestsStoresThemAndTheDay)
{
    DailyQuestManager* manager = Wake(kMorning);
    ASSERT_EQ(manager->ActiveQuests().size(), 5u);
    EXPECT_EQ(Types(manager->ActiveQuests()).size(), 5u);
    for (const QuestData& quest : manager->ActiveQuests()) {
        const auto& all = manager->allQuests;
        const auto found
            = std::find_if(all.begin(), all.end(), [&](const QuestData& t) { return t.Type == quest.Type; });
        // Stops the test here on a miss, because `found` is dereferenced just below.
        ASSERT_NE(found, all.end());
        EXPECT_EQ(quest.Description, found->Description);
        EXPECT_EQ(quest.Required, found->Required);
        EXPECT_EQ(quest.Current, 0);
        EXPECT_FALSE(quest.IsClaimed);
    }
    EXPECT_EQ(StoredDate(), "2026-03-14");

    // The stored form: indented JSON with the field names, the type as its number and the two
    // read-only flags.
    const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(QuestFile()));
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, ::testing::HasSubstr("\n  \"Quests\": ["));
    const engine::io::JsonTree stored = engine::io::JsonTree::parse(*text);
    ASSERT_EQ(stored["Quests"].size(), 5u);
    EXPECT_EQ(stored["Quests"][0]["Type"], static_cast<int>(manager->ActiveQuests()[0].Type));
    std::vector<std::string> keys;
    for (const auto& item : stored["Quests"][0].items()) {
        keys.push_back(item.key());
    }
    // ElementsAre compares the order as well, so the tree has to keep the file's order; sorted
    // names would begin with CanClaim.
    EXPECT_THAT(keys,
        ::testing::ElementsAre("Type", "Description", "Required", "Current", "GoldReward", "IsClaimed",
            "IsCompleted", "CanClaim"));
    EXPECT_EQ(stored["ChestOpened"], false);
}

TEST_F(DailyQuestTest, DrawsNeverRepeatAKindAndTheLoginQuestIsDoneAtTheFirstFrameWhenDrawn)
{
    DailyQuestManager* manager = Wake(kMorning);
    std::set<QuestType> seen;
    for (int draw = 0; draw < 40; ++draw) {
        manager->ResetDailyQuests();
        EXPECT_EQ(Types(manager->ActiveQuests()).size(), 5u);
        const auto& drawn = manager->ActiveQuests();
        // Only the first quest of each draw is collected, so the set shows that the order varies,
        // not merely which kinds are drawn.
        seen.insert(drawn.front().Type);
    }
    EXPECT_EQ(seen.size(), 8u) << "every kind can come first";

    // Today's stored list decides: the login quest is done at the first frame only when drawn.
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn);
        quests()->activeQuests = {{QuestType::PlayEndless, "Play Endless Mode", 1, 0, 2000, false}};
        if (drawn) {
            quests()->activeQuests.push_back({QuestType::DailyLogin, "Login Today", 1, 0, 2000, false});
        }
        // Relaunching on the same day loads the stored list, so the hand-made one has to be
        // written first or the new run would not see it.
        quests()->SaveQuestProgress();
        Relaunch(kMorning);
        // Waking alone gives no progress. With one quest in the list, front and back are the same
        // PlayEndless entry, which stays at 0 after the frame too.
        EXPECT_EQ(quests()->ActiveQuests().back().Current, 0);
        Frame();
        EXPECT_EQ(quests()->ActiveQuests().front().Current, 0);
        EXPECT_EQ(quests()->ActiveQuests().back().Current, drawn ? 1 : 0);
    }
}

TEST_F(DailyQuestTest, ProgressStopsAtTheRequirementAndIsSavedEvenWhenNothingMatched)
{
    DailyQuestManager* manager = Wake(kMorning);
    manager->activeQuests = {{QuestType::PerformWheelies, "Perform 5 Wheelies", 5, 0, 2000, false},
        {QuestType::OvertakeVehicles, "Near Miss 100 Vehicles", 100, 98, 2000, false}};
    // The wheelies go from 0 to 3, then 3 + 3 is cut to the required 5. The overtakes go from 98
    // to 99, then 99 + 5 is cut to 100.
    manager->ProgressQuest(QuestType::PerformWheelies, 3);
    manager->ProgressQuest(QuestType::PerformWheelies, 3);
    manager->ProgressQuest(QuestType::OvertakeVehicles, 1);
    manager->ProgressQuest(QuestType::OvertakeVehicles, 5);
    manager->ProgressQuest(QuestType::OvertakeVehicles, 5); // completed: dropped
    EXPECT_EQ(manager->ActiveQuests()[0].Current, 5);
    EXPECT_EQ(manager->ActiveQuests()[1].Current, 100);
    // One short of the requirement, the quest is open again and takes progress. Adding 10 to this
    // value does not fit in 32 bits, so the limit has to be applied without a wrapped sum.
    manager->activeQuests[1].Current = INT32_MAX - 1;
    manager->activeQuests[1].Required = INT32_MAX;
    manager->ProgressQuest(QuestType::OvertakeVehicles, 10);
    EXPECT_EQ(manager->ActiveQuests()[1].Current, INT32_MAX);

    // With the file gone, finding it again proves that the next call wrote it, although no quest
    // in the list is of the kind it names.
    std::filesystem::remove(QuestFile());
    manager->ProgressQuest(QuestType::PlayPolice, 1);
    EXPECT_TRUE(std::filesystem::exists(QuestFile()));
}

TEST_F(DailyQuestTest, TheSameDayKeepsProgressAndClaimsAndTheNextDayDrawsAgain)
{
    DailyQuestManager* manager = Wake(kMorning);
    // A copy, since it is still used after the relaunch has replaced the manager it came from.
    const QuestData first = manager->ActiveQuests()[0];
    manager->ProgressQuest(first.Type, first.Required);
    manager->ClaimQuestReward(first.Type);
    manager->ProgressQuest(manager->ActiveQuests()[1].Type, 1);
    const std::vector<QuestData> before = manager->ActiveQuests();

    Relaunch(kMorning.AddHours(13.5)); // 23:30 the same day
    EXPECT_EQ(quests()->ActiveQuests(), before);
    quests()->ClaimQuestReward(first.Type);
    EXPECT_EQ(Count("ShowInfor"), 0) << "a claimed quest is not claimed again";

    // This is 10:00 on the 15th, only 10.5 hours after the launch at 23:30. The calendar day
    // decides on a new draw, not 24 hours gone by.
    Relaunch(kMorning.AddDays(1));
    EXPECT_EQ(StoredDate(), "2026-03-15");
    for (const QuestData& quest : quests()->ActiveQuests()) {
        EXPECT_EQ(quest.Current, 0);
        EXPECT_FALSE(quest.IsClaimed);
    }
}

TEST_F(DailyQuestTest, ADamagedRecordOrDateLeadsToAFreshDraw)
{
    Wake(kMorning);
    Relaunch(kMorning);
    {
        // The temporary stream closes at the end of the statement, so the cut-off text is on disk
        // before the relaunch reads it. The stored date stays valid, which leaves the record as
        // the only cause of the new draw.
        std::ofstream(QuestFile(), std::ios::binary | std::ios::trunc) << "{\"Quests\": \"broken";
    }
    Relaunch(kMorning);
    EXPECT_EQ(quests()->ActiveQuests().size(), 5u);
    EXPECT_TRUE(log().Contains("[Load File Exception]: daily_quest_data"));
    // The damaged file is kept aside, and the fresh draw is stored.
    EXPECT_TRUE(std::filesystem::exists(engine::io::DataFolder() / "daily_quest_data.json.damaged"));
    const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(QuestFile()));
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, ::testing::HasSubstr("\"ChestOpened\": false"));

    // Among these are another field order, a month without its leading zero, a trailing space and
    // a day that February does not have; the date has to match the stored form exactly.
    for (const char* date : {"14/03/2026", "2026-3-14", "2026-03-14 ", "2026-02-30", ""}) {
        SCOPED_TRACE(date);
        // Progress is made first so that the 0 after the relaunch tells a fresh draw from a list
        // that was loaded again.
        quests()->ProgressQuest(quests()->ActiveQuests()[0].Type, 1);
        engine::Preferences::SetString("LAST_LOGIN_DATE", date);
        engine::Preferences::Save();
        Relaunch(kMorning);
        EXPECT_EQ(StoredDate(), "2026-03-14");
        EXPECT_EQ(quests()->ActiveQuests()[0].Current, 0);
    }
}

TEST_F(DailyQuestTest, AQuestIsClaimedOnceWhenCompletedAndTheChestOnceAllAreClaimed)
{
    DailyQuestManager* manager = Wake(kMorning);
    const QuestType type = manager->ActiveQuests()[0].Type;
    manager->ClaimQuestReward(type);
    EXPECT_EQ(Count("ShowInfor"), 0) << "not completed";
    EXPECT_FALSE(manager->IsQuestNotClaimed());

    // The kind is random here, so the amount has to cover the requirement of whichever came first;
    // the excess is cut off.
    manager->ProgressQuest(type, 100);
    EXPECT_TRUE(manager->IsQuestNotClaimed());
    manager->ClaimQuestReward(type);
    manager->ClaimQuestReward(type);
    EXPECT_EQ(screens_->Take(),
        (std::vector<std::string>{"Open ReceiveUI", "ReceiveUI.ShowInfor([Cash:2000], True, none, False)"}));
    EXPECT_TRUE(manager->ActiveQuests()[0].IsClaimed);
    EXPECT_FALSE(manager->IsQuestNotClaimed());
    manager->ClaimQuestReward(QuestType::DailyLogin == type ? QuestType::PlayPolice : QuestType::DailyLogin);

    CompleteAll();
    EXPECT_FALSE(manager->CanOpenChest()) << "completed but not all claimed";
    // Loops over a copy, because each claim changes the manager's own list. The quest claimed
    // earlier is passed again and gives nothing more.
    for (const QuestData& quest : std::vector<QuestData>(manager->ActiveQuests())) {
        manager->ClaimQuestReward(quest.Type);
    }
    EXPECT_TRUE(manager->CanOpenChest());
    // Drops the rewards recorded for the claims, so that the next Take holds the chest's calls
    // alone.
    screens_->Take();
    manager->OpenChest();
    EXPECT_EQ(screens_->Take(),
        (std::vector<std::string>{"Open ReceiveUI", "ReceiveUI.ShowInfor([Diamond:20], True, none, False)"}));
    EXPECT_FALSE(manager->CanOpenChest());

    Relaunch(kMorning.AddHours(1));
    EXPECT_TRUE(quests()->rewardChestOpened);
    EXPECT_FALSE(quests()->CanOpenChest());
}

TEST_F(DailyQuestTest, GoingToAQuestRunsTheDriveActionButForTheLoginQuest)
{
    DailyQuestManager* manager = Wake(kMorning);
    GameScreens::Open<IMenuMainUI>();
    // The login quest is still open at 0 of 1, so its kind alone keeps it from driving, while the
    // police quest is at 1 of 1 and counts as completed.
    manager->activeQuests = {{QuestType::DailyLogin, "Login Today", 1, 0, 2000, false},
        {QuestType::PlayEndless, "Play Endless Mode", 1, 0, 2000, false},
        {QuestType::PlayPolice, "Play Police Mode", 1, 1, 2000, false}};
    screens_->Take();
    manager->GoQuest(QuestType::DailyLogin);
    manager->GoQuest(QuestType::PlayPolice); // completed
    manager->GoQuest(QuestType::PerformWheelies); // not drawn
    EXPECT_EQ(Count("OnDriveButtonClicked"), 0);
    manager->GoQuest(QuestType::PlayEndless);
    // Count left the record untouched, so this exact match also shows that the three calls before
    // recorded nothing at all.
    EXPECT_EQ(screens_->Take(), (std::vector<std::string>{"MenuMainUI.OnDriveButtonClicked()"}));
}

TEST_F(DailyQuestTest, TheCountdownRunsToTheNextLocalMidnight)
{
    EXPECT_EQ(DailyQuestStorage::GetTimeLeftUntilReset(engine::DateTime(2026, 3, 14, 23, 0, 0)),
        engine::TimeSpan(1, 0, 0));
    // At midnight itself a full day is left, not zero, and the next midnight lies in the following
    // year.
    EXPECT_EQ(DailyQuestStorage::GetTimeLeftUntilReset(engine::DateTime(2026, 12, 31, 0, 0, 0)),
        engine::TimeSpan(24, 0, 0));
    EXPECT_EQ(DailyQuestStorage::GetTimeLeftUntilReset(engine::DateTime(2024, 2, 28, 12, 30, 15)),
        engine::TimeSpan(11, 29, 45));
    // The following midnight would fall in the year 10000, so only a positive result is asked for,
    // not an exact hour.
    EXPECT_GT(DailyQuestStorage::GetTimeLeftUntilReset(engine::DateTime(9999, 12, 31, 23, 0, 0)),
        engine::TimeSpan::Zero);
}

} // namespace

} // namespace lanesplit::testing
