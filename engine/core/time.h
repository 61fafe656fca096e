#pragma once
// Engine time, kept in int64 nanosecond ticks. Float values are derived from the ticks; waits and
// tweens compare ticks.

#include <cstdint>

namespace engine {

using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 1'000'000'000;

Ticks SecondsToTicks(double seconds);
// For durations the game gives as float seconds: rounded to the microsecond, so 0.1f is exactly
// 0.1 s rather than the float's 0.100000001 s.
Ticks SecondsToTicks(float seconds);
double TicksToSeconds(Ticks ticks);

// The clocks of one Runtime. The frame loop advances them; `Time` reads them.
struct TimeState {
    // Settings.
    Ticks fixedStep = 20'000'000; // 0.02 s
    Ticks maximumDelta = 333'333'333; // 1/3 s: longer frames are slowed down, not skipped
    float timeScale = 1.0f;
    int32_t targetFrameRate = -1;
    static constexpr int maxFixedStepsPerFrame = 8;

    // Clocks.
    Ticks realtime = 0; // since the Runtime started
    Ticks unscaledTime = 0; // sum of the frames' unscaled deltas
    Ticks scaledTime = 0;
    Ticks fixedTime = 0; // scaled time of the last fixed step
    Ticks fixedUnscaledTime = 0;
    Ticks unscaledDelta = 0;
    Ticks scaledDelta = 0;
    Ticks accumulator = 0; // scaled time not yet consumed by fixed steps
    Ticks levelLoadTime = 0; // scaled time when the active scene was loaded
    int64_t frameCount = 0;
    bool inFixedStep = false;

    // Advances the frame clocks by a real delta; returns how many fixed steps the frame runs and
    // how many it dropped beyond the cap.
    struct FrameSteps {
        int steps = 0;
        int64_t dropped = 0;
    };
    FrameSteps BeginFrame(Ticks realDelta);
    // Moves the fixed clocks one step forward.
    void BeginFixedStep();
    void EndFixedStep();
};

// The game's view of time. Inside FixedUpdate, `deltaTime()` is the fixed step and `time()` the
// fixed clock.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float fixedUnscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeSinceLevelLoad();
    static int32_t frameCount();
    static int32_t targetFrameRate();
    static void SetTargetFrameRate(int32_t rate);
    static bool inFixedTimeStep();

    // Tick values for code that compares times exactly.
    static Ticks timeTicks();
    static Ticks unscaledTimeTicks();
    static Ticks realtimeTicks();
    static Ticks deltaTicks();
};

} // namespace engine
