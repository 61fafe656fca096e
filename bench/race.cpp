// A whole race frame at 1280x720 in an offscreen window, with the software rasteriser on 8
// threads: the game's highway race scene loaded through the scene manager (the bike on the endless
// road, a full traffic pool, the curved road, weather, lighting and the race effects; an evening
// race in rain, the heaviest effects) run through the frame loop: logic, the physics step and the render,
// each frame ended with glFinish so the rasteriser's work is counted. "cpu_ms" is the CPU time of a frame
// over every thread of the process; heap allocations per frame are reported as a counter. When the
// bike crashes the race starts again, untimed and uncounted ("restarts").
#include "app/race_scene/race_scene.h"
#include "bench/support/alloc_counter.h"
#include "bench/support/process_cpu.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/RaceRecords.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Weather/WeatherManager.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/window.h"

#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kSpeed = 150.0f * 0.4f;

struct RaceSession {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Window> window;
    MotorMover* bike = nullptr;
    TrafficManager* traffic = nullptr;
    int32_t seed = 0;
    std::string error;

    RaceSession()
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
        lanesplit::RegisterRaceScenes();
        GameStateManager::gameMode = GameMode::Endless;
        GameStateManager::location = Location::Highway;
        GameStateManager::timeOfDay = TimeOfDay::Evening;
        // Only the evening presets that may rain; loaded again from the next seed until it rains.
        std::erase_if(WeatherManager::Instance()->eveningWeatherList,
            [](const Weather& weather) { return !weather.hasWeatherEffects; });
        if (!StartInRain()) {
            error = "the race did not start in rain";
        }
    }
    // Loads the race from the next seeds until it rains (the weather also depends on what the
    // scene before drew from the random generator).
    bool StartInRain()
    {
        for (int32_t tries = 0; tries < 40; ++tries) {
            if (Start(++seed)) {
                return true;
            }
        }
        return false;
    }
    // Loads the race with `raceSeed`; false when it does not rain.
    bool Start(int32_t raceSeed)
    {
        engine::SceneManager::LoadScene("CityMapDay");
        engine::Random::InitState(raceSeed);
        Frame();
        Frame();
        GameManager* race = GameManager::Current();
        if (race == nullptr || race->MotorMover() == nullptr || !GameStateManager::isRaining) {
            return false;
        }
        bike = race->MotorMover();
        traffic = engine::Object::FindObjectOfType<TrafficManager>();
        InGameHUDManager::Current()->StartGame();
        traffic->forceRespawn = true;
        traffic->targetTrafficVehicleCount = 15;
        return true;
    }
    // The race from its start again (after the bike crashed), run past the frames of its start.
    bool Restart()
    {
        if (!StartInRain()) {
            return false;
        }
        WarmUp();
        return true;
    }
    void WarmUp()
    {
        for (int i = 0; i < 120; ++i) {
            bike->curSpeed = kSpeed;
            Frame(); // shader builds, uploads, the traffic filling in, first-frame growth
        }
    }
    ~RaceSession()
    {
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
    RaceSession session;
    if (!session.window || session.bike == nullptr) {
        state.SkipWithError(("no race: " + session.error).c_str());
        return;
    }
    session.WarmUp();
    // The bike runs into the traffic sooner or later: the race starts again, outside the timing,
    // so that every frame measured is one of a race under way.
    uint64_t restartAllocations = 0;
    double restartCpu = 0.0;
    int64_t restarts = 0;
    const uint64_t before = bench::Allocations();
    const double cpuBefore = bench::ProcessCpuSeconds();
    int64_t frames = 0;
    for (auto _ : state) {
        if (session.bike->isCrashed) {
            state.PauseTiming();
            const uint64_t allocationsFrom = bench::Allocations();
            const double cpuFrom = bench::ProcessCpuSeconds();
            const bool restarted = session.Restart();
            restartAllocations += bench::Allocations() - allocationsFrom;
            restartCpu += bench::ProcessCpuSeconds() - cpuFrom;
            ++restarts;
            state.ResumeTiming();
            if (!restarted) {
                state.SkipWithError("the race did not start again");
                break;
            }
        }
        session.bike->curSpeed = kSpeed;
        session.Frame();
        ++frames;
    }
    const double cpu = bench::ProcessCpuSeconds() - cpuBefore - restartCpu;
    const uint64_t allocations = bench::Allocations() - before - restartAllocations;
    const engine::RenderStats& stats = engine::FindSubsystem<engine::SceneRenderer>()->stats();
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["draws"] = stats.drawCalls;
    state.counters["particles"] = stats.particles;
    state.counters["active_cars"] = session.traffic->activeTrafficVehicleCount;
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["allocs_per_frame"]
        = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
