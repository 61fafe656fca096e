/*
 * Drives UpdateContainer, an ordered list of receivers without duplicates, and SubUpdateContainer,
 * which sorts receivers into separate lists for update, fixed update and late update. The
 * receivers write their names into one journal held by the fixture, so the order and number of
 * calls can be read back after a pass. The rule tested hardest is that a list changed during its
 * own pass keeps its visible contents until the pass ends. Receivers are passed as raw pointers
 * and stay owned by the test body, so each test has to keep them alive while it ticks the
 * container.
 */
#include "framework/Core/MonoProcress/SubUpdateContainer.h"
#include "framework/Core/MonoProcress/UpdateContainer.h"

#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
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

// Implements two of the three interfaces, so the registration test can tell which list wins. Its
// two ticks write different texts for that reason.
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

// Implements none of the tick interfaces, which gives Register and Unregister something to refuse.
// The virtual destructor makes it polymorphic, as a dynamic_cast from it to another interface
// would require.
class Nothing {
public:
    virtual ~Nothing() = default;
};

// A receiver of one of the three interfaces whose tick runs a callback.
template <typename I>
class Hook : public I {
public:
    Hook(Journal* journal, std::string name)
        : journal_(journal)
        , name_(std::move(name))
    {
    }
    // May be left empty or reset to nullptr between passes. Run tests it first, because calling an
    // empty std::function throws std::bad_function_call.
    std::function<void()> onTick;

    void Tick() { Run(); }
    void FixedTick() { Run(); }
    void LateTick() { Run(); }

private:
    void Run()
    {
        // The name is written before the callback runs, so this receiver's entry precedes whatever
        // the callback causes.
        journal_->push_back(name_);
        if (onTick) {
            onTick();
        }
    }

    Journal* journal_;
    std::string name_;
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
    // A second Add of the same pointer changes nothing, neither the count nor the place: the list
    // stays a, b.
    container.Add(&a);
    EXPECT_THAT(container.GetUpdates(), ElementsAre(&a, &b));
    container.Remove(&a);
    EXPECT_THAT(container.GetUpdates(), ElementsAre(&b));
    // Once removed, an item has lost its old place and comes back at the end, giving b, a.
    container.Add(&a);
    std::vector<ISubUpdate*> seen;
    container.Execute([&seen](ISubUpdate* item) { seen.push_back(item); });
    // An empty function is accepted and calls nothing, so seen still holds just the two items of
    // the pass before.
    container.Execute({});
    EXPECT_THAT(seen, ElementsAre(&b, &a));
}

TEST_F(SubUpdateContainerTest, ChangesMadeWhileAContainerExecutesTakeEffectAfterThePass)
{
    Wheel a(&journal);
    Wheel b(&journal);
    Wheel c(&journal);
    // Held through unique_ptr so that each Wheel keeps its address when this vector grows; the
    // container stores those addresses.
    std::vector<std::unique_ptr<Wheel>> added;
    UpdateContainer<ISubUpdate> container;
    container.Add(&a);
    container.Add(&b);
    container.Add(&c);
    std::vector<ISubUpdate*> seen;
    container.Execute([&](ISubUpdate* item) {
        seen.push_back(item);
        if (item == &a) {
            // Enough to move the list's storage, then a removal of one not yet reached.
            for (int i = 0; i < 64; ++i) {
                added.push_back(std::make_unique<Wheel>(&journal));
                container.Add(added.back().get());
            }
            container.Remove(&b);
            container.Add(&a); // already there
            // Mid-pass the list still reads a, b, c: neither the 64 additions nor the removal
            // shows yet. The removal does already count for the walk, which skips b.
            EXPECT_THAT(container.GetUpdates(), ElementsAre(&a, &b, &c));
        }
    });
    // The removed item is not called once removed; the added ones wait for the next pass.
    EXPECT_THAT(seen, ElementsAre(&a, &c));
    // 3 at the start, plus 64 added, minus b, gives 66. The repeated Add of a during the pass adds
    // nothing.
    ASSERT_EQ(container.GetUpdates().size(), 66u);
    EXPECT_EQ(container.GetUpdates()[0], &a);
    EXPECT_EQ(container.GetUpdates()[1], &c);
    EXPECT_EQ(container.GetUpdates()[2], added[0].get());

    seen.clear();
    container.Execute([&](ISubUpdate* item) { seen.push_back(item); });
    EXPECT_EQ(seen.size(), 66u);
}

TEST_F(SubUpdateContainerTest, ReceiversRegisteredOrUnregisteredFromATickJoinOrLeaveAfterThatTick)
{
    // In each pass the first receiver registers forty more and unregisters the second.
    const auto check = [this]<typename I>(I*, void (SubUpdateContainer::*tick)(),
                           size_t (*count)(const SubUpdateContainer&)) {
        journal.clear();
        // Declared before the container, so it is destroyed after it and the registered pointers
        // stay valid for the container's whole life.
        std::vector<std::unique_ptr<Hook<I>>> hooks;
        const auto make = [&](std::string name) {
            hooks.push_back(std::make_unique<Hook<I>>(&journal, std::move(name)));
            return hooks.back().get();
        };
        SubUpdateContainer container;
        Hook<I>* first = make("first");
        Hook<I>* leaving = make("leaving");
        container.Register(first);
        container.Register(leaving);
        first->onTick = [&] {
            for (int i = 0; i < 40; ++i) {
                // make can move the storage of hooks, but the Hook objects are on the heap and
                // stay where they are, so first, leaving and the registered pointers hold.
                container.Register(make("joined"));
            }
            container.Unregister(leaving);
        };
        (container.*tick)();
        EXPECT_THAT(journal, ElementsAre("first"));
        // 2 receivers, plus 40 joined, minus 1 that left, gives 41, although the pass itself ran
        // just the first one.
        EXPECT_EQ(count(container), 41u);
        // Without this reset the second pass would register another forty. Now each of the 41
        // receivers writes one entry.
        first->onTick = nullptr;
        journal.clear();
        (container.*tick)();
        EXPECT_EQ(journal.size(), 41u);
    };
    // The null pointer carries nothing but the type, from which the generic lambda deduces I; its
    // parameter is unnamed and not read.
    check(static_cast<ISubUpdate*>(nullptr), &SubUpdateContainer::Tick,
        [](const SubUpdateContainer& c) { return c.GetUpdates().size(); });
    check(static_cast<ISubFixedUpdate*>(nullptr), &SubUpdateContainer::FixedTick,
        [](const SubUpdateContainer& c) { return c.GetFixedUpdates().size(); });
    check(static_cast<ISubLateUpdate*>(nullptr), &SubUpdateContainer::LateTick,
        [](const SubUpdateContainer& c) { return c.GetLateUpdates().size(); });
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
    container.Register(&nothing);
    container.Unregister(&nothing);
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FF0000FF>[Zarvo] Error SubUpdateContainer Register Error</color>",
            "<color=#FF0000FF>[Zarvo] Error SubUpdateContainer Unregister Error</color>"));

    container.Tick();
    container.FixedTick();
    container.LateTick();
    // Motor also has a late tick, yet "motor late" is missing: a receiver goes into one list, and
    // fixed update is chosen ahead of late update.
    EXPECT_THAT(journal, ElementsAre("wheel", "motor fixed", "mirror"));

    container.Unregister(&motor);
    journal.clear();
    container.FixedTick();
    EXPECT_TRUE(journal.empty());
}

TEST_F(SubUpdateContainerTest, DebugDisplayListsTheCountsAndTheReceivers)
{
    SubUpdateContainer empty;
    empty.DebugDisplay("Bike");
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FFFFFFFF>[Zarvo] \n<color=cyan>📦 Bike - Debug Display</color></color>",
            "<color=#FFFFFFFF>[Zarvo] 🔄 Total Updates: <color=yellow>0</color> | ⚙️ FixedUpdates: "
            "<color=yellow>0</color> | ⏳ LateUpdates: <color=yellow>0</color></color>",
            "<color=#FFFFFFFF>[Zarvo] <color=gray>🔄 SubUpdates: Empty</color></color>",
            "<color=#FFFFFFFF>[Zarvo] <color=gray>⚙️ SubFixedUpdates: Empty</color></color>",
            "<color=#FFFFFFFF>[Zarvo] <color=gray>⏳ SubLateUpdates: Empty</color></color>"));

    // lines() accumulates, so the five lines of the empty container must go before the next
    // display is counted.
    log().Clear();
    Wheel wheel(&journal);
    Mirror mirror(&journal);
    SubUpdateContainer full;
    full.Register(&wheel);
    full.Register(&mirror);
    full.DebugDisplay("Bike");
    const auto lines = log().lines();
    // Title and totals make 2, the update list a heading and a name, the empty fixed list 1 line,
    // and the late list a heading and a name: 2 + 2 + 1 + 2 = 7.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1],
        "<color=#FFFFFFFF>[Zarvo] 🔄 Total Updates: <color=yellow>1</color> | ⚙️ FixedUpdates: "
        "<color=yellow>0</color> | ⏳ LateUpdates: <color=yellow>1</color></color>");
    EXPECT_EQ(lines[2], "<color=#FFFFFFFF>[Zarvo] <color=magenta>🔄 SubUpdates (1):</color></color>");
    // The type is shown by its bare name, although Wheel sits in an unnamed namespace inside
    // Zarvo.
    EXPECT_EQ(lines[3], "<color=#FFFFFFFF>[Zarvo]   - <color=green>Wheel</color></color>");
    EXPECT_EQ(lines[4], "<color=#FFFFFFFF>[Zarvo] <color=gray>⚙️ SubFixedUpdates: Empty</color></color>");
    EXPECT_EQ(lines[5], "<color=#FFFFFFFF>[Zarvo] <color=magenta>⏳ SubLateUpdates (1):</color></color>");
    EXPECT_EQ(lines[6], "<color=#FFFFFFFF>[Zarvo]   - <color=green>Mirror</color></color>");
}

} // namespace
} // namespace Zarvo
