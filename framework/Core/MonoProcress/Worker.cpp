#include "framework/Core/MonoProcress/Worker.h"

#include "engine/core/log.h"

#include <exception>

namespace Zarvo {

Worker::~Worker()
{
    if (thread_.joinable()) {
        // The last owner may be the worker's own thread, which cannot wait for itself.
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();
        } else {
            thread_.join();
        }
    }
}

bool Worker::Stopping() const
{
    std::lock_guard guard(stopLock);
    return stopping;
}

bool Worker::Stopped() const
{
    std::lock_guard guard(stopLock);
    return stopped;
}

float Worker::Progress() const
{
    std::lock_guard guard(progressLock);
    return progress;
}

void Worker::SetProgress(float value)
{
    std::lock_guard guard(progressLock);
    progress = value;
}

void Worker::StartWorker()
{
    std::shared_ptr<Worker> self = shared_from_this();
    if (thread_.joinable()) {
        // Started again: the earlier thread keeps the worker alive until it ends on its own.
        thread_.detach();
    }
    thread_ = std::thread([self] { self->Run(); });
}

void Worker::Stop()
{
    std::lock_guard guard(stopLock);
    stopping = true;
}

void Worker::Run()
{
    std::exception_ptr error;
    try {
        Begin();
        while (!Stopping()) {
            DoWork();
        }
    } catch (...) {
        error = std::current_exception();
    }
    SetStopped();
    if (error) {
        engine::Debug::LogException(error);
    }
}

void Worker::SetStopped()
{
    {
        std::lock_guard guard(stopLock);
        stopped = true;
    }
    OnStopped.Invoke();
}

} // namespace Zarvo
