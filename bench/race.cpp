// A whole race frame at 1280x720 in an offscreen window, with the software rasteriser on 8
// threads: the small race scene of the picture tests (the bike on the endless road, a full traffic
// pool, the curved road, weather, lighting and the race effects; an evening race in rain, the
// heaviest effects) run through the frame loop: logic, the physics step and the render, each frame
// ended with glFinish so the rasteriser's work is counted. "cpu_ms" is the CPU time of a frame over
// every thread of the process; heap allocations per frame are reported as a counter.
#include "bench/support/alloc_counter.h"
#include "bench/support/process_cpu.h"
#include "game/ride/Data/RaceRecords.h"
#include "tests/game/ride/Effects/RaceScene.h"

#include "engine/core/runtime.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/window.h"

#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrame = 1.0 / 60.0;

struct RaceSession {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<lanesplit::testing::RaceScene> scene;
    std::string error;

    explicit RaceSession(const lanesplit::testing::RaceSceneOptions& options)
    {
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
        setenv("LP_NUM_THREADS", "8", 0);
        ride_records::RestoreRaceRecords();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 7});
        runtime->log().SetConsoleEnabled(false);
        engine::WindowOptions windowOptions;
        windowOptions.width = kWidth;
        windowOptions.height = kHeight;
        windowOptions.offscreen = true;
        window = engine::Window::Open(windowOptions, error);
        if (!window) {
            return;
        }
        engine::GetOrAddSubsystem<engine::SceneRenderer>();
        scene = std::make_unique<lanesplit::testing::RaceScene>(options);
        Frame();
        scene->StartTraffic(15);
    }
    ~RaceSession()
    {
        scene.reset();
        runtime.reset();
        window.reset();
        ride_records::RestoreRaceRecords();
    }
    void Frame()
    {
        window->Clear(engine::Color::black);
        runtime->RunFrame(kFrame);
        window->Present();
        glFinish();
    }
};

void BM_RaceFrame(benchmark::State& state)
{
    RaceSession session(
        lanesplit::testing::RaceSceneOptions{Location::Highway, TimeOfDay::Evening, true, false});
    if (!session.window) {
        state.SkipWithError(("no offscreen window: " + session.error).c_str());
        return;
    }
    MotorMover* bike = session.scene->bike;
    for (int i = 0; i < 120; ++i) {
        bike->curSpeed = 150.0f * 0.4f;
        session.Frame(); // shader builds, uploads, the traffic filling in, first-frame growth
    }
    const uint64_t before = bench::Allocations();
    const double cpuBefore = bench::ProcessCpuSeconds();
    int64_t frames = 0;
    for (auto _ : state) {
        bike->curSpeed = 150.0f * 0.4f;
        session.Frame();
        ++frames;
    }
    const double cpu = bench::ProcessCpuSeconds() - cpuBefore;
    const engine::RenderStats& stats = engine::FindSubsystem<engine::SceneRenderer>()->stats();
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["draws"] = stats.drawCalls;
    state.counters["particles"] = stats.particles;
    state.counters["active_cars"] = session.scene->traffic->activeTrafficVehicleCount;
    state.counters["allocs_per_frame"]
        = frames > 0 ? static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
