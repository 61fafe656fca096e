// The physics pair: raw Bullet against the engine's physics world, with the same dynamic cars on
// one box road. Every step one car is kicked up, forward and into a spin (a car that left the road
// is put back home first), so the cars tumble, land on each other and slide. Each iteration drives
// both scenes the same way, then steps each once and times each step on its own, so both see the
// same load of the machine. Reported: the mean step of each (raw_us, engine_us), their ratio
// (engine_over_raw), the mean number of moving cars in each scene (both scenes must be as busy),
// and the engine's heap allocations per steady-state step (the benchmark fails on any). Under load,
// run it with repetitions:
//   bench_physics_pair --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kCarMass = 1200.0f;
const Vector3 kCarSize(2.0f, 1.5f, 4.5f);
constexpr float kLanes[4] = {-6.0f, -2.0f, 2.0f, 6.0f};
constexpr float kRowSpacing = 8.0f;
const Vector3 kRoadCenter(0.0f, -0.5f, 80.0f);
const Vector3 kRoadSize(40.0f, 1.0f, 400.0f);
// The engine's defaults for a rigid body and a collider, which the raw scene copies.
constexpr float kFriction = 0.7745967f;
constexpr float kAngularDrag = 0.05f;
constexpr float kMaxAngularVelocity = 7.0f;
constexpr float kSleepingThreshold = 0.1f;
constexpr int kWarmUpSteps = 500;

// Where a car stands at the start and after it left the road: its object's origin, under the car.
Vector3 Home(int car)
{
    return {kLanes[car % 4], 0.0f, kRowSpacing * static_cast<float>(car / 4)};
}

bool OnTheRoad(const Vector3& p)
{
    return p.y > -3.0f && std::fabs(p.x) < 19.0f && p.z > -100.0f && p.z < 260.0f;
}

// One car a step, in turn: put back home when it left the road, else kicked (half of its velocity
// taken away, a jump ahead or back by the car's parity, and a roll).
template <typename Scene>
void Drive(Scene& scene, int& next)
{
    const int car = next;
    next = (next + 1) % scene.count();
    if (!OnTheRoad(scene.Position(car))) {
        scene.PutHome(car);
        return;
    }
    const float way = car % 2 == 0 ? 1.0f : -1.0f;
    scene.Kick(car, Vector3(0.3f * way, 4.0f, 10.0f * way) - scene.Velocity(car) * 0.5f, Vector3(0, 0, 3.0f));
}

template <typename Scene>
int MovingCars(const Scene& scene)
{
    int moving = 0;
    for (int car = 0; car < scene.count(); ++car) {
        moving += scene.Velocity(car).magnitude() > 0.5f ? 1 : 0;
    }
    return moving;
}

// The cars as the game makes them: an object with a rigid body and a box collider above its origin.
class EngineCars {
public:
    explicit EngineCars(int count)
    {
        runtime_.log().SetConsoleEnabled(false);
        engine::GameObject* road = engine::GameObject::Create("Road");
        road->transform()->SetPosition(kRoadCenter);
        road->AddComponent<engine::BoxCollider>()->SetSize(kRoadSize);
        for (int car = 0; car < count; ++car) {
            engine::GameObject* object = engine::GameObject::Create("Car");
            object->transform()->SetPosition(Home(car));
            auto* body = object->AddComponent<engine::Rigidbody>();
            body->SetMass(kCarMass);
            auto* box = object->AddComponent<engine::BoxCollider>();
            box->SetSize(kCarSize);
            box->SetCenter(Vector3(0, kCarSize.y * 0.5f, 0));
            bodies_.push_back(body);
        }
        world_ = engine::GetOrAddSubsystem<engine::PhysicsWorld>();
    }

    int count() const { return static_cast<int>(bodies_.size()); }
    Vector3 Position(int car) const { return bodies_[static_cast<size_t>(car)]->transform()->position(); }
    Vector3 Velocity(int car) const { return bodies_[static_cast<size_t>(car)]->velocity(); }
    void PutHome(int car)
    {
        engine::Rigidbody* body = bodies_[static_cast<size_t>(car)];
        body->transform()->SetPositionAndRotation(Home(car), engine::Quaternion::identity);
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
    }
    void Kick(int car, const Vector3& velocityChange, const Vector3& spin)
    {
        engine::Rigidbody* body = bodies_[static_cast<size_t>(car)];
        body->AddForce(velocityChange, engine::ForceMode::VelocityChange);
        body->AddTorque(spin, engine::ForceMode::VelocityChange);
    }
    void Step() { world_->Step(); }

private:
    engine::Runtime runtime_{engine::RuntimeOptions{.seed = 1}};
    std::vector<engine::Rigidbody*> bodies_;
    engine::PhysicsWorld* world_ = nullptr;
};

// The same cars written against Bullet directly: one box shape, bodies at their centre of mass,
// the engine's friction, damping, sleeping and swept-motion settings, and the poses read back
// after each step as a game would.
class RawCars {
public:
    explicit RawCars(int count)
    {
        world_.setGravity(btVector3(0, -9.81f, 0));
        const btVector3 roadHalf(kRoadSize.x * 0.5f, kRoadSize.y * 0.5f, kRoadSize.z * 0.5f);
        roadShape_ = std::make_unique<btBoxShape>(roadHalf);
        roadShape_->setMargin(0.04f);
        road_.setCollisionShape(roadShape_.get());
        road_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(kRoadCenter)));
        road_.setFriction(kFriction);
        road_.setRestitution(0.0f);
        road_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world_.addCollisionObject(&road_, 1, -1);

        const btVector3 half(kCarSize.x * 0.5f, kCarSize.y * 0.5f, kCarSize.z * 0.5f);
        carShape_ = std::make_unique<btBoxShape>(half);
        carShape_->setMargin(0.04f);
        btVector3 inertia(0, 0, 0);
        carShape_->calculateLocalInertia(kCarMass, inertia);
        btVector3 lo;
        btVector3 hi;
        carShape_->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        const float thinnest = std::min({size.x(), size.y(), size.z()});
        // Bullet scales the velocity by (1 - d)^dt; this makes it 1 / (1 + drag dt) per step.
        const float angularDamping
            = std::clamp(1.0f - std::pow(1.0f + kAngularDrag * kStep, -1.0f / kStep), 0.0f, 1.0f);
        for (int car = 0; car < count; ++car) {
            btRigidBody::btRigidBodyConstructionInfo info(kCarMass, nullptr, carShape_.get(), inertia);
            info.m_startWorldTransform = HomePose(car);
            info.m_friction = kFriction;
            info.m_restitution = 0.0f;
            info.m_linearSleepingThreshold = kSleepingThreshold;
            info.m_angularSleepingThreshold = kSleepingThreshold;
            info.m_angularDamping = angularDamping;
            auto body = std::make_unique<btRigidBody>(info);
            body->setCcdMotionThreshold(0.5f * thinnest);
            body->setCcdSweptSphereRadius(0.2f * thinnest);
            world_.addRigidBody(body.get(), 1, -1);
            cars_.push_back(std::move(body));
        }
        poses_.resize(cars_.size());
    }
    ~RawCars()
    {
        for (auto& car : cars_) {
            world_.removeRigidBody(car.get());
        }
        world_.removeCollisionObject(&road_);
    }
    RawCars(const RawCars&) = delete;
    RawCars& operator=(const RawCars&) = delete;

    int count() const { return static_cast<int>(cars_.size()); }
    Vector3 Position(int car) const
    {
        const btTransform& pose = poses_[static_cast<size_t>(car)];
        return FromBt(pose * btVector3(0, -kCarSize.y * 0.5f, 0));
    }
    Vector3 Velocity(int car) const { return FromBt(cars_[static_cast<size_t>(car)]->getLinearVelocity()); }
    void PutHome(int car)
    {
        btRigidBody& body = *cars_[static_cast<size_t>(car)];
        body.setWorldTransform(HomePose(car));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.activate(true);
    }
    void Kick(int car, const Vector3& velocityChange, const Vector3& spin)
    {
        btRigidBody& body = *cars_[static_cast<size_t>(car)];
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(velocityChange));
        btVector3 w = body.getAngularVelocity() + ToBt(spin);
        if (w.length() > kMaxAngularVelocity) {
            w *= kMaxAngularVelocity / w.length();
        }
        body.setAngularVelocity(w);
        body.activate(true);
    }
    void Step()
    {
        world_.stepSimulation(kStep, 0);
        for (size_t car = 0; car < cars_.size(); ++car) {
            poses_[car] = cars_[car]->getWorldTransform();
        }
    }

private:
    static btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
    static Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    static btTransform HomePose(int car)
    {
        return btTransform(btQuaternion::getIdentity(), ToBt(Home(car) + Vector3(0, kCarSize.y * 0.5f, 0)));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::unique_ptr<btBoxShape> roadShape_;
    btCollisionObject road_;
    std::unique_ptr<btBoxShape> carShape_;
    std::vector<std::unique_ptr<btRigidBody>> cars_;
    std::vector<btTransform> poses_;
};

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_DynamicCarsRawBulletAndEngine(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RawCars raw(count);
    EngineCars lanesplit(count);
    int nextRaw = 0;
    int nextEngine = 0;
    for (int i = 0; i < kWarmUpSteps; ++i) {
        Drive(raw, nextRaw);
        raw.Step();
        Drive(lanesplit, nextEngine);
        lanesplit.Step();
    }
    double rawSeconds = 0.0;
    double engineSeconds = 0.0;
    uint64_t allocated = 0;
    int64_t moving[2] = {0, 0};
    int64_t steps = 0;
    for (auto _ : state) {
        Drive(raw, nextRaw);
        Drive(lanesplit, nextEngine);
        // Taken in turns, so that neither always finds the caches warmed by the other.
        const bool rawFirst = steps % 2 == 0;
        auto t0 = std::chrono::steady_clock::now();
        if (rawFirst) {
            raw.Step();
        }
        auto t1 = std::chrono::steady_clock::now();
        const uint64_t before = bench::Allocations();
        lanesplit.Step();
        allocated += bench::Allocations() - before;
        auto t2 = std::chrono::steady_clock::now();
        if (!rawFirst) {
            raw.Step();
        }
        auto t3 = std::chrono::steady_clock::now();
        const double rawStep = rawFirst ? Seconds(t0, t1) : Seconds(t2, t3);
        const double engineStep = Seconds(t1, t2);
        rawSeconds += rawStep;
        engineSeconds += engineStep;
        state.SetIterationTime(engineStep);
        moving[0] += MovingCars(raw);
        moving[1] += MovingCars(lanesplit);
        ++steps;
    }
    if (steps == 0) {
        return;
    }
    const auto n = static_cast<double>(steps);
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["engine_over_raw"] = engineSeconds / rawSeconds;
    state.counters["moving_raw"] = static_cast<double>(moving[0]) / n;
    state.counters["moving_engine"] = static_cast<double>(moving[1]) / n;
    state.counters["allocs_per_step"] = static_cast<double>(allocated) / n;
    if (allocated != 0) {
        state.SkipWithError("the engine's steady-state step allocated");
    }
}
BENCHMARK(BM_DynamicCarsRawBulletAndEngine)->Arg(40)->Arg(80)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
