/*
 * Drives an event bus with listeners that write into one journal, so the order and content of the
 * calls can be compared as plain strings. An event goes by reference from one subscriber to the
 * next, and a listener that adds 1 to it makes the following journal line differ. The fixture
 * gives each test a new bus and an empty journal. Listeners have to be made through the fixture,
 * because they write to the journal without a null check.
 */
#include "framework/Core/EventManager/EventBusManager.h"

#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct CoinsChanged : GameEvent {
    int32_t value = 0;
};
struct NameChanged : GameEvent { };

// A subscriber on a scene object; every call is noted in the shared journal.
class Listener : public engine::Behaviour {
public:
    void OnCoins(CoinsChanged& event)
    {
        // The value is noted before the increment, so the journal shows what this subscriber
        // received, not what it passed on.
        journal->push_back(name() + " " + std::to_string(event.value));
        event.value += 1;
    }
    void OnAny(GameEvent&) { journal->push_back(name() + " any"); }
    void OnName(NameChanged&) { journal->push_back(name() + " name"); }

    std::vector<std::string>* journal = nullptr;
};

class EventBusManagerTest : public testing::FrameworkTest {
protected:
    // The bus is a component and needs an object to live on. It is bound before the journal is
    // constructed, as the members are declared in that order, so nothing here may use the journal.
    EventBusManagerTest()
        : bus(*engine::GameObject::Create("EventBusManager")->AddComponent<EventBusManager>())
    {
    }

    Listener* MakeListener(const std::string& name)
    {
        auto* listener = engine::GameObject::Create(name)->AddComponent<Listener>();
        listener->journal = &journal;
        return listener;
    }
    // Builds a new callback on each call. Two results for one listener compare equal, which lets a
    // test unsubscribe without having kept the callback it subscribed with.
    static engine::Action<CoinsChanged&> Coins(Listener* listener)
    {
        return engine::Action<CoinsChanged&>(listener, &Listener::OnCoins);
    }

    EventBusManager& bus;
    std::vector<std::string> journal;
};

TEST_F(EventBusManagerTest, DeliversToTheExactClassInSubscriptionOrderWithOneSharedEvent)
{
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    Listener* c = MakeListener("C");
    bus.Subscribe<CoinsChanged>(Coins(a));
    bus.Subscribe<CoinsChanged>(Coins(b));
    bus.Subscribe<CoinsChanged>(Coins(c));
    // A listens for the base class as well; its missing "A any" in the first check shows that
    // delivery does not climb from CoinsChanged to GameEvent.
    bus.Subscribe<GameEvent>(engine::Action<GameEvent&>(a, &Listener::OnAny));

    CoinsChanged event;
    event.value = 10;
    bus.Publish(event);
    // Each subscriber sees what the earlier ones did to the event; the base class's is not called.
    EXPECT_THAT(journal, ElementsAre("A 10", "B 11", "C 12"));
    // Three subscribers each added 1 to the caller's own object, 10 + 3 = 13, so no copy was
    // delivered.
    EXPECT_EQ(event.value, 13);

    journal.clear();
    bus.Publish(NameChanged{}); // a class nobody subscribed to
    bus.Publish(nullptr);
    EXPECT_THAT(journal, IsEmpty());
    GameEvent base;
    bus.Publish(base);
    EXPECT_THAT(journal, ElementsAre("A any"));
}

TEST_F(EventBusManagerTest, DuplicatesAndUnsubscriptionWithANewlyMadeEqualCallback)
{
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    Listener* c = MakeListener("C");
    bus.Subscribe<CoinsChanged>(Coins(a));
    bus.Subscribe<CoinsChanged>(Coins(b));
    bus.Subscribe<CoinsChanged>(Coins(a));
    bus.Subscribe<CoinsChanged>(Coins(c));

    bus.Publish(CoinsChanged{});
    // A holds two places in the order and is called at both. The temporary event is shared like a
    // named one, so the values count up from 0 to 3.
    EXPECT_THAT(journal, ElementsAre("A 0", "B 1", "A 2", "C 3"));

    // Each unsubscription takes the first equal subscription away, the others keep their order.
    journal.clear();
    bus.Unsubscribe<CoinsChanged>(Coins(a));
    bus.Unsubscribe<CoinsChanged>(Coins(b));
    // The order A, B, A, C has lost its first A and then B, which leaves A, C. This is a fresh
    // event, so the values start from 0 again.
    bus.Publish(CoinsChanged{});
    EXPECT_THAT(journal, ElementsAre("A 0", "C 1"));

    // Never subscribed, or a class without subscribers: nothing changes.
    journal.clear();
    bus.Unsubscribe<CoinsChanged>(Coins(b));
    bus.Unsubscribe<NameChanged>(engine::Action<NameChanged&>(a, &Listener::OnName));
    bus.Publish(CoinsChanged{});
    EXPECT_THAT(journal, ElementsAre("A 0", "C 1"));
}

TEST_F(EventBusManagerTest, AnErrorOfASubscriberEndsTheDeliveryAndReachesThePublisher)
{
    Listener* a = MakeListener("A");
    Listener* c = MakeListener("C");
    bus.Subscribe<CoinsChanged>(Coins(a));
    bus.Subscribe<CoinsChanged>(
        engine::Action<CoinsChanged&>([](CoinsChanged&) { throw std::runtime_error("widget gone"); }));
    bus.Subscribe<CoinsChanged>(Coins(c));

    EXPECT_THROW(
        {
            try {
                bus.Publish(CoinsChanged{});
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "widget gone");
                // Thrown on so that EXPECT_THROW sees it too: the inner catch checks the text, the
                // outer macro the type. Without this line the macro would report that nothing was
                // thrown.
                throw;
            }
        },
        std::runtime_error);
    // C stands behind the throwing subscriber and is not reached, while what A did before the
    // error stays done.
    EXPECT_THAT(journal, ElementsAre("A 0"));
    // The subscriptions are as they were.
    EXPECT_THROW(bus.Publish(CoinsChanged{}), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("A 0", "A 0"));
}

TEST_F(EventBusManagerTest, ChangingTheDeliveredClassFromACallbackEndsTheDeliveryWithAnError)
{
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    // The first subscriber subscribes another for the class being delivered.
    const engine::Action<CoinsChanged&> subscriber([&](CoinsChanged&) {
        journal.push_back("subscriber");
        bus.Subscribe<CoinsChanged>(Coins(b));
    });
    bus.Subscribe<CoinsChanged>(subscriber);
    bus.Subscribe<CoinsChanged>(Coins(a));

    EXPECT_THROW(bus.Publish(CoinsChanged{}), engine::InvalidOperationException);
    // A was already subscribed and next in line, yet it is not called: the change is noticed
    // before the second call.
    EXPECT_THAT(journal, ElementsAre("subscriber"));

    // The change stayed made.
    journal.clear();
    // The callback that subscribes B has to go first, or the next delivery would change the
    // subscribers again and end in the same error. A and then B remain, as a new subscription
    // joins at the end.
    bus.Unsubscribe<CoinsChanged>(subscriber);
    bus.Publish(CoinsChanged{});
    EXPECT_THAT(journal, ElementsAre("A 0", "B 1"));
}

TEST_F(EventBusManagerTest, UnsubscribingItselfAsTheLastCallbackIsAnErrorButOtherClassesMayChange)
{
    Listener* a = MakeListener("A");
    // Declared before it is assigned so that the lambda can capture it by reference and hand it to
    // Unsubscribe when it is called.
    engine::Action<CoinsChanged&> leaver;
    leaver = engine::Action<CoinsChanged&>([&](CoinsChanged&) {
        journal.push_back("leaver");
        // Other classes may change during the delivery, and removing nothing is no change.
        bus.Subscribe<NameChanged>(engine::Action<NameChanged&>(a, &Listener::OnName));
        bus.Unsubscribe<CoinsChanged>(Coins(a));
        // The one change that counts. The error comes even though no further subscriber is left to
        // call.
        bus.Unsubscribe<CoinsChanged>(leaver);
    });
    bus.Subscribe<CoinsChanged>(leaver);

    try {
        bus.Publish(CoinsChanged{});
        // Reached only when Publish returns normally. Without it the test would pass with no
        // exception at all, since the checks in the catch block would not run.
        ADD_FAILURE() << "no error";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_EQ(
            error.message(), "The subscribers of Zarvo.CoinsChanged changed while they were being called.");
    }
    EXPECT_THAT(journal, ElementsAre("leaver"));
    journal.clear();
    // The removal held in spite of the error, so this delivery notes nothing. The NameChanged
    // subscription made during the failed delivery holds as well and gives "A name".
    bus.Publish(CoinsChanged{});
    bus.Publish(NameChanged{});
    EXPECT_THAT(journal, ElementsAre("A name"));
}

TEST_F(EventBusManagerTest, ASubscriberDestroyedWithoutUnsubscribingIsNoLongerCalled)
{
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    bus.Subscribe<CoinsChanged>(Coins(a));
    bus.Subscribe<CoinsChanged>(Coins(b));

    // The component goes with its object and no Unsubscribe is called. B then receives 0, not 1,
    // so A's handler did not run before it.
    engine::Object::DestroyImmediate(a->gameObject());
    bus.Publish(CoinsChanged{});
    EXPECT_THAT(journal, ElementsAre("B 0"));
}

} // namespace
} // namespace Zarvo
