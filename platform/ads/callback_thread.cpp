/*
 * Runs posted callbacks on the thread that calls Drain, while a worker thread picks out those that
 * are due. The two sides meet under mutex_ through a pair of counters: Drain raises requests_ and
 * sleeps until answered_ catches up, and Run moves due entries from scheduled_ to handedOver_ in
 * between. Once Stop sets stopping_, posts are ignored and drains return 0.
 */
#include "platform/ads/callback_thread.h"

#include "engine/core/log.h"

#include <exception>

namespace platform::ads {

// worker_ is declared last in the class, so the mutex, conditions and queues exist before Run
// starts to use them.
CallbackThread::CallbackThread()
    : worker_([this] { Run(); })
{
}

CallbackThread::~CallbackThread()
{
    Stop();
}

void CallbackThread::Post(engine::Ticks due, Callback callback)
{
    std::lock_guard lock(mutex_);
    if (stopping_) {
        return;
    }
    // The sequence number keeps keys unique, so two callbacks due at the same tick are both kept
    // and run in posting order.
    scheduled_.emplace(std::make_pair(due, nextSequence_++), std::move(callback));
}

size_t CallbackThread::Drain(engine::Ticks now)
{
    std::vector<Callback> batch;
    {
        std::unique_lock lock(mutex_);
        if (stopping_) {
            return 0;
        }
        // Most frames nothing is due: no need to wake the worker.
        if (handedOver_.empty() && (scheduled_.empty() || scheduled_.begin()->first.first > now)) {
            return 0;
        }
        requestedNow_ = now;
        const uint64_t request = ++requests_;
        wake_.notify_one();
        served_.wait(lock, [&] { return answered_ >= request || stopping_; });
        batch.swap(handedOver_);
    }
    // The lock is released by now, so a callback can call Post without deadlocking.
    for (const Callback& callback : batch) {
        try {
            callback();
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
    return batch.size();
}

void CallbackThread::Run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || answered_ < requests_; });
        if (stopping_) {
            return;
        }
        const engine::Ticks now = requestedNow_;
        auto it = scheduled_.begin();
        while (it != scheduled_.end() && it->first.first <= now) {
            handedOver_.push_back(std::move(it->second));
            it = scheduled_.erase(it);
        }
        answered_ = requests_;
        served_.notify_all();
    }
}

void CallbackThread::Stop()
{
    // Dropped outside the lock: a callback's captures may post as they go.
    std::map<std::pair<engine::Ticks, uint64_t>, Callback> dropped;
    std::vector<Callback> droppedBatch;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(scheduled_);
        droppedBatch.swap(handedOver_);
    }
    // Both waits test stopping_, so a Drain that is waiting for its answer is released as well as
    // the worker.
    wake_.notify_all();
    served_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool CallbackThread::running() const
{
    std::lock_guard lock(mutex_);
    return !stopping_;
}

size_t CallbackThread::pendingCount() const
{
    std::lock_guard lock(mutex_);
    return scheduled_.size() + handedOver_.size();
}

} // namespace platform::ads
