#include "engine/io/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::io {
namespace {

namespace fs = std::filesystem;

// Where the game at <root>/<executable> finds its content, for the folders that exist under <root>.
TEST(ContentFolderForTest, BesideTheExecutableThenTheInstalledLayoutThenTheSourceTree)
{
    struct Case {
        const char* what;
        const char* executable;
        std::vector<const char*> folders;
        const char* expected; // under <root>; empty: the source tree's app/content
    };
    const Case cases[] = {
        {"installed", "usr/bin/lanesplit", {"usr/share/lanesplit"}, "usr/share/lanesplit"},
        {"unpacked", "opt/game/lanesplit", {"opt/game/content", "opt/share/lanesplit"}, "opt/game/content"},
        {"a build folder", "build/app/lanesplit", {"build/app/data", "build/share"}, ""},
    };
    const fs::path root = fs::path(std::getenv("LANESPLIT_DATA_DIR")) / "layouts";
    for (const Case& c : cases) {
        fs::remove_all(root);
        for (const char* folder : c.folders) {
            fs::create_directories(root / folder);
        }
        const fs::path found = ContentFolderFor(root / c.executable);
        if (*c.expected != '\0') {
            EXPECT_EQ(found, root / c.expected) << c.what;
        } else {
            EXPECT_TRUE(fs::is_regular_file(found / "data" / "settings.json")) << c.what << ": " << found;
        }
    }
}

} // namespace
} // namespace engine::io
