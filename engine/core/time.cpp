/*
 * Keeps the clocks of a Runtime in integer ticks and serves them to the game as float seconds.
 * BeginFrame advances the frame clocks and reports how many fixed steps to run; each of those
 * steps is then bracketed by BeginFixedStep, which takes its time out of the accumulator, and
 * EndFixedStep. The static Time methods go through Read and Write to the current Runtime's
 * TimeState, and some switch to the fixed clock while inFixedStep is set.
 */
#include "engine/core/time.h"

#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds `count` of `unit` ticks to whole ticks, saturating: a wait of 1e300 s or of infinity lasts
// as long as a tick count can (292 years), and a NaN is no wait at all.
Ticks RoundToTicks(double count, Ticks unit)
{
    if (std::isnan(count)) {
        return 0;
    }
    // Dividing by the unit keeps the product below the int64 maximum of about 9.22e18: with a unit
    // of 1000 the count stops at 9.2e15.
    const double limit = 9.2e18 / static_cast<double>(unit);
    return static_cast<Ticks>(std::llround(std::clamp(count, -limit, limit))) * unit;
}

} // namespace

Ticks SecondsToTicks(double seconds)
{
    return RoundToTicks(seconds * static_cast<double>(kTicksPerSecond), 1);
}

Ticks SecondsToTicks(float seconds)
{
    // 0.1f times 1e6 is about 100000.0015, which rounds to 100000 microseconds and gives
    // 100,000,000 ticks.
    return RoundToTicks(static_cast<double>(seconds) * 1e6, 1000);
}

double TicksToSeconds(Ticks ticks)
{
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

TimeState::FrameSteps TimeState::BeginFrame(Ticks realDelta)
{
    // A negative delta counts as zero, so the real clocks never run backwards.
    realDelta = std::max<Ticks>(realDelta, 0);
    ++frameCount;
    realtime += realDelta;
    unscaledDelta = realDelta;
    unscaledTime += realDelta;
    // Only scaled time is capped; the real and unscaled clocks above took the whole delta.
    const Ticks clamped = std::min(realDelta, maximumDelta);
    scaledDelta
        = static_cast<Ticks>(std::llround(static_cast<double>(clamped) * static_cast<double>(timeScale)));
    scaledTime += scaledDelta;
    accumulator += scaledDelta;

    FrameSteps result;
    if (fixedStep <= 0) {
        return result;
    }
    // With the defaults, a first frame of 1 s is capped to 333,333,333 ticks, which holds 16 steps
    // of 20,000,000: 8 run and 8 are dropped.
    const int64_t available = accumulator / fixedStep;
    result.steps = static_cast<int>(std::min<int64_t>(available, maxFixedStepsPerFrame));
    result.dropped = available - result.steps;
    if (result.dropped > 0) {
        // Takes out only the dropped steps. The ones to run stay in the accumulator until
        // BeginFixedStep subtracts them one by one, and the remainder under one step carries over
        // to the next frame.
        accumulator -= result.dropped * fixedStep;
    }
    return result;
}

void TimeState::BeginFixedStep()
{
    accumulator -= fixedStep;
    fixedTime += fixedStep;
    // Converts the step back to unscaled time: at a scale of 0.5, a step of 20,000,000 ticks adds
    // 40,000,000. A scale of zero adds nothing, which avoids the division.
    fixedUnscaledTime += timeScale > 0.0f
        ? static_cast<Ticks>(std::llround(static_cast<double>(fixedStep) / static_cast<double>(timeScale)))
        : 0;
    inFixedStep = true;
}

void TimeState::EndFixedStep()
{
    inFixedStep = false;
}

namespace {

// Reading time without a Runtime gives zeros; writing does nothing.
const TimeState& Read()
{
    // Only the clocks are zero here; settings keep their defaults, so timeScale reads 1 and
    // fixedDeltaTime 0.02.
    static const TimeState idle{};
    Runtime* runtime = Runtime::current();
    return runtime != nullptr ? runtime->time() : idle;
}

TimeState* Write()
{
    Runtime* runtime = Runtime::current();
    return runtime != nullptr ? &runtime->time() : nullptr;
}

float Seconds(Ticks ticks)
{
    return static_cast<float>(TicksToSeconds(ticks));
}

} // namespace

float Time::deltaTime()
{
    const TimeState& t = Read();
    return Seconds(t.inFixedStep ? t.fixedStep : t.scaledDelta);
}

float Time::unscaledDeltaTime()
{
    return Seconds(Read().unscaledDelta);
}

float Time::time()
{
    const TimeState& t = Read();
    return Seconds(t.inFixedStep ? t.fixedTime : t.scaledTime);
}

float Time::unscaledTime()
{
    return Seconds(Read().unscaledTime);
}

float Time::fixedDeltaTime()
{
    return Seconds(Read().fixedStep);
}

void Time::SetFixedDeltaTime(float seconds)
{
    if (TimeState* t = Write()) {
        // The floor also catches zero, negative and NaN input, and keeps the step positive for the
        // division in BeginFrame.
        t->fixedStep = std::max<Ticks>(SecondsToTicks(seconds), 1'000'000 / 10); // at least 0.1 ms
    }
}

float Time::fixedTime()
{
    return Seconds(Read().fixedTime);
}

float Time::fixedUnscaledTime()
{
    return Seconds(Read().fixedUnscaledTime);
}

float Time::timeScale()
{
    return Read().timeScale;
}

void Time::SetTimeScale(float scale)
{
    if (TimeState* t = Write()) {
        // NaN and infinity fall back to normal speed and negatives become a pause, so scaled time
        // cannot run backwards.
        t->timeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
    }
}

float Time::maximumDeltaTime()
{
    return Seconds(Read().maximumDelta);
}

void Time::SetMaximumDeltaTime(float seconds)
{
    if (TimeState* t = Write()) {
        t->maximumDelta = std::max<Ticks>(SecondsToTicks(seconds), 0);
    }
}

float Time::realtimeSinceStartup()
{
    return Seconds(Read().realtime);
}

double Time::realtimeSinceStartupAsDouble()
{
    return TicksToSeconds(Read().realtime);
}

float Time::timeSinceLevelLoad()
{
    const TimeState& t = Read();
    // Uses the frame clock even inside a fixed step, unlike time().
    return Seconds(t.scaledTime - t.levelLoadTime);
}

int32_t Time::frameCount()
{
    return static_cast<int32_t>(Read().frameCount);
}

int32_t Time::targetFrameRate()
{
    return Read().targetFrameRate;
}

void Time::SetTargetFrameRate(int32_t rate)
{
    if (TimeState* t = Write()) {
        t->targetFrameRate = rate;
    }
}

bool Time::inFixedTimeStep()
{
    return Read().inFixedStep;
}

// Makes the same clock choice as time(), without the rounding to float.
Ticks Time::timeTicks()
{
    const TimeState& t = Read();
    return t.inFixedStep ? t.fixedTime : t.scaledTime;
}

Ticks Time::unscaledTimeTicks()
{
    return Read().unscaledTime;
}

Ticks Time::realtimeTicks()
{
    return Read().realtime;
}

Ticks Time::deltaTicks()
{
    const TimeState& t = Read();
    return t.inFixedStep ? t.fixedStep : t.scaledDelta;
}

} // namespace engine
