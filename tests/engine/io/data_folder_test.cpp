/*
 * Checks which folder is chosen for the player's data and for the game's content, and what is
 * reported when the data folder cannot be used. The choice depends on process-wide state:
 * environment variables, the working directory and the options of a living Runtime. Each test
 * therefore sets that state up in a narrow scope, asks for the folder, and compares both the
 * answer and what was made on disk.
 */
#include "engine/io/data_folder.h"

#include "engine/core/runtime.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::io {
namespace {

namespace fs = std::filesystem;
using lanesplit::testing::MakeTestFolder;
using lanesplit::testing::ScopedEnvironment;

TEST(DataFolderPreparationTest, ARelativeXdgDataHomeIsIgnored)
{
    const fs::path root = MakeTestFolder("xdg");
    const std::string home = (root / "home").string();
    const fs::path before = fs::current_path();
    // With root as the working directory, a folder wrongly made from the relative value would
    // appear at root / "relative", where the check below can see it. The old directory is restored
    // before root is removed, so the process is not left inside a deleted folder.
    fs::current_path(root);
    {
        ScopedEnvironment environment{
            {"LANESPLIT_DATA_DIR", nullptr}, {"XDG_DATA_HOME", "relative/data"}, {"HOME", home.c_str()}};
        EXPECT_EQ(DataFolder(), root / "home" / ".local" / "share" / "lanesplit");
        EXPECT_FALSE(fs::exists(root / "relative"));
    }
    fs::current_path(before);
    fs::remove_all(root);
}

TEST(DataFolderPreparationTest, AFolderThatCannotHoldTheDataIsReported)
{
    const fs::path root = MakeTestFolder("prepare");
    // The temporary stream is closed at the end of this statement, so a regular file stands there
    // before the cases run.
    std::ofstream(root / "a file") << "x";
    struct Case {
        fs::path folder;
        std::string error; // empty: usable
    };
    // Two missing levels are simply created; a file in the place of the folder, or of its parent,
    // is an error with its own wording.
    const Case cases[] = {
        {root / "new" / "data", ""},
        {root / "a file", (root / "a file").string() + " is a file, not a folder"},
        {root / "a file" / "data",
            (root / "a file" / "data").string() + " cannot be created: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        Runtime runtime(RuntimeOptions{.seed = 1, .dataDir = c.folder.string()});
        std::string error;
        // On success the error text must stay empty as well.
        EXPECT_EQ(PrepareDataFolder(error), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
    EXPECT_TRUE(fs::is_directory(root / "new" / "data"));
    // The probe that tells a writable folder leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(root / "new" / "data"));

    if (::geteuid() != 0) { // the superuser writes anywhere
        fs::create_directory(root / "read-only");
        ::chmod((root / "read-only").c_str(), 0555);
        // The folder exists, so nothing has to be created and the failure comes from the attempt
        // to write in it.
        Runtime runtime(RuntimeOptions{.seed = 1, .dataDir = (root / "read-only").string()});
        std::string error;
        EXPECT_FALSE(PrepareDataFolder(error));
        EXPECT_EQ(error, (root / "read-only").string() + " cannot be written: Permission denied");
        ::chmod((root / "read-only").c_str(), 0755);
    }
    fs::remove_all(root);
}

// Where the game at <root>/<executable> finds its content, for the folders that exist under <root>.
TEST(ContentFolderForTest, BesideTheExecutableThenTheInstalledLayoutThenTheSourceTree)
{
    struct Case {
        const char* what;
        const char* executable;
        std::vector<const char*> folders;
        const char* expected; // under <root>; empty: the source tree's app/content
    };
    // Only the folders are created, never the executable, so the answer rests on the path given.
    // In the second case both candidates exist and the one beside the executable wins. In the
    // third, "data" is not "content" and "build/share" has no "lanesplit" in it, so neither
    // matches.
    const Case cases[] = {
        {"installed", "usr/bin/lanesplit", {"usr/share/lanesplit"}, "usr/share/lanesplit"},
        {"unpacked", "opt/game/lanesplit", {"opt/game/content", "opt/share/lanesplit"}, "opt/game/content"},
        {"a build folder", "build/app/lanesplit", {"build/app/data", "build/share"}, ""},
    };
    // The test run must set LANESPLIT_DATA_DIR, since a path cannot be built from a null pointer.
    const fs::path root = fs::path(std::getenv("LANESPLIT_DATA_DIR")) / "layouts";
    for (const Case& c : cases) {
        // Folders left by the previous case could otherwise satisfy this one.
        fs::remove_all(root);
        for (const char* folder : c.folders) {
            fs::create_directories(root / folder);
        }
        const fs::path found = ContentFolderFor(root / c.executable);
        if (*c.expected != '\0') {
            EXPECT_EQ(found, root / c.expected) << c.what;
        } else {
            // The test does not know where the source tree lies, so it recognises the folder by a
            // file in it.
            EXPECT_TRUE(fs::is_regular_file(found / "data" / "settings.json")) << c.what << ": " << found;
        }
    }
}

} // namespace
} // namespace engine::io
