/*
 * Exercises string preferences kept one per file, working directly on the fixture's data folder.
 * Values go in through SetString and come back through GetString, while Slurp and Spill read and
 * write the same files behind the class's back, so the on-disk form is pinned as well as the round
 * trip. The later tests put obstacles on the disk and check that a failure shows up as a false
 * return or the caller's default, with no exception escaping.
 */
#include "sdk/Utilities/SdkFilePrefs.h"

#include "tests/sdk/sdk_fixture.h"
#include "tests/support/disk_faults.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lanesplit::testing::Slurp;
using lanesplit::testing::Spill;

class SdkFilePrefsTest : public lanesplit::testing::SdkTest {
protected:
    // Every entry of the data folder, its sub-folders included.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder())) {
            names.push_back(fs::relative(entry.path(), folder()).string());
        }
        // Directory iteration has no specified order, so the names are sorted to make the result
        // repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SdkFilePrefsTest, AValueIsTheWholeFileNamedAfterItsKey)
{
    EXPECT_EQ(SdkFilePrefs::GetString("score", "none"), "none");
    ASSERT_TRUE(SdkFilePrefs::SetString("score", "12"));
    EXPECT_EQ(Slurp(folder() / "am_score"), "12");
    EXPECT_EQ(SdkFilePrefs::GetString("score", "none"), "12");
    ASSERT_TRUE(SdkFilePrefs::SetString("score", "7"));
    EXPECT_EQ(Slurp(folder() / "am_score"), "7");
    EXPECT_EQ(SdkFilePrefs::GetString("score", "none"), "7");
    ASSERT_TRUE(SdkFilePrefs::SetString("empty", ""));
    // A stored empty string counts as a value, so the default must not replace it.
    EXPECT_EQ(SdkFilePrefs::GetString("empty", "none"), "");
    // Written as UTF-8 without a byte-order mark; one on a file is dropped.
    ASSERT_TRUE(SdkFilePrefs::SetString("name", "héllo"));
    EXPECT_EQ(Slurp(folder() / "am_name"), "h\xC3\xA9llo");
    Spill(folder() / "am_marked", "\xEF\xBB\xBFvalue");
    EXPECT_EQ(SdkFilePrefs::GetString("marked", ""), "value");
}

// A key is one file name in the data folder, whatever it holds.
TEST_F(SdkFilePrefsTest, KeysThatLookLikePathsStayOneFileInTheDataFolder)
{
    struct Case {
        std::string key;
        std::string file;
    };
    // The percent sign is escaped too, which keeps keys apart: "a/b" becomes am_a%2Fb, while the
    // literal key "a%2Fb" becomes am_a%252Fb. The key with a NUL is built with its length of 8,
    // since a plain C string would end at "nul".
    const std::vector<Case> cases{{"../outside", "am_..%2Foutside"}, {"a/b", "am_a%2Fb"},
        {"a%2Fb", "am_a%252Fb"}, {"..", "am_.."}, {"/etc/passwd", "am_%2Fetc%2Fpasswd"},
        {"back\\slash", "am_back%5Cslash"}, {std::string("nul\0byte", 8), "am_nul%00byte"}, {"", "am_"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SdkFilePrefs::NewKey(c.key), c.file);
        ASSERT_TRUE(SdkFilePrefs::SetString(c.key, "value of " + c.file)) << c.file;
    }
    // Reading starts after the last write, so two keys sharing a file would show up as an
    // overwritten value.
    for (const Case& c : cases) {
        EXPECT_EQ(SdkFilePrefs::GetString(c.key, "none"), "value of " + c.file);
        EXPECT_EQ(Slurp(folder() / c.file), "value of " + c.file);
    }
    for (const std::string& entry : Entries()) {
        EXPECT_EQ(entry.find('/'), std::string::npos) << entry; // nothing in a sub-folder
    }
    EXPECT_FALSE(fs::exists(folder().parent_path() / "outside"));
}

TEST_F(SdkFilePrefsTest, FailuresGiveTheDefaultOrFalse)
{
    // A directory occupying the value's path makes both the read and the write fail.
    fs::create_directory(folder() / "am_folder");
    EXPECT_EQ(SdkFilePrefs::GetString("folder", "default"), "default");
    EXPECT_FALSE(SdkFilePrefs::SetString("folder", "value"));
    EXPECT_FALSE(SdkFilePrefs::SetString(std::string(300, 'k'), "a name too long for the file system"));
    EXPECT_EQ(SdkFilePrefs::GetString(std::string(300, 'k'), "default"), "default");
}

TEST_F(SdkFilePrefsTest, AWriteTheDiskRefusesIsFalseAndLeavesTheLastValue)
{
    const fs::path file = folder() / "am_consent";
    for (const lanesplit::testing::DiskFaultCase& c : lanesplit::testing::DiskFaults()) {
        SCOPED_TRACE(c.name);
        // Each fault starts from an empty folder holding just the old value.
        fs::remove_all(folder());
        fs::create_directories(folder());
        ASSERT_TRUE(SdkFilePrefs::SetString("consent", "old"));

        lanesplit::testing::InjectDiskFault(c.fault, folder(), file);
        log().Clear();
        // A fault need not make the write fail. If the call reports success the file must hold the
        // new value, and if it reports failure the log must name the file.
        if (SdkFilePrefs::SetString("consent", "new")) {
            EXPECT_EQ(Slurp(file), "new");
        } else {
            EXPECT_TRUE(log().Contains("Cannot write " + file.string()));
            if (c.previousStays) {
                EXPECT_EQ(SdkFilePrefs::GetString("consent", "none"), "old");
            }
        }

        // With the fault lifted the same key must be writable again, so a failed attempt may leave
        // nothing behind that blocks it.
        lanesplit::testing::ClearDiskFault(c.fault, folder(), file);
        EXPECT_TRUE(SdkFilePrefs::SetString("consent", "new"));
        EXPECT_EQ(SdkFilePrefs::GetString("consent", "none"), "new");
    }
}

} // namespace
