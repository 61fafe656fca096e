#pragma once
// Particle systems, simulated on the CPU once a frame (after Update, on scaled time). A renderer
// reads the particle array; the simulation itself draws nothing.

#include "engine/core/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/gradient.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class ParticleSystem;

enum class ParticleSystemSimulationSpace : int32_t {
    Local = 0, // particles move with the system's transform
    World = 1, // particles stay where they were emitted
};

enum class ParticleSystemShapeType : int32_t {
    Sphere = 0, // from inside a sphere, outward
    Cone = 4, // from a disc, along +Z, spread up to the angle
    Box = 5, // from inside a box, along +Z
};

enum class ParticleSystemStopBehavior : int32_t {
    StopEmittingAndClear = 0,
    StopEmitting = 1, // the particles alive live out their lifetimes
};

// The system's frame hook; created on first use.
class ParticleWorld final : public Subsystem {
public:
    ParticleWorld();
    ~ParticleWorld() override;

    // Systems simulated each frame: the active and enabled ones.
    int32_t systemCount() const { return static_cast<int32_t>(systems_.size()); }

private:
    friend class ParticleSystem;
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);

    int hook_ = 0;
    std::vector<ParticleSystem*> systems_;
};

class ParticleSystem : public Behaviour {
public:
    // A constant (min == max) or a range that each particle draws from.
    struct MinMaxCurve {
        float min = 0.0f;
        float max = 0.0f;
        constexpr MinMaxCurve(float constant = 0.0f)
            : min(constant)
            , max(constant)
        {
        }
        constexpr MinMaxCurve(float min_, float max_)
            : min(min_)
            , max(max_)
        {
        }
    };
    // A colour, or a random blend between two.
    struct MinMaxGradient {
        Color min = Color::white;
        Color max = Color::white;
        MinMaxGradient(Color constant = Color::white)
            : min(constant)
            , max(constant)
        {
        }
        MinMaxGradient(Color min_, Color max_)
            : min(min_)
            , max(max_)
        {
        }
    };
    struct Particle {
        Vector3 position; // in the simulation space
        Vector3 velocity;
        float startLifetime = 0.0f;
        float remainingLifetime = 0.0f;
        float startSize = 1.0f;
        float size = 1.0f; // after size over lifetime
        Color startColor = Color::white;
        Color color = Color::white; // after colour over lifetime
    };
    struct Burst {
        float time = 0.0f; // within the cycle
        int32_t count = 30;
        int32_t cycleCount = 1; // 0 repeats for the whole cycle
        float repeatInterval = 0.01f;
    };

    struct MainModule {
        float duration = 5.0f; // length of one cycle, at least 0.05 s
        bool loop = true;
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};
        MinMaxGradient startColor{Color::white};
        float gravityModifier = 0.0f; // times 9.81 m/s² downward in world space
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        int32_t maxParticles = 1000;
        bool playOnAwake = true; // plays when the component becomes active
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles per second
        std::vector<Burst> bursts{};
    };
    struct ShapeModule {
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25.0f; // cone, degrees
        float radius = 1.0f; // cone and sphere
        Vector3 scale = Vector3::one; // box
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color; // multiplies the start colour
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size = AnimationCurve::Constant(0.0f, 1.0f, 1.0f); // multiplies the start size
    };

    // Draws its seed from the engine's random state, so a seeded run repeats.
    ParticleSystem();
    // Copies the settings, with a new seed; the copy has no particles and is stopped.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    // The modules are plain settings, read at each step.
    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }
    ShapeModule& shape() { return shape_; }
    const ShapeModule& shape() const { return shape_; }
    ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
    const ColorOverLifetimeModule& colorOverLifetime() const { return colorOverLifetime_; }
    SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return sizeOverLifetime_; }

    // Play resumes a paused system and restarts a stopped one from time 0; Stop ends emission (and
    // with StopEmittingAndClear removes the particles); Pause freezes the simulation; Clear removes
    // the particles. With `withChildren`, the same happens to the particle systems below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
        ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not (up to maxParticles).
    void Emit(int32_t count);
    // Advances the simulation by `seconds` (the frame hook calls it with the frame's delta).
    void Simulate(float seconds);

    // Playing: started, not paused and not stopped. A non-looping system stops by itself once its
    // cycle has ended and its last particle has died.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const;
    // Seconds into the current cycle.
    float time() const { return time_; }
    int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
    // The live particles, for rendering.
    std::span<const Particle> particles() const { return particles_; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    template <typename F>
    void ForSelfAndChildren(bool withChildren, F&& action);
    void EmitNow(int32_t count);
    void EmitOverTime(float from, float to);
    void EmitBursts(float from, float to);
    float Draw(const MinMaxCurve& curve);
    float duration() const;

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    ColorOverLifetimeModule colorOverLifetime_;
    SizeOverLifetimeModule sizeOverLifetime_;

    std::vector<Particle> particles_;
    RandomState random_;
    float time_ = 0.0f;
    float emissionCarry_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool registered_ = false;
};

} // namespace engine
