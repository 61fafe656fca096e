/*
 * Pins down what the Mathf functions return for ordinary inputs, at the ends of their ranges and
 * for awkward values such as halves, negative angles, empty ranges and huge coordinates. The
 * static_asserts are evaluated by the compiler, so the functions in them must stay constexpr. The
 * tests share no state, and the table-driven ones print the input so that a failing row can be
 * found. SmoothDamp carries state from call to call through a velocity that the caller keeps and
 * passes back.
 */
#include "engine/core/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

static_assert(Mathf::Clamp(5, 0, 3) == 3 && Mathf::Clamp01(-1.0f) == 0.0f);
static_assert(Mathf::Lerp(2.0f, 4.0f, 0.5f) == 3.0f && Mathf::Max({1, 7, 3}) == 7);

TEST(Mathf, Constants)
{
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    // Epsilon is the smallest denormal float, far below the smallest normal one, so this also
    // shows that it has not been flushed to zero.
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PI, 3.14159265f);
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_EQ(Mathf::Infinity, std::numeric_limits<float>::infinity());
    EXPECT_EQ(Mathf::NegativeInfinity, -Mathf::Infinity);
}

TEST(Mathf, RoundsHalvesToEven)
{
    struct Case {
        float in;
        float out;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The last two rows rule out
    // floor(x + 0.5): in float, 0.49999997 + 0.5 rounds up to 1, and 8388609 + 0.5 rounds to
    // 8388610.
    for (Case c : {Case{2.5f, 2.0f}, {3.5f, 4.0f}, {-2.5f, -2.0f}, {-3.5f, -4.0f}, {0.5f, 0.0f}, {1.5f, 2.0f},
             {2.4f, 2.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f}, {0.49999997f, 0.0f}, {8388609.0f, 8388609.0f}}) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(Mathf, FloorAndCeilGoTowardsTheirInfinity)
{
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.5f), 1);
    EXPECT_EQ(Mathf::CeilToInt(1.5f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.0f), 2);
    EXPECT_EQ(Mathf::Floor(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Ceil(-0.9f), 0.0f);
}

TEST(Mathf, ClampMinMax)
{
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-1.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Mathf::Clamp(-7, -5, 5), -5);
    EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);
    EXPECT_EQ(Mathf::Min(3.0f, -2.0f), -2.0f);
    EXPECT_EQ(Mathf::Max(3, -2), 3);
    EXPECT_EQ(Mathf::Min({4.0f, -1.0f, 9.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({4.0f, -1.0f, 9.0f}), 9.0f);
    // An empty list yields 0 instead of reading a first element that does not exist.
    EXPECT_EQ(Mathf::Min(std::initializer_list<int>{}), 0);
    EXPECT_EQ(Mathf::Abs(-3.5f), 3.5f);
    EXPECT_EQ(Mathf::Abs(-4), 4);
}

TEST(Mathf, LerpAndInverseLerp)
{
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    // Lerp clamps t to 0..1, so t = 2 stops at 20, while LerpUnclamped below runs on to 10 + 10 *
    // 2 = 30.
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);
    // Exact at the far end even where a + (b - a) * t rounds.
    EXPECT_EQ(Mathf::Lerp(0.1f, 0.7f, 1.0f), 0.7f);

    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A descending range works too: (15 - 20) / (10 - 20) = 0.5.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // Equal ends would make the division 0 / 0 here and 4 / 0 in the next check; both must give 0,
    // not NaN or infinity.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 9.0f), 0.0f);
}

TEST(Mathf, RepeatAndPingPong)
{
    struct Case {
        float t;
        float length;
        float repeat;
        float pingPong;
    };
    // Repeat has period length, PingPong twice that. For t = 4 and length 3, Repeat gives 4 - 3 =
    // 1, while PingPong has turned back at 3 and is at 2. For t = -4, Repeat adds 6 to reach 2,
    // and so does PingPong, whose period is 6.
    for (Case c : {Case{0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 1.0f}, {3.0f, 3.0f, 0.0f, 3.0f},
             {4.0f, 3.0f, 1.0f, 2.0f}, {6.0f, 3.0f, 0.0f, 0.0f}, {7.5f, 3.0f, 1.5f, 1.5f},
             {-1.0f, 3.0f, 2.0f, 1.0f}, {-4.0f, 3.0f, 2.0f, 2.0f}}) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
    EXPECT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    EXPECT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    // A hair below zero wraps to a value inside [0, length), never to length itself.
    const float wrapped = Mathf::Repeat(-1e-7f, 360.0f);
    // In float, -1e-7 + 360 rounds to exactly 360, so plain wrapping arithmetic would return the
    // excluded end.
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LT(wrapped, 360.0f);
}

TEST(Mathf, MoveTowardsStopsOnTarget)
{
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 0.0f, 3.0f), 0.0f);
    // A negative step moves away from the target, so it must not be treated as having arrived.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -1.0f), -1.0f);
}

TEST(Mathf, AnglesWrapTheShortWay)
{
    struct Case {
        float current;
        float target;
        float delta;
    };
    // Differences are brought into (-180, 180]. From 10 to 350 is 340 degrees, which becomes -20.
    // An exact half turn comes out as +180 whichever sign the target has, as the 0 to -180 row
    // shows.
    for (Case c : {Case{10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},
             {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f}, {720.0f, 0.0f, 0.0f}, {-170.0f, 170.0f, -20.0f},
             {1080.0f, 45.0f, 45.0f}}) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    }
    // The result is not wrapped back into 0..360: the short way from 350 to 10 is +20, and half of
    // it gives 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    // t is clamped to 1 here as well, leaving the full -20 turn: 10 - 20 = -10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 3.0f), -10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 30 exceeds the 20 degrees left, so the target is returned as it was passed in,
    // 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(Mathf, SignOfZeroIsPositive)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyAbsoluteFloor)
{
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the operands: a gap of 0.5 is accepted at 1e6, while a gap of 1e-5
    // is refused at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    // Next to zero a relative tolerance shrinks with the other operand, so only the absolute floor
    // counts; it lies between Epsilon and 1e-40.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
}

TEST(Mathf, PowersOfTwo)
{
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1 << 30));

    struct Case {
        int value;
        int next;
        int closest;
    };
    // Values below 1 give 1 in both functions. 5 is nearer to 4 than to 8, but 6 lies halfway and
    // goes up to 8. 1 << 30 is the largest power of two an int can hold, so it must be returned
    // without doubling.
    for (Case c :
        {Case{-3, 1, 1}, {0, 1, 1}, {1, 1, 1}, {2, 2, 2}, {3, 4, 4}, {5, 8, 4}, {6, 8, 8}, {8, 8, 8},
            {1000, 1024, 1024}, {1023, 1024, 1024}, {1025, 2048, 1024}, {1 << 30, 1 << 30, 1 << 30}}) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
}

TEST(Mathf, SmoothStepEasesBetweenTheEnds)
{
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The eased fraction is t * t * (3 - 2 * t): for t = 0.25 that is 0.0625 * 2.5 = 0.15625, a
    // tenfold range making it 1.5625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.75f), 18.4375f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 5.0f), 10.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -5.0f), 0.0f);
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot)
{
    const float dt = 1.0f / 60.0f;
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 300; ++frame) { // five smooth times
        // velocity is passed by reference and updated, so the same variable has to go into each
        // call of one motion.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 1.0f, Mathf::Infinity, dt);
        ASSERT_GE(value, previous) << frame;
        ASSERT_LE(value, 10.0f) << frame;
        previous = value;
        // Frame 59 completes the 60th step, which is one second and so one smooth time; the
        // expected value is about 5.94.
        if (frame == 59) {
            // A critically damped spring leaves (1 + 2) e^-2 of the way after one smooth time.
            EXPECT_NEAR(value, 10.0f * (1.0f - 3.0f * std::exp(-2.0f)), 0.05f);
        }
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);

    // Coming from above works the same way down.
    value = 20.0f;
    // Cleared so that speed left over from the upward run cannot affect this one.
    velocity = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.5f, Mathf::Infinity, dt);
        ASSERT_GE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // No time passing moves nothing.
    velocity = 4.0f;
    // The starting velocity of 4 shows that a zero time step returns the current value even for
    // something already moving.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.0f), 3.0f);
}

TEST(Mathf, SmoothDampHonoursMaxSpeed)
{
    const float dt = 1.0f / 60.0f;
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.3f, 5.0f, dt);
        // The small factor leaves room for rounding above the limit of 5.
        ASSERT_LE(velocity, 5.0f * 1.001f) << frame;
    }
    EXPECT_GT(velocity, 4.5f);
    // Ten seconds at 5 units each would cover 50; the time spent getting up to speed keeps the
    // value below that.
    EXPECT_GT(value, 45.0f); // ten seconds at nearly full speed
    EXPECT_LT(value, 50.0f);
}

TEST(Mathf, PerlinNoiseIsSmoothDeterministicAndInRange)
{
    // At whole-number coordinates the noise is exactly its middle value, 0.5, negative ones
    // included.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(0.0f, 0.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(1.37f, 2.91f), Mathf::PerlinNoise(1.37f, 2.91f));

    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The uneven steps sample many different positions inside the noise cells, and
            // starting at -50 covers negative coordinates.
            const float x = -50.0f + i * 0.237f;
            const float y = -50.0f + j * 0.311f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = Mathf::Min(lowest, n);
            highest = Mathf::Max(highest, n);
            // Continuous: a small step changes the value by little.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f) << x << ", " << y;
        }
    }
    // Without these two checks, a function that returned 0.5 everywhere would pass the whole loop.
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    // Huge coordinates stay finite and in range.
    const float far = Mathf::PerlinNoise(3e9f + 0.5f, -3e9f);
    // 3e9 does not fit in a 32-bit int, so a cell index converted straight from the coordinate
    // would overflow.
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 1.0f);
}

TEST(Mathf, LogWithBase)
{
    // The second argument is the base, 2 cubed being 8; with one argument the logarithm is
    // natural.
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Log(std::exp(2.0f)), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Log10(1000.0f), 3.0f);
}

} // namespace
} // namespace engine
