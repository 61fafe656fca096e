/*
 * Checks the ASCII text helpers: case folding, comparison and prefix matching that ignore case,
 * trimming, splitting into words, and character classes. The tests feed literals to the helpers
 * and compare the returned text, while a few static_assert lines also require some of them to work
 * in constant expressions. The tests share no state and can run in any order.
 */
#include "engine/core/ascii.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace engine {
namespace {

using namespace std::string_view_literals;

TEST(AsciiTest, CaseFoldsOnlyAsciiLetters)
{
    // "Ä" in UTF-8 and the bytes next to the letter ranges stay as they are.
    EXPECT_EQ(ToAsciiLower("Hello, WORLD @[`{ \xC3\x84"), "hello, world @[`{ \xC3\x84");
    EXPECT_EQ(ToAsciiUpper("Hello, world @[`{ \xC3\xA4"), "HELLO, WORLD @[`{ \xC3\xA4");
    static_assert(AsciiLower('Z') == 'z' && AsciiLower('@') == '@' && AsciiUpper('a') == 'A');
}

TEST(AsciiTest, ComparesAndMatchesPrefixesIgnoringCase)
{
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal;
        bool prefix; // b starts a
    };
    // The last row pairs '[' (0x5B) with '{' (0x7B). They differ only in bit 0x20, as the two
    // cases of a letter do, so folding by that bit alone would call them equal.
    const Case cases[] = {
        {"HTTPS://x", "https://", false, true},
        {"True", "true", true, true},
        {"tru", "true", false, false},
        {"", "", true, true},
        {"abc", "", false, true},
        {"\xC3\x84", "\xC3\xA4", false, false}, // beyond ASCII, bytes compare as themselves
        {"a[", "A{", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(StartsWithIgnoringAsciiCase(c.a, c.b), c.prefix) << c.a << " / " << c.b;
    }
}

TEST(AsciiTest, TrimsTheGivenBlanks)
{
    EXPECT_EQ(Trim(" \t\v\f\r\nword in  \n"), "word in");
    EXPECT_EQ(TrimStart("  a  "), "a  ");
    EXPECT_EQ(TrimEnd("  a  "), "  a");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\t a \n", " "), "\t a \n");
    // The sv suffix keeps the embedded NULs; a plain literal would be cut at its first one.
    EXPECT_EQ(Trim("\0 1\0"sv, " \0"sv), "1");
    static_assert(Trim("  x ") == "x");
    EXPECT_TRUE(IsAsciiSpace('\v') && !IsAsciiSpace('\0') && IsAsciiDigit('9') && !IsAsciiDigit('a'));
}

TEST(AsciiTest, SplitsWordsAtTheGivenBlanks)
{
    using Words = std::vector<std::string_view>;
    EXPECT_EQ(SplitWords("  tap  Canvas/Play \t pointer 2\n"), (Words{"tap", "Canvas/Play", "pointer", "2"}));
    EXPECT_EQ(SplitWords("one"), Words{"one"});
    EXPECT_EQ(SplitWords(" \t "), Words{});
    EXPECT_EQ(SplitWords(""), Words{});
    // With a space as the only blank, \v is an ordinary character and stays inside its word.
    EXPECT_EQ(SplitWords("a\vb c", " "), (Words{"a\vb", "c"}));
}

} // namespace
} // namespace engine
