/*
 * Checks turning text and numbers into enum members and back, listing the members, and picking at
 * random. The parsing cases go through one table, so the strict, case-ignoring and explicit
 * variants are compared on the same text. The random checks count outcomes over many draws, so
 * they rest on probability with wide margins.
 */
#include "framework/Utility/EnumUtils.h"

#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Zarvo {
namespace {

// Declaration order differs from value order, and the values have gaps, so sorting and lookup by
// value cannot be mistaken for lookup by position.
enum class Difficulty : int32_t {
    Hard = 5,
    Easy = 0,
    Normal = 2
};
LANESPLIT_ENUM_NAMES(Difficulty, Hard, Easy, Normal)

class EnumUtilsTest : public lanesplit::testing::HeadlessTest { };

TEST_F(EnumUtilsTest, ParseIsExactTryParseIgnoresCase)
{
    struct Case {
        std::string text;
        bool parses; // Parse(text)
        bool tries; // TryParse(text, result), case ignored
        bool triesExact; // TryParse(text, false, result)
        Difficulty value;
    };
    const std::vector<Case> cases{
        {"Easy", true, true, true, Difficulty::Easy},
        {"easy", false, true, false, Difficulty::Easy},
        {"HARD", false, true, false, Difficulty::Hard},
        {"Medium", false, false, false, Difficulty{}},
        {"", false, false, false, Difficulty{}},
    };
    for (const Case& c : cases) {
        if (c.parses) {
            EXPECT_EQ(EnumUtils::Parse<Difficulty>(c.text), c.value) << c.text;
        } else {
            EXPECT_THROW(EnumUtils::Parse<Difficulty>(c.text), engine::ArgumentException) << c.text;
        }
        // Starts at a member that failure does not produce, which shows that a failed parse
        // overwrites the result with the zero value. That value is also Easy, so only the returned
        // bool tells failure from a parsed "Easy".
        Difficulty result = Difficulty::Normal;
        EXPECT_EQ(EnumUtils::TryParse(c.text, result), c.tries) << c.text;
        EXPECT_EQ(result, c.tries ? c.value : Difficulty{}) << c.text;
        EXPECT_EQ(EnumUtils::IsEnum<Difficulty>(c.text), c.tries) << c.text;
        result = Difficulty::Normal;
        EXPECT_EQ(EnumUtils::TryParse(c.text, false, result), c.triesExact) << c.text;
        EXPECT_EQ(result, c.triesExact ? c.value : Difficulty{}) << c.text;
    }
    EXPECT_EQ(EnumUtils::Parse<Difficulty>("normal", true), Difficulty::Normal);
}

TEST_F(EnumUtilsTest, NamesValuesAndNumbers)
{
    EXPECT_EQ(EnumUtils::GetName(Difficulty::Normal), "Normal");
    // A value without a member has an empty name and does not throw.
    EXPECT_EQ(EnumUtils::GetName(static_cast<Difficulty>(9)), "");
    // Sorted by value (0, 2, 5), not as declared.
    EXPECT_EQ(EnumUtils::GetValues<Difficulty>(),
        (std::vector<Difficulty>{Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}));
    EXPECT_EQ(EnumUtils::GetLength<Difficulty>(), 3);
    EXPECT_EQ(EnumUtils::ToObject<Difficulty>(5), Difficulty::Hard);
    // Numbers are converted unchecked, so -7 passes through although no member has it.
    EXPECT_EQ(static_cast<int32_t>(EnumUtils::ToObject<Difficulty>(-7)), -7);
}

TEST_F(EnumUtilsTest, RandomPicksEveryMemberAndNothingElse)
{
    std::map<Difficulty, int> counts;
    // An even pick gives about 200 of each in 600 draws, so the bound of 120 leaves ample room for
    // chance.
    for (int i = 0; i < 600; ++i) {
        ++counts[EnumUtils::Random<Difficulty>()];
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [value, count] : counts) {
        EXPECT_GT(count, 120) << static_cast<int32_t>(value);
    }
    const std::vector<int32_t> collection{4, 8};
    std::map<int32_t, int> picked;
    for (int i = 0; i < 100; ++i) {
        ++picked[EnumUtils::RandomAt(std::span<const int32_t>(collection))];
    }
    EXPECT_EQ(picked.size(), 2u);
    // An empty span yields the type's default, 0, instead of reading an element.
    EXPECT_EQ(EnumUtils::RandomAt(std::span<const int32_t>()), 0);
}

} // namespace
} // namespace Zarvo
