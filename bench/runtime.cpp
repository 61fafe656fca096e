// One frame of a Runtime whose subsystems all hook into it (tweens, routines, physics, particles,
// animators, UI, layout, text, the stand-ins' callback thread, scenes), with nothing for them to do.
// Running the hooks must not allocate: the benchmark counts heap allocations per frame.
#include "engine/core/runtime.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world.h"
#include "engine/text/text_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_system.h"
#include "platform/common/callback_thread.h"

#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"

namespace {

void BM_FrameOfEveryHookedSubsystem(benchmark::State& state)
{
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    engine::GetOrAddSubsystem<engine::tween::TweenManager>();
    engine::GetOrAddSubsystem<engine::RoutineScheduler>();
    engine::GetOrAddSubsystem<engine::PhysicsWorld>();
    engine::GetOrAddSubsystem<engine::ParticleWorld>();
    engine::GetOrAddSubsystem<engine::UISystem>();
    engine::GetOrAddSubsystem<engine::LayoutSystem>();
    engine::GetOrAddSubsystem<engine::TextSystem>();
    engine::GetOrAddSubsystem<engine::SceneManager>();
    engine::GetOrAddSubsystem<platform::CallbackThread>();
    engine::GameObject::Create("Animated")->AddComponent<engine::Animator>();
    runtime.RunFrames(3, 0.02); // first-frame growth

    bench::RunWithoutAllocating(state, "frame", [&runtime] { runtime.RunFrame(0.02); });
}
BENCHMARK(BM_FrameOfEveryHookedSubsystem)->Unit(benchmark::kMicrosecond);

} // namespace
