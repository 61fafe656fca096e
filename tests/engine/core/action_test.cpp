/*
 * Tests bound calls, Action, and lists of them, Event. An action built from an object and a method
 * equals another of the same pair and falls silent when an engine receiver is destroyed; one built
 * from a lambda equals only its copies. Events rest on both rules: removal looks for an equal
 * action, and invoking passes over dead targets. Listener takes part in engine lifetime, while
 * PlainReceiver is an ordinary struct.
 */
#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

class Listener : public Behaviour {
public:
    void OnScore(int points) { total += points; }
    // Same signature as OnScore, so two actions can differ in the method alone.
    void Other(int) { }
    int total = 0;
};

struct PlainReceiver {
    void OnScore(int points) { total += points; }
    int total = 0;
};

using ActionTest = lanesplit::testing::HeadlessTest;

TEST_F(ActionTest, MemberActionsCompareByReceiverAndMethodLambdasByIdentity)
{
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* b = GameObject::Create("B")->AddComponent<Listener>();
    using A = Action<int>;
    EXPECT_TRUE(A(a, &Listener::OnScore) == A(a, &Listener::OnScore));
    EXPECT_FALSE(A(a, &Listener::OnScore) == A(b, &Listener::OnScore));
    EXPECT_FALSE(A(a, &Listener::OnScore) == A(a, &Listener::Other));

    auto lambda = [](int) {};
    A first(lambda);
    A second(lambda);
    A copy = first;
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == copy);
    EXPECT_TRUE(A() == A());
    EXPECT_EQ(A(a, &Listener::OnScore).Target(), a);
    EXPECT_EQ(first.Target(), nullptr);
}

TEST_F(ActionTest, AnActionWhoseReceiverDiedDoesNothing)
{
    auto* listener = GameObject::Create("A")->AddComponent<Listener>();
    Action<int> action(listener, &Listener::OnScore);
    action(2);
    EXPECT_EQ(listener->total, 2);
    EXPECT_TRUE(action.IsTargetAlive());

    Object::DestroyImmediate(listener->gameObject());
    EXPECT_FALSE(action.IsTargetAlive());
    EXPECT_EQ(action.Target(), nullptr);
    action(5); // must not touch the destroyed receiver (ASan would report it)
    Frame();

    PlainReceiver plain;
    Action<int> plainAction(&plain, &PlainReceiver::OnScore);
    plainAction(4);
    EXPECT_EQ(plain.total, 4);
    EXPECT_TRUE(plainAction.IsTargetAlive());
}

TEST_F(ActionTest, EventsInvokeInOrderAndAllowRemovalWhileInvoking)
{
    Event<int> event;
    std::vector<std::string> calls;
    Action<int> second;
    // Captures by reference, so it can name second, which gets its value only after this
    // statement, and even itself.
    Action<int> first([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second); // removal takes effect from the next invocation
        event.Remove(first);
    });
    second = Action<int>([&](int v) { calls.push_back("second " + std::to_string(v)); });
    Action<int> third([&](int v) {
        calls.push_back("third " + std::to_string(v));
        event.Add(Action<int>([&](int) { calls.push_back("added"); }));
    });
    event += first;
    event += second;
    event += third;

    event.Invoke(1);
    EXPECT_THAT(calls, ::testing::ElementsAre("first 1", "second 1", "third 1"));
    calls.clear();
    event.Invoke(2);
    EXPECT_THAT(calls, ::testing::ElementsAre("third 2", "added"));
    // Left are third and two added actions: each run of third adds one, which is called from the
    // following run on.
    EXPECT_EQ(event.count(), 3u);
}

TEST_F(ActionTest, RemovingAMemberActionByAnEqualOneAndSkippingDeadTargets)
{
    auto* alive = GameObject::Create("A")->AddComponent<Listener>();
    auto* doomed = GameObject::Create("B")->AddComponent<Listener>();
    Event<int> event;
    event += Action<int>(alive, &Listener::OnScore);
    event += Action<int>(doomed, &Listener::OnScore);
    event += Action<int>(alive, &Listener::OnScore);
    event -= Action<int>(alive, &Listener::OnScore); // the last one
    EXPECT_EQ(event.count(), 2u);
    Object::DestroyImmediate(doomed);
    event.Invoke(3);
    // 3 and not 6: a removal takes just one of two equal entries.
    EXPECT_EQ(alive->total, 3);
    event -= Action<int>(alive, &Listener::OnScore);
    event -= Action<int>(alive, &Listener::OnScore); // nothing left to remove
    // The entry of the destroyed listener stays in the list, skipped but still counted.
    EXPECT_EQ(event.count(), 1u);
}

} // namespace
} // namespace engine
