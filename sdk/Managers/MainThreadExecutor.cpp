/*
 * Hands actions from any thread to the main thread through one static queue. Execute appends under
 * the lock, and Update swaps the whole queue out and runs it unlocked.
 */
#include "sdk/Managers/MainThreadExecutor.h"

#include "engine/core/log.h"
#include "sdk/Utilities/SdkLogger.h"

#include <exception>
#include <string>
#include <utility>

void MainThreadExecutor::Execute(engine::Action<> action)
{
    if (!action) {
        return;
    }
    std::lock_guard lock(adEventsQueueLock);
    adEventsQueue.push_back(std::move(action));
    // Changed under the lock, as in TakeQueued, so the flag and the queue agree whenever the lock
    // is free.
    adEventsQueueEmpty.store(false, std::memory_order_release);
}

void MainThreadExecutor::Invoke(std::shared_ptr<engine::Event<>> event)
{
    if (!event) {
        return;
    }
    Execute([event = std::move(event)] { event->Invoke(); });
}

// `batch` must come in empty, since the swap puts its old content into the queue. A post that just
// misses the flag read waits for the next call.
bool MainThreadExecutor::TakeQueued(std::vector<engine::Action<>>& batch)
{
    if (adEventsQueueEmpty.load(std::memory_order_acquire)) {
        return false;
    }
    std::lock_guard lock(adEventsQueueLock);
    batch.swap(adEventsQueue);
    adEventsQueueEmpty.store(true, std::memory_order_release);
    return !batch.empty();
}

void MainThreadExecutor::Update()
{
    // A second executor (on its way out) leaves the queue to the registered one.
    if (!IsRegisteredInstance() || !TakeQueued(batch_)) {
        return;
    }
    for (const engine::Action<>& action : batch_) {
        // Tested right before each call, because an earlier action in the batch may have destroyed
        // this receiver.
        if (!action.IsTargetAlive()) {
            SdkLogger::LogWarning(
                "MainThreadExecutor: an action was not run: its receiver has been destroyed");
            continue;
        }
        try {
            action.Invoke();
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
    batch_.clear();
}

void MainThreadExecutor::OnDestroy()
{
    if (!IsRegisteredInstance()) {
        return;
    }
    std::vector<engine::Action<>> left;
    if (TakeQueued(left)) {
        SdkLogger::LogWarning("MainThreadExecutor: " + std::to_string(left.size())
            + " queued action(s) were not run: the executor has gone");
    }
}
