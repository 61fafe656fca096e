/*
 * Runs the developer commands by name and checks what they change in the player's stats, the
 * stored values, the garage screen and the campaign. AddCommands hands each command to a fake
 * console as a name, a description and a function pointer; the fake files the pointer by its
 * argument type, and the Run overloads look it up again. Screen calls go to a recorder, which a
 * test empties before the step it wants to observe. All of it is compiled only where LANESPLIT_DEV
 * is defined.
 */
#ifdef LANESPLIT_DEV

#include "game/ride/Cheats/CheatGameConsole.h"

#include "game/modes/LevelsData/CampaignModeManager.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Save/SaveConstants.h"
#include "game/ride/Save/SaveHelper.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::RecordingGameScreens;
using lanesplit::testing::RideTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A console that notes what is offered to it and keeps the operations to call them by name.
class FakeConsole {
public:
    // The argument types are deduced from the function pointer, and each branch is compiled only
    // for the signatures it accepts. The empty case has to come first: a fold with && over no
    // arguments is true, so a command without arguments would otherwise enter the int branch and
    // fail to compile. Whatever is not int has to fit the bool map, so a command with another
    // signature stops the build.
    template <typename... Args>
    void AddCommand(std::string name, std::string description, void (*function)(Args...))
    {
        // The entry records the name, the number of arguments and the description, as in
        // "cheat_add_gem (1): Adds gem". The order of the entries is the order of registration.
        offered.push_back(name + " (" + std::to_string(sizeof...(Args)) + "): " + description);
        if constexpr (sizeof...(Args) == 0) {
            noArguments[name] = function;
        } else if constexpr ((std::is_same_v<Args, int32_t> && ...)) {
            intArgument[name] = function;
        } else {
            boolArgument[name] = function;
        }
    }

    std::vector<std::string> offered;
    std::map<std::string, void (*)()> noArguments;
    std::map<std::string, void (*)(int32_t)> intArgument;
    std::map<std::string, void (*)(bool)> boolArgument;
};

// Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A file
// that cannot be opened gives an empty string, so a caller that must tell missing from empty has
// to test for existence separately.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CheatGameConsoleTest : public RideTest {
protected:
    CheatGameConsoleTest()
    {
        CheatGameConsole::AddCommands(console_);
        screens_ = &RecordingGameScreens::Install();
    }
    // The type of the value picks the overload and with it the map: 5 goes to the int commands and
    // true to the bool ones. A name not offered with that signature makes at() throw, which fails
    // the test.
    void Run(const std::string& command) { console_.noArguments.at(command)(); }
    void Run(const std::string& command, int32_t value) { console_.intArgument.at(command)(value); }
    void Run(const std::string& command, bool value) { console_.boolArgument.at(command)(value); }

    FakeConsole console_;
    RecordingGameScreens* screens_ = nullptr;
};

TEST_F(CheatGameConsoleTest, TheCommandsAreOfferedWithTheirDescriptions)
{
    EXPECT_THAT(console_.offered,
        ElementsAre("cheat_unlock_all_stage_level (0): Unlocks all stage levels in campaign mode",
            "cheat_set_level (1): Sets the player's level", "cheat_add_gem (1): Adds gem",
            "cheat_add_cash (1): Add gold", "cheat_unlock_all_modes (0): Unlocks all game modes",
            "cheat_unlock_all_motorcycles (0): Unlocks all motorcycles",
            "cheat_change_stage_data (1): Changes the stage data"));
    // The list above shows only the number of arguments, which is 1 for int and bool alike; this
    // line pins down that the stage command takes a bool.
    EXPECT_EQ(console_.boolArgument.count("cheat_change_stage_data"), 1u);
}

TEST_F(CheatGameConsoleTest, TheLevelIsSetAndRaisedToThirteenOnlyFromBelow)
{
    Run("cheat_set_level", 20);
    EXPECT_EQ(PlayerStats::level, 20);
    // The level is read from memory and from the store, because the command has to update both.
    // The default of 0 would reveal a value that was never stored.
    EXPECT_EQ(SaveHelper::LoadInt(SaveConstants::level, 0), 20);
    Run("cheat_unlock_all_modes");
    EXPECT_EQ(PlayerStats::level, 20);
    EXPECT_EQ(SaveHelper::LoadInt(SaveConstants::level, 0), 20);

    Run("cheat_set_level", 4);
    Run("cheat_unlock_all_modes");
    EXPECT_EQ(PlayerStats::level, 13);
    EXPECT_EQ(SaveHelper::LoadInt(SaveConstants::level, 0), 13);
}

TEST_F(CheatGameConsoleTest, CurrencyCommandsAddAndStoreTheBalanceNeverBelowZero)
{
    Run("cheat_add_cash", 300);
    // 300 less 500 would be -200; the balance stops at 0 instead, in PlayerStats and in GameData
    // alike. The gem commands then end at 250 - 50 = 200 and must leave the gold at 0.
    Run("cheat_add_cash", -500);
    EXPECT_EQ(PlayerStats::totalGold, 0);
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gold), 0);
    Run("cheat_add_gem", 250);
    Run("cheat_add_gem", -50);
    EXPECT_EQ(PlayerStats::totalGem, 200);
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gem), 200);
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gold), 0);
}

TEST_F(CheatGameConsoleTest, UnlockingTheBikesTouchesTheGarageOnlyWhereItIsShown)
{
    MotorManager* motors = MotorManager::Instance();
    ASSERT_GT(MotorManager::GetMotorCount(), 1);
    // Calls recorded so far are dropped, so the empty list expected below speaks only for the
    // unlock command.
    screens_->Take();
    // In the race scene: no home screen, no thumbnails.
    Run("cheat_unlock_all_motorcycles");
    for (const auto& bike : motors->motorProperties) {
        EXPECT_TRUE(bike->isOwned) << bike->nickName;
    }
    EXPECT_THAT(screens_->Take(), IsEmpty());

    // In the garage: its lock view and the thumbnails follow.
    screens_->hasThumbnails = true;
    // Opening the main menu is what makes the garage present. Whatever that records is taken out
    // first, so the final list holds just the command's two calls in their order: the lock view,
    // then the thumbnails.
    GameScreens::Open<IMenuMainUI>();
    screens_->Take();
    Run("cheat_unlock_all_motorcycles");
    EXPECT_THAT(
        screens_->Take(), ElementsAre("MenuMainUI.AdjustGarageLock()", "Thumbnails.RefreshAllThumbnails()"));
}

TEST_F(CheatGameConsoleTest, CampaignCommandsUnlockInMemoryAndOnlyFlagTheTable)
{
    CampaignModeManager* campaign = CampaignModeManager::Instance();
    const std::string saved = ReadFile(GameData::SaveFilePath());
    // A star is planted on one level so that the check for None below proves the command clears
    // stars as well as unlocking.
    GameData::Stages[0].Levels[0].star = EStar::Two;
    Run("cheat_unlock_all_stage_level");
    for (const auto& stage : GameData::Stages) {
        EXPECT_TRUE(stage.IsUnlocked);
        for (const auto& level : stage.Levels) {
            EXPECT_TRUE(level.IsUnlocked);
            EXPECT_EQ(level.star, EStar::None);
        }
    }
    // The save file is byte for byte what it was before the command, so the unlock lives in memory
    // only.
    EXPECT_EQ(ReadFile(GameData::SaveFilePath()), saved);

    // The command sets the flag and logs it, but the stage list handed out is still the old table.
    Run("cheat_change_stage_data", true);
    EXPECT_TRUE(campaign->IsLevelNew);
    EXPECT_TRUE(log().Contains("Stage data changed to New"));
    EXPECT_EQ(&campaign->GetAllStages(), &campaign->stageDatasOld); // the remote switch decides
    Run("cheat_change_stage_data", false);
    EXPECT_FALSE(campaign->IsLevelNew);
    EXPECT_TRUE(log().Contains("Stage data changed to Old"));
}

TEST_F(CheatGameConsoleTest, NoCommandFlushesTheStore)
{
    // The state of the preferences file is noted before anything runs, including whether it
    // exists, since a flush could create it as well as change it. The two managers are fetched
    // after this snapshot, so a flush during their creation would be caught too.
    const std::filesystem::path prefs = engine::io::DataFolder() / "prefs.json";
    const bool existed = std::filesystem::exists(prefs);
    const std::string before = existed ? ReadFile(prefs) : std::string();
    MotorManager::Instance();
    CampaignModeManager::Instance();
    for (const auto& [name, run] : console_.noArguments) {
        run();
    }
    // Every int command gets 5, so the gem balance goes from 0 to 5. The last check reads that 5
    // back through SaveHelper, which shows that the commands did write even though the file has
    // not changed.
    for (const auto& [name, run] : console_.intArgument) {
        run(5);
    }
    for (const auto& [name, run] : console_.boolArgument) {
        run(true);
    }
    EXPECT_EQ(std::filesystem::exists(prefs), existed);
    if (existed) {
        EXPECT_EQ(ReadFile(prefs), before);
    }
    EXPECT_EQ(SaveHelper::LoadInt(SaveConstants::totalGem, 0), 5); // written to the store only
}

} // namespace

#endif // LANESPLIT_DEV
