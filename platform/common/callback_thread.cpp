/*
 * Runs posted work on one worker thread and releases timed work from a frame hook on the main
 * thread. Post puts work straight into queue_; PostAt keeps it in timed_ until Tick finds it due
 * and either runs it inline or passes it on to queue_. mutex_ guards both lists and the stop flag,
 * but work runs without it and may therefore post more. The clock, the earliest due time and the
 * timed count are also held in atomics, to be read without the lock.
 */
#include "platform/common/callback_thread.h"

#include "engine/core/log.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace platform {

namespace {

constexpr engine::Ticks kNothingTimed = std::numeric_limits<engine::Ticks>::max();

} // namespace

CallbackThread::CallbackThread()
    : mainThread_(std::this_thread::get_id())
{
    now_.store(engine::Time::unscaledTimeTicks());
    if (engine::Runtime* runtime = engine::Runtime::current()) {
        hook_ = runtime->AddFrameHook(engine::FrameOrder::platformCallbacks, [this] {
            if (drainEachFrame_) {
                Tick(engine::Time::unscaledTimeTicks());
            }
        });
    }
    // Started last, so that Run finds the clock and the hook already set up.
    thread_ = std::thread([this] { Run(); });
}

CallbackThread::~CallbackThread()
{
    Stop();
    // The hook captures `this` and must go before the object does; 0 means that none was added.
    if (engine::Runtime* runtime = engine::Runtime::current(); runtime != nullptr && hook_ != 0) {
        runtime->RemoveFrameHook(hook_);
    }
}

void CallbackThread::Post(std::function<void()> work)
{
    Enqueue(now(), std::move(work));
}

void CallbackThread::Enqueue(engine::Ticks at, std::function<void()> work)
{
    if (!work) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        queue_.push_back({at, std::move(work)});
    }
    wake_.notify_one();
}

void CallbackThread::PostAt(engine::Ticks due, RunOn where, std::function<void()> work)
{
    if (!work) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (stopping_) {
        return;
    }
    timed_.push_back({due, nextOrder_++, where, std::move(work)});
    timedCount_.store(timed_.size());
    // Keeps the earliest time: with 500 stored, posting for 300 lowers it to 300, and posting for
    // 800 leaves it alone.
    nextDue_.store(std::min(nextDue_.load(), due));
}

void CallbackThread::PostAfter(double seconds, RunOn where, std::function<void()> work)
{
    // Negative seconds count as 0, so the work is due at the next drain.
    PostAt(now() + engine::SecondsToTicks(std::max(seconds, 0.0)), where, std::move(work));
}

engine::Ticks CallbackThread::now() const
{
    if (std::this_thread::get_id() == mainThread_) {
        return engine::Time::unscaledTimeTicks();
    }
    if (IsCallbackThread()) {
        return runningAt_;
    }
    return now_.load();
}

bool CallbackThread::Tick(engine::Ticks now)
{
    // Stored before the early return, so the clock other threads read advances even when nothing
    // is due.
    now_.store(now);
    if (now < nextDue_.load()) {
        return false; // nothing timed, or nothing due yet: no lock, no allocation
    }
    // The batch keeps its capacity from drain to drain (a drain run from inside one starts afresh).
    std::vector<Timed> due = std::move(released_);
    due.clear();
    {
        std::lock_guard lock(mutex_);
        // Work still to come moves to the front and the due tail is cut off. At now = 100, due
        // times 50, 200 and 100 leave 200 in timed_ and release 50 and 100.
        auto split = std::stable_partition(
            timed_.begin(), timed_.end(), [now](const Timed& timed) { return timed.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(timed_.end()));
        timed_.erase(split, timed_.end());
        timedCount_.store(timed_.size());
        engine::Ticks next = kNothingTimed;
        for (const Timed& timed : timed_) {
            next = std::min(next, timed.due);
        }
        // Recomputed under the lock that PostAt also takes, so an earlier time posted meanwhile is
        // not overwritten.
        nextDue_.store(next);
    }
    if (due.empty()) {
        released_ = std::move(due);
        return false;
    }
    std::sort(due.begin(), due.end(),
        [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // The lock is free here, so main-thread work may post again; that lands in timed_, not in this
    // batch.
    for (Timed& timed : due) {
        if (timed.where == RunOn::MainThread) {
            RunGuarded(timed.work);
        } else {
            // Passes the due time on, not the drain's, because now() returns it while the work
            // runs.
            Enqueue(timed.due, std::move(timed.work));
        }
    }
    due.clear();
    released_ = std::move(due);
    return true;
}

void CallbackThread::WaitUntilIdle()
{
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: Run removes an item before running it, so running_ covers the
    // one in progress.
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !running_); });
}

void CallbackThread::Drain()
{
    if (IsCallbackThread()) {
        return; // waiting for itself would never end
    }
    // Lets work already queued finish first, so that anything it times for now is seen by the Tick
    // below.
    WaitUntilIdle();
    if (Tick(now())) {
        WaitUntilIdle();
    }
}

// Must not be called from the callback thread, which cannot join itself. A second call, as from
// Shutdown and then the destructor, finds the thread joined and the lists empty.
void CallbackThread::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    std::deque<Queued> queued;
    std::vector<Timed> timed;
    {
        std::lock_guard lock(mutex_);
        queued.swap(queue_);
        timed.swap(timed_);
        timedCount_.store(0);
        nextDue_.store(kNothingTimed);
    }
    // The dropped work's captures are released here, outside the lock.
}

void CallbackThread::Run()
{
    threadId_.store(std::this_thread::get_id());
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Checked before the queue, so work still waiting at a stop is not run.
        if (stopping_) {
            break;
        }
        std::function<void()> work = std::move(queue_.front().work);
        runningAt_ = queue_.front().at;
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        RunGuarded(work);
        // Destroys the captures while the lock is free, since their destructors may post, and
        // before WaitUntilIdle can see the thread as idle.
        work = nullptr;
        lock.lock();
        running_ = false;
        if (queue_.empty()) {
            idle_.notify_all();
        }
    }
    running_ = false;
    idle_.notify_all();
}

// An exception leaving the thread function would end the process, and one leaving Tick would skip
// the rest of its batch, so both are logged here instead.
void CallbackThread::RunGuarded(std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
    } catch (...) {
        engine::Debug::LogError("Platform: a callback raised an unknown exception");
    }
}

} // namespace platform
