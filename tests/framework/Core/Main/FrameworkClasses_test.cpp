/*
 * Starts a framework root with every module selected and checks that the listed ones are real,
 * initialised components. Each is looked up in two ways, through its typed accessor on Main and by
 * name through GetModule, and both have to give the same object. The log is then searched for the
 * messages of a failed start.
 */
#include "framework/Core/Main/FrameworkClasses.h"

#include "framework/Core/Blackboard/BlackboardManager.h"
#include "framework/Core/Data/DataManager.h"
#include "framework/Core/Entity/EntityManager.h"
#include "framework/Core/EventManager/EventBusManager.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Patterns/Command/CommandManager.h"
#include "framework/Core/Patterns/FSM/FSMManager.h"
#include "framework/Core/Patterns/Observer/ObserverManager.h"
#include "framework/Core/Patterns/ServiceLocator/ServiceLocatorManager.h"
#include "framework/Core/Procedures/ProcedureManager.h"

#include "engine/core/game_object.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using testing::MakeRoot;

class FrameworkClassesTest : public testing::FrameworkTest { };

TEST_F(FrameworkClassesTest, TheRootMakesTheMessagingRegistryAndFlowModulesByName)
{
    // A value of -1 has every bit set and so selects each module without naming it.
    MakeRoot({.modules = static_cast<ModuleType>(-1), .isLogInit = true});

    // Each module is reached through its accessor, on the child object named after its flag.
    const std::vector<std::pair<std::string, GameFrameworkComponent*>> modules = {
        {"ServiceLocatorManager", Main::Service()},
        {"ObserverManager", Main::Observer()},
        {"EventBusManager", Main::Event()},
        {"FSMManager", Main::Fsm()},
        {"CommandManager", Main::Command()},
        {"DataManager", Main::Data()},
        {"EntityManager", Main::Entity()},
        {"BlackboardManager", Main::Blackboard()},
        {"ProcedureManager", Main::Procedure()},
    };
    for (const auto& [name, module] : modules) {
        SCOPED_TRACE(name);
        // An assertion and not an expectation, because the next line goes through the pointer.
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->gameObject()->name(), name);
        EXPECT_EQ(Main::GetModule(name), module);
        // A pointer alone does not prove a good start, since a module whose OnInit raised stays
        // registered. The log is therefore searched for both messages, the class not found and the
        // initialisation failed.
        for (const std::string& line : log().lines()) {
            EXPECT_EQ(line.find("Module " + name + " not found"), std::string::npos) << line;
            EXPECT_EQ(line.find("Failed to initialize component '" + name + "'"), std::string::npos) << line;
        }
    }
    // Initialised by the root: the procedure module has made its processor.
    EXPECT_NE(Main::Procedure()->Processor(), nullptr);
}

} // namespace
} // namespace Zarvo
