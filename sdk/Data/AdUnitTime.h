#pragma once
// The clock of the ad units: seconds of real time since the app started, as a float, which the
// game's time scale does not slow down. Unset marks a time field that holds no time.

#include "sdk/Data/AdStatus.h"

namespace Mavik::Data {

struct AdUnitTime {
    static constexpr float Unset = -99999.0f;

    static float Now();

    // A unit's load-time-out test: when `status` is Loading and strictly more than `timeOutSec` has
    // passed since `requestTime`, sets it to NotLoaded and answers true; otherwise changes nothing.
    static bool UpdateStatusLoading(AdStatus& status, float requestTime, float timeOutSec);
    // How long the running load took: the network's own `timeLoadAdNetwork` when no request time
    // is known, else the time since `requestTime` (the network's when that is 0 or less).
    static float GetLoadedDuration(float requestTime, float timeLoadAdNetwork);
};

} // namespace Mavik::Data
