/*
 * Checks that a tree component asks for its root when frames run, not when it is added, and asks
 * only once. The root is then evaluated once in each frame. Patrol counts its setups and hands out
 * a counting node, so a test only runs frames and compares numbers.
 */
#include "framework/Core/Patterns/BehaviourTree/Tree.h"

#include "engine/core/game_object.h"
#include "tests/support/headless.h"

#include <memory>

namespace Zarvo {
namespace {

// Counts its evaluations.
class Counter : public Node {
public:
    NodeState Evaluate() override
    {
        ++evaluations;
        return NodeState::RUNNING;
    }
    int evaluations = 0;
};

// Builds a root of one counter, or none.
class Patrol : public Tree {
public:
    std::shared_ptr<Node> SetupTree() override
    {
        ++setups;
        return withRoot ? counter : nullptr;
    }

    bool withRoot = true;
    int setups = 0;
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
};

class TreeTest : public lanesplit::testing::HeadlessTest { };

TEST_F(TreeTest, TheTreeIsBuiltWhenItStartsAndItsRootEvaluatedOnceAFrame)
{
    Patrol* tree = engine::GameObject::Create("Patrol")->AddComponent<Patrol>();
    EXPECT_EQ(tree->setups, 0);
    Frames(3);
    EXPECT_EQ(tree->setups, 1);
    EXPECT_EQ(tree->counter->evaluations, 3);
}

TEST_F(TreeTest, WithoutARootNothingIsEvaluated)
{
    Patrol* tree = engine::GameObject::Create("Patrol")->AddComponent<Patrol>();
    // Has to be set before the first frame, because SetupTree reads it then.
    tree->withRoot = false;
    Frames(2);
    EXPECT_EQ(tree->setups, 1);
    EXPECT_EQ(tree->counter->evaluations, 0);
}

} // namespace
} // namespace Zarvo
