// Number texts of the kind the HUD rewrites every frame: timers with one or two decimals, scores
// with thousands groups, clock parts with two digits, and the default float text.
#include "engine/io/format.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FixedTwoDecimals(benchmark::State& state)
{
    double value = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FormatNumber(value, "F2"));
        value += 0.137;
    }
}
BENCHMARK(BM_FixedTwoDecimals);

void BM_CompositeGroupedScore(benchmark::State& state)
{
    int32_t score = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Format("{0:N0}", {engine::Boxed(score)}));
        score += 7919;
    }
}
BENCHMARK(BM_CompositeGroupedScore);

void BM_CompositeClock(benchmark::State& state)
{
    int32_t seconds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Format("{0:00}:{1:00}.{2:00}",
            {engine::Boxed(seconds / 6000), engine::Boxed(seconds / 100 % 60),
                engine::Boxed(seconds % 100)}));
        ++seconds;
    }
}
BENCHMARK(BM_CompositeClock);

void BM_CustomPattern(benchmark::State& state)
{
    float value = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FormatNumber(value, "#,###0.#"));
        value += 13.37f;
    }
}
BENCHMARK(BM_CustomPattern);

void BM_ParseAnyDouble(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::TryParseDouble(" (1,234.5678e2) ", engine::NumberStyle::Any));
    }
}
BENCHMARK(BM_ParseAnyDouble);

} // namespace
