/*
 * Checks a queue that carries actions from other threads to the main thread: Execute and Invoke
 * store them, and the registered executor runs what is stored when a Frame comes. Most tests post,
 * call Frame and compare the order collected in notes_. Posts made before an executor exists wait
 * for one, while those still queued when the registered executor is destroyed are dropped.
 */
#include "sdk/Managers/MainThreadExecutor.h"

#include "platform/common/callback_thread.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using lanesplit::testing::Spawn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the actions did, in order. Written on the main thread only: every action runs there.
class MainThreadExecutorTest : public lanesplit::testing::SdkTest {
protected:
    MainThreadExecutorTest() { executor_ = Spawn<MainThreadExecutor>("MainThreadExecutor"); }

    // A call on the wrong thread is reported here, which also catches an Execute that runs its
    // action at once on the posting thread instead of queueing it.
    void Note(std::string what)
    {
        EXPECT_EQ(std::this_thread::get_id(), mainThread_);
        notes_.push_back(std::move(what));
    }

    const std::thread::id mainThread_ = std::this_thread::get_id();
    MainThreadExecutor* executor_ = nullptr;
    std::vector<std::string> notes_;
};

// A receiver that is an engine object: actions bound to it hold it weakly.
class Receiver : public engine::Behaviour {
public:
    void Hit() { ++hits; }
    int hits = 0;
};

void FreeFunction();
int freeCalls = 0;
void FreeFunction()
{
    ++freeCalls;
}

TEST_F(MainThreadExecutorTest, RunsPostsFromTheStandInsCallbackThreadOnTheNextFrameInOrder)
{
    platform::CallbackThread& callbacks = *engine::GetOrAddSubsystem<platform::CallbackThread>();
    for (int i = 0; i < 5; ++i) {
        callbacks.Post([this, i] {
            ASSERT_TRUE(engine::GetOrAddSubsystem<platform::CallbackThread>()->IsCallbackThread());
            MainThreadExecutor::Execute([this, i] { Note("answer " + std::to_string(i)); });
        });
    }
    // Drain waits for the callback thread, so the five posts are in the queue when notes_ is found
    // empty.
    engine::GetOrAddSubsystem<platform::CallbackThread>()->Drain();
    EXPECT_THAT(notes_, IsEmpty());
    Frame();
    EXPECT_THAT(notes_, ElementsAre("answer 0", "answer 1", "answer 2", "answer 3", "answer 4"));
    Frame();
    EXPECT_EQ(notes_.size(), 5u);
}

TEST_F(MainThreadExecutorTest, ManyPostingThreadsLoseNothingAndKeepEachThreadsOrder)
{
    constexpr int kThreads = 8;
    constexpr int kPosts = 500;
    // Sized before the threads start: the actions append to the inner lists and never resize the
    // outer one.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&seen, &running, t] {
            for (int i = 0; i < kPosts; ++i) {
                // `seen` is touched by the actions only, which run on the main thread.
                MainThreadExecutor::Execute([&seen, t, i] { seen[t].push_back(i); });
            }
            // Comes after a thread's last post, so at 0 the 8 x 500 = 4000 actions have been
            // queued, though not necessarily run.
            running.fetch_sub(1);
        });
    }
    // Frames drain while the threads post.
    while (running.load() > 0) {
        Frame();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Takes the posts that arrived after the last drain in the loop; without it the sizes below
    // could fall short.
    Frame();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts)) << "thread " << t;
        for (int i = 0; i < kPosts; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

// A drain runs the batch it found. Taking in new posts as well would let an action that posts
// itself again keep a frame from ending.
TEST_F(MainThreadExecutorTest, AnActionPostedDuringADrainRunsOnTheNextFrame)
{
    MainThreadExecutor::Execute([this] {
        Note("first");
        MainThreadExecutor::Execute([this] { Note("posted by first"); });
    });
    MainThreadExecutor::Execute([this] { Note("second"); });
    Frame();
    EXPECT_THAT(notes_, ElementsAre("first", "second"));
    Frame();
    EXPECT_THAT(notes_, ElementsAre("first", "second", "posted by first"));
}

TEST_F(MainThreadExecutorTest, AnActionThatRaisesIsLoggedAndTheRestOfItsBatchStillRuns)
{
    MainThreadExecutor::Execute([this] { Note("before"); });
    MainThreadExecutor::Execute([] { throw std::runtime_error("the answer was malformed"); });
    // An exception not derived from std::exception has no what(), hence the fixed text in the log.
    MainThreadExecutor::Execute([] { throw 42; });
    MainThreadExecutor::Execute([this] { Note("after"); });
    Frame();
    EXPECT_THAT(notes_, ElementsAre("before", "after"));
    EXPECT_THAT(log().lines(engine::LogType::Exception),
        ElementsAre("std::runtime_error: the answer was malformed", "unknown exception"));
}

TEST_F(MainThreadExecutorTest, EveryKindOfActionRunsExceptOneWhoseReceiverIsGone)
{
    freeCalls = 0;
    auto* receiver = Spawn<Receiver>("Receiver");
    auto* gone = Spawn<Receiver>("Gone");
    MainThreadExecutor::Execute(&FreeFunction); // bound to no object
    MainThreadExecutor::Execute([this] { Note("lambda"); });
    MainThreadExecutor::Execute(engine::Action<>(receiver, &Receiver::Hit));
    MainThreadExecutor::Execute(engine::Action<>(gone, &Receiver::Hit));
    MainThreadExecutor::Execute(nullptr); // none: ignored
    // Destroyed after the post and before the frame, so the receiver has to be tested when the
    // action runs, not when it is queued.
    engine::Object::DestroyImmediate(gone->gameObject());
    Frame();
    EXPECT_EQ(freeCalls, 1);
    EXPECT_THAT(notes_, ElementsAre("lambda"));
    EXPECT_EQ(receiver->hits, 1);
    EXPECT_THAT(log().lines(engine::LogType::Warning),
        ElementsAre("[SDK]: MainThreadExecutor: an action was not run: its receiver has been destroyed"));
}

TEST_F(MainThreadExecutorTest, InvokeRaisesTheEventWithItsListenersOnTheMainThread)
{
    auto event = std::make_shared<engine::Event<>>();
    event->Add([this] { Note("listener"); });
    std::thread poster([event] { MainThreadExecutor::Invoke(event); });
    // The join orders the poster's work before the Add below. That second listener still runs,
    // because the list is read when the event is raised, not when it is posted.
    poster.join();
    MainThreadExecutor::Invoke(nullptr);
    event->Add([this] { Note("added before the drain"); });
    Frame();
    EXPECT_THAT(notes_, ElementsAre("listener", "added before the drain"));
}

TEST_F(MainThreadExecutorTest, PostsMadeBeforeTheExecutorWokeWaitForItsFirstFrame)
{
    engine::Object::DestroyImmediate(executor_->gameObject());
    Boot();
    MainThreadExecutor::Execute([this] { Note("early"); });
    Frame();
    EXPECT_THAT(notes_, IsEmpty());
    Spawn<MainThreadExecutor>("MainThreadExecutor");
    Frame();
    EXPECT_THAT(notes_, ElementsAre("early"));
}

TEST_F(MainThreadExecutorTest, WhatIsQueuedWhenTheExecutorGoesIsDroppedWithALine)
{
    MainThreadExecutor::Execute([this] { Note("never"); });
    MainThreadExecutor::Execute([this] { Note("never either"); });
    // Unlike posts made before an executor woke, these are lost: the executor spawned below finds
    // an empty queue.
    engine::Object::DestroyImmediate(executor_->gameObject());
    EXPECT_TRUE(
        log().Contains("[SDK]: MainThreadExecutor: 2 queued action(s) were not run: the executor has gone"));
    Spawn<MainThreadExecutor>("MainThreadExecutor");
    Frame();
    EXPECT_THAT(notes_, IsEmpty());
}

TEST_F(MainThreadExecutorTest, OnlyTheRegisteredExecutorDrains)
{
    // Held through a Ref because the surplus executor is gone by the end of the frame; a plain
    // pointer could not be tested afterwards.
    const engine::Ref<MainThreadExecutor> second = Spawn<MainThreadExecutor>("Second");
    EXPECT_EQ(MainThreadExecutor::Instance(), executor_);
    MainThreadExecutor::Execute([this] { Note("once"); });
    Frame();
    EXPECT_THAT(notes_, ElementsAre("once"));
    EXPECT_FALSE(second);
    // The second one going does not take the queue with it.
    EXPECT_FALSE(log().Contains("were not run"));
}

} // namespace
