/*
 * Answers every start-up request with a failure straight away, so that callers waiting for this
 * back end can go on.
 */
#include "sdk/Managers/Analytics/AppsflyerManager.h"

#include <utility>

void AppsflyerManager::Initialize(engine::Action<> onInitialized, engine::Action<> onStartSuccess)
{
    status_.event().Add(std::move(onInitialized));
    if (onStartSuccess) {
        started_.event().Clear();
        started_.event().Add(std::move(onStartSuccess));
    }
    if (status_.value() == true) {
        status_.Complete();
        started_.Complete();
        return;
    }
    // Set before the status finishes, so a callback of the status event already reads "not
    // started".
    started_.Set(false);
    status_.Finish(false);
    started_.Complete();
}
