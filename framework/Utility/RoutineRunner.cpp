/*
 * Starts routines through a shared LazyRoutine handle; the delayed and conditional forms first
 * wrap the routine in another that waits, so the handle covers both the wait and the work.
 */
#include "framework/Utility/RoutineRunner.h"

#include <utility>

namespace Zarvo {

std::shared_ptr<LazyRoutine> RoutineRunner::Run(engine::Routine routine)
{
    auto lazy = std::make_shared<LazyRoutine>(std::move(routine));
    lazy->Start();
    return lazy;
}

std::shared_ptr<LazyRoutine> RoutineRunner::RunDelay(engine::Routine routine, float delay)
{
    return Run(DelayedRoutine(std::move(routine), delay));
}

std::shared_ptr<LazyRoutine> RoutineRunner::RunUtil(engine::Routine routine, std::function<bool()> condition)
{
    return Run(UntilRoutine(std::move(routine), std::move(condition)));
}

// The parameters are taken by value because the coroutine outlives the call; references could
// dangle once it is suspended.
engine::Routine RoutineRunner::DelayedRoutine(engine::Routine routine, float delay)
{
    co_await engine::WaitForSeconds{delay};
    co_await std::move(routine);
}

engine::Routine RoutineRunner::UntilRoutine(engine::Routine routine, std::function<bool()> condition)
{
    // A condition that already holds at the first test costs no extra frame.
    while (!condition()) {
        co_await engine::NextFrame{};
    }
    co_await std::move(routine);
}

} // namespace Zarvo
