// AnimationCurve::Evaluate on curves of a few keys, the size game curves usually have.
#include "engine/core/animation_curve.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

// Builds curves with keys at times 0, 1, 2 and so on, their values alternating between 0 and 1,
// and samples them at a moving time so that successive calls land in different segments. One
// benchmark stays within the keys; the other spends most of its time outside them, in the wrap
// modes.
engine::AnimationCurve MakeCurve(int keyCount)
{
    std::vector<engine::Keyframe> keys;
    for (int i = 0; i < keyCount; ++i) {
        const float time = static_cast<float>(i);
        keys.emplace_back(time, (i % 2 == 0) ? 0.0f : 1.0f, 0.5f, -0.5f);
    }
    return engine::AnimationCurve(std::move(keys));
}

void BM_Evaluate(benchmark::State& state)
{
    const int keyCount = static_cast<int>(state.range(0));
    const engine::AnimationCurve curve = MakeCurve(keyCount);
    const float span = static_cast<float>(keyCount - 1);
    float time = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(time));
        time += 0.137f;
        // One subtraction is enough because the step is smaller than the shortest span, 1 for two
        // keys: 1.096 becomes 0.096.
        if (time > span) {
            time -= span;
        }
    }
}
BENCHMARK(BM_Evaluate)->Arg(2)->Arg(8)->Arg(64);

void BM_EvaluateLooping(benchmark::State& state)
{
    engine::AnimationCurve curve = MakeCurve(8);
    curve.SetPreWrapMode(engine::WrapMode::Loop);
    curve.SetPostWrapMode(engine::WrapMode::PingPong);
    // The keys cover 0 to 7, so times below 0 take the Loop path and times above 7 the PingPong
    // path.
    float time = -50.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(time));
        time += 0.137f;
        if (time > 50.0f) {
            time = -50.0f;
        }
    }
}
BENCHMARK(BM_EvaluateLooping);

} // namespace
