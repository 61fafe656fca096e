// 2,000 concurrent tweens advanced in one frame: moves, rotations, scales, getter/setter floats and
// sequences, all looping so that they stay alive. The steady-state frame must not allocate. A
// second benchmark kills and remakes tweens every frame, to show that pooled records are reused.
#include "engine/tween/tween.h"
#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

namespace tween = engine::tween;
using tween::Ease;
using tween::LoopType;

// Fills a runtime with endlessly looping tweens and times whole frames of it, once with a fixed
// population and once while part of the population is replaced each frame. Both benchmarks run a
// few frames first so that start-up work and growing storage fall outside the measurement, then
// compare the allocation counter before and after the loop. An allocation in the measured frames
// turns the result into an error.
constexpr int kTweens = 2000;

engine::Transform* NewTransform()
{
    return engine::GameObject::Create("Tweened")->transform();
}

// Makes kTweens tweens; returns how many.
int MakeTweens(std::vector<float>& values)
{
    // The groups add up to kTweens: 1000 + 300 + 300 + 200 + 50 * 4 = 2000. Changing one loop's
    // count means adjusting another.
    int made = 0;
    for (int i = 0; i < 1000; ++i, ++made) {
        // Durations run from 1.000 s to 1.999 s, so the moves do not all turn round in the same
        // frame.
        tween::DOLocalMove(NewTransform(), {1.0f, 2.0f, 3.0f}, 1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    for (int i = 0; i < 300; ++i, ++made) {
        // FastBeyond360 keeps the full turn; the shortest way to 360 degrees would be no rotation
        // at all.
        tween::DOLocalRotate(NewTransform(), {0.0f, 360.0f, 0.0f}, 2.0f, tween::RotateMode::FastBeyond360)
            .SetLoops(-1)
            .SetEase(Ease::Linear);
    }
    for (int i = 0; i < 300; ++i, ++made) {
        tween::DOScale(NewTransform(), 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
    }
    for (int i = 0; i < 200; ++i, ++made) {
        // The lambdas keep this address, so the vector must neither be resized nor destroyed while
        // the tweens run.
        float* value = &values[static_cast<size_t>(i)];
        tween::To([value] { return *value; }, [value](float v) { *value = v; }, 100.0f, 3.0f)
            .SetLoops(-1, LoopType::Incremental)
            .OnUpdate([value] { benchmark::DoNotOptimize(*value); });
    }
    // 50 sequences of four moves each.
    for (int i = 0; i < 50; ++i) {
        engine::Transform* t = NewTransform();
        // X runs from 0 to 0.25 s with Y joined from 0 to 0.5 s, so Z starts at 0.5 s. The pause
        // ends at 0.85 s and X returns by 1.1 s.
        tween::CreateSequence()
            .Append(tween::DOLocalMoveX(t, 1.0f, 0.25f))
            .Join(tween::DOLocalMoveY(t, 1.0f, 0.5f))
            .Append(tween::DOLocalMoveZ(t, 1.0f, 0.25f))
            .AppendInterval(0.1f)
            .Append(tween::DOLocalMoveX(t, 0.0f, 0.25f))
            .SetLoops(-1, LoopType::Yoyo);
        // Counts the four moves inside, not the sequence that holds them.
        made += 4;
    }
    return made;
}

void BM_TwoThousandTweensInOneFrame(benchmark::State& state)
{
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    std::vector<float> values(kTweens, 0.0f);
    const int made = MakeTweens(values);
    runtime.RunFrames(3, 0.02); // starts: values captured, lists at their size

    const uint64_t before = bench::Allocations();
    uint64_t frames = 0;
    for (auto _ : state) {
        runtime.RunFrame(0.02);
        ++frames;
    }
    const uint64_t allocated = bench::Allocations() - before;
    state.counters["tweens"] = static_cast<double>(made);
    state.counters["active"] = static_cast<double>(tween::Tweens::TotalActiveTweens());
    state.counters["allocs_per_frame"]
        = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    if (allocated != 0) {
        state.SkipWithError("the steady-state frame allocated");
    }
}
BENCHMARK(BM_TwoThousandTweensInOneFrame)->Unit(benchmark::kMicrosecond);

// Every frame, 100 of 2,000 moves are killed and 100 new ones made in their place.
void BM_KillAndRemakeTweensEveryFrame(benchmark::State& state)
{
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    std::vector<engine::Transform*> transforms;
    std::vector<tween::Tween> tweens;
    transforms.reserve(kTweens);
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        transforms.push_back(NewTransform());
        tweens.push_back(tween::DOLocalMove(transforms.back(), {1.0f, 0.0f, 0.0f}, 1.0f).SetLoops(-1));
    }
    size_t next = 0;
    auto churn = [&] {
        for (int i = 0; i < 100; ++i) {
            // Killed before the handle is overwritten; otherwise the old endless tween would go on
            // moving the same transform beside the new one.
            tweens[next].Kill();
            tweens[next] = tween::DOLocalMove(transforms[next], {0.0f, 1.0f, 0.0f}, 1.0f).SetLoops(-1);
            // Walks the slots as a ring: 100 of 2,000 a frame replaces each slot every 20 frames,
            // or 0.4 s of tween time, before its 1 s move completes a loop.
            next = (next + 1) % tweens.size();
        }
        runtime.RunFrame(0.02);
    };
    for (int i = 0; i < 3; ++i) {
        churn(); // the pool and the lists reach their size
    }

    const uint64_t before = bench::Allocations();
    uint64_t frames = 0;
    for (auto _ : state) {
        churn();
        ++frames;
    }
    const uint64_t allocated = bench::Allocations() - before;
    state.counters["allocs_per_frame"]
        = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    if (allocated != 0) {
        state.SkipWithError("making and killing pooled tweens allocated");
    }
}
BENCHMARK(BM_KillAndRemakeTweensEveryFrame)->Unit(benchmark::kMicrosecond);

} // namespace
