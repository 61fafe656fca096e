#pragma once
// Measures the time between StartTest and StopTest on the high-resolution clock and logs it.

#include <cstdint>
#include <string>

namespace Zarvo {

class PerforInfo {
public:
    PerforInfo(std::string label, int64_t startTime);

    // The current reading of the high-resolution clock, in its ticks.
    static int64_t Timestamp();
    static int64_t TicksPerSecond();

    void StartTest();
    // Logs "<label> took <ms, two decimals> ms".
    void StopTest();

    std::string label;
    int64_t startTime = 0;
};

} // namespace Zarvo
