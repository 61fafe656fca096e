#pragma once
// The thread on which the platform stand-ins answer, as the phone's SDKs answer from threads of
// their own. Work runs there as soon as it is posted, or once the engine's unscaled clock reaches a
// given time; work that must touch scene objects can be timed to run on the main thread instead.
// The main thread moves the clock forward each frame (Tick); tests call Drain() to run everything
// that is due and wait until the thread is idle.

#include "engine/core/time.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

enum class RunOn : int32_t {
    CallbackThread = 0,
    MainThread = 1,
};

class CallbackThread {
public:
    // Starts the thread; `onStart` runs first on it. The creating thread counts as the main thread.
    explicit CallbackThread(std::function<void()> onStart = {});
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Runs `work` on the callback thread as soon as it is free. Dropped once stopped.
    void Post(std::function<void()> work);
    // Runs `work` once the unscaled clock reaches `due`. Work due at the same time runs in posting
    // order.
    void PostAt(engine::Ticks due, RunOn where, std::function<void()> work);
    // The same, `seconds` of unscaled time from now.
    void PostAfter(double seconds, RunOn where, std::function<void()> work);

    // The unscaled clock. On the main thread the Runtime's; on the callback thread the time the
    // running work was due (or posted), so that work timed from inside an answer counts from the
    // answer and not from wherever the main thread has got to; elsewhere as of the last Tick.
    engine::Ticks now() const;

    // Main thread: releases the work that is due at `now` (main-thread work runs here, inline);
    // true when anything was released. With nothing due it takes no lock and allocates nothing.
    bool Tick(engine::Ticks now);
    // Main thread: runs everything that is due now, including work that the answers themselves post,
    // and returns once the callback thread is idle. Work timed for later stays queued.
    void Drain();
    // Stops and joins the thread; what is still queued or timed is dropped. Work already running
    // finishes first.
    void Stop();

    bool IsCallbackThread() const { return std::this_thread::get_id() == threadId_.load(); }
    // Work timed for later and not yet released.
    size_t timedCount() const { return timedCount_.load(); }

private:
    struct Timed {
        engine::Ticks due = 0;
        uint64_t order = 0;
        RunOn where = RunOn::CallbackThread;
        std::function<void()> work;
    };
    struct Queued {
        engine::Ticks at = 0; // when it was due or posted
        std::function<void()> work;
    };

    void Enqueue(engine::Ticks at, std::function<void()> work);
    void Run(std::function<void()> onStart);
    static void RunGuarded(std::function<void()>& work);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Queued> queue_;
    std::vector<Timed> timed_;
    std::atomic<size_t> timedCount_{0};
    // The earliest due time of the timed work; the largest value when there is none.
    std::atomic<engine::Ticks> nextDue_{INT64_MAX};
    uint64_t nextOrder_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::atomic<engine::Ticks> now_{0};
    engine::Ticks runningAt_ = 0; // read and written by the callback thread only
    std::thread::id mainThread_;
    std::atomic<std::thread::id> threadId_{};
    std::thread thread_;
};

} // namespace platform
