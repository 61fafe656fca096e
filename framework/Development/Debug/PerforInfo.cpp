/*
 * Stores a clock reading at the start and, at the stop, turns the difference in ticks into
 * milliseconds for one log line.
 */
#include "framework/Development/Debug/PerforInfo.h"

#include "engine/io/format.h"
#include "framework/Development/Debug/Logg.h"

#include <chrono>
#include <utility>

namespace Zarvo {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

PerforInfo::PerforInfo(std::string label_, int64_t startTime_)
    : label(std::move(label_))
    , startTime(startTime_)
{
}

int64_t PerforInfo::Timestamp()
{
    // A steady clock does not go backwards when the system time is changed, so a later reading is
    // not smaller.
    return static_cast<int64_t>(Clock::now().time_since_epoch().count());
}

int64_t PerforInfo::TicksPerSecond()
{
    return static_cast<int64_t>(Clock::period::den / Clock::period::num);
}

void PerforInfo::StartTest()
{
    startTime = Timestamp();
}

void PerforInfo::StopTest()
{
    const int64_t now = Timestamp();
    // At 1,000,000,000 ticks per second, a difference of 2,500,000 gives 2.50 ms. The conversion
    // to double comes before the division, which keeps the fraction.
    const double milliseconds
        = static_cast<double>(now - startTime) * 1000.0 / static_cast<double>(TicksPerSecond());
    Logg::Log(engine::Format("{0} took {1:F2} ms", {engine::Boxed(label), engine::Boxed(milliseconds)}));
}

} // namespace Zarvo
