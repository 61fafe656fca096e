/*
 * Tests saving a file so that a reader finds either the old contents or the new. AtomicWrite goes
 * through a temporary file next to the target, named with .tmp, and keeps the previous contents in
 * one .bak file. The tests list the folder as well as reading the files, since a leftover
 * temporary file would otherwise go unnoticed. Failures come back in the WriteResult and are also
 * logged, which the captured log confirms.
 */
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/atomic_write.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::io {
namespace {

namespace fs = std::filesystem;

using lanesplit::testing::Slurp;

class AtomicWriteTest : public ::testing::Test {
protected:
    AtomicWriteTest() { runtime_.log().SetConsoleEnabled(false); }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The folder therefore outlasts the runtime, and the log capture exists only while
    // the runtime does.
    lanesplit::testing::TestFolder folder_{"atomic"};
    Runtime runtime_{RuntimeOptions{.seed = 1}};
    LogCapture log_;
};

TEST_F(AtomicWriteTest, EachWriteKeepsThePreviousFileAsBackup)
{
    const fs::path file = folder_ / "campaign_data.json";
    ASSERT_TRUE(AtomicWrite(file, "one"));
    EXPECT_EQ(Slurp(file), "one");
    // The first save has no earlier file to keep, so no backup appears.
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"campaign_data.json"});

    ASSERT_TRUE(AtomicWrite(file, "two"));
    EXPECT_EQ(Slurp(file), "two");
    EXPECT_EQ(Slurp(folder_ / "campaign_data.json.bak"), "one");

    // One mebibyte of raw bytes, to cover the binary overload and a size well beyond the short
    // strings.
    const std::vector<uint8_t> big(1 << 20, 0xA5);
    ASSERT_TRUE(AtomicWrite(file, big));
    EXPECT_EQ(Slurp(file), std::string(big.begin(), big.end()));
    // Only one generation is kept: "one" was replaced when "two" became the backup.
    EXPECT_EQ(Slurp(folder_ / "campaign_data.json.bak"), "two");
    // No temporary file is left behind.
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"campaign_data.json", "campaign_data.json.bak"}));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(AtomicWriteTest, ALeftoverTemporaryFileFromACrashIsOverwritten)
{
    const fs::path file = folder_ / "prefs.json";
    // The leftover is longer than the new contents, so writing over it without truncating would
    // leave its tail in the saved file.
    std::ofstream(folder_ / "prefs.json.tmp") << "half a file from a killed writer, longer than the new one";
    ASSERT_TRUE(AtomicWrite(file, "new"));
    EXPECT_EQ(Slurp(file), "new");
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
}

// A leftover temporary file that is a symbolic link is replaced, not written through: the file it
// points at stays as it was, the saved file is a file of its own, and later saves still work.
TEST_F(AtomicWriteTest, ALeftoverTemporaryLinkIsNotWrittenThrough)
{
    const lanesplit::testing::TestFolder outside("outside");
    const fs::path elsewhere = outside.Write("elsewhere", "not the game's");
    const fs::path file = folder_ / "prefs.json";
    ASSERT_TRUE(AtomicWrite(file, "old"));
    fs::create_symlink(elsewhere, folder_ / "prefs.json.tmp");
    ASSERT_TRUE(AtomicWrite(file, "new"));
    EXPECT_EQ(Slurp(elsewhere), "not the game's");
    EXPECT_EQ(Slurp(file), "new");
    // symlink_status looks at the entry itself without following it, so a link moved into the
    // target's place would fail here even if it pointed at a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(Slurp(folder_ / "prefs.json.bak"), "old");
    ASSERT_TRUE(AtomicWrite(file, "newer"));
    EXPECT_EQ(Slurp(file), "newer");
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(AtomicWriteTest, FailuresAreReturnedAndLoggedAndLeaveTheTargetAlone)
{
    struct Case {
        const char* name;
        fs::path path;
    };
    fs::create_directory(folder_ / "a_folder");
    // Each path fails for its own reason: no folder to write into, a folder where the file should
    // go, and a path that ends in a separator and so names no file.
    const std::vector<Case> cases{
        {"missing folder", folder_ / "missing" / "file.json"},
        {"target is a folder", folder_ / "a_folder"},
        {"no file name", folder_ / ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        const WriteResult result = AtomicWrite(c.path, "bytes");
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
        const auto lines = log_.lines(LogType::Error);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.path.string()), std::string::npos) << lines[0];
        // The log line must carry the same reason as the returned error, besides the path.
        EXPECT_NE(lines[0].find(result.error), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "a_folder"));
    // No temporary or backup file remains from the failed saves, and the missing folder was not
    // created.
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a_folder"});
}

} // namespace
} // namespace engine::io
