/*
 * Checks the ranges, repeatability and geometric shapes of the runtime-bound Random functions and
 * of the standalone SystemRandom. Random draws from state that belongs to a live Runtime, so its
 * tests create a seeded one first, whereas SystemRandom objects carry their own sequence. Range
 * checks loop over many draws and collect integers in a set, which shows both that the limits hold
 * and that each permitted value turns up.
 */
#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/vector.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, IntegerRangeExcludesTheMaximumAndFloatRangeIncludesBothEnds)
{
    Runtime runtime(RuntimeOptions{.seed = 7});
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        const float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty range returns its start instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(10, 7); // reversed: (7, 10]
        ASSERT_GT(v, 7);
        ASSERT_LE(v, 10);
    }
    // value() reaches both ends: an output of all ones is 1, of zero is 0.
    const uint32_t ones = 0xFFFFFFFFu;
    // The last word works out as 0xFFFFE000; XORed with itself shifted right by 19, which is
    // 0x1FFF, it becomes 0xFFFFFFFF, the all-ones output.
    Random::SetState(RandomState{0, 0, 0, ones ^ (ones >> 19)});
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(RandomState{0, 0, 0, 0});
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST(RandomTest, SeedingRepeatsTheSequenceAndStateCanBeSavedAndRestored)
{
    std::vector<float> first;
    {
        // Scoped so that this runtime is gone before the second one with the same seed is built
        // below.
        Runtime runtime(RuntimeOptions{.seed = 42});
        for (int i = 0; i < 16; ++i) {
            first.push_back(Random::value());
        }
        Random::InitState(42);
        EXPECT_EQ(Random::value(), first[0]);
        // Saved before the draw, so restoring it must make the same draw happen again.
        const RandomState saved = Random::state();
        const int a = Random::Range(0, 1000);
        Random::SetState(saved);
        EXPECT_EQ(Random::Range(0, 1000), a);
    }
    Runtime again(RuntimeOptions{.seed = 42});
    for (float expected : first) {
        EXPECT_EQ(Random::value(), expected);
    }
    Random::InitState(43);
    EXPECT_NE(Random::value(), first[0]);
}

TEST(RandomTest, GeometricDrawsStayInsideTheirShapes)
{
    Runtime runtime(RuntimeOptions{.seed = 3});
    for (int i = 0; i < 500; ++i) {
        // The small slack allows for float rounding in the magnitude; the shapes themselves end at
        // 1.
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
        EXPECT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
        const Quaternion q = Random::rotation();
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
        // Only the hue is free. With saturation and value fixed at 1, the largest channel must be
        // 1 whichever hue is drawn.
        const Color c = Random::ColorHSV(0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(c.maxColorComponent(), 1.0f);
        EXPECT_EQ(c.a, 1.0f);
    }
}

TEST(RandomTest, NeedsARuntime)
{
    // No Runtime is alive in this test, so there is no state to draw from and the call must throw.
    EXPECT_ANY_THROW(Random::value());
}

TEST(SystemRandomTest, RangesAndSeeds)
{
    SystemRandom a(5);
    SystemRandom b(5);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = a.Next(3, 6);
        EXPECT_EQ(b.Next(3, 6), v);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        seen.insert(v);
        const double d = a.NextDouble();
        // The result is dropped, but the draw is needed to keep b in step with a for the next
        // comparison.
        b.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ASSERT_LT(a.Next(1), 1);
        b.Next(1);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    // Equal limits return that limit and a maximum of 0 returns 0; a negative maximum or reversed
    // limits throw, unlike Random::Range, which accepts reversed ones.
    EXPECT_EQ(a.Next(4, 4), 4);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_ANY_THROW(a.Next(-1));
    EXPECT_ANY_THROW(a.Next(5, 4));

    // Default-seeded generators differ from each other.
    SystemRandom c;
    SystemRandom d;
    bool differ = false;
    for (int i = 0; i < 8; ++i) {
        // Eight pairs are drawn so that one chance match cannot fail the test.
        differ |= c.Next() != d.Next();
    }
    EXPECT_TRUE(differ);
}

} // namespace
} // namespace engine
