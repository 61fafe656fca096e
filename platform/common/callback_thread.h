#pragma once
// The one thread on which the platform stand-ins answer, as the phone's SDKs answer from threads of
// their own. Work runs there as soon as it is posted, or once the engine's unscaled clock reaches a
// given time; work that must touch scene objects (the ad network's callbacks, the consent form) is
// timed to run on the main thread instead.
//
// A drain releases the timed work that is due: each frame does one (FrameOrder::platformCallbacks),
// and tests call Drain(). Timed work posted while a drain runs, even when due at once, waits for the
// next drain, so an answer that asks again is answered on a later frame, never inside the same one.
//
// One per Runtime, made on first use of any stand-in; at Runtime teardown the thread is joined
// before any scene object goes.

#include "engine/core/runtime.h"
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

class CallbackThread : public engine::Subsystem {
public:
    // Starts the thread. The creating thread counts as the main thread.
    CallbackThread();
    ~CallbackThread() override;
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Runs `work` on the callback thread as soon as it is free (a drain waits for it). Dropped once
    // stopped. Safe from any thread, as are PostAt and PostAfter.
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

    // Main thread: one drain at `now`: releases the work due by then, in order of due time, then of
    // posting (main-thread work runs here, inline). True when anything was released. With nothing
    // due it takes no lock and allocates nothing.
    bool Tick(engine::Ticks now);
    // Main thread: waits until the callback thread is idle, drains at the current time, and waits
    // until the thread is idle again. Work timed for later, or posted during the drain, stays queued.
    void Drain();
    // Whether each frame drains (on by default; tests that drain by hand turn it off).
    bool drainEachFrame() const { return drainEachFrame_; }
    void SetDrainEachFrame(bool value) { drainEachFrame_ = value; }
    // Stops and joins the thread; what is still queued or timed is dropped. Work already running
    // finishes first.
    void Stop();
    void Shutdown() override { Stop(); }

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
    void WaitUntilIdle();
    void Run();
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
    std::vector<Timed> released_; // the drain's batch, kept for its capacity
    bool drainEachFrame_ = true;
    int hook_ = 0;
    std::thread thread_;
};

} // namespace platform
