// A race at full traffic: the player's bike riding the endless road with every car of the pool on
// the road (the High-graphics list of the game's own cars, time-trial counts). Two measures: one
// physics step of the world alone (the kinematic cars and the bike), and one whole frame of logic
// (one fixed step: the cars' and the pool's physics-step work, the road's ring, then the frame's
// driving). Heap allocations per iteration are reported as a counter.
#include "bench/support/alloc_counter.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Traffic/TrafficMover.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The race scene: catalogue, audio, input, bike, road and a full traffic pool.
struct Race {
    Race()
        : runtime(engine::RuntimeOptions{.seed = 7})
    {
        runtime.log().SetConsoleEnabled(false);
        GameStateManager::gameMode = GameMode::TimeTrial;
        Globals::graphicsQuality = GraphicsQuality::High;
        engine::GameObject* catalogueObject = engine::GameObject::Create("Catalogue");
        catalogueObject->SetActive(false);
        auto* catalogue = catalogueObject->AddComponent<MotorManager>();
        catalogue->catalogueFile.clear();
        catalogue->motorProperties.emplace_back(
            engine::GameObject::Create("Bike1")->AddComponent<MotorProperties>());
        catalogueObject->SetActive(true);
        engine::GameObject* audioObject = engine::GameObject::Create("Audio");
        audioObject->SetActive(false);
        audioObject->AddComponent<AudioManager>()->bikeSoundsFile.clear();
        audioObject->SetActive(true);
        (void)InputController::Instance();

        engine::GameObject* bikeObject = engine::GameObject::Create("Motor");
        bikeObject->SetActive(false);
        bikeObject->transform()->SetPosition({1.48092f, 0.0f, 0.0f});
        bike = bikeObject->AddComponent<MotorMover>();
        bike->GearRatio = {0.0f, 0.0f, 16.0f, 11.0f, 8.0f, 6.0f, 4.5f, 3.0f};
        bikeObject->SetActive(true);
        RaceStandIn::Instance()->motorMover = bike;

        (void)TerrainManager::Instance();
        MainTrafficManager* main = MainTrafficManager::Instance();
        main->FillDefaultContent();
        // Three of each template: a pool of 24 cars.
        const std::vector<TrafficCarTemplate> once = main->trafficTemplatesHighGfx;
        for (int copy = 0; copy < 2; ++copy) {
            main->trafficTemplatesHighGfx.insert(
                main->trafficTemplatesHighGfx.end(), once.begin(), once.end());
        }
        traffic = TrafficManager::Instance();
        traffic->SetTrafficSegment("Generic_TwoWay");
        runtime.RunFrames(3, 0.02);
        traffic->forceRespawn = true;
        traffic->targetTrafficVehicleCount = 70;
        runtime.RunFrames(500, 0.02); // the pool fills in as lanes come free
    }

    engine::Runtime runtime;
    MotorMover* bike = nullptr;
    TrafficManager* traffic = nullptr;
};

template <typename Step>
void Measure(benchmark::State& state, Race& race, Step step)
{
    const uint64_t before = bench::Allocations();
    uint64_t iterations = 0;
    for (auto _ : state) {
        step();
        ++iterations;
    }
    const uint64_t allocated = bench::Allocations() - before;
    state.counters["allocs_per_iteration"]
        = iterations > 0 ? static_cast<double>(allocated) / static_cast<double>(iterations) : 0;
    state.counters["active_cars"] = race.traffic->activeTrafficVehicleCount;
}

void BM_PhysicsStepAtFullTraffic(benchmark::State& state)
{
    Race race;
    engine::PhysicsWorld* world = engine::GetOrAddSubsystem<engine::PhysicsWorld>();
    Measure(state, race, [&] { world->Step(); });
}
BENCHMARK(BM_PhysicsStepAtFullTraffic)->Unit(benchmark::kMicrosecond);

void BM_LogicFrameAtFullTraffic(benchmark::State& state)
{
    Race race;
    Measure(state, race, [&] { race.runtime.RunFrame(0.02); });
}
BENCHMARK(BM_LogicFrameAtFullTraffic)->Unit(benchmark::kMicrosecond);

} // namespace
