/*
 * Covers how a damaged file is moved aside under a free name and reported in a single log line.
 * The tests write files into a folder of their own, call KeepDamagedFile, and compare the returned
 * path, the bytes on disk and the captured log. An empty returned path means that nothing was
 * moved.
 */
#include "engine/io/damaged_file.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/atomic_write.h"
#include "tests/support/test_files.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

namespace engine::io {
namespace {

namespace fs = std::filesystem;
using lanesplit::testing::MakeTestFolder;
using lanesplit::testing::Slurp;
using lanesplit::testing::Spill;
using ::testing::ElementsAre;

class DamagedFileTest : public ::testing::Test {
protected:
    DamagedFileTest() { runtime_.log().SetConsoleEnabled(false); }
    ~DamagedFileTest() override
    {
        // Without an error_code, remove_all could throw, and an exception that leaves a destructor
        // ends the program.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_ = MakeTestFolder("damaged");
    Runtime runtime_{RuntimeOptions{.seed = 1}};
    // Declared after runtime_, so it is built once the runtime exists and destroyed before it.
    LogCapture log_;
};

TEST_F(DamagedFileTest, EachDamagedFileIsKeptUnderANameOfItsOwnWithOneLine)
{
    const fs::path file = folder_ / "campaign_data.json";
    Spill(file, "{\"stage\": 3,");
    const fs::path first = KeepDamagedFile(
        file, {.owner = "Campaign", .reason = "unexpected end of input", .fallback = "starting anew"});
    EXPECT_EQ(first, folder_ / "campaign_data.json.damaged");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Slurp(first), "{\"stage\": 3,");

    // A save after it keeps no backup of the damaged bytes; a second damage does not replace the
    // first copy.
    ASSERT_TRUE(AtomicWrite(file, "{\"stage\": 1}"));
    EXPECT_FALSE(fs::exists(folder_ / "campaign_data.json.bak"));
    Spill(file, "\x01\x02");
    // The plain ".damaged" name is taken by now, so numbering starts at 2. No fallback is given,
    // and the second log line therefore ends right after the kept name.
    const fs::path second = KeepDamagedFile(file, {.owner = "Campaign", .reason = "not JSON"});
    EXPECT_EQ(second, folder_ / "campaign_data.json.damaged-2");
    EXPECT_EQ(Slurp(first), "{\"stage\": 3,");
    EXPECT_EQ(Slurp(second), "\x01\x02");

    EXPECT_THAT(log_.lines(),
        ElementsAre("Campaign: campaign_data.json is damaged (unexpected end of input); kept as "
                    "campaign_data.json.damaged; starting anew",
            "Campaign: campaign_data.json is damaged (not JSON); kept as campaign_data.json.damaged-2"));
}

TEST_F(DamagedFileTest, AFileThatCannotBeMovedStaysAndTheLineSaysWhy)
{
    // This file is never created, so the move fails, and the reason in the line is the system's
    // own text for a missing file.
    const fs::path gone = folder_ / "quests.json";
    EXPECT_TRUE(
        KeepDamagedFile(gone, {.owner = "Quests", .reason = "bad", .fallback = "starting empty"}).empty());
    EXPECT_THAT(log_.lines(),
        ElementsAre("Quests: quests.json is damaged (bad) and cannot be kept aside (No such file or "
                    "directory); it stays where it is; starting empty"));

    std::string error;
    EXPECT_TRUE(MoveDamagedFile(gone, error).empty());
    EXPECT_EQ(error, "No such file or directory");
}

} // namespace
} // namespace engine::io
