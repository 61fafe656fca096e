#pragma once
// CPU time of the whole process, every thread included (the software rasteriser's too), in
// seconds. On a machine shared with other work the real time of a frame swings with the load;
// the CPU time a frame costs swings far less, so benchmarks of drawing report both.

#include <ctime>

namespace bench {

inline double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace bench
