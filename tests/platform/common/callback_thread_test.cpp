/*
 * Tests the shared CallbackThread, which runs untimed work on its own thread as soon as it can and
 * timed work on a chosen thread once its time has come. Timed work starts only when a drain, a
 * tick or, if enabled, a frame lets it. Callbacks leave notes of their text and thread, and the
 * tests compare both. The last cases cover errors, stopping, and teardown with work still running.
 */
#include "platform/common/callback_thread.h"

#include "engine/core/log.h"
#include "tests/platform/common/platform_fixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr engine::Ticks kSecond = engine::kTicksPerSecond;

class CallbackThreadTest : public testing::PlatformTest {
protected:
    // Switches off the drain in each frame, so that due work moves only when a test asks; tests
    // that want it turn it back on.
    CallbackThreadTest() { callbacks().SetDrainEachFrame(false); }

    void Note(std::string what)
    {
        // Notes come from the callback thread as well as the main one. One lock covers both lists,
        // so their entries stay paired.
        std::lock_guard lock(mutex_);
        notes_.push_back(std::move(what));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> notes()
    {
        // Returns a copy made under the lock, so a check is not disturbed by notes added
        // meanwhile.
        std::lock_guard lock(mutex_);
        return notes_;
    }

    std::mutex mutex_;
    std::vector<std::string> notes_;
    std::vector<std::thread::id> threads_;
};

TEST_F(CallbackThreadTest, RunsWorkOffTheMainThreadInOrderAndDrainWaitsForIt)
{
    for (int i = 0; i < 5; ++i) {
        callbacks().Post([this, i] { Note("posted " + std::to_string(i)); });
    }
    // Untimed work an answer posts runs as soon as the thread is free: the drain waits for it.
    callbacks().PostAfter(0.0, RunOn::CallbackThread, [this] {
        Note("timed");
        callbacks().Post([this] { Note("posted by the answer"); });
    });
    // Returns only after the timed answer and the work it posted have both run, so the lists are
    // complete.
    Drain();
    EXPECT_THAT(notes(),
        ElementsAre(
            "posted 0", "posted 1", "posted 2", "posted 3", "posted 4", "timed", "posted by the answer"));
    for (std::thread::id id : threads_) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

// Runs the same test for work on the main thread and on the callback thread, since the rule must
// hold for both.
class CallbackThreadDrainTest : public CallbackThreadTest, public ::testing::WithParamInterface<RunOn> { };

TEST_P(CallbackThreadDrainTest, TimedWorkPostedDuringADrainWaitsForTheNextDrain)
{
    const RunOn where = GetParam();
    callbacks().PostAfter(0.0, where, [this, where] {
        Note("answer");
        // A delay of zero is due at once, yet it must not join the drain that is running.
        // Otherwise an answer that keeps asking again would never let the drain end.
        callbacks().PostAfter(0.0, where, [this] { Note("asked again at once"); });
    });
    Drain();
    EXPECT_THAT(notes(), ElementsAre("answer"));
    // The question asked again is held as timed work and has not run.
    EXPECT_EQ(callbacks().timedCount(), 1u);
    Drain();
    EXPECT_THAT(notes(), ElementsAre("answer", "asked again at once"));

    // A frame's drain follows the same rule.
    callbacks().SetDrainEachFrame(true);
    callbacks().PostAfter(0.0, where, [this, where] {
        Note("frame answer");
        callbacks().PostAfter(0.0, where, [this] { Note("next frame"); });
    });
    // The frame does not wait for the callback thread to finish, hence the loop below; its ten
    // second limit keeps a failure from hanging the test.
    Frame();
    // Once the answer has asked again (on whichever thread it runs), its question waits.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (callbacks().timedCount() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    EXPECT_THAT(notes(), ElementsAre("answer", "asked again at once", "frame answer"));
    Frame();
    // The frame starts the work that is due, and the drain waits until the callback thread is
    // through with it.
    Drain();
    EXPECT_THAT(notes(), ElementsAre("answer", "asked again at once", "frame answer", "next frame"));
}

INSTANTIATE_TEST_SUITE_P(EitherThread, CallbackThreadDrainTest,
    ::testing::Values(RunOn::MainThread, RunOn::CallbackThread),
    [](const auto& where) { return where.param == RunOn::MainThread ? "MainThread" : "CallbackThread"; });

TEST_F(CallbackThreadTest, MainThreadWorkRunsOnlyInADrainByDueTimeThenPostingOrder)
{
    CallbackThread& thread = callbacks();
    const auto note = [&](engine::Ticks due, std::string text) {
        thread.PostAt(due, RunOn::MainThread, [this, text] { Note(text); });
    };
    note(2 * kSecond, "late");
    note(kSecond, "first at 1 s");
    note(0, "now");
    note(kSecond, "second at 1 s");
    note(5 * kSecond, "much later");
    EXPECT_THAT(notes(), IsEmpty()) << "nothing runs inside a post";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_THAT(notes(), IsEmpty()) << "nor on the thread by itself";

    // Tick returns whether it ran anything. Work due exactly at the given time is included, so the
    // notes for 0 s and 1 s run and those for 2 s and 5 s stay.
    EXPECT_TRUE(thread.Tick(kSecond));
    EXPECT_THAT(notes(), ElementsAre("now", "first at 1 s", "second at 1 s"));
    // Work meant for the main thread runs on the thread that calls Tick.
    EXPECT_EQ(threads_.back(), std::this_thread::get_id());
    EXPECT_FALSE(thread.Tick(kSecond));
    EXPECT_TRUE(thread.Tick(3 * kSecond));
    EXPECT_EQ(notes().back(), "late");
    EXPECT_EQ(thread.timedCount(), 1u);
}

TEST_F(CallbackThreadTest, TimedWorkWaitsForTheUnscaledClock)
{
    callbacks().SetDrainEachFrame(true);
    engine::Time::SetTimeScale(0.0f); // paused game time does not hold the platform back
    callbacks().PostAfter(0.5, RunOn::CallbackThread, [this] { Note("half a second"); });
    callbacks().PostAfter(0.1, RunOn::MainThread, [this] { Note("main"); });
    // Draining does not move the clock, so neither the 0.1 s nor the 0.5 s work is due yet.
    Drain();
    EXPECT_THAT(notes(), IsEmpty());

    Frames(5); // 0.1 s: main-thread work runs inside the frame
    EXPECT_THAT(notes(), ElementsAre("main"));
    EXPECT_EQ(threads_.back(), std::this_thread::get_id());
    // With the five frames before, this makes 24 frames or 0.48 s, and the next frame reaches 0.5
    // s.
    Frames(19);
    Drain();
    EXPECT_THAT(notes(), ElementsAre("main"));
    Frame();
    Drain();
    EXPECT_THAT(notes(), ElementsAre("main", "half a second"));
    EXPECT_EQ(callbacks().timedCount(), 0u);
}

TEST_F(CallbackThreadTest, PostsFromManyThreadsAllRunOnceInEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            while (!go.load()) { }
            for (int i = 0; i < kEach; ++i) {
                // The callbacks run only in Tick on the test's thread, so the lists need no lock
                // although four threads post.
                callbacks().PostAt(0, RunOn::MainThread, [&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    go = true;
    // These ticks overlap with the posting, so how much each one runs is left open. Only the
    // totals and the order are checked, after the joins.
    for (int i = 0; i < 50; ++i) {
        callbacks().Tick(0); // while they post
    }
    for (auto& poster : posters) {
        poster.join();
    }
    // All posters have ended, so this tick picks up whatever the earlier ones missed.
    callbacks().Tick(0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) {
            ASSERT_EQ(seen[t][i], i);
        }
    }
}

TEST_F(CallbackThreadTest, AnErrorInAnAnswerIsLoggedAndTheRestStillRun)
{
    for (const RunOn where : {RunOn::CallbackThread, RunOn::MainThread}) {
        SCOPED_TRACE(static_cast<int>(where));
        // The log and the notes are emptied for each pass, as leftovers of the first would spoil
        // the second's counts.
        log().Clear();
        notes_.clear();
        callbacks().PostAfter(0.0, where, [this] { Note("before"); });
        callbacks().PostAfter(0.0, where, [] { throw std::runtime_error("answer failed"); });
        callbacks().PostAfter(0.0, where, [this] { Note("after"); });
        Drain();
        // The log entry carries the exception's type in front of its message.
        EXPECT_EQ(log().Count("std::runtime_error: answer failed"), 1u);
        EXPECT_THAT(notes(), ElementsAre("before", "after"));
    }
}

TEST_F(CallbackThreadTest, StopDropsWhatIsLeftAndRefusesNewWork)
{
    callbacks().PostAfter(10.0, RunOn::MainThread, [this] { Note("never"); });
    callbacks().Stop();
    callbacks().Post([this] { Note("posted after the stop"); });
    callbacks().PostAt(0, RunOn::MainThread, [this] { Note("timed after the stop"); });
    EXPECT_EQ(callbacks().timedCount(), 0u);
    Drain();
    // At 100 s the 10 s work would long be due, so false shows that it was dropped.
    EXPECT_FALSE(callbacks().Tick(100 * kSecond));
    EXPECT_THAT(notes(), IsEmpty());
    callbacks().Stop(); // twice is harmless
}

TEST_F(CallbackThreadTest, TeardownJoinsTheThreadAndDropsWhatIsStillTimed)
{
    // These flags are atomic because the callback thread may write them while the test thread
    // reads.
    std::atomic<bool> finished{false};
    std::atomic<bool> timedRan{false};
    std::atomic<bool> started{false};
    callbacks().Post([&] {
        started = true;
        // The sleep keeps the work busy long enough for TearDown to begin while it is still
        // running.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    callbacks().PostAfter(1.0, RunOn::CallbackThread, [&] { timedRan = true; });
    // Work that had not started might only be waiting in the queue, and the test is about work
    // already running.
    while (!started) {
        std::this_thread::yield();
    }
    // The test framework calls TearDown again after the test body, so it must bear being called
    // twice.
    TearDown(); // the Runtime goes: work running finishes first
    EXPECT_TRUE(finished);
    // No frames have passed, so the work due after 1 s was still waiting and went with the thread.
    EXPECT_FALSE(timedRan);
}

} // namespace
} // namespace platform
