#pragma once
// The queue through which work that arrives on other threads (ad networks, analytics and remote
// configuration answers) runs on the main thread. Execute and Invoke may be called from any thread,
// also before the executor's object exists: the queue is set up with the class. Each frame the
// executor takes everything queued in one step and runs it in posting order, outside the lock, so
// an action may post further actions; those run on the next frame.
//
// Every action runs, whatever it is bound to: a free function or a lambda as much as a service's
// member function. Only a member action whose engine-object receiver has been destroyed is not run
// (there is nothing left to call it on); a warning says so. An action that raises an error is
// logged as an exception and the rest of its batch still runs.

#include "engine/core/action.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class MainThreadExecutor : public SdkSingleton<MainThreadExecutor> {
public:
    // Queues `action` for the main thread; none is ignored. Any thread.
    static void Execute(engine::Action<> action);
    // Queues raising `event` on the main thread (its listeners as they are then); none is ignored.
    // Any thread; the event itself is touched on the main thread only.
    static void Invoke(std::shared_ptr<engine::Event<>> event);

    // The drain: with nothing queued, one flag read.
    void Update() override;
    // The registered executor lets go of what is still queued when it goes (the end of the run),
    // with one line saying how much.
    void OnDestroy() override;

private:
    // Moves the queue into `batch`; false when nothing was queued.
    static bool TakeQueued(std::vector<engine::Action<>>& batch);

    // The queue, its lock and its empty flag: set up with the class, before any component exists.
    inline static std::mutex adEventsQueueLock;
    inline static std::vector<engine::Action<>> adEventsQueue;
    inline static std::atomic<bool> adEventsQueueEmpty{true};

    // The batch being run; kept so that a steady flow of posts allocates nothing.
    std::vector<engine::Action<>> batch_;
};
