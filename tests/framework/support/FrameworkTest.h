#pragma once
// A headless Runtime for framework tests: the framework's process-wide log switch on and its
// module registry empty at the start of each test, and a helper that sets up a root the way a
// scene does (fields first, then the object wakes).

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Main/ModuleType.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/core/game_object.h"
#include "tests/support/headless.h"

#include <memory>
#include <string>
#include <vector>

namespace Zarvo::testing {

struct RootSetup {
    ModuleType modules = ModuleType::None;
    bool isLogInit = false;
    bool isDestroyingOnLoad = false;
    std::shared_ptr<ConfigInit> configInit = std::make_shared<ConfigInit>();
};

// Adds a root to a new object "Main" in the active scene; it wakes (and starts the framework)
// when the object is activated at the end.
inline Main* MakeRoot(const RootSetup& setup)
{
    engine::GameObject* object = engine::GameObject::Create("Main");
    object->SetActive(false);
    Main* root = object->AddComponent<Main>();
    root->mainModules.SetModules(setup.modules);
    root->isLogInit = setup.isLogInit;
    root->isDestroyingOnLoad = setup.isDestroyingOnLoad;
    root->configInit = setup.configInit;
    object->SetActive(true);
    return root;
}

inline std::vector<std::string> ChildNames(const engine::GameObject* object)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < object->transform()->childCount(); ++i) {
        names.push_back(object->transform()->GetChild(i)->gameObject()->name());
    }
    return names;
}

class FrameworkTest : public lanesplit::testing::HeadlessTest {
protected:
    FrameworkTest()
    {
        Logg::SetLogEnabled(true);
        Main::SGameFrameworkComponents().Clear();
    }
    ~FrameworkTest() override { Logg::SetLogEnabled(true); }
};

} // namespace Zarvo::testing
