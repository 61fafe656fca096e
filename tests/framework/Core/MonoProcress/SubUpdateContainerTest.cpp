/*
 * Checks the containers that pass parameterless ticks on to sub-receivers. UpdateContainer is an
 * ordered list without duplicates; SubUpdateContainer files each receiver under one interface, and
 * its Tick, FixedTick and LateTick each run the matching group. The receivers write to a shared
 * journal, while refusals and the debug display are checked against the exact log lines.
 */
#include "framework/Core/MonoProcress/SubUpdateContainer.h"
#include "framework/Core/MonoProcress/UpdateContainer.h"

#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;

using Journal = std::vector<std::string>;

class Wheel : public ISubUpdate {
public:
    explicit Wheel(Journal* journal)
        : journal_(journal)
    {
    }
    void Tick() override { journal_->push_back("wheel"); }

private:
    Journal* journal_;
};

// Implements two interfaces, of which the container uses the fixed one alone, so "motor late"
// never shows up in the journal.
class Motor : public ISubFixedUpdate, public ISubLateUpdate {
public:
    explicit Motor(Journal* journal)
        : journal_(journal)
    {
    }
    void FixedTick() override { journal_->push_back("motor fixed"); }
    void LateTick() override { journal_->push_back("motor late"); }

private:
    Journal* journal_;
};

class Mirror : public ISubLateUpdate {
public:
    explicit Mirror(Journal* journal)
        : journal_(journal)
    {
    }
    void LateTick() override { journal_->push_back("mirror"); }

private:
    Journal* journal_;
};

// Has none of the three interfaces and so stands for a receiver the container must refuse. The
// virtual destructor makes the type polymorphic.
class Nothing {
public:
    virtual ~Nothing() = default;
};

class SubUpdateContainerTest : public testing::FrameworkTest {
protected:
    Journal journal;
};

TEST_F(SubUpdateContainerTest, AContainerKeepsOneOfEachItemInOrder)
{
    Wheel a(&journal);
    Wheel b(&journal);
    UpdateContainer<ISubUpdate> container;
    container.Add(&a);
    container.Add(&b);
    // Adding an item again changes nothing and it keeps its first position, giving a, b.
    // MonoManager's list differs here, as it accepts duplicates.
    container.Add(&a);
    EXPECT_THAT(container.GetUpdates(), ElementsAre(&a, &b));
    container.Remove(&a);
    EXPECT_THAT(container.GetUpdates(), ElementsAre(&b));
    // After a removal the item counts as new and goes to the end, so the order is now b, a.
    container.Add(&a);
    std::vector<ISubUpdate*> seen;
    container.Execute([&seen](ISubUpdate* item) { seen.push_back(item); });
    // An empty callback is accepted and visits nothing, so the list of seen items stays as the
    // first call left it.
    container.Execute({});
    EXPECT_THAT(seen, ElementsAre(&b, &a));
}

TEST_F(SubUpdateContainerTest, ReceiversGoToTheirFirstInterfacesContainerAndTickFromThere)
{
    Wheel wheel(&journal);
    Motor motor(&journal);
    Mirror mirror(&journal);
    Nothing nothing;
    SubUpdateContainer container;
    container.Register(&wheel);
    container.Register(&motor);
    container.Register(&mirror);
    // An unsuitable receiver raises no exception; registering and unregistering it log one error
    // each.
    container.Register(&nothing);
    container.Unregister(&nothing);
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FF0000FF>[Zarvo] Error SubUpdateContainer Register Error</color>",
            "<color=#FF0000FF>[Zarvo] Error SubUpdateContainer Unregister Error</color>"));

    // All three phases are run so that a receiver filed under two interfaces would show up twice.
    // Motor appears once, from the fixed phase.
    container.Tick();
    container.FixedTick();
    container.LateTick();
    EXPECT_THAT(journal, ElementsAre("wheel", "motor fixed", "mirror"));

    container.Unregister(&motor);
    journal.clear();
    container.FixedTick();
    EXPECT_TRUE(journal.empty());
}

TEST_F(SubUpdateContainerTest, DebugDisplayListsTheCountsAndTheReceivers)
{
    // An empty container still prints five lines: the title, the counts and one "Empty" line for
    // each of the three groups.
    SubUpdateContainer empty;
    empty.DebugDisplay("Bike");
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FFFFFFFF>[Zarvo] \n<color=cyan>📦 Bike - Debug Display</color></color>",
            "<color=#FFFFFFFF>[Zarvo] 🔄 Total Updates: <color=yellow>0</color> | ⚙️ FixedUpdates: "
            "<color=yellow>0</color> | ⏳ LateUpdates: <color=yellow>0</color></color>",
            "<color=#FFFFFFFF>[Zarvo] <color=gray>🔄 SubUpdates: Empty</color></color>",
            "<color=#FFFFFFFF>[Zarvo] <color=gray>⚙️ SubFixedUpdates: Empty</color></color>",
            "<color=#FFFFFFFF>[Zarvo] <color=gray>⏳ SubLateUpdates: Empty</color></color>"));

    log().Clear();
    Wheel wheel(&journal);
    Mirror mirror(&journal);
    SubUpdateContainer full;
    full.Register(&wheel);
    full.Register(&mirror);
    full.DebugDisplay("Bike");
    const auto lines = log().lines();
    // A filled group takes a heading plus one line per receiver, an empty one a single line: title
    // 1, counts 1, updates 2, fixed 1, late 2, which makes 7.
    ASSERT_EQ(lines.size(), 7u);
    // The first figure counts the ISubUpdate group alone, so it reads 1 although two receivers are
    // registered.
    EXPECT_EQ(lines[1],
        "<color=#FFFFFFFF>[Zarvo] 🔄 Total Updates: <color=yellow>1</color> | ⚙️ FixedUpdates: "
        "<color=yellow>0</color> | ⏳ LateUpdates: <color=yellow>1</color></color>");
    EXPECT_EQ(lines[2], "<color=#FFFFFFFF>[Zarvo] <color=magenta>🔄 SubUpdates (1):</color></color>");
    // Receivers are listed by class name without the namespace, so renaming Wheel or Mirror
    // changes the expected text.
    EXPECT_EQ(lines[3], "<color=#FFFFFFFF>[Zarvo]   - <color=green>Wheel</color></color>");
    EXPECT_EQ(lines[4], "<color=#FFFFFFFF>[Zarvo] <color=gray>⚙️ SubFixedUpdates: Empty</color></color>");
    EXPECT_EQ(lines[5], "<color=#FFFFFFFF>[Zarvo] <color=magenta>⏳ SubLateUpdates (1):</color></color>");
    EXPECT_EQ(lines[6], "<color=#FFFFFFFF>[Zarvo]   - <color=green>Mirror</color></color>");
}

} // namespace
} // namespace Zarvo
