#pragma once
// Routines: C++20 coroutines started on a behaviour and resumed by the frame loop.
//
//     Routine Blink(Image* image) {
//         for (;;) {
//             image->SetEnabled(!image->enabled());
//             co_await WaitForSeconds{0.5f};
//         }
//     }
//     behaviour->StartRoutine(Blink(image));
//
// The first step runs inside StartRoutine. A routine can await NextFrame, WaitForSeconds (scaled
// time), WaitForSecondsRealtime, WaitUntil / WaitWhile (checked once a frame after Update),
// EndOfFrame, FixedStep, another Routine (which runs to its end first), the handle of a routine
// started elsewhere (until that one ends or is stopped) or an AsyncOperation. Never
// write a capturing lambda coroutine: its captures die before it resumes; pass arguments instead.

#include "engine/core/async_operation.h"
#include "engine/core/time.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

struct NextFrame { };
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
struct EndOfFrame { };
struct FixedStep { };

// Identifies a started routine; empty (id 0) when the start was refused. Another routine can wait
// for it (co_await handle): it goes on once that routine has ended or was stopped, at once when it
// already has.
struct RoutineHandle {
    int32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr))
    {
    }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Runs the routine to its next wait and returns that wait (see Wait); an empty Wait once the
    // routine has ended. An error raised inside the routine is thrown from here.
    inline auto Step();

    void Reset()
    {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }

private:
    explicit Routine(Handle handle)
        : handle_(handle)
    {
    }

    Handle handle_ = nullptr;
};

// What a routine waits for; an empty (monostate) Wait means it has ended.
using Wait = std::variant<std::monostate, NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil,
    WaitWhile, EndOfFrame, FixedStep, Routine, std::shared_ptr<AsyncOperation>, RoutineHandle>;

struct Routine::promise_type {
    Wait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() { }
    void unhandled_exception() { error = std::current_exception(); }

    template <typename W>
    requires std::is_constructible_v<Wait, W&&> std::suspend_always await_transform(W&& what)
    {
        wait = Wait(std::forward<W>(what));
        return {};
    }
};

inline auto Routine::Step()
{
    if (!handle_ || handle_.done()) {
        return Wait{};
    }
    promise_type& promise = handle_.promise();
    promise.wait = std::monostate{};
    handle_.resume();
    if (promise.error) {
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    return std::exchange(promise.wait, Wait{});
}

} // namespace engine
