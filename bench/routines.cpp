// 1,000 routines, each waiting a frame, resumed in one frame. The steady state allocates nothing.
#include "bench/support/alloc_counter.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"

#include <benchmark/benchmark.h>

namespace {

// Starts one endless routine on each of 1,000 host objects, then times frames in which the runtime
// resumes them all. A few frames run before the allocation count is taken, and any allocation
// after that marks the benchmark as failed.
class Host : public engine::Behaviour { };

// Never finishes by itself; the counter is written through the pointer on each resume.
engine::Routine EveryFrame(int* counter)
{
    for (;;) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

void BM_ThousandRoutinesWaitingAFrame(benchmark::State& state)
{
    engine::Runtime runtime;
    runtime.log().SetConsoleEnabled(false);
    int counter = 0;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject::Create("Host")->AddComponent<Host>()->StartRoutine(EveryFrame(&counter));
    }
    runtime.RunFrames(3, 0.02);

    const uint64_t before = bench::Allocations();
    uint64_t frames = 0;
    for (auto _ : state) {
        runtime.RunFrame(0.02);
        ++frames;
    }
    const uint64_t allocated = bench::Allocations() - before;
    state.counters["allocs_per_frame"]
        = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    // Includes the increments made before timing began, so it exceeds 1,000 times the measured
    // frames.
    state.counters["resumes"] = static_cast<double>(counter);
    if (allocated != 0) {
        state.SkipWithError("the steady-state frame allocated");
    }
}
BENCHMARK(BM_ThousandRoutinesWaitingAFrame)->Unit(benchmark::kMicrosecond);

} // namespace
