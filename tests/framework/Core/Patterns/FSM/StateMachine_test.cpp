/*
 * Checks in which order a state machine asks its conditions and calls its states, and which
 * transitions are in force at a given time. The states write each call into the fixture's journal.
 * A test sets up transitions, enters a state with Init, ticks, and compares the calls made since
 * it last emptied the journal.
 */
#include "framework/Core/Patterns/FSM/StateMachine.h"

#include "tests/framework/Core/Patterns/FSM/JournalState.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Step = testing::JournalState;

class Tinted : public Step {
public:
    using Step::Step;
    // Opaque red, to differ from both the colour of a plain state and that of a machine without a
    // current state.
    engine::Color GizmoState() override { return engine::Color(1, 0, 0, 1); }
};

class StateMachineTest : public ::testing::Test {
protected:
    std::shared_ptr<IState> Make(const std::string& name) { return std::make_shared<Step>(journal, name); }
    // Returns the entries and empties the journal, so each check sees only the calls since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // Must be declared before the states, whose initialisers pass a reference to it.
    std::vector<std::string> journal;
    StateMachine machine;
    std::shared_ptr<IState> a = Make("A");
    std::shared_ptr<IState> b = Make("B");
    std::shared_ptr<IState> c = Make("C");
};

TEST_F(StateMachineTest, ATransitionExitsThenEntersThenTicksTheNewState)
{
    machine.At(a, b, [] { return true; });
    machine.Init(a);
    EXPECT_THAT(Take(), ElementsAre("A.enter"));
    machine.Tick();
    EXPECT_THAT(Take(), ElementsAre("A.exit", "B.enter", "B.tick"));
    machine.FixedTick();
    EXPECT_THAT(Take(), ElementsAre("B.fixed"));
    EXPECT_EQ(machine.GetCurrentState(), b);
}

TEST_F(StateMachineTest, AnyStateTransitionsComeFirstAndSkipTheirOwnTarget)
{
    bool crashed = true;
    machine.Any(b, [&] { return crashed; });
    // Also true at the first tick, so ending in B shows that the any-state transition was asked
    // first.
    machine.At(a, c, [] { return true; });
    machine.At(b, c, [&] { return !crashed; });
    machine.Init(a);
    Take();

    machine.Tick(); // the any-state transition wins over A's own
    EXPECT_THAT(Take(), ElementsAre("A.exit", "B.enter", "B.tick"));
    machine.Tick(); // already in B: no change
    EXPECT_THAT(Take(), ElementsAre("B.tick"));
    crashed = false;
    machine.Tick();
    EXPECT_THAT(Take(), ElementsAre("B.exit", "C.enter", "C.tick"));
    crashed = true;
    machine.Tick(); // from any other state, to B again
    EXPECT_THAT(Take(), ElementsAre("C.exit", "B.enter", "B.tick"));
}

TEST_F(StateMachineTest, ConditionsAreAskedInChoiceOrderOnlyUntilOneIsTaken)
{
    std::vector<std::string> asked;
    const auto condition = [&asked](std::string name, bool result) {
        // The name is moved into the returned function, because the parameter is gone by the time
        // the machine asks the condition.
        return [&asked, name = std::move(name), result] {
            asked.push_back(name);
            return result;
        };
    };
    machine.Any(a, condition("any to A", true)); // true, but A is current
    machine.Any(b, condition("any to B", false));
    machine.At(a, c, condition("A to C", true));
    machine.At(a, b, condition("A to B", true));
    machine.Init(a);
    machine.Tick();
    // "any to A" is asked even though its target is current, and only then skipped. "A to B" is
    // not asked, as "A to C" has already been taken.
    EXPECT_THAT(asked, ElementsAre("any to A", "any to B", "A to C"));
    EXPECT_EQ(machine.GetCurrentState(), c);
}

TEST_F(StateMachineTest, TheFirstTrueTransitionOfTheCurrentStateIsTakenAndSelfTransitionsReEnter)
{
    bool again = false;
    machine.At(a, b, [] { return true; });
    machine.At(a, c, [] { return true; });
    machine.At(b, b, [&] { return again; });
    machine.Init(a);
    machine.Tick();
    EXPECT_EQ(machine.GetCurrentState(), b);

    again = true;
    Take();
    machine.Tick();
    machine.Tick();
    // A state's transition to itself leaves and enters it at every tick, whereas an any-state
    // transition to the current state is skipped.
    EXPECT_THAT(Take(), ElementsAre("B.exit", "B.enter", "B.tick", "B.exit", "B.enter", "B.tick"));
}

TEST_F(StateMachineTest, TransitionsAddedAfterEnteringAStateWithoutAnyCountFromItsNextEntry)
{
    machine.Init(a);
    // Comes too late for this stay in A: the machine entered it when it had no transitions and
    // does not look again until the next entry.
    machine.At(a, b, [] { return true; });
    machine.Tick();
    EXPECT_EQ(machine.GetCurrentState(), a);

    // Entered again, A has its list, and transitions added to that list later count at once.
    machine.At(b, a, [] { return true; });
    machine.Init(b);
    machine.Tick();
    EXPECT_EQ(machine.GetCurrentState(), a);
    Take();
    machine.Tick();
    EXPECT_THAT(Take(), ElementsAre("A.exit", "B.enter", "B.tick"));
}

TEST_F(StateMachineTest, ExitKeepsTheLeftStatesTransitions)
{
    const auto tinted = std::make_shared<Tinted>(journal, "T");
    machine.At(tinted, b, [] { return true; });
    machine.Init(tinted);
    EXPECT_EQ(machine.GetGizmoColor(), engine::Color(1, 0, 0, 1));
    machine.Exit();
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
    // Without a current state the machine gives opaque black, while a state that sets no colour
    // gives transparent black. Only the alpha tells them apart.
    EXPECT_EQ(machine.GetGizmoColor(), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(b->GizmoState(), engine::Color(0, 0, 0, 0));

    Take();
    // T is no longer current, yet its transition is still followed. B is entered without a second
    // exit of T.
    machine.Tick();
    EXPECT_THAT(Take(), ElementsAre("B.enter", "B.tick"));
}

TEST_F(StateMachineTest, StatesAreRegisteredOnceAndRemovedWithTheirTransitions)
{
    // A is given twice but listed once. C is then registered by being the source of a transition,
    // which puts it last.
    machine.Add({a, b, a});
    machine.At(c, a, [] { return true; });
    EXPECT_THAT(machine.GetStates(), ElementsAre(a, b, c));

    // Removing the current state keeps it current and its transitions in force until it is left.
    machine.Init(c);
    machine.Remove(c);
    EXPECT_THAT(machine.GetStates(), ElementsAre(a, b));
    machine.Tick();
    EXPECT_EQ(machine.GetCurrentState(), a);

    Take();
    machine.RemoveAll();
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
    EXPECT_THAT(machine.GetStates(), IsEmpty());
    EXPECT_THAT(Take(), IsEmpty()); // no OnExit
    // The transition from C to A went with the states, so nothing is entered any more.
    machine.Tick();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(StateMachineTest, WithoutACurrentStateOnlyAnyStateTransitionsAreFollowed)
{
    machine.At(a, b, [] { return true; });
    machine.Tick();
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
    machine.Any(a, [] { return true; });
    machine.Tick();
    // A is entered with no exit before it. Its own transition to B is already true but waits,
    // since a tick takes one transition at most.
    EXPECT_THAT(Take(), ElementsAre("A.enter", "A.tick"));
}

} // namespace
} // namespace Zarvo
