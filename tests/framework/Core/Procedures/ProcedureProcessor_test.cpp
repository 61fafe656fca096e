/*
 * Tests the processor that holds procedure nodes and switches between them, without a manager
 * around it. The nodes and the change handler write to one shared journal, so the order of exits,
 * enters and change events can be read from a single list. Intro, Garage and Shop differ only in
 * their type, which is what the processor tells nodes apart by.
 */
#include "framework/Core/Procedures/ProcedureProcessor.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;

// Notes its calls in a shared journal; what it does on leaving can be set.
class Phase : public ProcedureNode {
public:
    // Without a journal a node stays silent, which suits tests that look only at results and
    // counts.
    explicit Phase(std::vector<std::string>* journal = nullptr)
        : journal_(journal)
    {
    }
    void OnInit(ProcedureProcessor&) override { Note("init"); }
    void OnEnter(ProcedureProcessor&) override { Note("enter"); }
    void OnUpdate(ProcedureProcessor&) override { }
    void OnFixedUpdate(ProcedureProcessor&) override { }
    void OnLateUpdate(ProcedureProcessor&) override { }
    void OnExit(ProcedureProcessor& processor) override
    {
        // Noted before the hook runs, so the lines of a change started by the hook come after this
        // exit.
        Note("exit");
        if (onExit) {
            onExit(processor);
        }
    }
    void OnRemove(ProcedureProcessor&) override { Note("remove"); }

    // May be left empty; OnExit then does nothing beyond its note.
    std::function<void(ProcedureProcessor&)> onExit;

private:
    void Note(const std::string& call) const
    {
        if (journal_ != nullptr) {
            // Uses the run-time type, so the one Note in the base writes "Zarvo.Intro exit" for an
            // Intro.
            journal_->push_back(TypeKey::Of(*this).ToString() + " " + call);
        }
    }

    // Not owned: the vector has to outlive the node.
    std::vector<std::string>* journal_;
};
class Intro : public Phase {
    using Phase::Phase;
};
class Garage : public Phase {
    using Phase::Phase;
};
class Shop : public Phase {
    using Phase::Phase;
};

class ProcedureProcessorTest : public ::testing::Test {
protected:
    ProcedureProcessorTest()
    {
        processor.OnProcedureNodeChange() += [this](TypeKey exited, TypeKey entered) {
            journal.push_back("change " + exited.ToString() + " -> " + entered.ToString());
        };
    }

    // Declared ahead of the processor and so destroyed after it, since the processor's nodes and
    // handler write here.
    std::vector<std::string> journal;
    ProcedureProcessor processor;
};

TEST_F(ProcedureProcessorTest, AddingGoesOnAfterARefusalAndTellsWhetherEveryNodeWasAdded)
{
    EXPECT_FALSE(processor.AddNode(nullptr));
    EXPECT_TRUE(processor.AddNodes({std::make_shared<Intro>(), std::make_shared<Garage>()}));
    // Intro is refused as a second node of its type, but Shop after it still gets in: the result
    // is false and the count goes from 2 to 3.
    EXPECT_FALSE(processor.AddNodes({std::make_shared<Intro>(), std::make_shared<Shop>()}));
    EXPECT_EQ(processor.NodeCount(), 3);
    EXPECT_TRUE(processor.HasNode(TypeKey::Of<Shop>()));
}

TEST_F(ProcedureProcessorTest, TheExitedTypeIsWhateverIsCurrentOnceTheLeftNodeHasExited)
{
    auto intro = std::make_shared<Intro>(&journal);
    processor.AddNodes({intro, std::make_shared<Garage>(&journal), std::make_shared<Shop>(&journal)});
    processor.ChangeNode(TypeKey::Of<Intro>());
    journal.clear();

    // Intro hands over to the garage while it is being left for the shop: the garage is then
    // reported as left, without being exited itself.
    bool handedOver = false;
    intro->onExit = [&handedOver](ProcedureProcessor& inner) {
        // The exchange returns the old flag, so the nested change starts only on the first exit.
        // Intro is still current then and is exited again by that change; without the flag the two
        // would call each other without end.
        if (!std::exchange(handedOver, true)) {
            inner.ChangeNode(TypeKey::Of<Garage>());
        }
    };
    // The nested change runs to its end, event included, before this one goes on. This one then
    // finds Garage current, reports it as the exited type and enters Shop.
    processor.ChangeNode(TypeKey::Of<Shop>());
    EXPECT_THAT(journal,
        ElementsAre("Zarvo.Intro exit", "Zarvo.Intro exit", "Zarvo.Garage enter",
            "change Zarvo.Intro -> Zarvo.Garage", "Zarvo.Shop enter", "change Zarvo.Garage -> Zarvo.Shop"));
}

} // namespace
} // namespace Zarvo
