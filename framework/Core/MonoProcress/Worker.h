#pragma once
// A background worker: StartWorker runs Begin once and then DoWork again and again on a thread of
// its own until Stop; it ends stopped whatever ended the loop. Held by std::shared_ptr: the thread
// keeps the worker alive until it ends.

#include "engine/core/action.h"

#include <memory>
#include <mutex>
#include <thread>

namespace Zarvo {

class Worker : public std::enable_shared_from_this<Worker> {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    virtual ~Worker();

    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;
    void SetProgress(float progress);

    // Starts a new thread that runs Run.
    virtual void StartWorker();
    // Asks the loop to end after the current DoWork.
    void Stop();
    // Begin, then DoWork while not stopping; SetStopped last.
    void Run();
    // Marks the worker stopped, then calls OnStopped (on the calling thread).
    virtual void SetStopped();

    // Called on the worker's thread once it is stopped.
    engine::Action<> OnStopped;

protected:
    virtual void DoWork() = 0;
    virtual void Begin() = 0;

private:
    mutable std::mutex stopLock;
    mutable std::mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0.0f;
    std::thread thread_;
};

} // namespace Zarvo
