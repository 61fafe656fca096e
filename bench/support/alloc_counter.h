#pragma once
// Counts heap allocations of the whole benchmark program. Include it in exactly one file of a
// benchmark program (each program here is one file): it replaces the global operator new.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

// The replacement operator new takes its memory from malloc, so freeing it with free is right.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {

inline std::atomic<uint64_t> allocationCount{0};

inline uint64_t Allocations()
{
    return allocationCount.load(std::memory_order_relaxed);
}

// Runs `step` once an iteration, reports its heap allocations as "allocs_per_<unit>", and fails the
// benchmark when the steady state allocated at all.
template <typename Step>
void RunWithoutAllocating(benchmark::State& state, const std::string& unit, Step&& step)
{
    const uint64_t before = Allocations();
    uint64_t steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    const uint64_t allocated = Allocations() - before;
    state.counters["allocs_per_" + unit]
        = steps > 0 ? static_cast<double>(allocated) / static_cast<double>(steps) : 0;
    if (allocated != 0) {
        state.SkipWithError(("the steady-state " + unit + " allocated").c_str());
    }
}

} // namespace bench

void* operator new(std::size_t size)
{
    bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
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
