/*
 * Compares the easing functions with a table of expected values, then checks how their shape
 * parameters and the enum's text names behave. The table test calls the evaluator with default
 * parameters, while the second test passes overshoot or amplitude and period explicitly. The name
 * test sends enum values to text and back, and also covers values and names that do not exist.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using engine::tween::Ease;

// One row of the table: an ease and its expected results, where values[i] belongs to times[i] in
// the test below. InQuad, for example, holds 0.0625 at index 1, which is 0.25 squared.
struct EaseCase {
    Ease ease;
    std::array<float, 5> values; // at t = 0, 0.25, 0.5, 0.75, 1
};

// Penner's equations with the default overshoot and amplitude 1.70158 and period 0 (0.3, or 0.45
// in and out), worked out independently in double precision.
const EaseCase kCases[] = {
    {Ease::Linear, {0.0000000f, 0.2500000f, 0.5000000f, 0.7500000f, 1.0000000f}},
    {Ease::InSine, {0.0000000f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0000000f}},
    {Ease::OutSine, {0.0000000f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0000000f}},
    {Ease::InOutSine, {0.0000000f, 0.1464466f, 0.5000000f, 0.8535534f, 1.0000000f}},
    {Ease::InQuad, {0.0000000f, 0.0625000f, 0.2500000f, 0.5625000f, 1.0000000f}},
    {Ease::OutQuad, {0.0000000f, 0.4375000f, 0.7500000f, 0.9375000f, 1.0000000f}},
    {Ease::InOutQuad, {0.0000000f, 0.1250000f, 0.5000000f, 0.8750000f, 1.0000000f}},
    {Ease::InCubic, {0.0000000f, 0.0156250f, 0.1250000f, 0.4218750f, 1.0000000f}},
    {Ease::OutCubic, {0.0000000f, 0.5781250f, 0.8750000f, 0.9843750f, 1.0000000f}},
    {Ease::InOutCubic, {0.0000000f, 0.0625000f, 0.5000000f, 0.9375000f, 1.0000000f}},
    {Ease::InQuart, {0.0000000f, 0.0039062f, 0.0625000f, 0.3164062f, 1.0000000f}},
    {Ease::OutQuart, {0.0000000f, 0.6835938f, 0.9375000f, 0.9960938f, 1.0000000f}},
    {Ease::InOutQuart, {0.0000000f, 0.0312500f, 0.5000000f, 0.9687500f, 1.0000000f}},
    {Ease::InQuint, {0.0000000f, 0.0009766f, 0.0312500f, 0.2373047f, 1.0000000f}},
    {Ease::OutQuint, {0.0000000f, 0.7626953f, 0.9687500f, 0.9990234f, 1.0000000f}},
    {Ease::InOutQuint, {0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {Ease::InExpo, {0.0000000f, 0.0055243f, 0.0312500f, 0.1767767f, 1.0000000f}},
    {Ease::OutExpo, {0.0000000f, 0.8232233f, 0.9687500f, 0.9944757f, 1.0000000f}},
    {Ease::InOutExpo, {0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {Ease::InCirc, {0.0000000f, 0.0317542f, 0.1339746f, 0.3385622f, 1.0000000f}},
    {Ease::OutCirc, {0.0000000f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0000000f}},
    {Ease::InOutCirc, {0.0000000f, 0.0669873f, 0.5000000f, 0.9330127f, 1.0000000f}},
    {Ease::InElastic, {0.0000000f, -0.0055243f, -0.0528837f, -0.1223789f, 1.0000000f}},
    {Ease::OutElastic, {0.0000000f, 0.7008444f, 0.9783663f, 1.0055243f, 1.0000000f}},
    {Ease::InOutElastic, {0.0000000f, 0.0257967f, 0.5000000f, 1.0018578f, 1.0000000f}},
    {Ease::InBack, {0.0000000f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0000000f}},
    {Ease::OutBack, {0.0000000f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0000000f}},
    {Ease::InOutBack, {0.0000000f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0000000f}},
    {Ease::InBounce, {0.0000000f, 0.0273438f, 0.2343750f, 0.5273438f, 1.0000000f}},
    {Ease::OutBounce, {0.0000000f, 0.4726562f, 0.7656250f, 0.9726562f, 1.0000000f}},
    {Ease::InOutBounce, {0.0000000f, 0.1171875f, 0.5000000f, 0.8828125f, 1.0000000f}},
};

// Results are not confined to 0..1: the back and elastic rows dip below 0 or rise above 1 between
// the end points, so clamping the output would fail here.
TEST(EaseTest, EveryEaseMatchesTheStandardFormulasAtQuarterSteps)
{
    // Order and length must match the columns of the table.
    constexpr std::array<float, 5> times = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const EaseCase& c : kCases) {
        for (size_t i = 0; i < times.size(); ++i) {
            // The tolerance allows for float arithmetic and for the seven decimals of the table,
            // yet is tight enough to pin the end points. The bare exponential 2^(10 * (t - 1))
            // gives about 0.00098 at t = 0, far outside it, so InExpo has to return 0 there, and
            // OutExpo likewise 1 at the end.
            EXPECT_NEAR(engine::tween::Evaluate(c.ease, times[i]), c.values[i], 2e-6f)
                << engine::tween::ToString(c.ease) << " at t = " << times[i];
        }
    }
}

// The third argument is the overshoot for back eases and the amplitude for elastic ones; the
// fourth is the elastic period. With overshoot 0, OutBack at 0.5 is 1 + (-0.5)^3 = 0.875. For the
// elastic case the phase is 0.3 / 4 = 0.075, the sine is that of 210 degrees, -0.5, and 1 - 0.5 *
// 2^-2.5 = 0.9116117.
TEST(EaseTest, OvershootAmplitudeAndPeriodChangeTheShape)
{
    using engine::tween::Evaluate;
    // No overshoot: the back ease is a cubic.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
    // An amplitude below 1 counts as 1 (phase p / 4): the classic elastic.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 0.5f, 0.3f), 0.9116117f, 1e-5f);
    // Checks only that doubling the period changes the result, not what it becomes.
    EXPECT_NE(
        Evaluate(Ease::OutElastic, 0.25f, 1.70158f, 0.6f), Evaluate(Ease::OutElastic, 0.25f, 1.70158f, 0.3f));
    // Unset and unknown values are linear.
    EXPECT_EQ(Evaluate(Ease::Unset, 0.3f), 0.3f);
    EXPECT_EQ(Evaluate(static_cast<Ease>(99), 0.3f), 0.3f);
}

TEST(EaseTest, NamesRoundTrip)
{
    // Every integer from 0 to InOutBounce must have a name that parses back, so a new enumerator
    // in this range needs its name in both directions.
    for (int32_t i = 0; i <= static_cast<int32_t>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(engine::tween::TryParse(engine::tween::ToString(ease), parsed)) << i;
        EXPECT_EQ(parsed, ease);
    }
    Ease untouched = Ease::InBack;
    // Names are case-sensitive, and a failed parse must leave the caller's value as it was.
    EXPECT_FALSE(engine::tween::TryParse("outQuad", untouched));
    EXPECT_EQ(untouched, Ease::InBack);
    // A value without a name gives an empty string.
    EXPECT_EQ(engine::tween::ToString(static_cast<Ease>(40)), "");
}

} // namespace
