/*
 * Drives a service locator component through its template calls and checks two outputs: the
 * journal its callbacks write and the captured log. Register stores an object under an interface
 * type and calls the callbacks waiting for that type; Add and Remove manage those callbacks; Get
 * and TryGet read the entry back. AudioService lives on a scene object while PlainAudio is an
 * ordinary C++ object, so two kinds of ownership go through the same entries. Log lines pile up
 * within a test, so a check that follows an earlier message clears the log first.
 */
#include "framework/Core/Patterns/ServiceLocator/ServiceLocatorManager.h"

#include "engine/core/game_object.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/framework/support/LogLines.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using testing::ErrorLogLine;
using testing::InfoLine;
using ::testing::IsEmpty;
using testing::ZarvoLines;

class IAudio : public IService {
public:
    virtual std::string Id() const = 0;
};
class IScores : public IService { };

// A service on a scene object.
class AudioService : public engine::Behaviour, public IAudio, public IScores {
public:
    // Gives the name passed to MakeAudio, so a journal line such as "W got s1" tells which object
    // was delivered. IAudio and IScores each bring their own IService base, so converting this
    // class straight to IService* would be ambiguous; go through one of the two interfaces.
    std::string Id() const override { return name(); }
};

// A plain service object.
class PlainAudio : public IAudio {
public:
    std::string Id() const override { return "plain"; }
};

// Waits for services; notes who it got.
class Waiter : public engine::Behaviour {
public:
    void OnAudio(IAudio* audio) { journal.push_back(name() + " got " + audio->Id()); }
    void OnScores(IScores*) { journal.push_back(name() + " got scores"); }
    // Waits for any kind of service.
    void OnAny(IService*) { journal.push_back(name() + " got a service"); }

    // Filled in call order by all three callbacks.
    std::vector<std::string> journal;
};

class ServiceLocatorManagerTest : public testing::FrameworkTest {
protected:
    ServiceLocatorManagerTest()
        : services(
            *engine::GameObject::Create("ServiceLocatorManager")->AddComponent<ServiceLocatorManager>())
    {
    }
    static AudioService* MakeAudio(const std::string& name)
    {
        return engine::GameObject::Create(name)->AddComponent<AudioService>();
    }
    // Builds a new Action on each call. Remove still finds the one given to Add, because actions
    // with the same target and method count as equal.
    static engine::Action<IAudio*> OnAudio(Waiter* waiter) { return {waiter, &Waiter::OnAudio}; }

    ServiceLocatorManager& services;
    Waiter* waiter = engine::GameObject::Create("W")->AddComponent<Waiter>();
};

TEST_F(ServiceLocatorManagerTest, ASecondServiceOfATypeIsRefusedAndNeverHandedToTheWaiters)
{
    services.Add<IAudio>(OnAudio(waiter));
    AudioService* s1 = MakeAudio("s1");
    AudioService* s2 = MakeAudio("s2");
    // Delivers s1 to the waiter right away. The next Register finds the place taken, logs the
    // error and calls nobody, hence the single journal line.
    services.Register<IAudio>(s1);
    services.Register<IAudio>(s2);

    EXPECT_THAT(ZarvoLines(log()), ElementsAre(ErrorLogLine("Service of type IAudio already registered")));
    EXPECT_EQ(services.Get<IAudio>(), s1);
    EXPECT_THAT(waiter->journal, ElementsAre("W got s1"));
}

TEST_F(ServiceLocatorManagerTest, OnlyTheRegisteredObjectUnregistersIt)
{
    AudioService* s1 = MakeAudio("s1");
    AudioService* s2 = MakeAudio("s2");
    services.Register<IAudio>(s1);
    // s2 has the right type but is not the stored object, so the entry stays and an info line is
    // written instead of an error.
    services.Unregister<IAudio>(s2);
    EXPECT_THAT(ZarvoLines(log()), ElementsAre(InfoLine("This instance of IAudio is not registered")));
    EXPECT_EQ(services.Get<IAudio>(), s1);

    log().Clear();
    services.Unregister<IAudio>(s1);
    EXPECT_THAT(ZarvoLines(log()), IsEmpty());
    // Starts non-null so that the checks below show TryGet resetting its out pointer on a miss.
    IAudio* found = s1;
    EXPECT_FALSE(services.TryGet(found));
    EXPECT_EQ(found, nullptr);
    EXPECT_THAT(ZarvoLines(log()), IsEmpty()); // TryGet logs nothing
    // Get returns null for the same missing entry but, unlike TryGet, also logs an error.
    EXPECT_EQ(services.Get<IAudio>(), nullptr);
    EXPECT_THAT(ZarvoLines(log()), ElementsAre(ErrorLogLine("Service of type IAudio not found")));
}

TEST_F(ServiceLocatorManagerTest, OneObjectRegisteredAsTwoTypesMakesTwoEntries)
{
    AudioService* audio = MakeAudio("s1");
    services.Register<IAudio>(audio);
    services.Register<IScores>(audio);
    // The interface type is the key, so taking out the IAudio entry leaves the IScores entry of
    // the same object in place.
    services.Unregister<IAudio>(audio);
    EXPECT_EQ(services.Get<IScores>(), audio);
    EXPECT_EQ(services.Get<IAudio>(), nullptr);
}

TEST_F(ServiceLocatorManagerTest, WaitingCallbacksAreCalledOnEveryRegistrationUntilRemoved)
{
    Waiter* late = engine::GameObject::Create("L")->AddComponent<Waiter>();
    services.Add<IAudio>(OnAudio(waiter));
    AudioService* s1 = MakeAudio("s1");
    services.Register<IAudio>(s1);
    // Added while the type has a service: called with it at once.
    services.Add<IAudio>(OnAudio(late));
    EXPECT_THAT(late->journal, ElementsAre("L got s1"));

    // The place must be freed first, or s2 would be refused as a second service. The late waiter
    // stays entered after its immediate call and so receives s2 as well.
    services.Unregister<IAudio>(s1);
    services.Remove<IAudio>(OnAudio(waiter));
    services.Register<IAudio>(MakeAudio("s2"));
    EXPECT_THAT(waiter->journal, ElementsAre("W got s1"));
    EXPECT_THAT(late->journal, ElementsAre("L got s1", "L got s2"));

    // Removing what was never added is ignored.
    services.Remove<IScores>(engine::Action<IScores*>(waiter, &Waiter::OnScores));
}

TEST_F(ServiceLocatorManagerTest, ACallbackAddedTwiceIsWrittenStraightToTheEngineLog)
{
    Logg::SetLogEnabled(false);
    services.Add<IAudio>(OnAudio(waiter));
    services.Add<IAudio>(OnAudio(waiter));
    services.Add<IAudio>(OnAudio(waiter));
    // Three adds of an equal action give two warnings, and the one delivery below shows it was
    // entered once.
    EXPECT_THAT(log().lines(engine::LogType::Warning), ElementsAre("double registered", "double registered"));

    services.Register<IAudio>(MakeAudio("s1"));
    EXPECT_THAT(waiter->journal, ElementsAre("W got s1"));
}

TEST_F(ServiceLocatorManagerTest, ACallbackWaitsForOneTypeOnlyAndRemovingItForAnotherForgetsIt)
{
    // Same target and method, different argument type. The check for doubles disregards the
    // argument type, so adding forScores after forAudio warns and enters nothing for IScores.
    const engine::Action<IAudio*> forAudio(waiter, &Waiter::OnAny);
    const engine::Action<IScores*> forScores(waiter, &Waiter::OnAny);
    services.Add<IAudio>(forAudio);
    services.Add<IScores>(forScores);
    EXPECT_THAT(log().lines(engine::LogType::Warning), ElementsAre("double registered"));
    services.Register<IScores>(MakeAudio("s1"));
    EXPECT_THAT(waiter->journal, IsEmpty());

    // Removed for the other type: forgotten, but still waiting for audio; so it can be added again.
    services.Remove<IScores>(forScores);
    // The audio entry still runs: the Remove for IScores dropped only what the check for doubles
    // goes by.
    services.Register<IAudio>(MakeAudio("s2"));
    EXPECT_THAT(waiter->journal, ElementsAre("W got a service"));
    // Accepted now without a second warning. s1 is already registered for IScores, so the callback
    // runs at once and writes the second journal line.
    services.Add<IScores>(forScores);
    EXPECT_THAT(log().lines(engine::LogType::Warning), ElementsAre("double registered"));
    EXPECT_THAT(waiter->journal, ElementsAre("W got a service", "W got a service"));
}

TEST_F(ServiceLocatorManagerTest, AnErrorOfAWaitingCallbackStopsTheLaterOnesAndKeepsTheService)
{
    services.Add<IAudio>(engine::Action<IAudio*>([](IAudio*) { throw std::runtime_error("not ready"); }));
    // Callbacks run in the order they were added, so the throwing one comes first and its error
    // leaves Register before the waiter's turn.
    services.Add<IAudio>(OnAudio(waiter));
    AudioService* s1 = MakeAudio("s1");
    EXPECT_THROW(services.Register<IAudio>(s1), std::runtime_error);
    EXPECT_THAT(waiter->journal, IsEmpty());
    // The service is stored before the callbacks run, which is why it can be read after the throw.
    EXPECT_EQ(services.Get<IAudio>(), s1);
}

TEST_F(ServiceLocatorManagerTest, ADestroyedServiceReadsAsAbsent)
{
    AudioService* s1 = MakeAudio("s1");
    services.Register<IAudio>(s1);
    // Nothing unregisters s1 here; the lookups themselves have to notice that the engine object is
    // gone.
    engine::Object::DestroyImmediate(s1->gameObject());

    IAudio* found = nullptr;
    EXPECT_FALSE(services.TryGet(found));
    EXPECT_EQ(services.Get<IAudio>(), nullptr);

    // Its place is free again.
    log().Clear();
    AudioService* s2 = MakeAudio("s2");
    services.Register<IAudio>(s2);
    EXPECT_THAT(ZarvoLines(log()), IsEmpty());
    EXPECT_EQ(services.Get<IAudio>(), s2);
}

TEST_F(ServiceLocatorManagerTest, APlainServiceIsKeptAliveAndABarePointerToOneIsRefused)
{
    services.Add<IAudio>(OnAudio(waiter));
    // A raw pointer to a plain object carries no ownership, so the locator could not keep it
    // alive; it logs an error and calls no waiter.
    PlainAudio bare;
    services.Register<IAudio>(&bare);
    EXPECT_THAT(ZarvoLines(log()),
        ElementsAre(ErrorLogLine("Service of type IAudio cannot be registered: no object (a plain object is "
                                 "handed over as a std::shared_ptr)")));
    EXPECT_THAT(waiter->journal, IsEmpty());

    // Watches without owning. Once the block below ends, the locator holds the only shared_ptr, so
    // an unexpired watch proves that it does hold one.
    std::weak_ptr<PlainAudio> watch;
    {
        auto plain = std::make_shared<PlainAudio>();
        watch = plain;
        services.Register<IAudio>(plain);
    }
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(services.Get<IAudio>(), watch.lock().get());
    EXPECT_THAT(waiter->journal, ElementsAre("W got plain"));
    // The temporary from lock() keeps the object alive until this statement ends; after that no
    // owner is left and the watch expires.
    services.Unregister<IAudio>(watch.lock().get());
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace Zarvo
