#pragma once
// The thread a real ad SDK calls back from. Callbacks are posted with the engine's unscaled time at
// which they become due; the worker hands the due ones over, and Drain runs them on the caller's
// thread (the main thread) in order of due time, then of posting.

#include "engine/core/time.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform::ads {

class CallbackThread {
public:
    using Callback = std::function<void()>;

    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Safe from any thread. Ignored once stopped.
    void Post(engine::Ticks due, Callback callback);

    // Asks the worker for every callback due by `now` and runs them here, in order. Callbacks posted
    // while they run wait for the next drain. A callback that throws is logged and the rest still
    // run. Returns how many ran.
    size_t Drain(engine::Ticks now);

    // Stops and joins the worker; pending callbacks are dropped.
    void Stop();
    bool running() const;
    // Callbacks posted and not yet run.
    size_t pendingCount() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable served_;
    std::map<std::pair<engine::Ticks, uint64_t>, Callback> scheduled_;
    std::vector<Callback> handedOver_;
    uint64_t nextSequence_ = 0;
    engine::Ticks requestedNow_ = 0;
    uint64_t requests_ = 0;
    uint64_t answered_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace platform::ads
