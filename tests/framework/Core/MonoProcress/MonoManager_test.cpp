/*
 * Drives MonoManager one frame at a time and checks which receivers are ticked, with what time
 * step, and when queued actions run. Receivers and queued actions mostly write into one shared
 * journal, so its contents show the order of events within a frame. In an ordinary frame the
 * registered receivers tick first and the action queue is drained afterwards; a speed of zero or a
 * pause holds back both. Other tests cover destroyed components, application events, routines
 * started on the module, and components that are registered automatically.
 */
#include "framework/Core/Main/Main.h"
#include "framework/Core/MonoProcress/AutoRegisterMono.h"
#include "framework/Core/MonoProcress/AutoRegisterUpdateAttribute.h"
#include "framework/Core/MonoProcress/MonoManager.h"

#include "engine/core/application.h"
#include "engine/core/exception.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// A plain (non-component) receiver that notes what it gets.
class Noter : public IUpdate {
public:
    // The journal is borrowed, not owned, so it must outlive every frame in which this receiver is
    // still registered.
    Noter(Journal* journal, std::string name)
        : journal_(journal)
        , name_(std::move(name))
    {
    }
    void Tick(float deltaTime) override
    {
        journal_->push_back(name_);
        ticks.push_back(deltaTime);
    }
    std::vector<float> ticks;

private:
    Journal* journal_;
    std::string name_;
};

// Implements all three receiver interfaces and keeps one list for each, so a test can tell which
// single interface the manager picked.
class AllThree : public IUpdate, public IFixedUpdate, public ILateUpdate {
public:
    void Tick(float deltaTime) override { ticks.push_back(deltaTime); }
    void FixedTick(float fixedDeltaTime) override { fixedTicks.push_back(fixedDeltaTime); }
    void LateTick(float deltaTime) override { lateTicks.push_back(deltaTime); }
    std::vector<float> ticks, fixedTicks, lateTicks;
};

// Without IUpdate the choice falls to IFixedUpdate, the next in the manager's order, and the late
// list stays empty.
class FixedAndLate : public IFixedUpdate, public ILateUpdate {
public:
    void FixedTick(float fixedDeltaTime) override { fixedTicks.push_back(fixedDeltaTime); }
    void LateTick(float deltaTime) override { lateTicks.push_back(deltaTime); }
    std::vector<float> fixedTicks, lateTicks;
};

class Late : public ILateUpdate {
public:
    void LateTick(float deltaTime) override { lateTicks.push_back(deltaTime); }
    std::vector<float> lateTicks;
};

// Registers another receiver from inside its tick.
class Registrar : public IUpdate {
public:
    Registrar(MonoManager* mono, IUpdate* other)
        : mono_(mono)
        , other_(other)
    {
    }
    void Tick(float) override
    {
        if (other_ != nullptr) {
            // The pointer is swapped for null as it is passed on, so the list changes during the
            // first tick only and later passes run undisturbed.
            mono_->Register(std::exchange(other_, nullptr));
        }
    }

private:
    MonoManager* mono_;
    IUpdate* other_;
};

class Plain : public engine::Behaviour { };

engine::Routine CountSteps(int* counter)
{
    // The counter goes up before the first suspension, so starting the routine already counts 1
    // and each resume adds 1 more. The loop has no end; the routine goes on until it is stopped.
    for (;;) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

class Marked : public engine::Behaviour, public IUpdate {
public:
    void Tick(float) override { ++ticks; }
    int ticks = 0;
};

// Same shape as Marked, but its class is registered without the mark, which makes it the control
// case.
class Unmarked : public engine::Behaviour, public IUpdate {
public:
    void Tick(float) override { ++ticks; }
    int ticks = 0;
};

// Gets its registration through the AutoRegisterMono base, so it needs neither the mark nor a
// Register call in the test.
class Spinner : public AutoRegisterMono, public IUpdate {
public:
    void Tick(float) override { ++ticks; }
    int ticks = 0;
};

class MonoManagerTest : public testing::FrameworkTest {
protected:
    MonoManagerTest()
    {
        testing::MakeRoot({.modules = ModuleType::MonoManager});
        mono = Main::Mono();
        Frame(); // the module starts
        // Drops whatever start-up logged, because some tests compare the whole log line by line.
        log().Clear();
    }

    void Post(std::string name)
    {
        // The name is copied into the action because the parameter is gone by the time the queue
        // is drained. The fixture is captured by pointer, so it has to outlive the queued action.
        mono->RunOnMainThreadImpl(engine::Action<>([this, name] { journal.push_back(name); }));
    }

    MonoManager* mono = nullptr;
    Journal journal;
};

TEST_F(MonoManagerTest, SpeedZeroOrPauseStopTicksAndQueueUntilBothGatesOpen)
{
    ASSERT_NE(mono, nullptr);
    Noter noter(&journal, "tick");
    mono->Register(&noter);
    Post("first");
    Post("second");

    // Each gate is closed on its own: first speed 0 without a pause, then speed 1 with a pause.
    // Neither frame may tick or drain the queue, yet the two posted actions are kept and run in
    // order once both gates are open. The missed ticks are not made up, so one "tick" appears.
    mono->SetSpeed(0.0f);
    Frame();
    mono->SetSpeed(1.0f).SetPause(true);
    Frame();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(mono->IsPause());

    mono->SetPause(false);
    Frame();
    EXPECT_THAT(journal, ElementsAre("tick", "first", "second"));
}

TEST_F(MonoManagerTest, TheTimeStepsAreScaledBySpeedAndByTheEnginesTimeScale)
{
    AllThree all;
    FixedAndLate fixedAndLate;
    Late late;
    mono->Register(&all);
    mono->Register(&fixedAndLate);
    mono->Register(&late);
    mono->SetSpeed(2.0f);
    Frame();
    // The steps are read after the frame so that they are the ones the frame used. Doubling a
    // float is exact, which lets the checks below compare without a tolerance.
    const float dt = engine::Time::deltaTime();
    const float fixedDt = engine::Time::fixedDeltaTime();
    ASSERT_GT(dt, 0.0f);

    // Only the first interface counts.
    EXPECT_THAT(all.ticks, ElementsAre(2.0f * dt));
    EXPECT_THAT(all.fixedTicks, IsEmpty());
    EXPECT_THAT(all.lateTicks, IsEmpty());
    EXPECT_THAT(fixedAndLate.fixedTicks, ElementsAre(2.0f * fixedDt));
    EXPECT_THAT(fixedAndLate.lateTicks, IsEmpty());
    EXPECT_THAT(late.lateTicks, ElementsAre(2.0f * dt));

    // SetTimeScale also writes the engine's own scale. Unlike speed 0, which skips the tick, a
    // time scale of 0 still calls the receiver, with a step of 0.
    mono->SetSpeed(1.0f).SetTimeScale(0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(mono->TimeScale(), 0.0f);
    all.ticks.clear();
    Frame();
    EXPECT_THAT(all.ticks, ElementsAre(0.0f));
}

TEST_F(MonoManagerTest, WritingTheTimeScalePropertyStoresTheValueOnly)
{
    Noter noter(&journal, "tick");
    mono->Register(&noter);
    // Here the engine's scale stays at 1 although the manager reports 0.25, so time keeps
    // advancing. SetTimeScale is the call that changes both.
    mono->SetTimeScaleValue(0.25f);
    EXPECT_EQ(mono->TimeScale(), 0.25f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frame();
    EXPECT_THAT(journal, ElementsAre("tick"));
    EXPECT_GT(engine::Time::deltaTime(), 0.0f);

    // The pause written this way does close the gate: the journal keeps its single tick from the
    // frame before.
    mono->SetIsPause(true);
    EXPECT_TRUE(mono->IsPause());
    Frame();
    EXPECT_THAT(journal, ElementsAre("tick"));
}

TEST_F(MonoManagerTest, RegisteringTwiceTicksTwiceAndOneUnregisterLeavesOneTick)
{
    Noter noter(&journal, "tick");
    mono->Register(&noter);
    // The manager's list allows duplicates. Two entries give two ticks per frame, and Unregister
    // takes out one entry per call, leaving one tick.
    mono->Register(&noter);
    Frame();
    EXPECT_EQ(journal.size(), 2u);
    mono->Unregister(&noter);
    journal.clear();
    Frame();
    EXPECT_EQ(journal.size(), 1u);
    mono->RemoveAllTickProcess();
    journal.clear();
    Frame();
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(MonoManagerTest, ActionsQueuedFromOtherThreadsRunOnTheMainThreadAfterTheTicksInQueueOrder)
{
    Noter noter(&journal, "tick");
    mono->Register(&noter);
    std::vector<std::thread::id> threads;
    const std::thread::id mainThread = std::this_thread::get_id();
    // The journal and the thread list need no lock, because the posting threads only hand over
    // actions; the writes happen when the main thread drains the queue in Frame(). With 1 tick and
    // 2 times 50 actions the journal ends up with 101 entries.
    auto post = [this, &threads](int from) {
        for (int i = 0; i < 50; ++i) {
            mono->RunOnMainThreadImpl(engine::Action<>([this, &threads, from, i] {
                journal.push_back(std::to_string(from) + ":" + std::to_string(i));
                threads.push_back(std::this_thread::get_id());
            }));
        }
    };
    std::thread a(post, 1);
    std::thread b(post, 2);
    a.join();
    b.join();
    Frame();

    ASSERT_EQ(journal.size(), 101u);
    EXPECT_EQ(journal[0], "tick");
    // The two threads may interleave freely, so order is checked per thread. The slot is the
    // thread's number and slot 0 stays unused: "1:0", "2:0", "1:1" passes, while "1:1" before
    // "1:0" fails.
    int next[3] = {0, 0, 0};
    for (size_t i = 1; i < journal.size(); ++i) {
        const int from = journal[i][0] - '0';
        EXPECT_EQ(journal[i], std::to_string(from) + ":" + std::to_string(next[from]++));
    }
    for (const auto& id : threads) {
        EXPECT_EQ(id, mainThread);
    }
}

TEST_F(MonoManagerTest, AQueuedActionThatRaisesIsLoggedAndTheRestOfItsBatchRuns)
{
    Post("before");
    // The throwing action sits between two good ones, which shows that the exception is caught per
    // action: it is logged once and the action behind it still runs in the same frame.
    mono->RunOnMainThreadImpl(
        engine::Action<>([] { throw engine::InvalidOperationException("queued failure"); }));
    Post("after");
    Frame();
    EXPECT_THAT(journal, ElementsAre("before", "after"));
    EXPECT_EQ(log().Count("queued failure"), 1u);
}

TEST_F(MonoManagerTest, WrappedActionsQueueFromAnyThreadAndAnEmptyOneIsSharedAndDoesNothing)
{
    // Calling a wrapper only queues the original action, and the typed one carries its argument
    // along. The journal therefore stays empty after the thread is joined and fills in call order
    // during the next frame.
    auto wrapped = mono->ToMainThreadImpl(engine::Action<>([this] { journal.push_back("plain"); }));
    auto typed = mono->ToMainThreadImpl(
        engine::Action<int>([this](int value) { journal.push_back(std::to_string(value)); }));
    std::thread([&] {
        wrapped();
        typed(7);
    }).join();
    EXPECT_THAT(journal, IsEmpty());
    Frame();
    EXPECT_THAT(journal, ElementsAre("plain", "7"));

    // Wrapping an empty action gives a result that compares equal every time, for the plain and
    // the typed form alike, and calling it leaves nothing to run.
    const auto empty = mono->ToMainThreadImpl(engine::Action<>());
    EXPECT_TRUE(empty == mono->ToMainThreadImpl(engine::Action<>()));
    EXPECT_TRUE(
        mono->ToMainThreadImpl(engine::Action<int>()) == mono->ToMainThreadImpl(engine::Action<int>()));
    empty();
    journal.clear();
    Frame();
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(MonoManagerTest, ChangingAListDuringItsPassStopsThePassAndThatFramesQueue)
{
    Noter late(&journal, "added");
    Noter after(&journal, "after");
    Registrar registrar(mono, &late);
    // The registrar has to come first so that its tick changes the list while "after" is still
    // waiting. The pass then ends with one logged error, and neither "after" nor the queued action
    // runs in that frame.
    mono->Register(&registrar);
    mono->Register(&after);
    Post("queued");
    Frame();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(log().Count("Collection was modified"), 1u);

    // The new entry was kept, at the end of the list, and the queued action was held over, so this
    // frame runs "after", "added" and then "queued".
    Frame();
    EXPECT_THAT(journal, ElementsAre("after", "added", "queued"));
}

TEST_F(MonoManagerTest, AnObjectWithoutReceiverInterfacesIsRefused)
{
    Plain* plain = engine::GameObject::Create("Plain")->AddComponent<Plain>();
    // Neither call throws for a type without a receiver interface. Each logs one error that gives
    // the type's name with its namespace.
    mono->Register(plain);
    mono->Unregister(plain);
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FF0000FF>[Zarvo] Error MonoManager.Register: Zarvo.Plain not implement IUpdate, "
                    "IFixedUpdate, "
                    "ILateUpdate</color>",
            "<color=#FF0000FF>[Zarvo] Error MonoManager.Unregister: Zarvo.Plain not implement IUpdate, "
            "IFixedUpdate, "
            "ILateUpdate</color>"));
}

TEST_F(MonoManagerTest, ADestroyedReceiverIsSkipped)
{
    Marked* marked = engine::GameObject::Create("Receiver")->AddComponent<Marked>();
    mono->Register(marked);
    Frame();
    EXPECT_EQ(marked->ticks, 1);
    // The component goes away with its game object, so the pointer dangles from here on and must
    // not be read. Getting through the next frame is the whole check.
    engine::Object::DestroyImmediate(marked->gameObject());
    Frame(); // would touch freed memory if the entry were still ticked
}

TEST_F(MonoManagerTest, PauseFocusAndQuitReachTheEvents)
{
    std::vector<bool> paused;
    int quits = 0;
    mono->OnGamePause += engine::Action<bool>([&paused](bool value) { paused.push_back(value); });
    mono->OnGameQuit += engine::Action<>([&quits] { ++quits; });
    // Focus arrives inverted, since losing it counts as a pause, while the pause value is passed
    // on as it is. The four calls thus give true, false, true, false, and quitting raises only its
    // own event.
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyFocus(true);
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    engine::Application::NotifyQuitting();
    EXPECT_THAT(paused, ElementsAre(true, false, true, false));
    EXPECT_EQ(quits, 1);
}

TEST_F(MonoManagerTest, RoutinesRunOnTheModuleAndEmptyArgumentsStartNothing)
{
    EXPECT_FALSE(mono->StartRoutineImpl(engine::Routine()));
    EXPECT_FALSE(mono->StartRoutineImpl(""));
    EXPECT_FALSE(mono->StartRoutineImpl("", engine::Boxed(1)));
    mono->StopRoutineImpl(engine::RoutineHandle{});
    mono->StopRoutineImpl("");

    int steps = 0;
    // Starting runs the routine up to its first suspension, giving 1 step, and the frame adds the
    // second. After the stop the count stays at 2.
    const engine::RoutineHandle handle = mono->StartRoutineImpl(CountSteps(&steps));
    EXPECT_TRUE(handle);
    Frame();
    EXPECT_EQ(steps, 2);
    mono->StopRoutineImpl(handle);
    Frame();
    EXPECT_EQ(steps, 2);

    // Registers a factory under a name, so a start by that name builds a new routine. Its first
    // step runs at once, which is why the count reads 3 before another frame has passed.
    mono->RegisterRoutine("count", [&steps](const engine::Boxed&) { return CountSteps(&steps); });
    EXPECT_TRUE(mono->StartRoutineImpl("count"));
    EXPECT_EQ(steps, 3);
    mono->StopAllRoutinesImpl();
    Frame();
    EXPECT_EQ(steps, 3);
}

// Makes no root in a constructor, because the test needs its marked component in place before the
// module starts.
class AutoRegistrationTest : public testing::FrameworkTest { };

TEST_F(AutoRegistrationTest, MarkedComponentsAreRegisteredAtStartUpAndAutoRegisterMonoWhileEnabled)
{
    // The class entries and both components come before MakeRoot, so they exist when the module
    // looks for marked receivers at start-up. Spinner is added afterwards and still gets ticked in
    // both frames.
    runtime().classes().Register<Marked>({std::string(AutoRegisterUpdateAttribute::kMark)});
    runtime().classes().Register<Unmarked>();
    Marked* marked = engine::GameObject::Create("Marked")->AddComponent<Marked>();
    Unmarked* unmarked = engine::GameObject::Create("Unmarked")->AddComponent<Unmarked>();
    testing::MakeRoot({.modules = ModuleType::MonoManager});
    Spinner* spinner = engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    Frame();
    Frame();
    EXPECT_EQ(marked->ticks, 2);
    EXPECT_EQ(unmarked->ticks, 0);
    EXPECT_EQ(spinner->ticks, 2);

    // Disabling takes the component out of the tick list and enabling puts it back, so the count
    // goes 2, 2, 3 without a tick for the disabled frame.
    spinner->SetEnabled(false);
    Frame();
    EXPECT_EQ(spinner->ticks, 2);
    spinner->SetEnabled(true);
    Frame();
    EXPECT_EQ(spinner->ticks, 3);
}

} // namespace
} // namespace Zarvo
