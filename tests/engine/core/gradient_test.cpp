/*
 * Checks which colour a gradient gives for a time, with colour keys and alpha keys looked up
 * separately and then joined. The tests set keys, evaluate at times on, between and beyond them,
 * and compare with colours worked out by hand, in both Blend and Fixed mode. How keys are stored
 * is covered too: their order, the limit of eight and empty lists.
 */
#include "engine/core/gradient.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

// The tolerance allows for rounding in the interpolation, and six decimals are printed so that a
// difference of that size can be seen.
void ExpectColorNear(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << actual.ToString(6);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << actual.ToString(6);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << actual.ToString(6);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << actual.ToString(6);
}

TEST(Gradient, DefaultIsOpaqueWhite)
{
    const Gradient gradient;
    EXPECT_EQ(gradient.mode(), GradientMode::Blend);
    ASSERT_EQ(gradient.colorKeys().size(), 2u);
    ASSERT_EQ(gradient.alphaKeys().size(), 2u);
    EXPECT_EQ(gradient.colorKeys()[1].time, 1.0f);
    // Times before 0 and after 1 are included because they must give the end colours, not
    // extrapolate.
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) {
        EXPECT_EQ(gradient.Evaluate(t), Color::white) << t;
    }
}

// Red to blue between 0.2 and 0.8; alpha (keyed on its own) from 0 to 1 between 0 and 0.5. The red
// key's own alpha must not leak into the result.
class BlendGradient : public ::testing::Test {
protected:
    void SetUp() override
    {
        gradient.SetKeys(
            {{Color(1.0f, 0.0f, 0.0f, 0.3f), 0.2f}, {Color::blue, 0.8f}}, {{0.0f, 0.0f}, {1.0f, 0.5f}});
    }
    Gradient gradient;
};

TEST_F(BlendGradient, InterpolatesColourAndAlphaSeparately)
{
    ExpectColorNear(gradient.Evaluate(0.5f), Color(0.5f, 0.0f, 0.5f, 1.0f));
    // Time 0.35 is (0.35 - 0.2) / 0.6 = 0.25 of the way from red to blue, and alpha is 0.35 / 0.5
    // = 0.7.
    ExpectColorNear(gradient.Evaluate(0.35f), Color(0.75f, 0.0f, 0.25f, 0.7f));
    // The colour has gone 0.05 / 0.6 = 1/12 of the way, while alpha is already half way.
    ExpectColorNear(gradient.Evaluate(0.25f), Color(11.0f / 12.0f, 0.0f, 1.0f / 12.0f, 0.5f));
}

TEST_F(BlendGradient, HoldsTheEndKeysAndClampsTime)
{
    // Before the first colour key at 0.2 the colour is held, yet alpha has its own keys and has
    // risen to 0.1 / 0.5 = 0.2.
    ExpectColorNear(gradient.Evaluate(0.1f), Color(1.0f, 0.0f, 0.0f, 0.2f));
    ExpectColorNear(gradient.Evaluate(0.9f), Color(0.0f, 0.0f, 1.0f, 1.0f));
    ExpectColorNear(gradient.Evaluate(-3.0f), Color(1.0f, 0.0f, 0.0f, 0.0f));
    ExpectColorNear(gradient.Evaluate(3.0f), Color(0.0f, 0.0f, 1.0f, 1.0f));
    // NaN has no place among the keys and must evaluate like time 0.
    ExpectColorNear(
        gradient.Evaluate(std::numeric_limits<float>::quiet_NaN()), Color(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Gradient, FixedTakesTheNextKeyAtOrAfterTime)
{
    Gradient gradient;
    gradient.SetKeys(
        {{Color::red, 0.25f}, {Color::green, 0.5f}, {Color::blue, 1.0f}}, {{0.2f, 0.4f}, {0.9f, 0.6f}});
    gradient.SetMode(GradientMode::Fixed);
    EXPECT_EQ(gradient.mode(), GradientMode::Fixed);
    // A time exactly on a key takes that key, and a later one moves on to the next. At 0.4 alpha
    // is still 0.2, and at 0.45 it is 0.9, taken from the key at 0.6. Past the last alpha key that
    // value holds, so 0.7 and 1.0 give 0.9 as well.
    const struct {
        float t;
        Color expected;
    } cases[] = {
        {0.0f, Color(1.0f, 0.0f, 0.0f, 0.2f)},
        {0.25f, Color(1.0f, 0.0f, 0.0f, 0.2f)},
        {0.3f, Color(0.0f, 1.0f, 0.0f, 0.2f)},
        {0.4f, Color(0.0f, 1.0f, 0.0f, 0.2f)},
        {0.45f, Color(0.0f, 1.0f, 0.0f, 0.9f)},
        {0.5f, Color(0.0f, 1.0f, 0.0f, 0.9f)},
        {0.51f, Color(0.0f, 0.0f, 1.0f, 0.9f)},
        {0.7f, Color(0.0f, 0.0f, 1.0f, 0.9f)},
        {1.0f, Color(0.0f, 0.0f, 1.0f, 0.9f)},
        {5.0f, Color(0.0f, 0.0f, 1.0f, 0.9f)},
    };
    for (const auto& c : cases) {
        // Fixed mode mixes nothing, so the key values must come back exactly.
        EXPECT_EQ(gradient.Evaluate(c.t), c.expected) << c.t;
    }
}

TEST(Gradient, SetKeysSortsAndKeepsTheFirstEight)
{
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // Keys are added from the latest time to the earliest, so the order of the steps matters:
    // cutting to eight and then sorting keeps 0.2 to 0.9, while sorting first would keep 0.0 to
    // 0.7.
    for (int i = 9; i >= 0; --i) {
        const float time = static_cast<float>(i) / 10.0f;
        colors.push_back({Color(time, 0.0f, 0.0f), time});
        alphas.push_back({time, time});
    }
    Gradient gradient;
    gradient.SetKeys(colors, alphas);
    ASSERT_EQ(gradient.colorKeys().size(), 8u);
    ASSERT_EQ(gradient.alphaKeys().size(), 8u);
    // The keys given first (times 0.9 down to 0.2) are kept, in time order.
    EXPECT_FLOAT_EQ(gradient.colorKeys().front().time, 0.2f);
    EXPECT_FLOAT_EQ(gradient.colorKeys().back().time, 0.9f);
    EXPECT_FLOAT_EQ(gradient.alphaKeys().front().time, 0.2f);
    for (std::size_t i = 1; i < gradient.colorKeys().size(); ++i) {
        EXPECT_LT(gradient.colorKeys()[i - 1].time, gradient.colorKeys()[i].time);
    }
    // The keys at 0.0 and 0.1 were dropped, so 0.05 lies before the first one left and takes its
    // value, 0.2.
    ExpectColorNear(gradient.Evaluate(0.05f), Color(0.2f, 0.0f, 0.0f, 0.2f));
    // Half way between the keys at 0.5 and 0.6, which also shows that each value moved together
    // with its time when sorted.
    ExpectColorNear(gradient.Evaluate(0.55f), Color(0.55f, 0.0f, 0.0f, 0.55f));
}

TEST(Gradient, EmptyKeyListsEvaluateAsOpaqueWhite)
{
    Gradient gradient;
    // An empty list falls back on its own: the colour becomes white while the single alpha key
    // still applies, holding 0.5 at every time.
    gradient.SetKeys({}, {{0.5f, 0.0f}});
    EXPECT_EQ(gradient.Evaluate(0.5f), Color(1.0f, 1.0f, 1.0f, 0.5f));
    // The other way round, the single red key holds after its time and the missing alpha counts as
    // 1.
    gradient.SetKeys({{Color::red, 0.0f}}, {});
    EXPECT_EQ(gradient.Evaluate(0.5f), Color::red);
}

} // namespace
} // namespace engine
