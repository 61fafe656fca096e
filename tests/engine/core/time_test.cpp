/*
 * Drives the engine clock with simulated frames and checks how frame time becomes scaled time,
 * fixed steps and integer ticks. A counting behaviour records the callbacks it receives, and each
 * fixture test compares those counts with the Time getters. The last test needs no runtime and
 * checks the seconds-to-ticks conversion by itself.
 */
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <limits>

namespace engine {
namespace {

class StepCounter : public Behaviour {
public:
    void FixedUpdate() override
    {
        ++fixedSteps;
        // Read inside the callback on purpose: here deltaTime is expected to be the fixed step,
        // not the frame's delta.
        fixedDelta = Time::deltaTime();
    }
    void Update() override { ++updates; }
    int fixedSteps = 0;
    int updates = 0;
    float fixedDelta = 0.0f;
};

class TimeTest : public lanesplit::testing::HeadlessTest {
protected:
    // This initialiser runs after the HeadlessTest base is constructed and before the test body,
    // so the counter sees every frame the test runs.
    StepCounter* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
};

TEST_F(TimeTest, FixedStepsPerFrameFollowTheTimeScale)
{
    const struct {
        float scale;
        int frames;
        int expectedSteps;
    } cases[] = {
        {1.0f, 50, 50}, // 0.02 s frames, 0.02 s steps
        {0.1f, 50, 5}, // one step every ten frames
        {1e-7f, 50, 0},
        {0.0f, 50, 0},
        {2.0f, 10, 20},
    };
    for (const auto& c : cases) {
        Time::SetTimeScale(c.scale);
        const int before = counter->fixedSteps;
        Frames(c.frames);
        EXPECT_EQ(counter->fixedSteps - before, c.expectedSteps) << "time scale " << c.scale;
    }
    // Update ignores the time scale: 4 x 50 + 10 frames give 210 calls, frozen frames included.
    EXPECT_EQ(counter->updates, 210);
}

TEST_F(TimeTest, ScaledTimeFreezesAtZeroWhileRealTimeRuns)
{
    Frames(10);
    EXPECT_FLOAT_EQ(Time::time(), 0.2f);
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(Time::time(), 0.2f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.4f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.4f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    EXPECT_EQ(Time::frameCount(), 20);
    // Ticks, not floats, add up: 1000 frames of 0.02 s are exactly 20 s.
    Time::SetTimeScale(1.0f);
    Frames(1000);
    // The extra 200'000'000 ticks are the 0.2 s from the first ten frames; the ten frozen frames
    // add nothing.
    EXPECT_EQ(Time::timeTicks(), 20 * kTicksPerSecond + 200'000'000);
}

TEST_F(TimeTest, ASmallFixedStepHitsTheCapOfEightAndLogsTheDrop)
{
    Time::SetFixedDeltaTime(0.002f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.002f);
    Frame(); // ten steps are due, eight run
    EXPECT_EQ(counter->fixedSteps, 8);
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.002f);
    EXPECT_EQ(log().Count("fixed steps dropped"), 1u);
    Frame();
    EXPECT_EQ(counter->fixedSteps, 16);
}

TEST_F(TimeTest, ALongFrameIsClampedByTheMaximumDeltaTime)
{
    Time::SetMaximumDeltaTime(0.1f);
    Frame(1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    // Fixed steps follow the clamped delta: 0.1 s / 0.02 s = 5, under the cap of eight, so no drop
    // is logged.
    EXPECT_EQ(counter->fixedSteps, 5);
    EXPECT_TRUE(log().lines(LogType::Warning).empty());
}

TEST_F(TimeTest, RunSecondsAdvancesRealTime)
{
    runtime().RunSeconds(1.5, 0.02);
    // 1.5 s / 0.02 s = 75 frames.
    EXPECT_EQ(Time::frameCount(), 75);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 1.5, 1e-9);
}

TEST(SecondsToTicksTest, RoundsToTicksAndSaturatesInsteadOfOverflowing)
{
    // The saturation limit lies just under the largest signed 64-bit value, about 9.223e18. NaN
    // has no sign to saturate towards and becomes 0.
    constexpr Ticks kMost = 9'200'000'000'000'000'000;
    struct Case {
        double seconds;
        Ticks expected;
    };
    const Case cases[] = {
        {0.0, 0},
        {0.02, 20'000'000},
        {-1.5, -1'500'000'000},
        {1e300, kMost},
        {-1e300, -kMost},
        {std::numeric_limits<double>::infinity(), kMost},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SecondsToTicks(c.seconds), c.expected) << c.seconds;
    }
    // Float durations are exact to the microsecond, so 0.1f is 0.1 s.
    EXPECT_EQ(SecondsToTicks(0.1f), 100'000'000);
    EXPECT_EQ(SecondsToTicks(std::numeric_limits<float>::infinity()), kMost);
    EXPECT_EQ(SecondsToTicks(std::numeric_limits<float>::quiet_NaN()), 0);
}

} // namespace
} // namespace engine
