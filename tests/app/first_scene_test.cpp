/*
 * Loads the registered first scene and looks at what the framework has set up. Both tests keep one
 * order: empty the static component list, register the scene, load index 0 and run frames, and
 * only then query Main. The first looks at the modules, the root UI and the log, the second at one
 * text of the localisation table.
 */
#include "app/first_scene.h"

#include "framework/Core/Localization/LocalizationManager.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Main/ModuleType.h"
#include "framework/Core/UI/RootUI.h"
#include "framework/Core/UI/UIManager.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace lanesplit {
namespace {

class FirstSceneTest : public testing::HeadlessTest { };

TEST_F(FirstSceneTest, TheFrameworkStartsWithEveryModuleTheBuildRegistersAndTheUIRoot)
{
    // The list is static and can still hold components of a test that ran earlier in the same
    // process.
    Zarvo::Main::SGameFrameworkComponents().Clear();
    EXPECT_EQ(RegisterFirstScene(), 0);
    engine::SceneManager::LoadScene(0);
    // The scene is loaded at the end of the first frame and started in the second.
    Frames(2);

    const Zarvo::Main* root = engine::Object::FindObjectOfType<Zarvo::Main>();
    ASSERT_NE(root, nullptr);
    // As a signed number, -1 has all 32 bits set, so every module flag is on.
    EXPECT_EQ(static_cast<int32_t>(root->mainModules.Modules()), -1);
    ASSERT_NE(root->configInit, nullptr);
    EXPECT_NE(root->configInit->data.listViewS0, nullptr);
    EXPECT_EQ(root->configInit->path.pathLoadFileCsv, "Localization/Localization");
    EXPECT_NE(engine::Object::FindObjectOfType<Zarvo::RootUI>(), nullptr);
    ASSERT_NE(Zarvo::Main::UI(), nullptr);
    EXPECT_NE(Zarvo::Main::UI()->Canvas(), nullptr);

    const std::vector<std::string> lines = log().lines();
    auto notFound = [&](std::string_view name) {
        const std::string line = "[Main] Module " + std::string(name) + " not found in MainModules.";
        return std::any_of(lines.begin(), lines.end(),
            [&](const std::string& l) { return l.find(line) != std::string::npos; });
    };
    for (const Zarvo::ModuleTypeInfo& module : Zarvo::kModuleTypes) {
        SCOPED_TRACE(std::string(module.name));
        // A module has to pass three checks: its class is known under "Zarvo." plus its name, the
        // log has no complaint about it, and GetModule returns an instance.
        EXPECT_NE(runtime().classes().Find("Zarvo." + std::string(module.name)), nullptr);
        EXPECT_FALSE(notFound(module.name));
        EXPECT_NE(Zarvo::Main::GetModule(module.name), nullptr);
    }
    // Nothing is missing.
    const size_t missing
        = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
              return l.find("not found") != std::string::npos || l.find("Not found") != std::string::npos;
          }));
    EXPECT_EQ(missing, 0u);
    EXPECT_TRUE(log().Contains("[InitConfigs] Configs initialized successfully."));
}

TEST_F(FirstSceneTest, TheShippedLocalisationTableHasEnglish)
{
    Zarvo::Main::SGameFrameworkComponents().Clear();
    RegisterFirstScene();
    engine::SceneManager::LoadScene(0);
    Frame();
    auto* localization = Zarvo::Main::Localization();
    ASSERT_NE(localization, nullptr);
    // Set explicitly, so that the text does not depend on the language of the machine.
    localization->SetLanguage(engine::SystemLanguage::English);
    EXPECT_EQ(localization->GetKey("play"), "Play");
    EXPECT_FALSE(log().Contains("not found in localization"));
}

} // namespace
} // namespace lanesplit
