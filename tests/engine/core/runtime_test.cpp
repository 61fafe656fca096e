// Frame hooks, subsystems, and both used from several threads.
#include "engine/core/runtime.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Journal = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RuntimeTest : public lanesplit::testing::HeadlessTest {
protected:
    // Adds a hook that notes its name and then runs the optional extra action, and returns the id
    // needed to remove it. Since the name is noted first, a hook that throws or removes itself
    // still shows up in the journal.
    int Hook(FrameSlot slot, std::string name, std::function<void()> also = {})
    {
        return runtime().AddFrameHook(slot, [this, name = std::move(name), also = std::move(also)] {
            journal.push_back(name);
            if (also) {
                also();
            }
        });
    }
    // Hands over the notes and leaves the journal empty, so the next check sees just what ran
    // since this one.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;
};

TEST_F(RuntimeTest, HooksRunInTheOrderOfTheFrameTableWhicheverWasAddedFirst)
{
    // The hooks are added in a scrambled order, so the expected list can come only from the slots
    // and not from the order of the calls.
    Hook(FrameOrder::sceneLoads, "scene loads");
    Hook(FrameOrder::text, "text");
    Hook(FrameOrder::particles, "particles");
    Hook(FrameOrder::layout, "layout");
    Hook(FrameOrder::animators, "animators");
    Hook(FrameOrder::uiEvents, "ui events");
    Hook(FrameOrder::layoutForEvents, "layout for events");
    Frame();
    EXPECT_THAT(Take(),
        ElementsAre(
            "layout for events", "ui events", "animators", "particles", "layout", "text", "scene loads"));
}

TEST_F(RuntimeTest, AHookAddedDuringAPassFirstRunsInTheNextPassWhateverItsOrder)
{
    // Three places around the adding hook: -1 sorts before it, 0 beside it and 1 after it. The
    // last is the telling case, since a pass that reads the live list would still reach it in the
    // same frame.
    const FrameSlot before{FrameHook::Routines, -1};
    const FrameSlot same{FrameHook::Routines, 0};
    const FrameSlot after{FrameHook::Routines, 1};
    bool added = false;
    Hook(same, "adder", [&] {
        if (!added) {
            added = true;
            Hook(before, "added before");
            Hook(same, "added alongside");
            Hook(after, "added after");
            // Added and removed in the same pass: never runs.
            runtime().RemoveFrameHook(Hook(after, "removed at once"));
        }
    });
    Frame();
    EXPECT_THAT(Take(), ElementsAre("adder"));
    Frame();
    // Hooks of equal order run in the order they were added, which puts "added alongside" behind
    // "adder".
    EXPECT_THAT(Take(), ElementsAre("added before", "adder", "added alongside", "added after"));
}

TEST_F(RuntimeTest, AHookRemovedDuringAPassStopsThereAndNoOtherHookSkipsTheFrame)
{
    const FrameSlot slot{FrameHook::Tweens, 5};
    int self = 0;
    int last = 0;
    // The id is known only once Hook() has returned, so the lambda captures the variable by
    // reference and reads it when the frame runs. The same holds for `last`, which is assigned
    // after the hook that uses it has been added.
    self = Hook(slot, "removes itself", [&] { runtime().RemoveFrameHook(self); });
    Hook(slot, "removes the last", [&] { runtime().RemoveFrameHook(last); });
    Hook(slot, "next");
    last = Hook(slot, "last");
    Frame();
    // "next" shows that removing an earlier entry in mid-pass does not make the pass skip one, and
    // the missing "last" shows that a removal takes effect before the pass gets there.
    EXPECT_THAT(Take(), ElementsAre("removes itself", "removes the last", "next"));
    Frame();
    // In this frame the second hook removes `last` once more; an id that is already gone does no
    // harm.
    EXPECT_THAT(Take(), ElementsAre("removes the last", "next"));
    runtime().RemoveFrameHook(12345); // an unknown id is ignored
}

TEST_F(RuntimeTest, AThrowingHookIsLoggedAndTheOthersStillRun)
{
    Hook(FrameOrder::routines, "first", [] { throw std::runtime_error("hook broke"); });
    Hook(FrameOrder::routines, "second");
    Frame();
    EXPECT_THAT(Take(), ElementsAre("first", "second"));
    // The log line carries the exception's type as well as its message.
    EXPECT_EQ(log().Count("std::runtime_error: hook broke"), 1u);
}

// The test's journal, added first so that it goes last.
struct JournalRef : Subsystem {
    explicit JournalRef(Journal* j)
        : journal(j)
    {
    }
    Journal* journal;
};

// A subsystem that writes down when it shuts down and goes.
struct Noted : Subsystem {
    explicit Noted(std::string name)
        : journal_(*FindSubsystem<JournalRef>()->journal)
        , name_(std::move(name))
    {
    }
    ~Noted() override { journal_.push_back(name_ + " deleted"); }
    void Shutdown() override { journal_.push_back(name_ + " shut down"); }

    Journal& journal_;
    std::string name_;
};

struct First : Noted {
    First()
        : Noted("first")
    {
    }
};
struct Inner : Noted {
    Inner()
        : Noted("inner")
    {
    }
};
// Makes Inner while it is made: Inner is older, and goes after it.
struct Outer : Noted {
    Outer()
        : Noted("outer")
    {
        // Runs while Outer is still under construction, so GetOrAddSubsystem has to cope with
        // being called again from inside a constructor. Inner is complete before Outer is, which
        // places it earlier in the order of creation.
        inner = GetOrAddSubsystem<Inner>();
    }
    Inner* inner = nullptr;
};
struct WithDefault : Subsystem {
    explicit WithDefault(int v)
        : value(v)
    {
    }
    // WithDefault has no default constructor; GetOrAddSubsystem makes it through this factory,
    // which the test recognises by the value 42.
    static std::unique_ptr<WithDefault> MakeDefault() { return std::make_unique<WithDefault>(42); }
    int value;
};

// Uses no fixture, because it has to see the time before a Runtime exists and the whole teardown.
// The journal is declared outside the inner block so that it outlives the Runtime whose subsystems
// write into it.
TEST(RuntimeSubsystemTest, MadeOnceFoundWithoutMakingAndTornDownNewestFirst)
{
    Journal journal;
    EXPECT_EQ(GetOrAddSubsystem<First>(), nullptr) << "no Runtime";
    {
        Runtime runtime(RuntimeOptions{.seed = 1});
        runtime.log().SetConsoleEnabled(false);
        runtime.AddSubsystem(std::make_unique<JournalRef>(&journal));
        EXPECT_EQ(FindSubsystem<First>(), nullptr);
        EXPECT_EQ(FindSubsystem<First>(), nullptr) << "a find never makes one";
        First* first = GetOrAddSubsystem<First>();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(runtime.GetOrAddSubsystem<First>(), first);
        EXPECT_EQ(FindSubsystem<First>(), first);

        Outer* outer = GetOrAddSubsystem<Outer>();
        EXPECT_EQ(FindSubsystem<Inner>(), outer->inner);
        EXPECT_EQ(GetOrAddSubsystem<WithDefault>()->value, 42);

        // The second First is fully built before it is refused, so its destructor leaves a note
        // that has nothing to do with the teardown checked below.
        EXPECT_THROW(runtime.AddSubsystem(std::make_unique<First>()), InvalidOperationException);
        EXPECT_EQ(FindSubsystem<First>(), first);
        journal.clear(); // the refused one
    }
    // Teardown makes two passes, both newest first: the Shutdown calls come first and the
    // deletions after them, so during Shutdown the other subsystems still exist.
    EXPECT_THAT(journal,
        ElementsAre("outer shut down", "inner shut down", "first shut down", "outer deleted", "inner deleted",
            "first deleted"));
}

// A subsystem that hooks into the frame: made on the main thread only.
struct Hooked : Subsystem {
    Hooked()
    {
        // Throws when called off the main thread. The exception leaves the constructor, so no
        // Hooked comes into being and its destructor does not run.
        hook = Runtime::current()->AddFrameHook(FrameOrder::routines, [this] { ++frames; });
    }
    // Relies on the Runtime still being the current one while its subsystems are deleted.
    ~Hooked() override { Runtime::current()->RemoveFrameHook(hook); }
    int hook = 0;
    int frames = 0;
};

TEST_F(RuntimeTest, ASubsystemThatHooksIntoTheFrameIsRefusedOffTheMainThread)
{
    std::string error;
    std::thread worker([&] {
        // Caught inside the worker, as an exception that leaves a thread's function ends the
        // program. The main thread reads `error` only after join(), so the string needs no lock.
        try {
            GetOrAddSubsystem<Hooked>();
        } catch (const InvalidOperationException& refused) {
            error = refused.message();
        }
    });
    worker.join();
    EXPECT_THAT(error, ::testing::HasSubstr("frame hooks are added on the main thread"));
    EXPECT_EQ(FindSubsystem<Hooked>(), nullptr);

    // The refused attempt left no half-made entry behind: the same type can still be made here.
    Hooked* hooked = GetOrAddSubsystem<Hooked>();
    Frames(2);
    EXPECT_EQ(hooked->frames, 2);
}

// Subsystem types of their own, so that each is made for the first time during the test.
template <int N>
struct Probe : Subsystem {
    int index = N;
};

template <int... N>
void MakeProbes(std::integer_sequence<int, N...>, Runtime& runtime)
{
    (
        [&] {
            GetOrAddSubsystem<Probe<N>>();
            runtime.RunFrame(0.001);
        }(),
        ...);
}

template <int... N>
int FoundProbes(std::integer_sequence<int, N...>)
{
    // Adds 1 for each probe that is found with its own index. The null check comes first because a
    // probe may not have been made yet.
    return ((FindSubsystem<Probe<N>>() != nullptr && FindSubsystem<Probe<N>>()->index == N ? 1 : 0) + ...);
}

constexpr int kProbes = 48;

// The facades that may be used from any thread (preferences, settings, the log, posting to the
// main thread), used by workers while the main thread makes subsystems on their first use.
TEST_F(RuntimeTest, WorkersUseTheThreadSafeFacadesWhileTheMainThreadMakesSubsystems)
{
    constexpr int kWorkers = 4;
    constexpr int kRounds = 300;
    // Holds the workers back until the last one has been created, so that their rounds overlap
    // with the main thread making the probes.
    std::atomic<bool> go{false};
    std::atomic<int> posted{0};
    std::atomic<int> wrongReads{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        // `w` is captured by value because the loop goes on changing it; the rest is captured by
        // reference and stays valid, as the workers are joined before the test returns.
        workers.emplace_back([&, w] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            const std::string key = "worker" + std::to_string(w);
            for (int i = 0; i < kRounds; ++i) {
                Preferences::SetInt(key, i);
                // Each worker writes a key of its own, so it must read back exactly what it has
                // just stored, whatever the other threads do.
                if (Preferences::GetInt(key, -1) != i || !Preferences::HasKey(key)) {
                    ++wrongReads;
                }
                Settings::GetFloat("net.timeoutSeconds", 1.0f);
                if (i % 50 == 0) {
                    Debug::Log(key + " round " + std::to_string(i));
                }
                runtime().Post([&posted] { ++posted; });
                // The count is ignored here, since it depends on how far the main thread has got;
                // the point is to search while subsystems are being added.
                FoundProbes(std::make_integer_sequence<int, kProbes>());
            }
        });
    }
    go = true;
    MakeProbes(std::make_integer_sequence<int, kProbes>(), runtime());
    // Joining before the last frame ensures that nothing more can be posted once that frame runs.
    for (auto& worker : workers) {
        worker.join();
    }
    Frame(); // what was posted last
    EXPECT_EQ(wrongReads.load(), 0);
    EXPECT_EQ(posted.load(), kWorkers * kRounds);
    EXPECT_EQ(FoundProbes(std::make_integer_sequence<int, kProbes>()), kProbes);
    for (int w = 0; w < kWorkers; ++w) {
        EXPECT_EQ(Preferences::GetInt("worker" + std::to_string(w), -1), kRounds - 1);
    }
    // A worker logs at rounds 0, 50, 100, 150, 200 and 250, which is 300 / 50 = 6 lines, or 24 for
    // the four of them.
    EXPECT_EQ(log().Count(" round "), static_cast<size_t>(kWorkers * (kRounds / 50)));
}

} // namespace
} // namespace engine
