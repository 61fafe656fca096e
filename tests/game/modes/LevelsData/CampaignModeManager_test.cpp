/*
 * Runs the campaign manager and the stored progress behind it through first launch, star counting,
 * stage unlocking and damaged or refused save files. The manager's two tables describe the levels
 * and their rewards, while GameData keeps the player's progress in static state and writes it as
 * JSON. Asking for the manager's instance loads that progress or creates it, so several tests do
 * so without using the pointer. Launch repeats this as a new start would, which shows what really
 * reached the disk. The save file and its side files are removed around each test, so a test
 * begins as a first run unless it writes a file itself.
 */
#include "game/modes/LevelsData/CampaignModeManager.h"

#include "game/ride/Save/GameData.h"
#include "tests/game/support/RideTest.h"
#include "tests/support/disk_faults.h"

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::Preferences;
using lanesplit::testing::RideTest;
namespace fs = std::filesystem;

// Reads the bytes as they are, so line ends compare exactly. A file that cannot be opened reads as
// an empty string.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the caller goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The first-run file's text of one level, as the indented writer lays it out.
std::string LevelText(int id, bool unlocked, bool last)
{
    // The last level of a stage closes without a comma, since JSON allows none there.
    return "        {\n          \"IDLevel\": " + std::to_string(id) + ",\n          \"star\": 0,\n"
        + "          \"IsUnlocked\": " + (unlocked ? "true" : "false") + "\n        }"
        + (last ? "\n" : ",\n");
}

class CampaignModeManagerTest : public RideTest {
protected:
    // Removing the files here guards against leftovers of a run that was cut short, and removing
    // them again in the destructor keeps this test's files from the next one.
    CampaignModeManagerTest() { RemoveFiles(); }
    ~CampaignModeManagerTest() override { RemoveFiles(); }

    static fs::path File() { return GameData::SaveFilePath(); }
    // The suffix goes after the whole file name, as in campaign_data.json.bak, and an empty suffix
    // names the save file itself.
    static fs::path Beside(const char* suffix) { return fs::path(GameData::SaveFilePath() + suffix); }
    static void RemoveFiles()
    {
        for (const char* suffix : {"", ".bak", ".damaged", ".damaged-2", ".bak.damaged", ".tmp"}) {
            // A file that does not exist is the normal case. The overload with an error code also
            // keeps a failed removal from throwing, which would end the program when it happens in
            // the destructor.
            std::error_code ignored;
            fs::remove(Beside(suffix), ignored);
        }
    }

    // A new launch's manager, with the progress as stored.
    CampaignModeManager* Launch()
    {
        // Restart has to come first, or Instance would hand back the manager already in use and
        // the file would not be read again. Pointers from before the restart must not be used
        // afterwards.
        Restart();
        return CampaignModeManager::Instance();
    }

    // Stars on the levels of a stage, as earned runs.
    static void Earn(int32_t stage, std::initializer_list<std::pair<int32_t, EStar>> runs)
    {
        for (const auto& [level, star] : runs) {
            // Each run counts as finished, so it also opens the next level and is saved. Enough
            // stars open the next stage too, which some tests undo afterwards.
            GameData::SetDataCampaignLevel(stage, level, star, true);
        }
    }
    // at() turns an index missing from the progress into an exception instead of a read past the
    // end. The reference points into the live list, so it should not be held across a Launch.
    static const GameData::CampaignStageData& Stage(size_t index) { return GameData::Stages.at(index); }
    static const GameData::CampaignLevelData& LevelOf(size_t stage, size_t level)
    {
        return GameData::Stages.at(stage).Levels.at(level);
    }
};

TEST_F(CampaignModeManagerTest, TheFirstRunWritesTheDefaultProgressInMemberOrder)
{
    CampaignModeManager::Instance();
    const std::string path = File().string();
    EXPECT_TRUE(log().Contains("[GameData] Saved to JSON: " + path));
    EXPECT_TRUE(log().Contains("[Init] Created and saved default campaign data.Open path: " + path));

    std::string expected = "{\n  \"Stages\": [\n";
    // Levels per stage, 35 in all. Only stage 0 and its level 0 start unlocked.
    const int sizes[] = {5, 10, 10, 10};
    for (int s = 0; s < 4; ++s) {
        expected += "    {\n      \"IDStage\": " + std::to_string(s) + ",\n      \"IsUnlocked\": "
            + (s == 0 ? "true" : "false") + ",\n      \"NumStar\": 0,\n      \"Levels\": [\n";
        for (int i = 0; i < sizes[s]; ++i) {
            expected += LevelText(i, s == 0 && i == 0, i == sizes[s] - 1);
        }
        expected += std::string("      ]\n    }") + (s == 3 ? "\n" : ",\n");
    }
    expected += "  ]\n}";
    // The whole text is compared, so member order, indentation and the missing line end after the
    // last brace are all part of the format.
    EXPECT_EQ(Read(File()), expected);
    EXPECT_EQ(GameData::TotalStars(), 0);

    // The next launch reads it back.
    Launch();
    EXPECT_TRUE(log().Contains("[GameData] Loaded from JSON."));
    EXPECT_TRUE(log().Contains("[Init] Loaded campaign data from JSON.Open path: " + path));
    ASSERT_EQ(GameData::Stages.size(), 4u);
    EXPECT_EQ(Stage(3).Levels.size(), 10u);
    EXPECT_TRUE(LevelOf(0, 0).IsUnlocked);
    EXPECT_FALSE(LevelOf(0, 1).IsUnlocked);
}

TEST_F(CampaignModeManagerTest, BothTablesHoldTheShippedStagesAndLevels)
{
    const CampaignModeManager* manager = CampaignModeManager::Instance();
    // One expected level. The target is a float for every kind of mission, and the test picks the
    // level's field that belongs to the mission.
    struct Row {
        bool isNew;
        int32_t stage;
        int32_t level;
        float distance;
        ETypeMission mission;
        float target;
        float maintain;
        int32_t gold;
        const char* map;
        int32_t traffic;
        const char* description;
    };
    const Row rows[] = {
        {true, 0, 0, 1, ETypeMission::TopSpeed, 100, 0, 500, "One Way", 30, "Reach a top speed of 100 km/h"},
        {true, 0, 3, 2, ETypeMission::TimeLimit, 55, 0, 6000, "Two Way", 30, "Finish level in 55 seconds"},
        {true, 1, 4, 2, ETypeMission::TopSpeed, 120, 10, 12000, "One Way", 70,
            "Maintain top speed 120km/h for 10 seconds"},
        {true, 2, 0, 3, ETypeMission::Wheelies, 2, 0, 18000, "One Way", 30, "Perform 2 wheelies"},
        {true, 3, 9, 15, ETypeMission::Wheelies, 12, 0, 42000, "Two Way", 30, "Do 12 wheelies"},
        {true, 3, 3, 5, ETypeMission::TimeLimit, 120, 0, 30000, "One Way", 100,
            "Finish the level in 120 seconds"},
        {false, 0, 0, 1, ETypeMission::TimeLimit, 50, 0, 500, "One Way", 50, "Finish level in 50 seconds"},
        {false, 1, 2, 2, ETypeMission::TimeLimit, 50, 0, 12000, "Two Way", 50, "Ride 2 KM in 50 seconds"},
        {false, 2, 6, 3, ETypeMission::Overtakes, 30, 0, 24000, "One Way", 50, "Overtake 30 vehicles"},
        {false, 3, 9, 15, ETypeMission::Overtakes, 40, 0, 42000, "One Way", 100, "Overtake 40 vehicles"},
    };
    for (const Row& row : rows) {
        // The two tables share their shape but not their missions: level 0 of stage 0 is a speed
        // level in the new one and a time level in the old one.
        const auto& table = row.isNew ? manager->stageDatasNew : manager->stageDatasOld;
        SCOPED_TRACE(std::string(row.isNew ? "new " : "old ") + std::to_string(row.stage) + "/"
            + std::to_string(row.level));
        const CampaignLevelData& level
            = *table.at(static_cast<size_t>(row.stage)).Levels.at(static_cast<size_t>(row.level));
        EXPECT_EQ(level.Level, row.level);
        EXPECT_EQ(level.DistanceKm, row.distance);
        EXPECT_EQ(level.GetTypeMission(), row.mission);
        // Counts are converted to float so that one column can hold them all. Wheelies is the
        // remaining case, reached when the mission is none of the other three.
        const float target = row.mission == ETypeMission::TopSpeed ? level.TopSpeedKmh
            : row.mission == ETypeMission::TimeLimit               ? level.TimeLimitSec
            : row.mission == ETypeMission::Overtakes               ? static_cast<float>(level.Overtakes)
                                                                   : static_cast<float>(level.Wheelies);
        EXPECT_EQ(target, row.target);
        EXPECT_EQ(level.MaintainSec, row.maintain);
        ASSERT_EQ(level.Rewards.size(), 1u);
        EXPECT_EQ(level.Rewards[0].Type, EResourceType::Gold);
        EXPECT_EQ(level.Rewards[0].Amount, row.gold);
        EXPECT_EQ(level.MapType, row.map);
        EXPECT_EQ(level.TrafficDensity, row.traffic);
        EXPECT_EQ(level.MissionDescription, row.description);
    }

    // Stages: names, gem rewards, sizes; both tables pay the same gold per level.
    const char* names[] = {"Map Ban Ngày", "Map Sa Mạc", "Map Ban Đêm", "Map Tuyết"};
    const int32_t gemsNew[] = {50, 100, 100, 150};
    const int32_t gemsOld[] = {30, 60, 90, 120};
    const size_t sizes[] = {5, 10, 10, 10};
    for (size_t s = 0; s < 4; ++s) {
        const StageData& fresh = manager->stageDatasNew.at(s);
        const StageData& old = manager->stageDatasOld.at(s);
        EXPECT_EQ(fresh.StageId, static_cast<int32_t>(s));
        EXPECT_EQ(old.StageId, static_cast<int32_t>(s));
        EXPECT_EQ(fresh.StageName, names[s]);
        EXPECT_EQ(old.StageName, names[s]);
        EXPECT_EQ(fresh.Reward.Type, EResourceType::Gem);
        EXPECT_EQ(fresh.Reward.Amount, gemsNew[s]);
        EXPECT_EQ(old.Reward.Amount, gemsOld[s]);
        ASSERT_EQ(fresh.Levels.size(), sizes[s]);
        ASSERT_EQ(old.Levels.size(), sizes[s]);
        for (size_t i = 0; i < sizes[s]; ++i) {
            EXPECT_EQ(fresh.Levels[i]->Level, static_cast<int32_t>(i));
            EXPECT_EQ(old.Levels[i]->Level, static_cast<int32_t>(i));
            EXPECT_EQ(fresh.Levels[i]->Rewards.at(0).Amount, old.Levels[i]->Rewards.at(0).Amount);
            // Adds up the comparisons to count the positive targets. With exactly one in each new
            // level, the order in which GetTypeMission looks at them never has to choose. A
            // maintain time is not counted, as it only accompanies a top speed.
            const int positive = (fresh.Levels[i]->TopSpeedKmh > 0) + (fresh.Levels[i]->TimeLimitSec > 0)
                + (fresh.Levels[i]->Overtakes > 0) + (fresh.Levels[i]->Wheelies > 0);
            EXPECT_EQ(positive, 1) << s << "/" << i;
        }
    }
    // The spaces at the end of three names belong to the data and are compared too.
    EXPECT_THAT(
        CampaignModeManager::stageNames, ::testing::ElementsAre("Liberty  ", "Dust  ", "Midnight ", "Aspen"));
    // The star totals that open the stages. The unlocking tests below work around 9, 27 and 60.
    EXPECT_THAT(CampaignModeManager::numberMedalsUnlockStage, ::testing::ElementsAre(0, 9, 27, 60));
}

TEST_F(CampaignModeManagerTest, LookupsFollowTheRemoteSwitchAndFindNothingOutsideTheTable)
{
    CampaignModeManager* manager = CampaignModeManager::Instance();
    // With the preference not yet set, the old table answers.
    EXPECT_EQ(manager->GetLevelData(0, 0)->MissionDescription, "Finish level in 50 seconds");
    Preferences::SetString("rc_app_is_level_new", "true");
    EXPECT_EQ(manager->GetLevelData(0, 0)->MissionDescription, "Reach a top speed of 100 km/h");
    // The addresses are compared, so the manager must hand out the table itself and not a copy.
    EXPECT_EQ(&manager->GetAllStages(), &manager->stageDatasNew);
    // The switch stays on the old table for the rest of the test, and the current-level check near
    // the end relies on that.
    Preferences::SetString("rc_app_is_level_new", "false");
    EXPECT_EQ(&manager->GetAllStages(), &manager->stageDatasOld);

    EXPECT_EQ(manager->GetTotalStages(), 4);
    EXPECT_EQ(manager->GetStageData(2)->StageId, 2);
    EXPECT_EQ(manager->GetStageData(4), nullptr);
    EXPECT_EQ(manager->GetStageData(-1), nullptr);
    // Stage 0 has levels 0 to 4, so 5 is the first index outside it.
    EXPECT_EQ(manager->GetLevelData(0, 5), nullptr);
    EXPECT_EQ(manager->GetLevelData(7, 0), nullptr);
    EXPECT_EQ(manager->GetTotalLevelsInStage(0), 5);
    EXPECT_EQ(manager->GetTotalLevelsInStage(9), 0);
    EXPECT_TRUE(manager->GetAllLevelsInStage(9).empty());
    EXPECT_EQ(manager->GetNextLevel(0, 3)->Level, 4);
    EXPECT_EQ(manager->GetNextLevel(0, 4), nullptr);
    EXPECT_EQ(manager->GetNextLevel(5, 0), nullptr);
    // One more than this index does not fit in an int32_t, and the lookup still has to come back
    // with nothing.
    EXPECT_EQ(manager->GetNextLevel(1, std::numeric_limits<int32_t>::max()), nullptr);

    manager->currentCampaignIndex = 1;
    manager->currentLevelCampaignIndex = 2;
    EXPECT_EQ(manager->GetCurrentStageData()->StageId, 1);
    EXPECT_EQ(manager->GetCurrentLevelData()->MissionDescription, "Ride 2 KM in 50 seconds");
    // Asking outside the table is an ordinary question here: none of the lookups above may log an
    // error.
    EXPECT_THAT(log().lines(engine::LogType::Error), ::testing::IsEmpty());
}

TEST_F(CampaignModeManagerTest, StagesOpenAtTheirStarTotalsAndOtherIdsAreRefused)
{
    CampaignModeManager::Instance();
    struct Case {
        int32_t stars;
        bool open[4];
    };
    // The totals lie on both sides of the limits: 8 and 9 for stage 1, 59 and 60 for stage 3.
    for (const Case& c : {Case{0, {true, false, false, false}}, Case{8, {true, false, false, false}},
             Case{9, {true, true, false, false}}, Case{27, {true, true, true, false}},
             Case{59, {true, true, true, false}}, Case{60, {true, true, true, true}}}) {
        // All the stars are put on stage 1 while the other stages have none, so the total equals
        // c.stars. What counts is that total and not the stars of the stage asked about.
        GameData::Stages[1].NumStar = c.stars;
        for (int32_t stage = 0; stage < 4; ++stage) {
            EXPECT_EQ(CampaignModeManager::IsUnLockedStage(stage), c.open[stage]) << c.stars << " " << stage;
        }
    }
    EXPECT_THAT(log().lines(engine::LogType::Error), ::testing::IsEmpty());
    EXPECT_FALSE(CampaignModeManager::IsUnLockedStage(4));
    EXPECT_FALSE(CampaignModeManager::IsUnLockedStage(-1));
    // One error for each of the two refused ids. The valid ids above logged none.
    EXPECT_EQ(log().lines(engine::LogType::Error).size(), 2u);
}

TEST_F(CampaignModeManagerTest, ARunKeepsTheBestStarAndAReachedFinishOpensTheNextLevel)
{
    CampaignModeManager::Instance();
    GameData::SetDataCampaignLevel(0, 0, EStar::Three, true);
    EXPECT_TRUE(LevelOf(0, 1).IsUnlocked);
    EXPECT_EQ(GameData::IDCampaignLevelSelected(), 1);

    struct Case {
        EStar star;
        bool finished;
        bool nextOpen;
    };
    for (const Case& c :
        {Case{EStar::Three, true, true}, Case{EStar::One, true, true}, Case{EStar::None, false, false}}) {
        SCOPED_TRACE(engine::EnumName(c.star));
        // Puts the level, its star and the selection back, so that each case starts from the same
        // state and not from what the case before it opened.
        GameData::Stages[0].Levels[2].IsUnlocked = false;
        GameData::Stages[0].Levels[1].star = EStar::None;
        GameData::SetIDCampaignLevelSelected(1);
        GameData::SetDataCampaignLevel(0, 1, c.star, c.finished);
        EXPECT_EQ(LevelOf(0, 1).star, c.star);
        EXPECT_TRUE(LevelOf(0, 1).IsUnlocked);
        // The finish decides, not the number of stars: one star with the finish reached opens the
        // next level.
        EXPECT_EQ(LevelOf(0, 2).IsUnlocked, c.nextOpen);
        EXPECT_EQ(GameData::IDCampaignLevelSelected(), c.nextOpen ? 2 : 1);
    }

    // A worse replay keeps the better star; the stage's count follows its levels.
    GameData::SetDataCampaignLevel(0, 0, EStar::One, true);
    EXPECT_EQ(LevelOf(0, 0).star, EStar::Three);
    // Three stars on level 0 and none on level 1, whose star the last case of the loop left at
    // None.
    EXPECT_EQ(Stage(0).NumStar, 3);
    EXPECT_EQ(GameData::TotalStars(), 3);

    // Every result is saved.
    Launch();
    EXPECT_EQ(LevelOf(0, 0).star, EStar::Three);
    EXPECT_TRUE(LevelOf(0, 1).IsUnlocked);
}

TEST_F(CampaignModeManagerTest, TheStarsThatReachAThresholdOpenTheNextStageOnce)
{
    CampaignModeManager::Instance();
    int newStages = 0;
    int completedStages = 0;
    // The two callbacks only count, so a result that should report nothing shows up as an
    // unchanged number.
    const engine::Action<> onNewStage([&newStages] { ++newStages; });
    const engine::Action<> onCompleted([&completedStages] { ++completedStages; });
    const auto record = [&](int32_t stage, int32_t level, EStar star) {
        GameData::SetDataCampaignLevel(stage, level, star, true, onCompleted, onNewStage);
    };

    // 8 stars: stage 1 stays locked.
    record(0, 0, EStar::Three);
    record(0, 1, EStar::Three);
    record(0, 2, EStar::Two);
    EXPECT_EQ(GameData::TotalStars(), 8);
    EXPECT_FALSE(Stage(1).IsUnlocked);
    EXPECT_EQ(newStages, 0);

    // The ninth star opens stage 1 and selects its first level.
    record(0, 3, EStar::One);
    EXPECT_TRUE(Stage(1).IsUnlocked);
    EXPECT_TRUE(LevelOf(1, 0).IsUnlocked);
    EXPECT_EQ(GameData::IDCampaignStageSelected(), 1);
    EXPECT_EQ(GameData::IDCampaignLevelSelected(), 0);
    EXPECT_EQ(newStages, 1);
    EXPECT_EQ(completedStages, 0);

    // Another stage-0 result with stage 1 open and not the last level: no new stage.
    GameData::SetIDCampaignStageSelected(0);
    // Level 2 goes from two stars to three, which lifts the total from 9 to 10.
    record(0, 2, EStar::Three);
    EXPECT_EQ(newStages, 1);
    EXPECT_EQ(GameData::IDCampaignStageSelected(), 0);

    // The last level of stage 0 completes the stage and moves on to stage 1 again.
    record(0, 4, EStar::One);
    EXPECT_EQ(completedStages, 1);
    // Stage 1 was open already, so this callback reports the move to the next stage and not just
    // its first opening.
    EXPECT_EQ(newStages, 2);
    EXPECT_EQ(GameData::IDCampaignStageSelected(), 1);
    EXPECT_EQ(GameData::IDCampaignLevelSelected(), 0);

    // Replays in stage 0 that bring the total to 27 do not open stage 2: only the next stage is
    // looked at. The next result in stage 1 does.
    for (size_t i = 0; i < 6; ++i) {
        // Six levels with two stars make 12. Stage 0 holds 3 + 3 + 3 + 1 + 1 = 11, so the total
        // becomes 23.
        GameData::Stages[1].Levels[i].star = EStar::Two;
    }
    // The stars were written straight into the levels, so the stage's count has to be brought up
    // to date before the total is right.
    GameData::Stages[1].UpdateStars();
    EXPECT_EQ(GameData::TotalStars(), 23);
    // Levels 3 and 4 both go from one star to three, which adds 4 and reaches the 27 that stage 2
    // asks for.
    record(0, 3, EStar::Three);
    record(0, 4, EStar::Three);
    EXPECT_EQ(GameData::TotalStars(), 27);
    EXPECT_FALSE(Stage(2).IsUnlocked);
    record(1, 0, EStar::Three);
    EXPECT_TRUE(Stage(2).IsUnlocked);
    EXPECT_EQ(GameData::IDCampaignStageSelected(), 2);
    // One for the ninth star, two for finishing the last level of stage 0 twice, and one for
    // opening stage 2.
    EXPECT_EQ(newStages, 4);
}

TEST_F(CampaignModeManagerTest, ARunRecordsItsStarThenReportsTheStageThenOpensTheNextAndSavesLast)
{
    CampaignModeManager::Instance();
    // Four levels with two stars each give 8, one short of stage 1.
    Earn(0, {{0, EStar::Two}, {1, EStar::Two}, {2, EStar::Two}, {3, EStar::Two}});
    ASSERT_EQ(GameData::TotalStars(), 8);
    std::vector<std::string> calls;
    // The callbacks check the progress while the result is still being recorded, which is how the
    // order of the steps becomes visible. A caller's callback may rely on that order.
    const engine::Action<> onCompleted([&calls] {
        calls.push_back("completed");
        EXPECT_EQ(Stage(0).NumStar, 9); // the star is counted first
        EXPECT_FALSE(Stage(1).IsUnlocked); // the next stage opens after
        EXPECT_EQ(GameData::IDCampaignStageSelected(), 0);
    });
    const engine::Action<> onNewStage([&calls] {
        calls.push_back("new stage");
        EXPECT_TRUE(Stage(1).IsUnlocked);
        EXPECT_TRUE(LevelOf(1, 0).IsUnlocked);
        EXPECT_EQ(GameData::IDCampaignStageSelected(), 1);
        EXPECT_EQ(GameData::IDCampaignLevelSelected(), 0);
        // The file is written once everything is settled.
        EXPECT_THAT(Read(File()), ::testing::HasSubstr("\"NumStar\": 8"));
    });
    // This run does two things at once: it finishes the last level of stage 0 and brings the total
    // from 8 to 9. Even so, the new stage is reported once.
    GameData::SetDataCampaignLevel(0, 4, EStar::One, true, onCompleted, onNewStage);
    EXPECT_THAT(calls, ::testing::ElementsAre("completed", "new stage"));
    // The 9 is found in the file only now. Inside the second callback the file still held the 8
    // stars saved by Earn.
    EXPECT_THAT(Read(File()), ::testing::HasSubstr("\"NumStar\": 9"));
}

TEST_F(CampaignModeManagerTest, StarsEarnedEarlierOpenTheNextStageOnARunThatMissedTheFinish)
{
    CampaignModeManager::Instance();
    // Nine stars have already opened stage 1 and selected it. The lines below undo both, so that
    // what is checked at the end comes from the last run.
    Earn(0, {{0, EStar::Three}, {1, EStar::Three}, {2, EStar::Three}});
    ASSERT_EQ(GameData::TotalStars(), 9);
    GameData::Stages[1].IsUnlocked = false; // as a file written before the ninth star counted
    GameData::SetIDCampaignStageSelected(0);
    int newStages = 0;
    const engine::Action<> onNewStage([&newStages] { ++newStages; });
    // Finishing level 2 had opened this level. It is locked again to show that a run opens its own
    // level even without reaching the finish.
    GameData::Stages[0].Levels[3].IsUnlocked = false;

    // A crash before the finish on a level not yet open: the level opens, the next does not, and
    // the stage after opens on the stars already earned.
    GameData::SetDataCampaignLevel(0, 3, EStar::None, false, {}, onNewStage);
    EXPECT_TRUE(LevelOf(0, 3).IsUnlocked);
    EXPECT_EQ(LevelOf(0, 3).star, EStar::None);
    EXPECT_FALSE(LevelOf(0, 4).IsUnlocked);
    EXPECT_TRUE(Stage(1).IsUnlocked);
    EXPECT_EQ(GameData::IDCampaignStageSelected(), 1);
    EXPECT_EQ(newStages, 1);
}

TEST_F(CampaignModeManagerTest, TheLastStageOpensNothingFurtherAndUnknownRecordsChangeNothing)
{
    CampaignModeManager::Instance();
    // With every stage open and 120 stars in total, no limit stands in the way. Only the absence
    // of a stage after the last one can hold back the callback.
    for (auto& stage : GameData::Stages) {
        stage.IsUnlocked = true;
        stage.NumStar = 30;
    }
    int newStages = 0;
    const engine::Action<> onNewStage([&newStages] { ++newStages; });
    GameData::SetDataCampaignLevel(3, 9, EStar::Three, true, {}, onNewStage);
    EXPECT_EQ(newStages, 0);
    EXPECT_EQ(LevelOf(3, 9).star, EStar::Three);
    // IsUnLockedStage logs an error for id 4, so an empty log means that it was not asked about a
    // stage after the last one.
    EXPECT_THAT(log().lines(engine::LogType::Error), ::testing::IsEmpty());
    // Recording a result counts the stage's stars again from its levels: the 30 set above gives
    // way to the 3 stars of level 9.
    const std::string saved = Read(File());
    EXPECT_THAT(
        saved, ::testing::HasSubstr("\"IDStage\": 3,\n      \"IsUnlocked\": true,\n      \"NumStar\": 3,"));

    // Unknown stage, unknown level: nothing changes and nothing is saved.
    log().Clear();
    GameData::SetDataCampaignLevel(4, 0, EStar::Three, true);
    GameData::SetDataCampaignLevel(-7, 0, EStar::Three, true);
    GameData::SetDataCampaignLevel(0, 99, EStar::Three, true);
    // The log was cleared first, because the valid result above had written this very line.
    EXPECT_FALSE(log().Contains("[GameData] Saved to JSON"));
    EXPECT_EQ(Read(File()), saved);

    // A stage that the table has but the progress lacks.
    GameData::Stages.resize(1);
    GameData::Stages[0].NumStar = 60;
    GameData::SetDataCampaignLevel(0, 0, EStar::Three, true, {}, onNewStage);
    // The table goes on to stage 1 but the progress list ends at stage 0. That must neither report
    // a new stage nor log an error.
    EXPECT_EQ(newStages, 0);
    EXPECT_THAT(log().lines(engine::LogType::Error), ::testing::IsEmpty());
}

TEST_F(CampaignModeManagerTest, UnlockingEverythingClearsTheStarsWithoutSaving)
{
    CampaignModeManager* manager = CampaignModeManager::Instance();
    // Gives the file and the progress a star that the unlocking can clear.
    GameData::SetDataCampaignLevel(0, 0, EStar::Three, true);
    const std::string saved = Read(File());
    manager->UnlockAllStageLevel();
    for (const auto& stage : GameData::Stages) {
        EXPECT_TRUE(stage.IsUnlocked);
        for (const auto& level : stage.Levels) {
            EXPECT_TRUE(level.IsUnlocked);
            EXPECT_EQ(level.star, EStar::None);
        }
    }
    // The unlocking lives in memory only: the file still has the three stars and the locked
    // stages.
    EXPECT_EQ(Read(File()), saved);
}

TEST_F(CampaignModeManagerTest, ADamagedFileIsKeptAsideAndTheBackupReadInstead)
{
    CampaignModeManager::Instance();
    GameData::SetDataCampaignLevel(0, 0, EStar::Three, true); // the first-run file becomes the .bak
    GameData::SetDataCampaignLevel(0, 1, EStar::Two, true);
    // A save turns the file it replaces into the backup, so the backup is one result behind: three
    // stars on level 0 and none on level 1.
    const std::string good = Read(Beside(".bak"));
    // Text that breaks off in the middle, as an interrupted write would leave it.
    const std::string damaged = "{\"Stages\": [{\"IDStage\": 0, \"Levels\": [";
    Write(File(), damaged);

    Launch();
    EXPECT_EQ(Read(Beside(".damaged")), damaged);
    EXPECT_TRUE(log().Contains("Campaign: campaign_data.json is damaged"));
    EXPECT_TRUE(log().Contains("kept as campaign_data.json.damaged; reading campaign_data.json.bak"));
    EXPECT_EQ(LevelOf(0, 0).star, EStar::Three); // the backup's progress
    EXPECT_EQ(LevelOf(0, 1).star, EStar::None);
    EXPECT_EQ(Read(File()), good); // written back, so the next start finds it
    EXPECT_EQ(Read(Beside(".bak")), good);

    // Later saves never touch the kept file; the next one replaces the backup.
    GameData::SetDataCampaignLevel(0, 1, EStar::One, true);
    EXPECT_EQ(Read(Beside(".damaged")), damaged);
    // The file that this save replaced was the restored copy of the backup, so the new backup has
    // the same text as the old one.
    EXPECT_EQ(Read(Beside(".bak")), good);
    Launch();
    EXPECT_EQ(LevelOf(0, 1).star, EStar::One);
    // The second start found a sound file, so nothing more was set aside.
    EXPECT_FALSE(fs::exists(Beside(".damaged-2")));
}

TEST_F(CampaignModeManagerTest, WithoutAGoodBackupADamagedFileGivesTheFirstRunProgress)
{
    struct Case {
        const char* name;
        std::string text;
        const char* backup; // nullptr: none
    };
    // The texts range from no JSON at all to valid JSON of the wrong shape: Stages missing or
    // null, an array at the top, a string for a number, and a star of 7 where 3 is the most. Each
    // must count as damaged as a whole, with no part of it used.
    const Case cases[] = {
        {"not json", "not json at all", nullptr},
        {"empty", "", nullptr},
        {"no stages", "{}", nullptr},
        {"null stages", "{\"Stages\": null}", nullptr},
        {"an array", "[]", nullptr},
        {"a wrong kind", "{\"Stages\": [{\"IDStage\": \"zero\"}]}", nullptr},
        {"a star beyond three",
            "{\"Stages\": [{\"IDStage\": 0, \"Levels\": [{\"IDLevel\": 0, \"star\": 7}]}]}", nullptr},
        {"a damaged backup", "{", "{\"Stages\": 3}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the kept copy and the backup of the case before would still be there, and
        // a later case could start from that backup.
        RemoveFiles();
        Write(File(), c.text);
        if (c.backup != nullptr) {
            Write(Beside(".bak"), c.backup);
        }
        Launch();
        // Kept byte for byte, even when the file was empty.
        EXPECT_EQ(Read(Beside(".damaged")), c.text);
        EXPECT_TRUE(log().Contains("starting with the first-run progress"));
        EXPECT_TRUE(log().Contains("[Init] Created and saved default campaign data.Open path: "));
        ASSERT_EQ(GameData::Stages.size(), 4u);
        EXPECT_TRUE(LevelOf(0, 0).IsUnlocked);
        EXPECT_TRUE(fs::exists(File()));
        if (c.backup != nullptr) {
            // A backup that cannot be used is set aside as well, under its own name, so neither
            // damaged text is lost.
            EXPECT_EQ(Read(Beside(".bak.damaged")), c.backup);
        }
    }
}

TEST_F(CampaignModeManagerTest, AProgressPathThatCannotBeWrittenIsReportedNotClaimedSaved)
{
    fs::create_directory(File()); // in the way, and not a damaged file: it stays
    CampaignModeManager::Instance();
    // Still a directory: only a damaged file is moved out of the way.
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_FALSE(fs::exists(Beside(".damaged")));
    // The log must not claim a save that did not happen. The line checked below names the path
    // that refused it.
    EXPECT_FALSE(log().Contains("[GameData] Saved to JSON"));
    EXPECT_FALSE(log().Contains("[Init] Created and saved default campaign data"));
    EXPECT_TRUE(
        log().Contains("[Init] Created default campaign data; it could not be saved to " + File().string()));
    EXPECT_EQ(GameData::Stages.size(), 4u); // the first-run progress, in memory
    // Frees the path, so that the second half fails because of the folder alone.
    fs::remove(File());

    // A file where the data folder should be: the same, and the file stays as it is.
    const fs::path folder = engine::io::DataFolder();
    const std::string file = File().string();
    lanesplit::testing::InjectDiskFault(lanesplit::testing::DiskFault::FolderIsAFile, folder, File());
    Launch();
    EXPECT_TRUE(log().Contains("[Init] Created default campaign data; it could not be saved to " + file));
    EXPECT_FALSE(log().Contains("[GameData] Saved to JSON"));
    EXPECT_EQ(GameData::Stages.size(), 4u);
    EXPECT_TRUE(fs::is_regular_file(folder));
    // The fault is lifted before the fixture's clean-up, which needs a working data folder.
    lanesplit::testing::ClearDiskFault(lanesplit::testing::DiskFault::FolderIsAFile, folder, File());
}

TEST_F(CampaignModeManagerTest, ASaveTheDiskRefusesIsReportedAndTheProgressWaitsForTheNextSave)
{
    CampaignModeManager::Instance();
    const fs::path folder = engine::io::DataFolder();
    for (const lanesplit::testing::DiskFaultCase& c : lanesplit::testing::DiskFaults()) {
        SCOPED_TRACE(c.name);
        // One star goes to the disk and three stay in memory, so the stored text and the next save
        // are sure to differ.
        GameData::Stages.at(0).Levels.at(0).star = EStar::One;
        ASSERT_TRUE(GameData::SaveToJson());
        const std::string before = Read(File());
        GameData::Stages.at(0).Levels.at(0).star = EStar::Three;

        lanesplit::testing::InjectDiskFault(c.fault, folder, File());
        log().Clear();
        // Both outcomes are accepted. A save that reports success must have changed the file, and
        // one that reports failure must log it and, where the case promises so, leave the earlier
        // text untouched.
        if (GameData::SaveToJson()) {
            EXPECT_NE(Read(File()), before);
        } else {
            EXPECT_TRUE(log().Contains("Cannot write " + File().string()));
            if (c.previousStays) {
                EXPECT_EQ(Read(File()), before);
            }
        }
        // A refused save must not roll back or drop the progress in memory.
        EXPECT_EQ(LevelOf(0, 0).star, EStar::Three);

        lanesplit::testing::ClearDiskFault(c.fault, folder, File());
        ASSERT_TRUE(GameData::SaveToJson());
        // Empties the list, so that the three stars found below can only have come from the file.
        GameData::Stages.clear();
        ASSERT_TRUE(GameData::LoadFromJson());
        EXPECT_EQ(LevelOf(0, 0).star, EStar::Three);
    }
}

TEST_F(CampaignModeManagerTest, AnEmptyStageListIsProgressAsStored)
{
    Write(File(), "{\"Stages\": []}");
    Launch();
    EXPECT_TRUE(GameData::Stages.empty());
    // An empty list is a valid state, unlike a missing or null one, so the file is neither set
    // aside nor replaced by the first-run progress.
    EXPECT_FALSE(fs::exists(Beside(".damaged")));
    EXPECT_TRUE(log().Contains("[Init] Loaded campaign data from JSON.Open path: "));
    GameData::SetDataCampaignLevel(0, 0, EStar::Three, true); // nothing recorded there
    // The text is still on one line, which the indented writer would not have produced, so the
    // file was not written again.
    EXPECT_EQ(Read(File()), "{\"Stages\": []}");
}

TEST_F(CampaignModeManagerTest, LoadingWithoutAFileWarnsAndKeepsTheList)
{
    // This test never asks for the manager, so no default stages are created and the list holds
    // only what these two calls put there.
    GameData::SetDataCampaignStage(2, true, 4, {{.IDLevel = 0, .star = EStar::One, .IsUnlocked = true}});
    // The same id replaces the stage instead of adding a second one: the star count becomes 5 and
    // the levels are gone. The stage with id 2 sits at index 0, so position and id need not agree.
    GameData::SetDataCampaignStage(2, false, 5, {});
    ASSERT_EQ(GameData::Stages.size(), 1u);
    EXPECT_FALSE(Stage(0).IsUnlocked);
    EXPECT_EQ(Stage(0).NumStar, 5);
    EXPECT_TRUE(Stage(0).Levels.empty());

    // The caller learns of the missing file from the result, and the progress in memory is left as
    // it was instead of being cleared.
    EXPECT_FALSE(GameData::LoadFromJson());
    EXPECT_TRUE(log().Contains("[GameData] No save file found."));
    EXPECT_EQ(GameData::Stages.size(), 1u);
}

} // namespace
