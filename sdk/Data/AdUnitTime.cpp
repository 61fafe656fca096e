/*
 * Measures loads on the engine's real-time clock, counting from the request time that a unit took
 * from Now().
 */
#include "sdk/Data/AdUnitTime.h"

#include "engine/core/time.h"

namespace Mavik::Data {

float AdUnitTime::Now()
{
    return engine::Time::realtimeSinceStartup();
}

bool AdUnitTime::UpdateStatusLoading(AdStatus& status, float requestTime, float timeOutSec)
{
    if (status != AdStatus::Loading || !(Now() - requestTime > timeOutSec)) {
        return false;
    }
    status = AdStatus::NotLoaded;
    return true;
}

float AdUnitTime::GetLoadedDuration(float requestTime, float timeLoadAdNetwork)
{
    // An exact comparison works here because Unset is assigned as a constant and is not the result
    // of a calculation.
    if (requestTime == Unset) {
        return timeLoadAdNetwork;
    }
    const float duration = Now() - requestTime;
    return duration > 0.0f ? duration : timeLoadAdNetwork;
}

} // namespace Mavik::Data
