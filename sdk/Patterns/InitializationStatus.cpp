/*
 * Keeps a start-up's outcome in one atomic and runs the callbacks that wait for it. Finish stores
 * the outcome before Complete, so a callback already reads the final value.
 */
#include "sdk/Patterns/InitializationStatus.h"

#include <utility>

InitializationStatus::InitializationStatus(Callbacks callbacks)
    : callbacks_(callbacks)
{
}

// Written out because std::atomic cannot be copied; the state is loaded and stored as a new one.
InitializationStatus::InitializationStatus(const InitializationStatus& other)
    : state_(other.state_.load())
    , callbacks_(other.callbacks_)
    , event_(other.event_)
{
}

std::optional<bool> InitializationStatus::value() const
{
    // Loaded once, so both tests below judge the same state even if another thread calls Set in
    // between.
    const int8_t state = state_.load();
    if (state == kUnset) {
        return std::nullopt;
    }
    return state == 1;
}

void InitializationStatus::Set(bool succeeded)
{
    state_.store(succeeded ? 1 : 0);
}

bool InitializationStatus::Begin(engine::Action<> onInitialized)
{
    event_.Add(std::move(onInitialized));
    if (value() == true) {
        Complete();
        return false;
    }
    return true;
}

void InitializationStatus::Finish(bool succeeded)
{
    Set(succeeded);
    Complete();
}

void InitializationStatus::Complete()
{
    if (callbacks_ == Callbacks::Kept) {
        event_.Invoke();
        return;
    }
    // Swapped out before the run, so a callback that adds another changes event_ and not the list
    // being run.
    const engine::Event<> batch = std::exchange(event_, engine::Event<>());
    batch.Invoke();
}
