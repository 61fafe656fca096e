// One frame of a busy scene: 2,000 behaviours with an (empty) Update and 500 with a FixedUpdate.
// The steady-state frame must not allocate: the benchmark counts heap allocations per frame.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replacement operator new below takes its memory from malloc, so freeing it with free is right.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<uint64_t> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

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

    const uint64_t before = allocations.load();
    uint64_t frames = 0;
    for (auto _ : state) {
        runtime.RunFrame(0.02); // one fixed step per frame
        ++frames;
    }
    const uint64_t allocated = allocations.load() - before;
    state.counters["allocs_per_frame"]
        = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    if (allocated != 0) {
        state.SkipWithError("the steady-state frame allocated");
    }
}
BENCHMARK(BM_FrameOf2000UpdatesAnd500FixedUpdates)->Unit(benchmark::kMicrosecond);

} // namespace
