// Particle systems simulated in the frame loop (0.02 s frames).
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <cmath>

namespace engine {
namespace {

// Tests build their systems with Emitter and then step whole frames; 50 frames make one second,
// which is how the expected counts below are worked out.
class ParticleSystemTest : public lanesplit::testing::HeadlessTest {
protected:
    // A looping system of constant lifetime and rate.
    static ParticleSystem* Emitter(float rate, float lifetime, std::string name = "Emitter")
    {
        // The system already plays once the component is added. The settings still apply from the
        // start, because no frame runs before the caller has finished changing them.
        auto* system = GameObject::Create(std::move(name))->AddComponent<ParticleSystem>();
        system->main().startLifetime = lifetime;
        system->emission().rateOverTime = rate;
        return system;
    }
};

TEST_F(ParticleSystemTest, ASteadyRateHoldsLifetimeTimesRateParticles)
{
    // After 1 s, 100 particles have been emitted and none has died. From 2 s on, deaths balance
    // births at 100 per second times 2 s = 200. The tolerance of 2 is one frame's worth of
    // particles.
    ParticleSystem* rain = Emitter(100.0f, 2.0f);
    EXPECT_TRUE(rain->isPlaying()); // plays on awake
    Frames(50);
    EXPECT_NEAR(rain->particleCount(), 100, 2);
    Frames(150);
    EXPECT_NEAR(rain->particleCount(), 200, 2);
    Frames(50);
    EXPECT_NEAR(rain->particleCount(), 200, 2);
    EXPECT_TRUE(rain->isEmitting());
}

TEST_F(ParticleSystemTest, BurstsAddTheirParticlesAtTheirTimes)
{
    ParticleSystem* sparks = Emitter(0.0f, 5.0f);
    // The three cycles fall at 0.5, 0.6 and 0.7 s, which is frames 25, 30 and 35. The steps look
    // one frame to the side of these edges, so rounding in the summed time can't change a count,
    // and frame 60 shows that no fourth cycle follows.
    sparks->emission().bursts = {{.time = 0.5f, .count = 30, .cycleCount = 3, .repeatInterval = 0.1f}};
    const struct {
        int frames; // total so far
        int count;
    } steps[] = {{24, 0}, {26, 30}, {31, 60}, {36, 90}, {60, 90}};
    int done = 0;
    for (const auto& step : steps) {
        // The table holds totals, so only the difference is run: 24, 2, 5, 5 and 24 frames.
        Frames(step.frames - done);
        done = step.frames;
        EXPECT_EQ(sparks->particleCount(), step.count) << "after " << done << " frames";
    }

    // A burst adds to what the rate emits; a looping system bursts again each cycle.
    ParticleSystem* mixed = Emitter(100.0f, 10.0f, "Mixed");
    // 90 frames are 1.8 s, so with a cycle of 1 s the burst fires at 0 s and again at 1 s. That
    // gives 2 * 50 from bursts and 180 from the rate, and with a lifetime of 10 s none has died
    // yet.
    mixed->main().duration = 1.0f;
    mixed->emission().bursts = {{.time = 0.0f, .count = 50}};
    Frames(90); // into the second cycle
    EXPECT_NEAR(mixed->particleCount(), 2 * 50 + 180, 2);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheParticlesLiveOut)
{
    ParticleSystem* system = Emitter(100.0f, 1.0f);
    Frames(100);
    const int before = system->particleCount();
    EXPECT_NEAR(before, 100, 2);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isStopped());
    int previous = before;
    // 60 frames are 1.2 s, longer than the 1 s lifetime, so even the particle emitted last is gone
    // by the end.
    for (int i = 0; i < 60; ++i) {
        Frame();
        EXPECT_LE(system->particleCount(), previous);
        previous = system->particleCount();
    }
    EXPECT_EQ(system->particleCount(), 0);

    system->Play();
    Frames(25);
    EXPECT_NEAR(system->particleCount(), 50, 2);
    // Unlike the plain Stop above, this empties the system at once, without a frame in between.
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsCycleAndItsLastParticle)
{
    ParticleSystem* puff = Emitter(100.0f, 0.5f);
    puff->main().loop = false;
    puff->main().duration = 1.0f;
    // 51 frames are 1.02 s, just past the cycle's end. A lifetime of 0.5 s holds 50 particles, and
    // the one frame that emits nothing loses about 2 of them. The system still counts as playing
    // while particles are alive.
    Frames(51);
    EXPECT_FALSE(puff->isEmitting());
    EXPECT_TRUE(puff->isPlaying());
    EXPECT_NEAR(puff->particleCount(), 48, 2); // one frame without emission
    // This brings the total to 1.54 s; the last particles, born at about 1 s, died at about 1.5 s.
    Frames(26);
    EXPECT_EQ(puff->particleCount(), 0);
    EXPECT_FALSE(puff->isPlaying());
    EXPECT_TRUE(puff->isStopped());
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes)
{
    ParticleSystem* system = Emitter(100.0f, 5.0f);
    Frames(10);
    system->Pause();
    EXPECT_TRUE(system->isPaused());
    EXPECT_FALSE(system->isPlaying());
    const int count = system->particleCount();
    const Vector3 first = system->particles()[0].position;
    const float time = system->time();
    Frames(10);
    EXPECT_EQ(system->particleCount(), count);
    EXPECT_EQ(system->particles()[0].position, first);
    EXPECT_FLOAT_EQ(system->time(), time);

    system->Play();
    Frames(10);
    // Ten frames before the pause and ten after it emit equal amounts. The time of 0.4 s is those
    // 20 frames, without the 10 paused ones.
    EXPECT_NEAR(system->particleCount(), 2 * count, 2);
    EXPECT_NEAR(system->time(), 0.4f, 1e-4f);
}

TEST_F(ParticleSystemTest, EmitClearAndTheParticleCap)
{
    ParticleSystem* system = Emitter(0.0f, 5.0f);
    // Stopped first to show that Emit works without the system playing.
    system->Stop();
    system->Emit(40);
    EXPECT_EQ(system->particleCount(), 40);
    Frame(); // a stopped system still moves its particles
    EXPECT_EQ(system->particleCount(), 40);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);

    system->main().maxParticles = 25;
    system->Emit(40);
    // The cap cuts the request for 40 short at 25 instead of rejecting it whole.
    EXPECT_EQ(system->particleCount(), 25);
    system->emission().rateOverTime = 1000.0f;
    system->Play();
    // The rate asks for 200 particles in these 0.2 s, but with a lifetime of 5 s no particle dies
    // to make room, so the count stays at the cap.
    Frames(10);
    EXPECT_EQ(system->particleCount(), 25);
}

TEST_F(ParticleSystemTest, ShapesGiveStartPositionsAndDirections)
{
    // The shape type is not set, so this also relies on the default being a cone that opens along
    // +Z. Particles start on a disc at z = 0, and a direction within 30 degrees of the axis keeps
    // at least 2 * cos(30°) = 1.73 of the speed in z.
    ParticleSystem* cone = Emitter(0.0f, 5.0f, "Cone");
    cone->main().startSpeed = 2.0f;
    cone->shape().angle = 30.0f;
    cone->shape().radius = 0.5f;
    cone->Emit(200);
    for (const auto& p : cone->particles()) {
        EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
        EXPECT_LE(std::hypot(p.position.x, p.position.y), 0.5f + 1e-5f);
        EXPECT_NEAR(p.velocity.magnitude(), 2.0f, 1e-4f);
        EXPECT_GE(p.velocity.z, 2.0f * std::cos(30.0f * Mathf::Deg2Rad) - 1e-4f); // within the angle
    }

    ParticleSystem* sphere = Emitter(0.0f, 5.0f, "Sphere");
    sphere->shape().shapeType = ParticleSystemShapeType::Sphere;
    sphere->shape().radius = 3.0f;
    sphere->main().startSpeed = 1.0f;
    sphere->Emit(200);
    for (const auto& p : sphere->particles()) {
        EXPECT_LE(p.position.magnitude(), 3.0f + 1e-4f);
        // A positive dot product means that the velocity points away from the centre.
        EXPECT_GT(Vector3::Dot(p.velocity, p.position), 0.0f); // outward
    }

    ParticleSystem* box = Emitter(0.0f, 5.0f, "Box");
    box->shape().shapeType = ParticleSystemShapeType::Box;
    // The scale is the full edge length, so positions reach half of it to either side: 1, 2 and 3.
    box->shape().scale = Vector3(2.0f, 4.0f, 6.0f);
    box->main().startSpeed = 1.5f;
    box->Emit(200);
    for (const auto& p : box->particles()) {
        EXPECT_LE(std::fabs(p.position.x), 1.0f);
        EXPECT_LE(std::fabs(p.position.y), 2.0f);
        EXPECT_LE(std::fabs(p.position.z), 3.0f);
        EXPECT_EQ(p.velocity, Vector3(0.0f, 0.0f, 1.5f));
    }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted)
{
    ParticleSystem* world = Emitter(0.0f, 5.0f, "World");
    world->main().simulationSpace = ParticleSystemSimulationSpace::World;
    world->main().startSpeed = 0.0f;
    // With no speed and no radius, the particle starts exactly at the emitter and never moves by
    // itself, so its position can be compared exactly after the emitter has moved away.
    world->shape().radius = 0.0f;
    world->transform()->SetPosition({10, 0, 0});
    world->Emit(1);
    world->transform()->SetPosition({50, 0, 0});
    Frames(5);
    EXPECT_EQ(world->particles()[0].position, Vector3(10, 0, 0));

    ParticleSystem* local = Emitter(0.0f, 5.0f, "Local");
    local->main().startSpeed = 1.0f;
    local->shape().angle = 0.0f;
    local->shape().radius = 0.0f;
    local->transform()->SetRotation(Quaternion::Euler(0, 90, 0)); // +Z becomes +X in the world
    local->Emit(1);
    EXPECT_EQ(local->particles()[0].velocity, Vector3(0, 0, 1)); // kept in the system's own space

    // The same turn as for the local system, but in world space it goes into the particle's
    // velocity, so +Z comes out as +X.
    world->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    world->main().startSpeed = 1.0f;
    world->shape().angle = 0.0f;
    world->Emit(1);
    // Index 1 is the new particle; the one emitted before the move has lived only 0.1 s of its 5 s
    // and still holds index 0.
    const Vector3 velocity = world->particles()[1].velocity;
    EXPECT_NEAR(velocity.x, 1.0f, 1e-5f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, GravityAndTheLifetimeModules)
{
    ParticleSystem* system = Emitter(0.0f, 1.0f);
    system->main().startSpeed = 0.0f;
    system->main().startSize = 2.0f;
    system->main().startColor = Color::red;
    system->main().gravityModifier = 0.5f;
    system->sizeOverLifetime().enabled = true;
    system->sizeOverLifetime().size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system->colorOverLifetime().enabled = true;
    Gradient fade;
    // The colour keys stay white, so the gradient changes nothing but alpha, from 1 down to 0.
    fade.SetKeys({{Color::white, 0.0f}, {Color::white, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    system->colorOverLifetime().color = fade;
    system->Emit(1);
    Frames(25); // half its life
    const auto& p = system->particles()[0];
    // Half of normal gravity for 0.5 s gives -9.81 * 0.5 * 0.5 = -2.4525. The size is the start
    // size 2 times the curve's 0.5 at half life, and the colour is red times white with alpha 0.5.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f * 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 1.0f, 1e-4f);
    EXPECT_NEAR(p.color.r, 1.0f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    // The module works on the current size and leaves the start size as it was; otherwise the
    // scaling would add up from frame to frame.
    EXPECT_FLOAT_EQ(p.startSize, 2.0f);
}

TEST_F(ParticleSystemTest, RangesDrawEachParticleFromTheEnginesRandomState)
{
    // Each call makes its own Runtime with the same seed. The particles are returned as a copy,
    // because the Runtime ends with the call.
    auto run = [] {
        engine::Runtime runtime(RuntimeOptions{.seed = 99});
        runtime.log().SetConsoleEnabled(false);
        auto* system = GameObject::Create("Snow")->AddComponent<ParticleSystem>();
        system->main().startLifetime = ParticleSystem::MinMaxCurve(1.0f, 3.0f);
        system->main().startSize = ParticleSystem::MinMaxCurve(0.1f, 0.2f);
        system->main().startColor = ParticleSystem::MinMaxGradient(Color::white, Color::cyan);
        system->emission().rateOverTime = 50.0f;
        runtime.RunFrames(20, 0.02);
        return std::vector<ParticleSystem::Particle>(system->particles().begin(), system->particles().end());
    };
    // A second Runtime needs the fixture's one gone for a moment.
    TearDown();
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    bool varied = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].startLifetime, second[i].startLifetime);
        EXPECT_GE(first[i].startLifetime, 1.0f);
        EXPECT_LE(first[i].startLifetime, 3.0f);
        EXPECT_GE(first[i].startSize, 0.1f);
        EXPECT_LE(first[i].startSize, 0.2f);
        // White and cyan differ in red alone, so green must stay at 1 while red may lie anywhere
        // from 0 to 1.
        EXPECT_FLOAT_EQ(first[i].startColor.g, 1.0f); // between white and cyan
        EXPECT_GE(first[i].startColor.r, 0.0f);
        EXPECT_LE(first[i].startColor.r, 1.0f);
        // A generator that returned one fixed value would pass the range checks; this makes sure
        // that the lifetimes differ.
        varied = varied || first[i].startLifetime != first[0].startLifetime;
    }
    EXPECT_TRUE(varied);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachTheChildSystems)
{
    ParticleSystem* parent = Emitter(50.0f, 5.0f, "Explosion");
    ParticleSystem* child = Emitter(50.0f, 5.0f, "Smoke");
    child->transform()->SetParent(parent->transform());
    ParticleSystem* grandchild = Emitter(50.0f, 5.0f, "Sparks");
    grandchild->transform()->SetParent(child->transform());

    parent->Stop();
    EXPECT_TRUE(child->isStopped());
    EXPECT_TRUE(grandchild->isStopped());
    parent->Play();
    EXPECT_TRUE(grandchild->isPlaying());
    Frames(10);
    EXPECT_GT(grandchild->particleCount(), 0);
    parent->Pause();
    EXPECT_TRUE(grandchild->isPaused());
    parent->Clear();
    EXPECT_EQ(grandchild->particleCount(), 0);

    // With false, only the parent stops. The child keeps the paused state it got from
    // parent->Pause(), which shows that the call did not reach it.
    parent->Stop(false);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isPaused());
}

TEST_F(ParticleSystemTest, OnlyActiveSystemsAreSimulated)
{
    ParticleSystem* system = Emitter(100.0f, 5.0f);
    Frames(10);
    const int count = system->particleCount();
    system->gameObject()->SetActive(false);
    Frames(10);
    // An inactive system keeps its particles frozen and is no longer counted by the ParticleWorld;
    // once active again it goes on emitting without a call to Play.
    EXPECT_EQ(system->particleCount(), count);
    EXPECT_EQ(FindSubsystem<ParticleWorld>()->systemCount(), 0);
    system->gameObject()->SetActive(true);
    Frames(10);
    EXPECT_GT(system->particleCount(), count);
}

} // namespace
} // namespace engine
