#pragma once
// The start-up status every SDK service reports: IsInitialized is empty while the service starts,
// true when it works and false when its start-up failed; OnInitialized runs once on the main thread
// when a start-up ends. A service calls, from its Initialize:
//
//     if (!status.Begin(onInitialized)) {
//         return; // already started: the new callback ran at once
//     }
//     ... start ...; later, on the main thread: status.Finish(succeeded);
//
// A start-up that ends on another thread sets the status there (Set) and posts Complete to the main
// thread through MainThreadExecutor.

#include "engine/core/action.h"

#include <atomic>
#include <cstdint>
#include <optional>

class InitializationStatus {
public:
    enum class Callbacks : int32_t {
        // Each callback runs at most once: a later completion runs only those added since.
        EmptiedAfterInvoke = 0,
        // Every completion runs every callback added so far.
        Kept = 1,
    };

    explicit InitializationStatus(Callbacks callbacks = Callbacks::EmptiedAfterInvoke);
    InitializationStatus(const InitializationStatus& other);
    InitializationStatus& operator=(const InitializationStatus&) = delete;

    // Any thread.
    std::optional<bool> value() const;
    // Any thread: the outcome of a start-up that has ended.
    void Set(bool succeeded);

    // Main thread from here on.
    engine::Event<>& event() { return event_; }
    // Initialize's first step: adds the callback (none adds nothing). When the status is already
    // true, completes at once and answers false: the service starts nothing. Otherwise (empty, or
    // false after a failed start-up) answers true: the service runs its start-up.
    bool Begin(engine::Action<> onInitialized);
    // The start-up ended: sets the status, then completes.
    void Finish(bool succeeded);
    // Runs the callbacks (emptied first unless they are kept, so callbacks added meanwhile wait for
    // the next completion).
    void Complete();

private:
    static constexpr int8_t kUnset = -1;

    std::atomic<int8_t> state_{kUnset};
    Callbacks callbacks_;
    engine::Event<> event_;
};
