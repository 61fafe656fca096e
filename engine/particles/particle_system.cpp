/*
 * Advances the registered particle systems once a frame: a hook owned by ParticleWorld hands the
 * frame's delta to each one's Simulate. Systems add themselves on activation and must leave the
 * list before they die, since it holds bare pointers. A step first ages and moves the living
 * particles, then turns the stretch of time it covers into steady emission and bursts, which both
 * end in EmitNow, where the particle cap is kept.
 */
#include "engine/particles/particle_system.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// Simulate takes whole cycles off the time in a loop, which would never end with a cycle of zero.
constexpr float kMinDuration = 0.05f;
// Keeps EmitBursts from dividing by zero, and lets an unlimited burst reach the end of the cycle.
constexpr float kMinRepeatInterval = 0.01f;
// A frame longer than this many cycles of a looping system only simulates the last ones.
constexpr int kMaxCyclesPerStep = 64;

// Without a running engine the seed is 1, so such systems all draw the same sequence.
uint32_t SeedFromEngine()
{
    Runtime* runtime = Runtime::current();
    return runtime != nullptr ? runtime->random().NextUInt() : 1u;
}

// Visits the whole subtree, a parent before its children, and goes on below objects that have no
// system. The action is passed by reference, so one callable serves every level.
template <typename F>
void ForChildSystems(Transform* parent, F& action)
{
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (auto* system = child->gameObject()->GetComponent<ParticleSystem>()) {
            action(*system);
        }
        ForChildSystems(child, action);
    }
}

} // namespace

// Needs a current Runtime. The hook captures `this`, so it has to be removed before the world is
// gone.
ParticleWorld::ParticleWorld()
{
    systems_.reserve(64);
    // After Update and the tweens, so the systems see this frame's poses and settings.
    hook_ = Runtime::current()->AddFrameHook(FrameOrder::particles, [this] {
        const float delta = Time::deltaTime();
        for (size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->Simulate(delta);
        }
    });
}

ParticleWorld::~ParticleWorld()
{
    if (Runtime* runtime = Runtime::current()) {
        runtime->RemoveFrameHook(hook_);
    }
}

void ParticleWorld::Add(ParticleSystem* system)
{
    systems_.push_back(system);
}

// Does nothing when the system is not in the list; the others keep their order.
void ParticleWorld::Remove(ParticleSystem* system)
{
    std::erase(systems_, system);
}

ParticleSystem::ParticleSystem()
    : random_(RandomState::FromSeed(static_cast<int32_t>(SeedFromEngine())))
{
}

// The members not named here take their defaults. That matters for registered_: the world's list
// holds the original's address, not the copy's.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other)
    , main_(other.main_)
    , emission_(other.emission_)
    , shape_(other.shape_)
    , colorOverLifetime_(other.colorOverLifetime_)
    , sizeOverLifetime_(other.sizeOverLifetime_)
    , random_(RandomState::FromSeed(static_cast<int32_t>(SeedFromEngine())))
{
}

// Covers a system destroyed while still registered, which would leave a dangling pointer in the
// world's list.
ParticleSystem::~ParticleSystem()
{
    if (registered_) {
        if (ParticleWorld* world = FindSubsystem<ParticleWorld>()) {
            world->Remove(this);
        }
    }
}

// Play(false) leaves the children to their own activation. Deactivating keeps the particles and
// the clock, so a system that was playing goes on from where it was; with playOnAwake a paused one
// resumes.
void ParticleSystem::OnActivated()
{
    if (ParticleWorld* world = GetOrAddSubsystem<ParticleWorld>()) {
        world->Add(this);
        registered_ = true;
    }
    if (main_.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDeactivated()
{
    if (registered_) {
        if (ParticleWorld* world = FindSubsystem<ParticleWorld>()) {
            world->Remove(this);
        }
        registered_ = false;
    }
}

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action)
{
    action(*this);
    if (withChildren && transform() != nullptr) {
        ForChildSystems(transform(), action);
    }
}

// A system already playing is left alone, so a second call does not rewind it. Particles left from
// an earlier run stay.
void ParticleSystem::Play(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        if (system.paused_) {
            system.paused_ = false;
            // Leaves only the lambda; the walk goes on to the next system.
            return;
        }
        if (!system.playing_) {
            system.playing_ = true;
            system.time_ = 0.0f;
            system.emissionCarry_ = 0.0f;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& system) {
        system.playing_ = false;
        system.paused_ = false;
        system.time_ = 0.0f;
        system.emissionCarry_ = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            system.particles_.clear();
        }
    });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int32_t count)
{
    EmitNow(count);
}

bool ParticleSystem::isEmitting() const
{
    return isPlaying() && (main_.loop || time_ < duration());
}

float ParticleSystem::duration() const
{
    return std::max(main_.duration, kMinDuration);
}

// A constant uses up no random number, so turning a setting into a range shifts all later draws of
// the system. For the range 2 to 4, a draw of 0.25 gives 2.5.
float ParticleSystem::Draw(const MinMaxCurve& curve)
{
    return curve.min == curve.max ? curve.min : curve.min + (curve.max - curve.min) * random_.NextFloat();
}

void ParticleSystem::Simulate(float seconds)
{
    if (paused_ || seconds <= 0.0f) {
        return;
    }
    // Move the living particles; the dead are swapped out, so the array stays packed.
    Vector3 gravity(0.0f, -kGravity * main_.gravityModifier, 0.0f);
    if (main_.simulationSpace == ParticleSystemSimulationSpace::Local && transform() != nullptr) {
        // Local particles move in the object's own axes, so gravity is turned into them to keep
        // pulling down in the world when the object is tilted.
        gravity = transform()->InverseTransformDirection(gravity);
    }
    const Vector3 gravityStep = gravity * seconds;
    for (size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.remainingLifetime -= seconds;
        if (particle.remainingLifetime <= 0.0f) {
            // The last particle now sits at index i and has not had its step yet, so i must not
            // advance.
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so the new speed already counts in this step.
        particle.velocity += gravityStep;
        particle.position += particle.velocity * seconds;
        // Runs from 0 at birth towards 1 at death. EmitNow keeps startLifetime above zero, so the
        // division holds.
        const float age = 1.0f - particle.remainingLifetime / particle.startLifetime;
        particle.size = sizeOverLifetime_.enabled ? particle.startSize * sizeOverLifetime_.size.Evaluate(age)
                                                  : particle.startSize;
        particle.color = colorOverLifetime_.enabled
            ? particle.startColor * colorOverLifetime_.color.Evaluate(age)
            : particle.startColor;
        ++i;
    }

    // Checked only after the particles have moved, so those alive after a Stop still live out
    // their time.
    if (!playing_) {
        return;
    }
    const float cycle = duration();
    float from = time_;
    float to = time_ + seconds;
    if (main_.loop) {
        if (to - from > cycle * kMaxCyclesPerStep) {
            from = std::fmod(to, cycle);
            to = from;
        }
        // Splits the step at each cycle end, so bursts near both sides of it fire. With a 5 s
        // cycle, time 4.9 and a step of 0.2, it emits for 4.9 to 5, then for 0 to 0.1, and time_
        // becomes 0.1.
        while (to >= cycle) {
            EmitOverTime(from, cycle);
            EmitBursts(from, cycle);
            from = 0.0f;
            to -= cycle;
        }
        EmitOverTime(from, to);
        EmitBursts(from, to);
        time_ = to;
        return;
    }
    if (from < cycle) {
        const float end = std::min(to, cycle);
        EmitOverTime(from, end);
        EmitBursts(from, end);
    }
    // Held at the cycle's end, so later steps emit nothing while the last particles die; then the
    // system stops.
    time_ = std::min(to, cycle);
    if (time_ >= cycle && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::EmitOverTime(float from, float to)
{
    if (!emission_.enabled || emission_.rateOverTime <= 0.0f || to <= from) {
        return;
    }
    // The fraction carries over to later steps, or low rates would never emit at high frame rates.
    // At 10 per second and 0.016 s a step adds 0.16; the seventh reaches 1.12, emits one and keeps
    // 0.12.
    emissionCarry_ += emission_.rateOverTime * (to - from);
    const auto count = static_cast<int32_t>(std::floor(emissionCarry_));
    emissionCarry_ -= static_cast<float>(count);
    EmitNow(count);
}

// Fires the repeats that fall in `from` up to but not including `to`, so one exactly on a frame
// border goes off once, in the later frame. With time 0.5, interval 0.2 and `from` 0.8, the first
// index is ceil(1.5) = 2, at 0.9.
void ParticleSystem::EmitBursts(float from, float to)
{
    if (!emission_.enabled || to <= from) {
        return;
    }
    const float cycle = duration();
    for (const Burst& burst : emission_.bursts) {
        const float interval = std::max(burst.repeatInterval, kMinRepeatInterval);
        // The first repeat at or after `from`.
        int32_t first
            = burst.time >= from ? 0 : static_cast<int32_t>(std::ceil((from - burst.time) / interval));
        for (int32_t n = first; burst.cycleCount <= 0 || n < burst.cycleCount; ++n) {
            const float at = burst.time + static_cast<float>(n) * interval;
            if (at >= to || at >= cycle) {
                break;
            }
            // Rounding in the division can put the first repeat just before `from`.
            if (at >= from) {
                EmitNow(burst.count);
            }
        }
    }
}

void ParticleSystem::EmitNow(int32_t count)
{
    const int32_t maxParticles = std::max(main_.maxParticles, 0);
    // What does not fit is dropped, not saved for later: with a cap of 1000 and 990 alive, a burst
    // of 30 gives 10. Lowering the cap below the live count removes nobody but blocks new ones.
    count = std::min(count, maxParticles - particleCount());
    if (count <= 0) {
        return;
    }
    // Reserving the full cap at once avoids regrowth during emission. Like any reallocation, it
    // invalidates spans taken earlier from particles().
    if (particles_.capacity() < static_cast<size_t>(maxParticles)) {
        particles_.reserve(static_cast<size_t>(maxParticles));
    }
    const bool world
        = main_.simulationSpace == ParticleSystemSimulationSpace::World && transform() != nullptr;
    const Vector3 origin = world ? transform()->position() : Vector3::zero;
    const Quaternion rotation = world ? transform()->rotation() : Quaternion::identity;
    const Vector3 scale = world ? transform()->lossyScale() : Vector3::one;

    for (int32_t n = 0; n < count; ++n) {
        Vector3 position = Vector3::zero;
        Vector3 direction = Vector3::forward;
        switch (shape_.shapeType) {
        // The square root spreads the points evenly over the disc instead of crowding them at the
        // centre. A draw of 0.25 gives reach 0.5: half the radius out and, with an angle of 25, a
        // tilt of 12.5 degrees.
        case ParticleSystemShapeType::Cone: {
            // A point of the base disc; the farther out, the more its direction leans outward.
            const float reach = std::sqrt(random_.NextFloat());
            const float around = random_.NextFloat() * 2.0f * Mathf::PI;
            const float tilt = shape_.angle * Mathf::Deg2Rad * reach;
            position = Vector3(std::cos(around), std::sin(around), 0.0f) * (shape_.radius * reach);
            direction = Vector3(
                std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt));
            break;
        }
        case ParticleSystemShapeType::Sphere: {
            Vector3 point;
            int tries = 0;
            // Draws points in a cube until one lies in the unit sphere, with at most 16 draws so
            // that the loop is bounded.
            do {
                point = Vector3(random_.NextFloat() * 2.0f - 1.0f, random_.NextFloat() * 2.0f - 1.0f,
                    random_.NextFloat() * 2.0f - 1.0f);
            } while (point.sqrMagnitude() > 1.0f && ++tries < 16);
            position = point * shape_.radius;
            const float length = point.magnitude();
            // A point almost at the centre has no usable direction and would divide by nearly
            // zero.
            direction = length > 1e-5f ? point / length : Vector3::up;
            break;
        }
        case ParticleSystemShapeType::Box:
            position = Vector3((random_.NextFloat() - 0.5f) * shape_.scale.x,
                (random_.NextFloat() - 0.5f) * shape_.scale.y, (random_.NextFloat() - 0.5f) * shape_.scale.z);
            break;
        }
        Particle particle;
        const float speed = Draw(main_.startSpeed);
        particle.startLifetime = std::max(Draw(main_.startLifetime), 1e-4f);
        particle.remainingLifetime = particle.startLifetime;
        particle.startSize = Draw(main_.startSize);
        const float blend = main_.startColor.min == main_.startColor.max ? 0.0f : random_.NextFloat();
        particle.startColor = Color::Lerp(main_.startColor.min, main_.startColor.max, blend);
        if (world) {
            // The object's scale spreads the starting positions only; speed is not scaled.
            particle.position = origin + rotation * Vector3::Scale(scale, position);
            particle.velocity = rotation * direction * speed;
        } else {
            particle.position = position;
            particle.velocity = direction * speed;
        }
        // New particles are not moved until the next step, so their size and colour at age 0 are
        // set here for a renderer to read.
        particle.size = sizeOverLifetime_.enabled ? particle.startSize * sizeOverLifetime_.size.Evaluate(0.0f)
                                                  : particle.startSize;
        particle.color = colorOverLifetime_.enabled
            ? particle.startColor * colorOverLifetime_.color.Evaluate(0.0f)
            : particle.startColor;
        particles_.push_back(particle);
    }
}

} // namespace engine
