/*
 * Checks that callbacks posted to a CallbackThread run only inside Drain, which takes a time and
 * returns how many it ran. The fixture's notes go into one shared list, so the order of that list
 * shows the order of the runs. Later cases post from several threads at once, throw from a
 * callback, and stop the thread with work still queued.
 */
#include "platform/ads/callback_thread.h"

#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform::ads {
namespace {

using ::testing::ElementsAre;

constexpr engine::Ticks kSecond = engine::kTicksPerSecond;

class AdCallbackThreadTest : public lanesplit::testing::HeadlessTest {
protected:
    CallbackThread thread;
    std::vector<std::string> ran;

    void PostNote(engine::Ticks due, std::string text)
    {
        // The text is captured by value because the callback outlives this call. The list has no
        // lock, so the tests rely on callbacks running only within Drain.
        thread.Post(due, [this, text] { ran.push_back(text); });
    }
};

TEST_F(AdCallbackThreadTest, CallbacksRunOnlyInDrainByDueTimeThenPostingOrder)
{
    PostNote(2 * kSecond, "late");
    PostNote(kSecond, "first at 1 s");
    PostNote(0, "now");
    PostNote(kSecond, "second at 1 s");
    PostNote(5 * kSecond, "much later");
    EXPECT_TRUE(ran.empty()) << "nothing runs inside Post";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ran.empty()) << "nor on the worker by itself";

    // Work due exactly at the given time counts: 0 s and both 1 s notes make 3, while 2 s and 5 s
    // stay queued.
    EXPECT_EQ(thread.Drain(kSecond), 3u);
    EXPECT_THAT(ran, ElementsAre("now", "first at 1 s", "second at 1 s"));
    EXPECT_EQ(thread.Drain(kSecond), 0u);
    EXPECT_EQ(thread.Drain(3 * kSecond), 1u);
    EXPECT_EQ(ran.back(), "late");
    EXPECT_EQ(thread.pendingCount(), 1u);
}

TEST_F(AdCallbackThreadTest, CallbacksPostedWhileDrainingWaitForTheNextDrain)
{
    thread.Post(0, [this] {
        ran.push_back("outer");
        PostNote(0, "posted inside");
    });
    EXPECT_EQ(thread.Drain(0), 1u);
    EXPECT_THAT(ran, ElementsAre("outer"));
    EXPECT_EQ(thread.Drain(0), 1u);
    EXPECT_THAT(ran, ElementsAre("outer", "posted inside"));
}

TEST_F(AdCallbackThreadTest, PostsFromManyThreadsAllRunOnceInEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            // Spinning on the flag makes the posters start together, so their posts really
            // compete.
            while (!go.load()) { }
            for (int i = 0; i < kEach; ++i) {
                thread.Post(0, [&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    go = true;
    // Drain while they post.
    for (int i = 0; i < 50; ++i) {
        thread.Drain(0);
    }
    for (auto& poster : posters) {
        poster.join();
    }
    // After the joins no post can still be on its way, so this drain must collect the rest.
    thread.Drain(0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) {
            ASSERT_EQ(seen[t][i], i);
        }
    }
}

TEST_F(AdCallbackThreadTest, AThrowingCallbackIsLoggedAndTheOthersStillRun)
{
    PostNote(0, "before");
    thread.Post(0, [] { throw std::runtime_error("listener broke"); });
    PostNote(0, "after");
    // The callback that throws counts as run, hence 3 with only two notes.
    EXPECT_EQ(thread.Drain(0), 3u);
    EXPECT_THAT(ran, ElementsAre("before", "after"));
    EXPECT_EQ(log().Count("listener broke"), 1u);
}

TEST_F(AdCallbackThreadTest, StopJoinsAndDropsWhatIsLeft)
{
    PostNote(10 * kSecond, "never");
    thread.Stop();
    EXPECT_FALSE(thread.running());
    PostNote(0, "after the stop");
    // 100 s is past both due times, so 0 shows the work was dropped and not merely early.
    EXPECT_EQ(thread.Drain(100 * kSecond), 0u);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(thread.pendingCount(), 0u);
    thread.Stop(); // twice is harmless
}

} // namespace
} // namespace platform::ads
