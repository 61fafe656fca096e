/*
 * Checks that the manager keeps one state machine for each group name. Asking for a known name
 * gives the same machine, while leaving or removing an unknown one has no effect. The journal
 * shows which calls reached the states.
 */
#include "framework/Core/Patterns/FSM/FSMManager.h"

#include "engine/core/game_object.h"
#include "tests/framework/Core/Patterns/FSM/JournalState.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Step = testing::JournalState;

class FSMManagerTest : public testing::FrameworkTest {
protected:
    FSMManager& fsm = *engine::GameObject::Create("FSMManager")->AddComponent<FSMManager>();
};

TEST_F(FSMManagerTest, MachinesByGroup)
{
    std::vector<std::string> journal;
    const auto machine = fsm.Create("race");
    EXPECT_EQ(fsm.Create("race"), machine);
    EXPECT_EQ(fsm.GetGroup("race"), machine);
    EXPECT_EQ(fsm.GetGroup("menu"), nullptr);

    machine->Init(std::make_shared<Step>(journal, "A"));
    // Leaves the current state but keeps the group, so states can still be added to the same
    // machine.
    fsm.Exit("race");
    fsm.Exit("menu");
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.exit"));

    machine->Add(std::make_shared<Step>(journal, "B"));
    fsm.Remove("race");
    fsm.Remove("menu");
    // Removing a group also empties its machine, which can be seen through the pointer still held
    // here.
    EXPECT_THAT(machine->GetStates(), IsEmpty());
    const auto fresh = fsm.Create("race");
    EXPECT_NE(fresh, machine);
    EXPECT_THAT(fresh->GetStates(), IsEmpty());
}

} // namespace
} // namespace Zarvo
