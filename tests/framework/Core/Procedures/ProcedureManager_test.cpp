/*
 * Follows a procedure manager, a state machine whose states are node objects, through start-up,
 * changes, ticks, removal and shutdown. The nodes write their calls to the engine log, while
 * handlers on the manager's three events write to a Seen record, so calls and events are read as
 * two separate lists. The fixture registers the node classes and attaches its handlers before
 * OnInit, because OnInit creates the nodes and raises the add events. TakeLines and TakeEvents
 * empty what they return, so a check made with them covers what happened since the previous take.
 */
#include "framework/Core/Procedures/ProcedureManager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes every call in the log as "<Name>.<call>". The module itself logs nothing, so the captured
// lines are exactly the calls.
template <typename Self>
class Noting : public ProcedureNode {
public:
    void OnInit(ProcedureProcessor&) override { Note("OnInit"); }
    void OnEnter(ProcedureProcessor&) override { Note("OnEnter"); }
    void OnUpdate(ProcedureProcessor&) override { Note("OnUpdate"); }
    void OnFixedUpdate(ProcedureProcessor&) override { Note("OnFixedUpdate"); }
    void OnLateUpdate(ProcedureProcessor&) override { Note("OnLateUpdate"); }
    void OnExit(ProcedureProcessor&) override { Note("OnExit"); }
    void OnRemove(ProcedureProcessor&) override { Note("OnRemove"); }

protected:
    void Note(const std::string& call) const
    {
        // Self is the deriving class, passed in as the template argument, so the line names that
        // class: Menu entering gives "Zarvo.Menu.OnEnter".
        engine::Debug::Log(TypeKey::Of<Self>().ToString() + "." + call);
    }
};

class Menu : public Noting<Menu> { };
class Race : public Noting<Race> {
public:
    // The race ends itself on its first late tick.
    void OnLateUpdate(ProcedureProcessor& processor) override
    {
        // This override replaces the one in Noting, so it has to write the line itself, and does
        // so first to keep it ahead of the exit and enter lines.
        Note("OnLateUpdate");
        // The change is carried out before this call returns: Race is exited and Menu entered
        // while the late tick is still running.
        ChangeState<Menu>(processor);
    }
};
// A procedure class that is never registered.
class Credits : public Noting<Credits> { };
// Has no tie to ProcedureNode, so the type checks must turn it down.
class NotANode { };

// One event's record as read during the call, and the record itself for reading afterwards.
struct Seen {
    // Holds text instead of types, because the types in a record can no longer be read once its
    // event is over.
    std::vector<std::string> during;
    std::shared_ptr<const ProcedureNodeChangedEventArgs> changed;
    std::shared_ptr<const ProcedureNodeAddedEventArgs> added;
    std::shared_ptr<const ProcedureNodeRemovedEventArgs> removed;
};

class ProcedureManagerTest : public testing::FrameworkTest {
protected:
    ProcedureManagerTest()
    {
        ProcedureNodeClasses::Register<Menu>();
        ProcedureNodeClasses::Register<Race>();
        // A repeated registration adds nothing: Menu keeps its first place and start-up makes two
        // nodes, not three.
        ProcedureNodeClasses::Register<Menu>();
        // The type is turned into text inside the handler, while the record is still filled.
        // Keeping args keeps the record object alive, but not its contents.
        procedures.OnProcedureNodeAdd() += [this](std::shared_ptr<const ProcedureNodeAddedEventArgs> args) {
            seen.during.push_back("add " + args->NodeType().ToString());
            seen.added = args;
        };
        procedures.OnProcedureNodeRemove() +=
            [this](std::shared_ptr<const ProcedureNodeRemovedEventArgs> args) {
                seen.during.push_back("remove " + args->NodeType().ToString());
                seen.removed = args;
            };
        procedures.OnProcedureNodeChange() +=
            [this](std::shared_ptr<const ProcedureNodeChangedEventArgs> args) {
                seen.during.push_back("change " + args->ExitedNodeType().ToString() + " -> "
                    + args->EnteredNodeType().ToString());
                seen.changed = args;
            };
        // Must follow the subscriptions above, as the start-up nodes are added in here and their
        // events would otherwise reach no handler.
        procedures.OnInit();
    }

    // Copies the lines before clearing the log, so the next call returns just what was logged in
    // between.
    std::vector<std::string> TakeLines()
    {
        std::vector<std::string> lines = log().lines();
        log().Clear();
        return lines;
    }
    // The exchange hands out the list and leaves an empty one in its place.
    std::vector<std::string> TakeEvents() { return std::exchange(seen.during, {}); }

    // Member initializers run before the constructor body, so the manager exists by the time the
    // handlers are attached to it.
    ProcedureManager& procedures
        = *engine::GameObject::Create("ProcedureManager")->AddComponent<ProcedureManager>();
    Seen seen;
};

TEST_F(ProcedureManagerTest, StartUpRegistersOneNodeOfEveryProcedureClassInItsOrder)
{
    // The fixture's constructor has already run OnInit, so the start-up lines are waiting when the
    // test body begins.
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Menu.OnInit", "Zarvo.Race.OnInit"));
    EXPECT_THAT(TakeEvents(), ElementsAre("add Zarvo.Menu", "add Zarvo.Race"));
    EXPECT_EQ(procedures.ProcedureNodeCount(), 2);
    // Start-up enters no node; the current one stays null until the first RunProcedureNode.
    EXPECT_EQ(procedures.CurrentProcedureNode(), nullptr);
    EXPECT_TRUE(procedures.HasProcedureNode<Menu>());
    EXPECT_FALSE(procedures.HasProcedureNode<Credits>());

    Menu* menu = nullptr;
    EXPECT_TRUE(procedures.PeekProcedureNode(menu));
    ASSERT_NE(menu, nullptr);
    Credits* credits = nullptr;
    EXPECT_FALSE(procedures.PeekProcedureNode(credits));
    EXPECT_EQ(credits, nullptr);
    // Points at a real node beforehand, so the null below shows that a miss resets the out value.
    ProcedureNode* untyped = menu;
    EXPECT_FALSE(procedures.PeekProcedureNode(TypeKey::Of<Credits>(), untyped));
    EXPECT_EQ(untyped, nullptr);
}

TEST_F(ProcedureManagerTest, ChangesExitThenEnterThenRaiseARecordThatIsClearedAfterTheCall)
{
    // Drops the start-up lines and events, so that the checks below start from nothing.
    TakeLines();
    TakeEvents();
    procedures.RunProcedureNode<Menu>();
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Menu.OnEnter"));
    // The first change of a run has no exited type.
    EXPECT_THAT(TakeEvents(), ElementsAre("change  -> Zarvo.Menu"));

    procedures.RunProcedureNode(TypeKey::Of<Race>());
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Menu.OnExit", "Zarvo.Race.OnEnter"));
    EXPECT_THAT(TakeEvents(), ElementsAre("change Zarvo.Menu -> Zarvo.Race"));
    ASSERT_NE(seen.changed, nullptr);
    // The handler's shared pointer still holds the record, yet both types now read as empty.
    EXPECT_FALSE(seen.changed->ExitedNodeType());
    EXPECT_FALSE(seen.changed->EnteredNodeType());
    // Given an object, TypeKey::Of uses its run-time type, so a reference to the base class still
    // yields Race.
    EXPECT_EQ(TypeKey::Of(*procedures.CurrentProcedureNode()), TypeKey::Of<Race>());

    // The current one again: left and entered again.
    procedures.RunProcedureNode<Race>();
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Race.OnExit", "Zarvo.Race.OnEnter"));
    EXPECT_THAT(TakeEvents(), ElementsAre("change Zarvo.Race -> Zarvo.Race"));

    // A procedure class without a node: nothing at all.
    procedures.RunProcedureNode<Credits>();
    EXPECT_THAT(TakeLines(), IsEmpty());
    EXPECT_THAT(TakeEvents(), IsEmpty());

    // A node changes the flow itself.
    procedures.OnLateUpdate();
    EXPECT_THAT(
        TakeLines(), ElementsAre("Zarvo.Race.OnLateUpdate", "Zarvo.Race.OnExit", "Zarvo.Menu.OnEnter"));
    EXPECT_THAT(TakeEvents(), ElementsAre("change Zarvo.Race -> Zarvo.Menu"));
}

TEST_F(ProcedureManagerTest, WhilePausedTheModuleForwardsNoTicksButTheProcessorStillDoes)
{
    procedures.RunProcedureNode<Menu>();
    TakeLines();
    procedures.OnUpdate();
    procedures.OnFixedUpdate();
    procedures.OnLateUpdate();
    EXPECT_THAT(TakeLines(),
        ElementsAre("Zarvo.Menu.OnUpdate", "Zarvo.Menu.OnFixedUpdate", "Zarvo.Menu.OnLateUpdate"));

    procedures.SetPause(true);
    procedures.OnUpdate();
    procedures.OnFixedUpdate();
    procedures.OnLateUpdate();
    EXPECT_THAT(TakeLines(), IsEmpty());
    // The pause is held by the manager, not by the processor below it, so a tick sent straight to
    // the processor still reaches the node.
    procedures.Processor()->OnUpdate();
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Menu.OnUpdate"));
    // Changes still work.
    procedures.RunProcedureNode<Race>();
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Menu.OnExit", "Zarvo.Race.OnEnter"));

    procedures.SetPause(false);
    procedures.OnUpdate();
    // Ticks dropped during the pause are not made up for: one call gives one line, from the node
    // that became current meanwhile.
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Race.OnUpdate"));
}

TEST_F(ProcedureManagerTest, RemovingTheCurrentNodeLeavesItCurrentAndTicking)
{
    procedures.RunProcedureNode<Race>();
    TakeLines();
    TakeEvents();

    // Calls OnRemove without OnExit and picks no successor. The count falls from 2 to 1 while Race
    // stays current and goes on receiving ticks.
    EXPECT_TRUE(procedures.RemoveProcedureNode<Race>());
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Race.OnRemove"));
    EXPECT_THAT(TakeEvents(), ElementsAre("remove Zarvo.Race"));
    ASSERT_NE(seen.removed, nullptr);
    EXPECT_FALSE(seen.removed->NodeType());
    EXPECT_EQ(procedures.ProcedureNodeCount(), 1);
    EXPECT_FALSE(procedures.HasProcedureNode<Race>());
    EXPECT_EQ(TypeKey::Of(*procedures.CurrentProcedureNode()), TypeKey::Of<Race>());
    procedures.OnUpdate();
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Race.OnUpdate"));

    // The node is already gone, so the result is false and neither a call nor an event follows,
    // even though Race is still the current node.
    EXPECT_FALSE(procedures.RemoveProcedureNode<Race>());
    // Credits has no node and is passed over; the rest of the list is still worked through, which
    // removes Menu.
    procedures.RemoveProcedureNodes({TypeKey::Of<Credits>(), TypeKey::Of<Menu>()});
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Menu.OnRemove"));
    EXPECT_THAT(TakeEvents(), ElementsAre("remove Zarvo.Menu"));
    EXPECT_EQ(procedures.ProcedureNodeCount(), 0);
}

TEST_F(ProcedureManagerTest, AddingTwoNodesOfOneClassKeepsTheFirstAndRaisesOneEvent)
{
    TakeLines();
    TakeEvents();
    const auto first = std::make_shared<Credits>();
    // Only the first of the three gets in: the second Credits repeats a class added just before
    // it, and Menu has had a node since start-up. The count goes from 2 to 3.
    procedures.AddProcedureNodes({first, std::make_shared<Credits>(), std::make_shared<Menu>()});
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Credits.OnInit"));
    EXPECT_THAT(TakeEvents(), ElementsAre("add Zarvo.Credits"));
    ASSERT_NE(seen.added, nullptr);
    EXPECT_FALSE(seen.added->NodeType());
    EXPECT_EQ(procedures.ProcedureNodeCount(), 3);
    Credits* credits = nullptr;
    EXPECT_TRUE(procedures.PeekProcedureNode(credits));
    // Comparing addresses shows that the stored node is the first one, not its double.
    EXPECT_EQ(credits, first.get());
}

TEST_F(ProcedureManagerTest, AMissingTypeOrOneThatIsNoProcedureIsAnError)
{
    // Lists the calls that take a TypeKey, so that each meets the same two bad inputs: an empty
    // key and a class not derived from ProcedureNode.
    const std::vector<std::pair<std::string, std::function<void(const TypeKey&)>>> calls = {
        {"run", [this](const TypeKey& type) { procedures.RunProcedureNode(type); }},
        {"has", [this](const TypeKey& type) { procedures.HasProcedureNode(type); }},
        {"peek",
            [this](const TypeKey& type) {
                ProcedureNode* node = nullptr;
                procedures.PeekProcedureNode(type, node);
            }},
        {"remove", [this](const TypeKey& type) { procedures.RemoveProcedureNode(type); }},
        {"remove all", [this](const TypeKey& type) { procedures.RemoveProcedureNodes({type}); }},
    };
    for (const auto& [name, call] : calls) {
        // Puts the call's name into failure messages, as the loop checks all of them with the same
        // lines.
        SCOPED_TRACE(name);
        try {
            call(TypeKey());
            // Reached only if the call returned instead of throwing.
            ADD_FAILURE() << "no error for a missing type";
        } catch (const ArgumentNullException& error) {
            EXPECT_EQ(error.message(), "Invalid type!");
        }
        try {
            call(TypeKey::Of<NotANode>());
            ADD_FAILURE() << "no error for a class that is no procedure";
        } catch (const NotImplementedException& error) {
            EXPECT_EQ(error.message(), "Type: Zarvo.NotANode is not derived from ProcedureNode.");
        }
    }
    // The template form compiles for an unrelated class as well; the check is made at run time, as
    // for a TypeKey.
    EXPECT_THROW(procedures.HasProcedureNode<NotANode>(), NotImplementedException);
    // The base class itself passes the checks.
    EXPECT_FALSE(procedures.HasProcedureNode<ProcedureNode>());

    // A failed check leaves the out value alone.
    Menu* menu = nullptr;
    ASSERT_TRUE(procedures.PeekProcedureNode(menu));
    ProcedureNode* untyped = menu;
    // The check throws before the out value is written. A valid type without a node is different:
    // that returns false and sets the pointer to null.
    EXPECT_THROW(procedures.PeekProcedureNode(TypeKey(), untyped), ArgumentNullException);
    EXPECT_EQ(untyped, menu);
}

TEST_F(ProcedureManagerTest, TerminationExitsAndRemovesEveryNodeWithoutEventsAndStopsRepublishing)
{
    procedures.RunProcedureNode<Menu>();
    TakeLines();
    TakeEvents();

    procedures.OnTermination();
    // Only the current node, Menu, is exited; after that both nodes are removed in the order in
    // which they were added.
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Menu.OnExit", "Zarvo.Menu.OnRemove", "Zarvo.Race.OnRemove"));
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_EQ(procedures.ProcedureNodeCount(), 0);
    // Termination empties the set of nodes but does not reset the current one, so Menu is still
    // reported with a count of 0.
    EXPECT_EQ(TypeKey::Of(*procedures.CurrentProcedureNode()), TypeKey::Of<Menu>());

    // Nodes can still be added and initialised after termination, but the manager no longer passes
    // the processor's events on to its own handlers.
    procedures.AddProcedureNodes({std::make_shared<Credits>()});
    EXPECT_THAT(TakeLines(), ElementsAre("Zarvo.Credits.OnInit"));
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(ProcedureManagerTest, TheTimeScaleIsTheWholeGames)
{
    procedures.SetTimeScale(0.5f);
    // Read back from the engine's global clock, not from the manager. 0.5 has an exact binary
    // form, so comparing with == is sound.
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

} // namespace
} // namespace Zarvo
