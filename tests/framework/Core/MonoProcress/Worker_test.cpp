/*
 * Runs workers on real threads and checks how they end: by their own Stop, by an exception, and
 * through WorkerBehaviour, which hands the finished worker to a callback on the main thread. The
 * tests poll with one-millisecond sleeps up to a fixed number of rounds, so a worker that hangs
 * gives a failed expectation and not an endless run. Values that a test polls while the thread may
 * still write them are atomic.
 */
#include "framework/Core/MonoProcress/Worker.h"
#include "framework/Core/MonoProcress/WorkerBehaviour.h"

#include "engine/core/exception.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace Zarvo {
namespace {

// Counts its work steps and stops itself after `steps` of them.
class CountingWorker : public Worker {
public:
    explicit CountingWorker(int steps)
        : steps_(steps)
    {
    }

    // Not atomic: the worker's thread writes it in Begin, and the test reads it after seeing
    // stoppedThread, which the same thread stores later.
    std::thread::id beginThread;
    std::atomic<std::thread::id> stoppedThread;
    std::atomic<int> work{0};

protected:
    void Begin() override { beginThread = std::this_thread::get_id(); }
    void DoWork() override
    {
        // With 3 steps the progress goes 1/3, 2/3, 1. The casts matter, since integer division
        // would give 0 until the last step.
        SetProgress(static_cast<float>(++work) / static_cast<float>(steps_));
        if (work >= steps_) {
            Stop();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    int steps_;
};

class FailingWorker : public Worker {
protected:
    void Begin() override { }
    void DoWork() override { throw std::runtime_error("worker failure"); }
};

class WorkerTest : public testing::FrameworkTest {
protected:
    // Runs frames until `done` holds, at most about five seconds.
    template <typename Predicate>
    void FramesUntil(Predicate done)
    {
        // The condition is tested before each frame, so one that already holds runs no frame at
        // all.
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(WorkerTest, TheWorkerRunsOnItsOwnThreadAndItsBehaviourReportsTheEndOnTheMainThread)
{
    auto worker = std::make_shared<CountingWorker>(3);
    std::shared_ptr<Worker> reported;
    std::thread::id callbackThread;
    // Set before the start, as the thread could otherwise end first. It captures a raw pointer
    // because a shared_ptr stored inside the worker itself would form a cycle and keep it alive.
    worker->OnStopped
        = engine::Action<>([raw = worker.get()] { raw->stoppedThread = std::this_thread::get_id(); });
    WorkerBehaviour::StartWorker(
        worker, WorkerBehaviour::FinishedCallback([&](std::shared_ptr<Worker> finished) {
            reported = std::move(finished);
            callbackThread = std::this_thread::get_id();
        }));
    ASSERT_NE(engine::GameObject::Find("worker"), nullptr);

    FramesUntil([&] { return reported != nullptr; });
    ASSERT_EQ(reported, worker);
    // OnStopped runs on the worker's thread right after it is marked stopped.
    for (int i = 0; i < 5000 && worker->stoppedThread.load() == std::thread::id(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(worker->Stopping());
    EXPECT_TRUE(worker->Stopped());
    EXPECT_EQ(worker->work, 3);
    EXPECT_FLOAT_EQ(worker->Progress(), 1.0f);
    EXPECT_NE(worker->beginThread, std::this_thread::get_id());
    EXPECT_EQ(worker->stoppedThread.load(), worker->beginThread);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    // The behaviour's object goes at the end of the frame it reported in.
    EXPECT_EQ(engine::GameObject::Find("worker"), nullptr);
}

TEST_F(WorkerTest, AnErrorInTheWorkStillEndsTheWorkerStopped)
{
    auto worker = std::make_shared<FailingWorker>();
    worker->StartWorker();
    for (int i = 0; i < 5000 && !worker->Stopped(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(worker->Stopped());
    // Nobody asked this worker to stop, so Stopping stays false while Stopped is true; after a
    // call to Stop both are true.
    EXPECT_FALSE(worker->Stopping());
    // The wait for the log line is separate, so the test does not depend on the error being logged
    // before the worker is marked stopped.
    for (int i = 0; i < 5000 && !log().Contains("worker failure"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log().Contains("worker failure"));
}

TEST_F(WorkerTest, TheFinishedCallbackMustBeGiven)
{
    auto* behaviour = engine::GameObject::Create("worker")->AddComponent<WorkerBehaviour>();
    EXPECT_THROW(behaviour->Run(std::make_shared<CountingWorker>(1), {}), engine::ArgumentException);
}

} // namespace
} // namespace Zarvo
