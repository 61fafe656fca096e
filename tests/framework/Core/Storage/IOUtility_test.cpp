/*
 * Exercises the path, folder and listing helpers on real files in the test's data folder. GetPath
 * and FilePath reduce a key to its last component, while PutFile and DataPath put files in place
 * behind the helpers' back for them to find. The steps of a test run on one folder, so an
 * expectation depends on the state the lines before it left.
 */
#include "framework/Core/Storage/IOUtility.h"

#include "tests/framework/Core/Storage/StorageTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Zarvo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class IOUtilityTest : public StorageTest { };

TEST_F(IOUtilityTest, FoldersAreMadeTestedListedAndRemoved)
{
    const std::string folder = IOUtility::GetPath("saves");
    EXPECT_FALSE(IOUtility::IsDirectoryExists(folder));
    // A folder that does not exist lists as empty instead of failing.
    EXPECT_THAT(IOUtility::GetAll("saves"), IsEmpty());

    EXPECT_TRUE(IOUtility::CreateDirectory(folder));
    EXPECT_FALSE(IOUtility::CreateDirectory(folder)); // made only once
    EXPECT_TRUE(IOUtility::IsDirectoryExists(folder));
    EXPECT_FALSE(IOUtility::IsFileExists(folder));

    PutFile("saves/a.json", "1");
    PutFile("saves/b.dat", "2");
    // The subfolder is there so that the listings below can show it is left out.
    std::filesystem::create_directory(DataPath("saves/inner"));
    EXPECT_TRUE(IOUtility::IsFileExists(IOUtility::GetPath("saves") + "/a.json"));
    // Plain files directly inside, without their folder.
    EXPECT_THAT(IOUtility::GetAll("saves"), UnorderedElementsAre("a.json", "b.dat"));
    EXPECT_THAT(IOUtility::GetAll("elsewhere/saves"), UnorderedElementsAre("a.json", "b.dat"));

    // The folder still holds files here, and DeleteDirectory throws on a folder that is not empty.
    std::filesystem::remove_all(DataPath("saves"));
    EXPECT_FALSE(IOUtility::DeleteDirectory(folder)); // no longer there
    EXPECT_TRUE(IOUtility::CreateDirectory(folder));
    EXPECT_TRUE(IOUtility::DeleteDirectory(folder));
    EXPECT_FALSE(IOUtility::IsDirectoryExists(folder));
}

TEST_F(IOUtilityTest, FilePathTakesTheLastComponentAndRefusesAnEmptyName)
{
    EXPECT_EQ(IOUtility::FilePath("saves/b.json"), IOUtility::GetPath("b.json"));
    EXPECT_EQ(IOUtility::GetPath("a/b/c.dat"), DataPath("c.dat").string());

    // ElementsAre below demands exactly one error line, so earlier lines must go first.
    log().Clear();
    EXPECT_EQ(IOUtility::FilePath(""), std::nullopt);
    // Straight to the engine's error log, not through the framework's log.
    EXPECT_THAT(log().lines(engine::LogType::Error), ElementsAre("[FilePath] Invalid file name!"));
}

TEST_F(IOUtilityTest, RemovingAFolderThatHoldsSomethingFailsAndKeepsIt)
{
    const std::string folder = IOUtility::GetPath("full");
    IOUtility::CreateDirectory(folder);
    PutFile("full/kept.txt", "kept");
    EXPECT_ANY_THROW(IOUtility::DeleteDirectory(folder));
    EXPECT_EQ(FileText("full/kept.txt"), "kept");
}

} // namespace
} // namespace Zarvo::testing
