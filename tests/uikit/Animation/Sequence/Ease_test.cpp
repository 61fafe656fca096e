/*
 * Checks the ease functions against a table of worked-out values and checks that GetEase() picks
 * the right one for a type and a power. The table goes on past x = 1 because timeline tasks
 * evaluate their ease there when a frame overshoots, so the functions must not clamp. Further
 * tests look at the points where a slip in a formula shows best: the middle of the in-out curves
 * and the peak of the back curves.
 */
#include "uikit/Animation/Sequence/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using TweenCustom::Ease;

// 0.5 is where the in-out functions change formula, and 1.5 and 2 lie beyond the normal range. The
// order matters, as the tables below match these samples by index.
constexpr std::array<float, 7> kSamples = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f};

// One row of the table: a function and its expected results in the order of kSamples.
struct EaseCase {
    const char* name;
    Ease::Function function;
    std::array<float, 7> values; // at kSamples
};

// The formulas worked out in double precision, past 1 included.
const EaseCase kCases[] = {
    {"Linear", &Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f}},
    {"InQuad", &Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f, 2.25f, 4.0f}},
    {"OutQuad", &Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f, 0.75f, 0.0f}},
    {"InOutQuad", &Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f, 0.5f, -1.0f}},
    {"OutBackQuad", &Ease::OutBackQuad, {0.0f, 0.9648438f, 1.1875f, 1.089844f, 1.0f, 1.6875f, 4.0f}},
    {"InCubic", &Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f, 3.375f, 8.0f}},
    {"OutCubic", &Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f, 1.125f, 2.0f}},
    {"InOutCubic", &Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f, 1.5f, 5.0f}},
    {"OutBackCubic", &Ease::OutBackCubic, {0.0f, 1.105469f, 1.3125f, 1.136719f, 1.0f, 2.0625f, 6.0f}},
    {"InQuart", &Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f, 5.0625f, 16.0f}},
    {"OutQuart", &Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f, 0.9375f, 0.0f}},
    {"InOutQuart", &Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f, 0.5f, -7.0f}},
    {"OutBackQuart", &Ease::OutBackQuart, {0.0f, 1.246094f, 1.4375f, 1.183594f, 1.0f, 2.4375f, 8.0f}},
    {"InQuint", &Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f, 7.59375f, 32.0f}},
    {"OutQuint", &Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f, 1.03125f, 2.0f}},
    {"InOutQuint", &Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f, 1.5f, 17.0f}},
    {"OutBackQuint", &Ease::OutBackQuint, {0.0f, 1.386719f, 1.5625f, 1.230469f, 1.0f, 2.8125f, 10.0f}},
    {"OutBackLinear", &Ease::OutBackLinear, {0.0f, 0.8242188f, 1.0625f, 1.042969f, 1.0f, 1.3125f, 2.0f}},
    {"OutBack", &Ease::OutBack, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.0f, 1.763092f, 5.40316f}},
};

// Past 1 the curves leave the usual range: OutQuad(1.5) is 1 - 0.5^2 = 0.75, so it comes back
// down, and InOutQuad(2) reaches -1.
TEST(EaseTest, EveryFunctionKeepsItsFormulaUpToTwo)
{
    for (const EaseCase& c : kCases) {
        for (size_t i = 0; i < kSamples.size(); ++i) {
            // The tolerance is absolute. Around 32, the largest value in the table, neighbouring
            // floats are already about 2e-6 apart, so that result has to be practically exact.
            EXPECT_NEAR(c.function(kSamples[i]), c.values[i], 2e-6f) << c.name << " at x = " << kSamples[i];
        }
    }
    // The values the timeline relies on exactly.
    EXPECT_EQ(Ease::OutBackQuad(0.5f), 1.1875f);
    // These results are sums of powers of two, which a float holds exactly, so they are compared
    // without a tolerance.
    EXPECT_EQ(Ease::OutBackQuint(0.5f), 1.5625f);
    EXPECT_EQ(Ease::InQuad(2.0f), 4.0f);
    EXPECT_EQ(Ease::OutQuad(2.0f), 0.0f);
    EXPECT_EQ(Ease::InOutQuad(2.0f), -1.0f);
    EXPECT_EQ(Ease::OutBackQuad(2.0f), 4.0f);
    // Below 0 nothing is clamped either.
    EXPECT_EQ(Ease::InCubic(-1.0f), -1.0f);
}

// The two halves have separate formulas, and a jump between them would be seen as a jerk halfway
// through an animation.
TEST(EaseTest, InOutHalvesMeetAtTheMiddle)
{
    const Ease::Function inOut[]
        = {&Ease::InOutQuad, &Ease::InOutCubic, &Ease::InOutQuart, &Ease::InOutQuint};
    for (Ease::Function f : inOut) {
        EXPECT_EQ(f(0.5f), 0.5f);
        // The quintic is the steepest of the four: 16 * 0.4999^5 is about 0.4995, well within the
        // tolerance.
        EXPECT_NEAR(f(0.4999f), 0.5f, 2e-3f);
        EXPECT_LT(f(0.4999f), 0.5f);
    }
    // The first-half formula of the quintic gives exactly 0.5 at the middle too, so it makes no
    // difference which half handles x = 0.5.
    EXPECT_EQ(16.0f * 0.5f * 0.5f * 0.5f * 0.5f * 0.5f, 0.5f);
}

// Searches 10001 evenly spaced points for the maximum of OutPowBack at each power. For p = 2 it
// lies at x = 0.5 with 1.1875, the value OutBackQuad has there.
TEST(EaseTest, BackFamilyPeaksAboveOne)
{
    struct Peak {
        float p;
        float at;
        float value;
    };
    const Peak peaks[] = {{1.0f, 0.575f, 1.0712f}, {2.0f, 0.5f, 1.1875f}, {3.0f, 0.46f, 1.3174f},
        {4.0f, 0.44f, 1.4536f}, {5.0f, 0.422f, 1.5933f}};
    for (const Peak& peak : peaks) {
        float best = 0.0f;
        float bestAt = 0.0f;
        for (int i = 0; i <= 10000; ++i) {
            const float x = static_cast<float>(i) / 10000.0f;
            // Strictly greater, so the first of several equal maxima is kept.
            if (Ease::OutPowBack(x, peak.p) > best) {
                best = Ease::OutPowBack(x, peak.p);
                bestAt = x;
            }
        }
        EXPECT_NEAR(best, peak.value, 1e-4f) << "p = " << peak.p;
        // The position gets a much wider tolerance than the height, because a curve is nearly flat
        // around its maximum and a small rounding difference can move the best x noticeably.
        EXPECT_NEAR(bestAt, peak.at, 0.02f) << "p = " << peak.p;
    }
    EXPECT_NEAR(Ease::OutBack(0.5f), 1.0877f, 1e-4f);
}

// Lists all 20 pairs of the four types and five powers, then values outside the enumerations.
// Linear power wins over the type, and an unknown type or power falls back to Linear, so a caller
// gets a callable function in these cases too.
TEST(EaseTest, GetEasePicksByPowerThenFamily)
{
    using Type = Ease::Type;
    using Power = Ease::Power;
    struct Cell {
        Type type;
        Power power;
        Ease::Function expected;
    };
    const Cell cells[] = {
        {Type::In, Power::Linear, &Ease::Linear},
        {Type::Out, Power::Linear, &Ease::Linear},
        {Type::InOut, Power::Linear, &Ease::Linear},
        {Type::OutBack, Power::Linear, &Ease::Linear}, // never OutBackLinear
        {Type::In, Power::Quad, &Ease::InQuad},
        {Type::Out, Power::Quad, &Ease::OutQuad},
        {Type::InOut, Power::Quad, &Ease::InOutQuad},
        {Type::OutBack, Power::Quad, &Ease::OutBackQuad},
        {Type::In, Power::Cubic, &Ease::InCubic},
        {Type::Out, Power::Cubic, &Ease::OutCubic},
        {Type::InOut, Power::Cubic, &Ease::InOutCubic},
        {Type::OutBack, Power::Cubic, &Ease::OutBackCubic},
        {Type::In, Power::Quart, &Ease::InQuart},
        {Type::Out, Power::Quart, &Ease::OutQuart},
        {Type::InOut, Power::Quart, &Ease::InOutQuart},
        {Type::OutBack, Power::Quart, &Ease::OutBackQuart},
        {Type::In, Power::Quint, &Ease::InQuint},
        {Type::Out, Power::Quint, &Ease::OutQuint},
        {Type::InOut, Power::Quint, &Ease::InOutQuint},
        {Type::OutBack, Power::Quint, &Ease::OutBackQuint},
        // Values the enumerations do not name.
        {static_cast<Type>(7), Power::Quad, &Ease::Linear},
        {static_cast<Type>(-1), Power::Quint, &Ease::Linear},
        {Type::In, static_cast<Power>(9), &Ease::Linear},
        {Type::OutBack, static_cast<Power>(-3), &Ease::Linear},
    };
    for (const Cell& cell : cells) {
        const std::string where = engine::EnumName(cell.type) + " / " + engine::EnumName(cell.power);
        const Ease::Function got = Ease::GetEase(cell.type, cell.power);
        EXPECT_EQ(got, cell.expected) << where;
        EXPECT_EQ(got(0.3f), cell.expected(0.3f)) << where;
    }
}

} // namespace
