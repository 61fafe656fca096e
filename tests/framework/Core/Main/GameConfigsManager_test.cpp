/*
 * Follows the stored app version across several runs and checks the module that holds the
 * configuration record and the store links. A launch is played as a new Runtime over the same data
 * folder, so only what was saved to disk passes from one to the next. Starting the root runs the
 * version check, which compares the stored version with the current one, logs the outcome and
 * stores the current one.
 */
#include "framework/Core/Main/GameConfigsManager.h"
#include "framework/Core/Main/Main.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/preferences.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/support/test_files.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each launch is a Runtime of its own over one data folder, as successive runs of the app.
class VersionCheckTest : public ::testing::Test {
protected:
    // The log switch is static and outlives the Runtime, so it is turned on again for the tests
    // that follow.
    ~VersionCheckTest() override { Logg::SetLogEnabled(true); }

    struct Launch {
        std::vector<std::string> lines;
        std::string lastVersion;
    };

    // Starts the framework with the configuration module; `before` runs first, in the same run.
    Launch Start(void (*before)() = nullptr)
    {
        engine::Runtime runtime(engine::RuntimeOptions{.seed = 1, .dataDir = folder_.string()});
        runtime.log().SetConsoleEnabled(false);
        // The log switch and the module registry are static and survive the previous launch's
        // Runtime. Both are reset here, as a new process would start with them fresh.
        Logg::SetLogEnabled(true);
        Main::SGameFrameworkComponents().Clear();
        if (before != nullptr) {
            // Runs once the Runtime exists, which the preferences need, and before the capture
            // starts, so its own log lines are not counted.
            before();
        }
        // Has to start before MakeRoot, as the version check runs while the root is being made.
        engine::LogCapture capture;
        testing::MakeRoot({.modules = ModuleType::GameConfigsManager});
        Launch launch{capture.lines(), {}};
        // What the next run will read.
        engine::io::PreferencesStore stored(folder_ / "prefs.json");
        // Read by a second store from the file itself, so the value is known to have been saved
        // and not just set. The fallback "<missing>" tells an absent key from an empty version.
        launch.lastVersion = stored.GetString(GameConfigsManager::kLastVersionKey, "<missing>");
        return launch;
    }

    // Made once for each test, so the launches of one test share it.
    std::filesystem::path folder_ = lanesplit::testing::MakeTestFolder("version");
};

TEST_F(VersionCheckTest, ThreeLaunchesSeeAFirstVersionTheSameVersionThenAnUpdate)
{
    const std::string current = engine::Application::version();

    const Launch first = Start();
    EXPECT_THAT(first.lines, ElementsAre("<color=#FFFFFFFF>[Zarvo] First time version</color>"));
    EXPECT_EQ(first.lastVersion, current);

    const Launch second = Start();
    EXPECT_THAT(second.lines, ElementsAre("<color=#FFFFFFFF>[Zarvo] No new version</color>"));
    EXPECT_EQ(second.lastVersion, current);

    // The app was updated since the last run (a downgrade counts the same).
    const Launch updated = Start([] {
        // Puts another version in place of the one the second launch stored; Save makes sure that
        // it is on disk.
        engine::Preferences::SetString("lastVersion", "0.0.1");
        engine::Preferences::Save();
    });
    EXPECT_THAT(updated.lines, ElementsAre("New version"));
    EXPECT_EQ(updated.lastVersion, current);

    const Launch after = Start();
    EXPECT_THAT(after.lines, ElementsAre("<color=#FFFFFFFF>[Zarvo] No new version</color>"));
}

class GameConfigsManagerTest : public testing::FrameworkTest { };

TEST_F(GameConfigsManagerTest, TheModuleTakesTheRootsRecordAndBuildsTheStoreLinks)
{
    auto config = std::make_shared<ConfigInit>();
    config->appstoreID = "123456";
    Main* root = testing::MakeRoot({.modules = ModuleType::GameConfigsManager, .configInit = config});
    GameConfigsManager* configs = Main::Configs();
    ASSERT_NE(configs, nullptr);
    // Compares the pointers: the module shares the root's record and holds no copy of it.
    EXPECT_EQ(configs->init, config);
    EXPECT_EQ(Main::Instance(), root);

    EXPECT_THAT(configs->GetUrlAppstore(), ::testing::EndsWith("/app/id123456"));
    const std::string play = configs->GetUrlGooglePlay();
    EXPECT_THAT(play, HasSubstr("/store/apps/details?id="));
    // The link ends right after "id=", so the app's identifier is empty in this test.
    EXPECT_THAT(play, ::testing::EndsWith("id="));
    EXPECT_TRUE(play.starts_with("https://"));
    configs->GetLinkURL();
    EXPECT_THAT(engine::GetOrAddSubsystem<engine::ApplicationState>()->openedUrls, ElementsAre(play));
}

TEST_F(GameConfigsManagerTest, AnEmptyStoredVersionCountsAsADifferentOne)
{
    engine::Preferences::SetString("lastVersion", "");
    // Added to a plain object without a framework root; the check is called by hand below.
    GameConfigsManager* configs = engine::GameObject::Create("Configs")->AddComponent<GameConfigsManager>();
    int calls = 0;
    configs->CheckVersion(engine::Action<>([&calls] { ++calls; }));
    // An empty stored version is not taken for a first launch: the action runs as it does for an
    // update.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Preferences::GetString("lastVersion"), engine::Application::version());
    // Without an action nothing runs and nothing is written for a change.
    engine::Preferences::SetString("lastVersion", "9.9.9");
    log().Clear();
    configs->CheckVersion({});
    EXPECT_THAT(log().lines(), ::testing::IsEmpty());
}

} // namespace
} // namespace Zarvo
