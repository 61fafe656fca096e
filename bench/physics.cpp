// One physics step of a race: a kinematic bike, 60 kinematic traffic cars with triggers and 4 road
// parts, then the same with 20 dynamic bodies tumbling about (kicked cars, crates). The objects move
// as the game moves them (outside the timing); only PhysicsWorld::Step is timed. Reports the mean
// and the 99th percentile of a step, and the heap allocations per steady-state step. Last, the
// pool's parking of cars, step included.
#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// Lays out a race from engine objects, moves it on before each step and measures the physics step.
// BuildRace makes the objects, Drive moves them, and a Race carries the pointers and the kick turn
// from one step to the next. RunRace keeps its own clock around Step, while the parking benchmark
// hands its whole cycle, Drive included, to RunWithoutAllocating. Both create the Runtime before
// the objects and run 500 steps before they measure.
constexpr float kStep = 0.02f;
constexpr float kBikeSpeed = 50.0f;
constexpr float kLanes[4] = {-4.5f, -1.5f, 1.5f, 4.5f};

struct Race {
    GameObject* bike = nullptr;
    std::vector<GameObject*> cars;
    // Speed along z, signed, at the same index as its car in cars.
    std::vector<float> carSpeeds;
    std::vector<GameObject*> roads;
    std::vector<engine::Rigidbody*> tumblers;
    int nextKick = 0;
};

GameObject* Kinematic(const char* name, Vector3 position, Vector3 size, bool trigger)
{
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Raises the box by half its height so that the object's origin lies on its underside: a car
    // 1.5 high has its centre at 0.75.
    box->SetCenter(Vector3(0, size.y * 0.5f, 0));
    box->SetIsTrigger(trigger);
    return object;
}

Race BuildRace(int tumblers)
{
    Race race;
    race.bike = Kinematic("Bike", Vector3(1.5f, 0, 0), Vector3(0.6f, 1.2f, 2.0f), true);
    for (int i = 0; i < 60; ++i) {
        const float lane = kLanes[i % 4];
        // Cars start 7.5 apart from z = -40 to 402.5 and take the lanes in turn, so neighbours in
        // one lane are 30 apart.
        race.cars.push_back(Kinematic(
            "Car", Vector3(lane, 0, -40.0f + 7.5f * static_cast<float>(i)), Vector3(2.0f, 1.5f, 4.5f), true));
        race.carSpeeds.push_back(lane < 0.0f ? -20.0f : 20.0f);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* road = GameObject::Create("Road");
        // The box is 1 high, so its top lies at y = 0; the four parts join end to end from z = -50
        // to 350.
        road->transform()->SetPosition(Vector3(0, -0.5f, 100.0f * static_cast<float>(i)));
        road->AddComponent<engine::BoxCollider>()->SetSize(Vector3(14, 1, 100));
        race.roads.push_back(road);
    }
    for (int i = 0; i < tumblers; ++i) {
        GameObject* crate = GameObject::Create("Tumbler");
        crate->transform()->SetPosition(
            Vector3(-5.0f + 0.5f * static_cast<float>(i), 1.0f, 10.0f + 3.0f * static_cast<float>(i)));
        auto* body = crate->AddComponent<engine::Rigidbody>();
        body->SetMass(800.0f);
        crate->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.8f, 1.4f, 4.0f));
        race.tumblers.push_back(body);
    }
    return race;
}

// What the game does between two steps: the bike and the traffic drive, parts are recycled ahead,
// and one dynamic body is kicked again.
void Drive(Race& race)
{
    engine::Transform* bike = race.bike->transform();
    const Vector3 at = bike->position() + Vector3(0, 0, kBikeSpeed * kStep);
    bike->SetPosition(at);
    for (size_t i = 0; i < race.cars.size(); ++i) {
        engine::Transform* car = race.cars[i]->transform();
        Vector3 p = car->position() + Vector3(0, 0, race.carSpeeds[i] * kStep);
        // The jump of 450 is the length of the whole column (60 * 7.5). Cars in a lane share one
        // speed, so their gap of 30 survives it.
        if (p.z < at.z - 50.0f) {
            p.z += 450.0f;
        }
        car->SetPosition(p);
    }
    for (GameObject* road : race.roads) {
        Vector3 p = road->transform()->position();
        // Tests the part's far end, not its centre: the part at z = 0 moves once the bike is past
        // 100, and 400 (4 * 100) puts it right after the part at 300.
        if (p.z + 50.0f < at.z - 50.0f) {
            p.z += 400.0f;
            road->transform()->SetPosition(p);
        }
    }
    // Also keeps the modulo below from dividing by zero. One body has its turn per step, so each
    // of 20 is kicked every 20 steps.
    if (!race.tumblers.empty()) {
        engine::Rigidbody* body = race.tumblers[static_cast<size_t>(race.nextKick)];
        race.nextKick = (race.nextKick + 1) % static_cast<int>(race.tumblers.size());
        if (body->position().z < at.z - 20.0f) {
            body->transform()->SetPosition(Vector3(body->position().x, 1.0f, at.z + 30.0f));
        }
        // Half the old velocity goes before the kick is added, so kicks alone cannot pile up
        // speed: along z, 0 becomes 30, then 45, and nears 60 without passing it.
        body->AddForce(Vector3(0.3f, 4.0f, kBikeSpeed * 0.6f) - body->velocity() * 0.5f,
            engine::ForceMode::VelocityChange);
        body->AddTorque(Vector3(0, 0, 3.0f), engine::ForceMode::VelocityChange);
    }
}

void RunRace(benchmark::State& state, int tumblers)
{
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    Race race = BuildRace(tumblers);
    engine::PhysicsWorld* world = engine::GetOrAddSubsystem<engine::PhysicsWorld>();
    for (int i = 0; i < 500; ++i) {
        Drive(race);
        world->Step();
    }
    std::vector<double> samples;
    samples.reserve(1 << 20);
    uint64_t allocated = 0;
    for (auto _ : state) {
        Drive(race);
        // Read before the clock starts and again after it stops, which keeps the counter's own
        // cost out of the time.
        const uint64_t before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        world->Step();
        const auto end = std::chrono::steady_clock::now();
        allocated += bench::Allocations() - before;
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        if (samples.size() < samples.capacity()) {
            samples.push_back(seconds);
        }
    }
    // With no samples the mean would divide by zero and size() - 1 would wrap round.
    if (samples.empty()) {
        return;
    }
    double sum = 0.0;
    for (double s : samples) {
        sum += s;
    }
    std::sort(samples.begin(), samples.end());
    // Index into the sorted times: 150 samples give 148.5, cut to 148, the second slowest.
    const size_t p99
        = std::min(samples.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(samples.size())));
    state.counters["mean_us"] = sum / static_cast<double>(samples.size()) * 1e6;
    state.counters["p99_us"] = samples[p99] * 1e6;
    state.counters["allocs_per_step"] = static_cast<double>(allocated) / static_cast<double>(samples.size());
}

void BM_StepBikeAnd60CarsOn4RoadParts(benchmark::State& state)
{
    RunRace(state, 0);
}
BENCHMARK(BM_StepBikeAnd60CarsOn4RoadParts)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StepWith20DynamicBodiesAdded(benchmark::State& state)
{
    RunRace(state, 20);
}
BENCHMARK(BM_StepWith20DynamicBodiesAdded)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Pooled traffic: every step one car is parked (deactivated) and the one parked the step before
// comes back ahead of the bike, with the step between. Fails when the steady state allocates.
void BM_ParkAndReturnACarEveryStep(benchmark::State& state)
{
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    Race race = BuildRace(0);
    engine::PhysicsWorld* world = engine::GetOrAddSubsystem<engine::PhysicsWorld>();
    size_t next = 0;
    GameObject* parked = nullptr;
    auto cycle = [&] {
        Drive(race);
        // The car is moved before it is activated, so it comes back ahead and not where it was
        // parked. The first cycle has none to return.
        if (parked != nullptr) {
            const Vector3 bike = race.bike->transform()->position();
            parked->transform()->SetPosition(Vector3(parked->transform()->position().x, 0, bike.z + 250.0f));
            parked->SetActive(true);
        }
        parked = race.cars[next];
        next = (next + 1) % race.cars.size();
        // The earlier car is already back, so exactly one is inactive during the step.
        parked->SetActive(false);
        world->Step();
    };
    // Parks each of the 60 cars at least 8 times before allocations count.
    for (int i = 0; i < 500; ++i) {
        cycle();
    }
    bench::RunWithoutAllocating(state, "step", cycle);
}
BENCHMARK(BM_ParkAndReturnACarEveryStep)->Unit(benchmark::kMicrosecond);

} // namespace
