/*
 * Checks splitting, number parsing, shuffling and shortening of strings. Parsing failures surface
 * in two places, which the tests keep apart: GetNumbersFromString writes to standard output, while
 * the spreadsheet conversions warn in the engine log and return the caller's fallback. Shuffling
 * and shortening are tested with multi-byte UTF-8 text.
 */
#include "framework/Utility/StringUtils.h"

#include "engine/core/exception.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

class StringUtilsTest : public lanesplit::testing::HeadlessTest { };

TEST_F(StringUtilsTest, SplitKeepsEmptyPieces)
{
    using Pieces = std::vector<std::string>;
    // A trailing separator yields a last empty piece, and an empty separator leaves the text
    // whole.
    EXPECT_EQ(StringUtils::Split("a::b::", "::"), (Pieces{"a", "b", ""}));
    EXPECT_EQ(StringUtils::Split("", ","), (Pieces{""}));
    EXPECT_EQ(StringUtils::Split("abc", ""), (Pieces{"abc"}));
    EXPECT_EQ(StringUtils::SplitParams(",x,,y"), (Pieces{"", "x", "", "y"}));
}

TEST_F(StringUtilsTest, NumbersAreTheDigitsOfEachPiece)
{
    ::testing::internal::CaptureStdout();
    // Non-digits are dropped before parsing, so a1b2 gives 12 and -3.5 gives 35. A piece without
    // digits, or too large for int32_t, keeps its place as an empty list.
    const auto numbers = StringUtils::GetNumbersFromString("a1b2,,x,-3.5,99999999999");
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(numbers, (std::vector<std::vector<int32_t>>{{12}, {}, {}, {35}, {}}));
    EXPECT_EQ(console,
        "Cannot convert '' to integer.\n"
        "Cannot convert '' to integer.\n"
        "Cannot convert '99999999999' to integer.\n");
    EXPECT_TRUE(log().lines().empty()) << "the console, not the log";
}

TEST_F(StringUtilsTest, SpreadsheetNumbers)
{
    struct Case {
        std::string cell;
        int32_t asInt;
        float asFloat;
        bool warns;
    };
    // Halves round to the even neighbour: 1234.5 gives 1234, 3.5 gives 4 and -2.5 gives -2. The
    // last float is the nearest one to 99999999999.
    const std::vector<Case> cases{
        {"$1,234.5", 1234, 1234.5f, false},
        {"3.5 kg", 4, 3.5f, false},
        {"-2.5", -2, -2.5f, false},
        {"n/a", -1, -1.0f, true},
        {"1.2.3", -1, -1.0f, true},
        {"99999999999", -1, 99999997952.0f, false},
    };
    for (const Case& c : cases) {
        log().Clear();
        EXPECT_EQ(StringUtils::ConvertExcelToFloat(c.cell, -1.0f), c.asFloat) << c.cell;
        // Counted before the integer conversion, which can log the same warning again.
        EXPECT_EQ(log().Count("Unable to convert '"), c.warns ? 1u : 0u) << c.cell;
        EXPECT_EQ(StringUtils::ConvertExcelToInt(c.cell, -1), c.asInt) << c.cell;
    }
    log().Clear();
    StringUtils::ConvertExcelToInt("1.2.3", 0);
    EXPECT_EQ(log().lines(engine::LogType::Warning),
        (std::vector<std::string>{"Unable to convert '1.2.3' to a number."}));
    // A number beyond the integer range is no integer.
    EXPECT_EQ(StringUtils::ConvertExcelToInt("99999999999", 7), 7);
}

TEST_F(StringUtilsTest, ShufflingAndShorteningWorkOnCharacters)
{
    // The accented letter takes two bytes, so a shuffle by bytes could tear it apart.
    const std::string word = "h\xC3\xA9llo";
    const std::string shuffled = StringUtils::Shuffle(word);
    EXPECT_EQ(shuffled.size(), word.size());
    EXPECT_NE(shuffled.find("\xC3\xA9"), std::string::npos) << "a character is moved whole";

    // With a length given, characters are drawn with repetition; missing one of two in 50 draws is
    // practically impossible.
    const std::string drawn = StringUtils::Shuffle("ab", 50);
    EXPECT_EQ(drawn.size(), 50u);
    EXPECT_EQ(drawn.find_first_not_of("ab"), std::string::npos);
    EXPECT_NE(drawn.find('a'), std::string::npos);
    EXPECT_NE(drawn.find('b'), std::string::npos);
    EXPECT_EQ(StringUtils::Shuffle("", 0), "");
    EXPECT_THROW(StringUtils::Shuffle("", 3), engine::ArgumentException);

    EXPECT_EQ(StringUtils::ShortenString("abcde", 5), "abcde");
    EXPECT_EQ(StringUtils::ShortenString("abcdef", 5), "abcde...");
    // The limit counts characters, not bytes, and the dots come on top of it: six bytes become
    // four plus three.
    EXPECT_EQ(StringUtils::ShortenString("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9...");
    EXPECT_EQ(StringUtils::ShortenString("abc", 0), "...");
    EXPECT_THROW(StringUtils::ShortenString("abc", -1), engine::ArgumentException);
}

} // namespace
} // namespace Zarvo
