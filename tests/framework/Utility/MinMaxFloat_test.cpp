/*
 * Checks that the ranges draw, clamp, average and serialize within their bounds, repeating the
 * random parts often enough to expose a wrong bound.
 */
#include "framework/Utility/MinMaxFloat.h"

#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <set>

namespace Zarvo {
namespace {

constexpr int kDraws = 400;

class MinMaxFloatTest : public lanesplit::testing::HeadlessTest { };

TEST_F(MinMaxFloatTest, RangesDrawClampAndAverage)
{
    const MinMaxInt ints{1, 5};
    std::set<int32_t> seen;
    for (int i = 0; i < kDraws; ++i) {
        seen.insert(ints.RandomValue());
    }
    // The integer range leaves out its maximum when drawing, yet Clamp below still lets 5 through.
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(ints.Clamp(9), 5.0f);
    EXPECT_EQ(ints.Clamp(-3), 1.0f);
    EXPECT_EQ(ints.Clamp(3), 3.0f);

    const MinMaxFloat pitch{0.9f, 1.1f};
    EXPECT_FLOAT_EQ(pitch.TimeAverage(), 1.0f);
    EXPECT_EQ(pitch.Clamp(2.0f), 1.1f);
    EXPECT_EQ(pitch.Clamp(0.0f), 0.9f);
    for (int i = 0; i < kDraws; ++i) {
        const float value = pitch.RandomValue();
        EXPECT_TRUE(value >= 0.9f && value <= 1.1f);
        // With true, both ends are themselves drawn from 2 to 3, so each is checked against the
        // whole range; false keeps them as given.
        const MinMaxFloat drawn(2.0f, 3.0f, true);
        EXPECT_TRUE(drawn.min >= 2.0f && drawn.min <= 3.0f && drawn.max >= 2.0f && drawn.max <= 3.0f);
    }
    const MinMaxFloat kept(2.0f, 3.0f, false);
    EXPECT_EQ(kept.min, 2.0f);
    EXPECT_EQ(kept.max, 3.0f);
    EXPECT_EQ(engine::io::ToJson(pitch), R"({"min":0.9,"max":1.1})");
}

} // namespace
} // namespace Zarvo
