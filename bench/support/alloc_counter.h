#pragma once
// Counts heap allocations of the whole benchmark program. Include it in exactly one file of a
// benchmark program (each program here is one file): it replaces the global operator new.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// The replacement operator new takes its memory from malloc, so freeing it with free is right.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {

inline std::atomic<uint64_t> allocationCount{0};

inline uint64_t Allocations()
{
    return allocationCount.load(std::memory_order_relaxed);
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
