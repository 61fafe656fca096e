/*
 * Runs selectors and sequences over leaves with fixed results, then checks how nodes learn their
 * parent and how named data is found along the tree. The composite tests are tables of cases fed
 * to one template, which compares the returned state, the stored state and the leaves that were
 * really reached. The data tests share a chain of root, child and grandchild, and mostly read and
 * clear from the bottom so that the search has to climb.
 */
#include "framework/Core/Patterns/BehaviourTree/Node.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Nodes = std::vector<std::shared_ptr<Node>>;

// A leaf with a fixed result that notes its name in the journal when evaluated.
class Leaf : public Node {
public:
    Leaf(std::vector<std::string>& journal, std::string name, NodeState result)
        : journal_(journal)
        , name_(std::move(name))
        , result_(result)
    {
    }
    NodeState Evaluate() override
    {
        journal_.push_back(name_);
        return result_;
    }

private:
    // Kept by reference, so the journal must outlive the leaf. Check declares it before the
    // children and the composite, so it is destroyed after them.
    std::vector<std::string>& journal_;
    std::string name_;
    NodeState result_;
};

constexpr NodeState R = NodeState::RUNNING;
constexpr NodeState S = NodeState::SUCCESS;
constexpr NodeState F = NodeState::FAILURE;

struct CompositeCase {
    const char* name;
    std::vector<NodeState> children;
    NodeState result;
    // How many children, from the first, are evaluated.
    size_t evaluated;
};

template <typename Composite>
void Check(const CompositeCase& test)
{
    SCOPED_TRACE(test.name);
    std::vector<std::string> journal;
    Nodes children;
    std::vector<std::string> names;
    for (size_t i = 0; i < test.children.size(); ++i) {
        names.push_back("child " + std::to_string(i));
        children.push_back(std::make_shared<Leaf>(journal, names.back(), test.children[i]));
    }
    Composite composite(children);
    EXPECT_EQ(composite.Evaluate(), test.result);
    // The composite also stores its last result, which must agree with the value it returned.
    EXPECT_EQ(composite.state(), test.result);
    // Cutting the names to the evaluated count gives the expected journal. For {F, S, F} with a
    // count of 2 that is "child 0", "child 1", so evaluating the third child would fail the match.
    names.resize(test.evaluated);
    EXPECT_THAT(journal, ElementsAreArray(names));
}

TEST(SelectorTest, TheFirstChildThatRunsOrSucceedsEndsTheEvaluation)
{
    const CompositeCase cases[] = {
        {"fail then succeed", {F, S, F}, S, 2},
        {"running first", {R, S}, R, 1},
        {"all fail", {F, F, F}, F, 3},
        {"empty", {}, F, 0},
    };
    for (const CompositeCase& test : cases) {
        Check<Selector>(test);
    }
}

TEST(SequenceTest, AFailureEndsTheEvaluationAndARunningChildIsPassedOver)
{
    // In {R, F} the second child is still evaluated and its failure outweighs the running one.
    // With no children nothing fails, so the result is success, where an empty selector fails.
    const CompositeCase cases[] = {
        {"running then success", {R, S}, R, 2},
        {"running then failure", {R, F}, F, 2},
        {"failure first", {F, S}, F, 1},
        {"all succeed", {S, S, S}, S, 3},
        {"empty", {}, S, 0},
    };
    for (const CompositeCase& test : cases) {
        Check<Sequence>(test);
    }
}

TEST(NodeTest, TheBaseFailsAndChildrenKnowTheirParent)
{
    Node leaf;
    EXPECT_EQ(leaf.Evaluate(), NodeState::FAILURE);

    auto child = std::make_shared<Node>();
    {
        // The null entry is dropped: children() holds the real child alone. The inner block ends
        // the root's life while the child is still held outside.
        Selector root(Nodes{child, nullptr});
        EXPECT_EQ(child->parent(), &root);
        EXPECT_THAT(root.children(), ElementsAre(child));
    }
    // A child that outlives its parent has none.
    EXPECT_EQ(child->parent(), nullptr);
}

class NodeDataTest : public ::testing::Test {
protected:
    // The order of these members matters, since each node is handed to the next one while that is
    // being constructed.
    std::shared_ptr<Node> grandchild = std::make_shared<Node>();
    std::shared_ptr<Node> child = std::make_shared<Node>(Nodes{grandchild});
    Sequence root{Nodes{child}};
};

TEST_F(NodeDataTest, EntriesAreReadUpTheTreeAndTheNearestHidesTheOthers)
{
    root.SetData("target", 3);
    EXPECT_EQ(grandchild->GetData("target"), engine::Boxed(3));
    EXPECT_TRUE(grandchild->GetData("speed").IsNull());

    child->SetData("target", 5);
    EXPECT_EQ(grandchild->GetData("target"), engine::Boxed(5));
    EXPECT_EQ(child->GetData("target"), engine::Boxed(5));
    EXPECT_EQ(root.GetData("target"), engine::Boxed(3));

    // A node's own empty entry is its answer; an ancestor's empty one is passed over.
    child->SetData("target", nullptr);
    EXPECT_TRUE(child->GetData("target").IsNull());
    EXPECT_EQ(grandchild->GetData("target"), engine::Boxed(3));

    grandchild->SetData("target", "seven");
    grandchild->SetData("target", "eight");
    EXPECT_EQ(grandchild->GetData("target"), engine::Boxed("eight"));
}

TEST_F(NodeDataTest, ClearingRemovesOnlyTheNearestEntry)
{
    root.SetData("target", 3);
    EXPECT_TRUE(grandchild->ClearData("target"));
    EXPECT_TRUE(root.GetData("target").IsNull());
    EXPECT_FALSE(grandchild->ClearData("target"));

    root.SetData("target", 3);
    // Clearing counts the child's empty entry as the nearest one although reading passes over it.
    // So the call returns true, and the root's 3 is still there afterwards.
    child->SetData("target", nullptr);
    EXPECT_TRUE(grandchild->ClearData("target"));
    EXPECT_EQ(grandchild->GetData("target"), engine::Boxed(3));
    EXPECT_FALSE(child->ClearData("missing"));
}

} // namespace
} // namespace Zarvo
