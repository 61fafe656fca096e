// Pooled objects handed out and given back, as the sound module and the effects do all the time:
// once the pool holds enough copies, neither the bare pool nor the pool module may allocate.
#include "bench/support/alloc_counter.h"
#include "framework/Core/Patterns/Pool/ObjectPool.h"
#include "framework/Core/Patterns/Pool/PoolManager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kObjects = 64;

// Every iteration takes out half the pool's objects and gives them back.
void BM_ObjectPoolHandOutAndTakeBack(benchmark::State& state)
{
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    Zarvo::ObjectPool<engine::Ref<engine::GameObject>> pool(
        [] { return engine::Ref<engine::GameObject>(engine::GameObject::Create("Pooled")); }, kObjects);
    std::vector<engine::Ref<engine::GameObject>> out;
    out.reserve(kObjects);

    bench::RunWithoutAllocating(state, "cycle", [&] {
        for (int i = 0; i < kObjects / 2; ++i) {
            out.push_back(pool.GetItem());
        }
        for (const auto& item : out) {
            pool.ReleaseItem(item);
        }
        out.clear();
    });
}
BENCHMARK(BM_ObjectPoolHandOutAndTakeBack);

// The pool module: spawn (activate, parent, note the instance) and despawn (deactivate, give back).
void BM_PoolManagerSpawnAndDespawn(benchmark::State& state)
{
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    auto* pool = engine::GameObject::Create("Pools")->AddComponent<Zarvo::PoolManager>();
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    engine::Transform* parent = engine::GameObject::Create("Effects")->transform();
    pool->Preload("Fx", effect, parent, kObjects);
    std::vector<engine::GameObject*> out;
    out.reserve(kObjects);
    auto cycle = [&] {
        for (int i = 0; i < kObjects / 2; ++i) {
            out.push_back(pool->Spawn("Fx", effect, parent, kObjects));
        }
        for (engine::GameObject* spawned : out) {
            pool->Despawn(spawned);
        }
        out.clear();
    };
    cycle(); // the instance list reaches its size
    bench::RunWithoutAllocating(state, "cycle", cycle);
}
BENCHMARK(BM_PoolManagerSpawnAndDespawn);

} // namespace
