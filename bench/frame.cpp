// One frame of a busy scene: 2,000 behaviours with an (empty) Update and 500 with a FixedUpdate.
// The steady-state frame must not allocate: the benchmark counts heap allocations per frame.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"

namespace {

class Updater : public engine::Behaviour {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Stepper : public engine::Behaviour {
public:
    void FixedUpdate() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameOf2000UpdatesAnd500FixedUpdates(benchmark::State& state)
{
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject::Create("Updater")->AddComponent<Updater>();
    }
    for (int i = 0; i < 500; ++i) {
        engine::GameObject::Create("Stepper")->AddComponent<Stepper>();
    }
    runtime.RunFrames(3, 0.02); // starts and first-frame growth

    const uint64_t before = bench::Allocations();
    uint64_t frames = 0;
    for (auto _ : state) {
        runtime.RunFrame(0.02); // one fixed step per frame
        ++frames;
    }
    const uint64_t allocated = bench::Allocations() - before;
    state.counters["allocs_per_frame"]
        = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    if (allocated != 0) {
        state.SkipWithError("the steady-state frame allocated");
    }
}
BENCHMARK(BM_FrameOf2000UpdatesAnd500FixedUpdates)->Unit(benchmark::kMicrosecond);

} // namespace
