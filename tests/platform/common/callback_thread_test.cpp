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

class ServicesCallbackThreadTest : public testing::PlatformTest {
protected:
    void Note(std::string what)
    {
        std::lock_guard lock(mutex_);
        notes_.push_back(std::move(what));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> notes()
    {
        std::lock_guard lock(mutex_);
        return notes_;
    }

    std::mutex mutex_;
    std::vector<std::string> notes_;
    std::vector<std::thread::id> threads_;
};

TEST_F(ServicesCallbackThreadTest, RunsWorkOffTheMainThreadInOrderAndDrainWaitsForIt)
{
    CallbackThread& callbacks = services().callbacks();
    for (int i = 0; i < 5; ++i) {
        callbacks.Post([this, i] { Note("posted " + std::to_string(i)); });
    }
    // Work posted by an answer, due at once, is run by the same Drain.
    callbacks.PostAfter(0.0, RunOn::CallbackThread, [this, &callbacks] {
        Note("timed");
        callbacks.PostAfter(0.0, RunOn::CallbackThread, [this] { Note("chained"); });
    });
    Drain();
    EXPECT_THAT(
        notes(), ElementsAre("posted 0", "posted 1", "posted 2", "posted 3", "posted 4", "timed", "chained"));
    for (std::thread::id id : threads_) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST_F(ServicesCallbackThreadTest, TimedWorkWaitsForTheUnscaledClock)
{
    CallbackThread& callbacks = services().callbacks();
    engine::Time::SetTimeScale(0.0f); // paused game time does not hold the platform back
    callbacks.PostAfter(0.5, RunOn::CallbackThread, [this] { Note("half a second"); });
    callbacks.PostAfter(0.1, RunOn::MainThread, [this] { Note("main"); });
    Drain();
    EXPECT_THAT(notes(), IsEmpty());

    Frames(5); // 0.1 s: main-thread work runs inside the frame
    EXPECT_THAT(notes(), ElementsAre("main"));
    EXPECT_EQ(threads_.back(), std::this_thread::get_id());
    Frames(19);
    Drain();
    EXPECT_THAT(notes(), ElementsAre("main"));
    Frame();
    Drain();
    EXPECT_THAT(notes(), ElementsAre("main", "half a second"));
    EXPECT_EQ(callbacks.timedCount(), 0u);
}

TEST_F(ServicesCallbackThreadTest, AnErrorInAnAnswerIsLoggedAndTheThreadGoesOn)
{
    CallbackThread& callbacks = services().callbacks();
    callbacks.Post([] { throw std::runtime_error("answer failed"); });
    callbacks.Post([this] { Note("after"); });
    Drain();
    EXPECT_TRUE(log().Contains("std::runtime_error: answer failed"));
    EXPECT_THAT(notes(), ElementsAre("after"));
}

TEST_F(ServicesCallbackThreadTest, TeardownJoinsTheThreadAndDropsWhatIsStillTimed)
{
    std::atomic<bool> finished{false};
    std::atomic<bool> timedRan{false};
    std::atomic<bool> started{false};
    CallbackThread& callbacks = services().callbacks();
    callbacks.Post([&] {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    callbacks.PostAfter(1.0, RunOn::CallbackThread, [&] { timedRan = true; });
    while (!started) {
        std::this_thread::yield();
    }
    TearDown(); // the Runtime goes: work running finishes first
    EXPECT_TRUE(finished);
    EXPECT_FALSE(timedRan);
}

} // namespace
} // namespace platform
