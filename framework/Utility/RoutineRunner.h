#pragma once
// The framework's shared runner of timed routines: each routine is wrapped in a LazyRoutine and
// runs on the one driver object, so it keeps running when the caller's object goes away and
// across scene loads. A started routine's first step runs on the next frame.

#include "framework/Utility/LazyRoutine.h"

#include "engine/core/routine.h"

#include <functional>
#include <memory>

namespace Zarvo {

class RoutineRunner {
public:
    static std::shared_ptr<LazyRoutine> Run(engine::Routine routine);
    // Runs the routine once `delay` seconds of scaled time have passed.
    static std::shared_ptr<LazyRoutine> RunDelay(engine::Routine routine, float delay);
    // Runs the routine once `condition` holds; it is first asked one frame after the start.
    static std::shared_ptr<LazyRoutine> RunUtil(engine::Routine routine, std::function<bool()> condition);

    // The two wrappers, not started.
    static engine::Routine DelayedRoutine(engine::Routine routine, float delay);
    static engine::Routine UntilRoutine(engine::Routine routine, std::function<bool()> condition);
};

} // namespace Zarvo
