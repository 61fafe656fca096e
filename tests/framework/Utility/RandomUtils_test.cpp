/*
 * Checks RandomUtils by drawing many times and looking at the set or the bounds of what comes out,
 * since single draws cannot be predicted. Two generators are involved: the engine's, whose state
 * can be set and read through engine::Random, and a system one seeded by InitSeed. Where an exact
 * result is needed, a test seeds a generator, records its draws, seeds it again and compares.
 */
#include "framework/Utility/RandomUtils.h"

#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace Zarvo {
namespace {

// The widest exact set below has eight values; the chance that 400 even draws miss a given one is
// (7/8)^400, which is negligible.
constexpr int kDraws = 400;

class RandomUtilsTest : public lanesplit::testing::HeadlessTest { };

TEST_F(RandomUtilsTest, IntegerRangesIncludeOrExcludeTheirMaximumAsNamed)
{
    struct Case {
        const char* name;
        // The pointer type also selects the overload: RandomSystem exists for floats too, and this
        // signature takes the integer one.
        int32_t (*draw)(int32_t, int32_t);
        int32_t min;
        int32_t max;
        std::set<int32_t> seen;
    };
    // An inclusive draw up to the largest int32_t shows that the maximum is not handled by adding
    // 1 in 32 bits, which would overflow.
    const int32_t top = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases{
        {"RandomInt", &RandomUtils::RandomInt, 3, 3, {3}},
        {"RandomInt", &RandomUtils::RandomInt, 1, 3, {1, 2, 3}},
        {"RandomInt", &RandomUtils::RandomInt, top - 1, top, {top - 1, top}},
        {"RandomSystem", &RandomUtils::RandomSystem, 1, 3, {1, 2, 3}},
        {"RandomSystem", &RandomUtils::RandomSystem, -2, -2, {-2}},
        {"UniqueRandomInt", &RandomUtils::UniqueRandomInt, 3, 4, {3}},
        {"UniqueRandomInt", &RandomUtils::UniqueRandomInt, 0, 3, {0, 1, 2}},
    };
    // Comparing whole sets catches both a value outside the range and one that is never reached,
    // such as an inclusive maximum.
    for (const Case& c : cases) {
        std::set<int32_t> seen;
        for (int i = 0; i < kDraws; ++i) {
            seen.insert(c.draw(c.min, c.max));
        }
        EXPECT_EQ(seen, c.seen) << c.name << " " << c.min << " " << c.max;
    }
}

TEST_F(RandomUtilsTest, FloatRangesReachAPadAboveTheMaximum)
{
    for (int i = 0; i < kDraws; ++i) {
        const float engineDraw = RandomUtils::RandomFloat(1.0f, 2.0f);
        EXPECT_GE(engineDraw, 1.0f);
        // The engine draw may land on the padded end itself, while the system draw below stays
        // under it, hence LE here and LT there.
        EXPECT_LE(engineDraw, 2.0001f);
        const float systemDraw = RandomUtils::RandomSystem(1.0f, 2.0f);
        EXPECT_GE(systemDraw, 1.0f);
        EXPECT_LT(systemDraw, 2.0001f);
        // GetRandomNumber has no pad: its maximum is excluded.
        const double number = RandomUtils::GetRandomNumber(-1.0, 1.0);
        EXPECT_GE(number, -1.0);
        EXPECT_LT(number, 1.0);
        // The pad applies to each axis, even to y, where minimum and maximum are equal: 10 may
        // come out as up to 10.0001.
        const engine::Vector3 v = RandomUtils::RandomVector3({0, 10, -5}, {1, 10, -4});
        EXPECT_TRUE(
            v.x >= 0 && v.x <= 1.0001f && v.y >= 10 && v.y <= 10.0001f && v.z >= -5 && v.z <= -3.9999f);
    }
}

TEST_F(RandomUtilsTest, TheSystemGeneratorIsSeededApartFromTheEngines)
{
    // Taken before any system draw, so the last check can show that seeding and drawing there
    // leave the engine's sequence untouched.
    const engine::RandomState engineState = engine::Random::state();
    RandomUtils::InitSeed(42);
    std::vector<int32_t> first;
    for (int i = 0; i < 10; ++i) {
        first.push_back(RandomUtils::RandomSystem(0, 1000));
    }
    RandomUtils::InitSeed(42);
    std::vector<int32_t> second;
    for (int i = 0; i < 10; ++i) {
        second.push_back(RandomUtils::RandomSystem(0, 1000));
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(engine::Random::state(), engineState);
}

TEST_F(RandomUtilsTest, VectorsColoursAndSigns)
{
    engine::Random::InitState(7);
    // Drawn in separate statements because C++ does not fix the order in which function arguments
    // are evaluated, and red, green and blue must come in this order.
    const float r = engine::Random::value();
    const float g = engine::Random::value();
    const float b = engine::Random::value();
    engine::Random::InitState(7);
    EXPECT_EQ(RandomUtils::RandomColor(), engine::Color(r, g, b, 1.0f));
    EXPECT_EQ(RandomUtils::RandomColorHSV().a, 1.0f);

    std::set<int32_t> signs;
    std::set<bool> flags;
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_LE(RandomUtils::RandomUnitCircle(2.0f).magnitude(), 2.0001f);
        // Points lie on the sphere's surface, so the length equals the radius; the circle above is
        // filled, so its radius is just an upper limit.
        EXPECT_NEAR(RandomUtils::RandomUnitSphere(3.0f).magnitude(), 3.0f, 1e-4f);
        const engine::Quaternion rotation = RandomUtils::RandomRotation();
        // A quaternion's dot product with itself is its squared length, which must be 1 for a
        // rotation.
        EXPECT_NEAR(engine::Quaternion::Dot(rotation, rotation), 1.0f, 1e-4f);
        signs.insert(RandomUtils::RandomSign());
        flags.insert(RandomUtils::RandomBool());
    }
    EXPECT_EQ(signs, (std::set<int32_t>{-1, 1}));
    EXPECT_EQ(flags.size(), 2u);
}

TEST_F(RandomUtilsTest, PicksAndShufflesKeepTheElements)
{
    const std::vector<int32_t> values{1, 2, 3, 4, 5, 6, 7, 8};
    std::set<int32_t> picked;
    for (int i = 0; i < kDraws; ++i) {
        picked.insert(RandomUtils::GetRandom(std::span<const int32_t>(values)));
    }
    EXPECT_EQ(picked, std::set<int32_t>(values.begin(), values.end()));
    EXPECT_THROW(RandomUtils::GetRandom(std::span<const int32_t>()), engine::ArgumentException);

    std::vector<int32_t> shuffled = values;
    RandomUtils::Shuffle(std::span<int32_t>(shuffled));
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), values.begin()));

    // A stretch: what lies outside it stays; an end past the list becomes the last index.
    for (int i = 0; i < 50; ++i) {
        std::vector<int32_t> stretch = values;
        // Both ends are inclusive: indices 2 to 5 hold 3, 4, 5, 6 and may change places, while 1,
        // 2 and 7, 8 must not move.
        RandomUtils::RandomRange(std::span<int32_t>(stretch), 2, 5);
        EXPECT_EQ(std::vector<int32_t>(stretch.begin(), stretch.begin() + 2), (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(std::vector<int32_t>(stretch.begin() + 6, stretch.end()), (std::vector<int32_t>{7, 8}));
        EXPECT_TRUE(std::is_permutation(stretch.begin() + 2, stretch.begin() + 6, values.begin() + 2));
        std::vector<int32_t> tail = values;
        // The end 100 becomes index 7, so just the last two elements can swap.
        RandomUtils::RandomRange(std::span<int32_t>(tail), 6, 100);
        EXPECT_EQ(
            std::vector<int32_t>(tail.begin(), tail.begin() + 6), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    }
    std::vector<int32_t> empty;
    // An empty list is accepted with any elements left to shuffle missing, whereas a negative
    // start below is an error.
    EXPECT_NO_THROW(RandomUtils::RandomRange(std::span<int32_t>(empty), 0, 3));
    std::vector<int32_t> some = values;
    EXPECT_THROW(RandomUtils::RandomRange(std::span<int32_t>(some), -1, 3), engine::ArgumentException);
}

} // namespace
} // namespace Zarvo
