/*
 * Pins down how ObserverManager files callbacks under string topics and hands a notified value to
 * them. The fixture puts the manager on a fresh game object, and labels made through it append one
 * line per call to a shared journal. Tests add, remove and notify, then read the journal to see
 * who was called and with which value. The last three cover callbacks that throw or change the
 * topics while a notification is running.
 */
#include "framework/Core/Patterns/Observer/ObserverManager.h"

#include "framework/Core/Patterns/Observer/KeyObserver.h"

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
using ::testing::UnorderedElementsAre;

class Label : public engine::Behaviour {
public:
    void Refresh(engine::Boxed value)
    {
        journal->push_back(name() + (value.IsNull() ? std::string(" -") : " " + value.ToString()));
    }

    // Not owned and not checked before use, so it has to be set before the first Refresh;
    // MakeLabel does that.
    std::vector<std::string>* journal = nullptr;
};

class ObserverManagerTest : public testing::FrameworkTest {
protected:
    ObserverManagerTest()
        : observer(*engine::GameObject::Create("ObserverManager")->AddComponent<ObserverManager>())
    {
    }

    Label* MakeLabel(const std::string& name)
    {
        auto* label = engine::GameObject::Create(name)->AddComponent<Label>();
        label->journal = &journal;
        return label;
    }
    // Builds a new callback object on each call, so passing Refresh(a) twice shows that callbacks
    // are matched by receiver and method, not by object identity.
    static ObserverManager::CallBackObserver Refresh(Label* label)
    {
        return ObserverManager::CallBackObserver(label, &Label::Refresh);
    }

    ObserverManager& observer;
    std::vector<std::string> journal;
};

TEST_F(ObserverManagerTest, TheFrameworksTopics)
{
    EXPECT_EQ(KeyObserver::KEY_UPDATE_LANGUAGE, "UpdateLanguage");
    EXPECT_EQ(KeyObserver::KEY_SOUND_EVENT, "SoundEvent");
}

TEST_F(ObserverManagerTest, ATopicHoldsEachCallbackOnceAndHandsEveryOneTheValue)
{
    Label* a = MakeLabel("A");
    Label* b = MakeLabel("B");
    observer.Add(KeyObserver::KEY_UPDATE_LANGUAGE, Refresh(a));
    observer.Add(KeyObserver::KEY_UPDATE_LANGUAGE, Refresh(a)); // made again: the same callback
    observer.Add(KeyObserver::KEY_UPDATE_LANGUAGE, Refresh(b));
    observer.Add("score", Refresh(b));

    observer.Notify(KeyObserver::KEY_UPDATE_LANGUAGE);
    EXPECT_THAT(journal, UnorderedElementsAre("A -", "B -"));

    journal.clear();
    observer.Notify("score", 5);
    observer.Notify("Score", 6); // topics are compared exactly
    EXPECT_THAT(journal, ElementsAre("B 5"));

    // Removed with a newly made callback naming the same receiver and operation.
    journal.clear();
    observer.Remove(KeyObserver::KEY_UPDATE_LANGUAGE, Refresh(a));
    observer.Notify(KeyObserver::KEY_UPDATE_LANGUAGE);
    EXPECT_THAT(journal, ElementsAre("B -"));
}

TEST_F(ObserverManagerTest, EveryOperationMakesItsTopicAndRemoveAllListenersForgetsThemAll)
{
    Label* a = MakeLabel("A");
    observer.Notify("quiet");
    observer.Remove("removed", Refresh(a));
    ASSERT_TRUE(observer.k_ObserverCallBack.contains("quiet"));
    ASSERT_TRUE(observer.k_ObserverCallBack.contains("removed"));
    EXPECT_TRUE(observer.k_ObserverCallBack.at("quiet")->empty());

    observer.Add("quiet", Refresh(a));
    observer.RemoveAllListeners();
    EXPECT_THAT(observer.k_ObserverCallBack, IsEmpty());
    // Label a was listed under this topic before the removal, so the empty journal proves that its
    // callback is really gone.
    observer.Notify("quiet", 1);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ObserverManagerTest, AnErrorEndsTheNotificationAndReachesTheNotifier)
{
    observer.Add(
        "t", ObserverManager::CallBackObserver([](engine::Boxed) { throw std::runtime_error("bad"); }));
    // Added after the throwing callback, so the label would be called second; the empty journal
    // shows that the throw stopped the walk first.
    observer.Add("t", Refresh(MakeLabel("A")));
    EXPECT_THROW(observer.Notify("t"), std::runtime_error);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ObserverManagerTest, ChangingTheNotifiedTopicFromACallbackEndsTheNotificationWithAnError)
{
    Label* a = MakeLabel("A");
    Label* b = MakeLabel("B");
    const ObserverManager::CallBackObserver adder([&](engine::Boxed) {
        journal.push_back("adder");
        observer.Add("other", Refresh(b)); // other topics may change
        observer.Add("t", Refresh(a)); // already there: no change
        observer.Add("t", Refresh(b));
    });
    observer.Add("t", adder);
    observer.Add("t", Refresh(a));

    EXPECT_THROW(observer.Notify("t"), engine::InvalidOperationException);
    // The change to "t" is noticed when the walk tries to go on, so label A, listed after adder,
    // does not get its turn.
    EXPECT_THAT(journal, ElementsAre("adder"));

    // The change stayed made.
    journal.clear();
    // Takes the same adder object that was added, and has to come before Notify: left in, adder
    // would write to the journal again.
    observer.Remove("t", adder);
    observer.Notify("t", true);
    EXPECT_THAT(journal, ElementsAre("A True", "B True"));
}

TEST_F(ObserverManagerTest, RemovingEveryTopicFromACallbackLetsTheNotificationGoOn)
{
    Label* b = MakeLabel("B");
    observer.Add(
        "t", ObserverManager::CallBackObserver([&](engine::Boxed) { observer.RemoveAllListeners(); }));
    observer.Add("t", Refresh(b));
    // The walk goes on over the callbacks of the topic it started with, although the manager no
    // longer lists that topic.
    observer.Notify("t", 2);
    EXPECT_THAT(journal, ElementsAre("B 2"));
}

} // namespace
} // namespace Zarvo
