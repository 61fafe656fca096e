/*
 * Runs the markup parser over short strings and checks the characters and links it hands back. The
 * tests go through one helper, which starts a new parser with the same base style, so no open tag
 * carries over from one string to the next. Each result is then read in two ways: as the visible
 * text, which shows which brackets were taken as tags, and as per-character style, source offset
 * or link range.
 */
#include "engine/text/text_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Holds both outputs of one parse. The two lists belong together: a link's first index and length
// count entries in the character list, not bytes of the source.
struct Parsed {
    std::vector<MarkupCharacter> characters;
    std::vector<TextLinkInfo> links;

    // Joins the code points alone, so a test can see which tags were consumed without regard to
    // style.
    std::u32string Shown() const
    {
        std::u32string out;
        for (const MarkupCharacter& c : characters) {
            out.push_back(c.character);
        }
        return out;
    }
};

Parsed Parse(std::string_view text, bool richText = true)
{
    // A new parser and empty lists for every call keep the cases independent.
    MarkupParser parser;
    Parsed parsed;
    // The base is size 10, not bold, and grey with alpha 0.5. Alpha below 1 matters: a tag colour
    // that replaced the base alpha instead of multiplying it would show up as 1.0 in the
    // expectations.
    parser.Parse(text, richText, MarkupStyle{10.0f, Color(0.5f, 0.5f, 0.5f, 0.5f), false}, parsed.characters,
        parsed.links);
    return parsed;
}

TEST(MarkupParser, StylesCharactersBetweenTags)
{
    const Parsed parsed = Parse("a<color=#FF0000>b<size=20><b>c</b></size>d</color>e");
    // Asserted first because the indexes used below are valid only if exactly these five
    // characters came out.
    ASSERT_EQ(parsed.Shown(), U"abcde");
    const auto& c = parsed.characters;
    EXPECT_EQ(c[0].color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // A tagged colour keeps the base alpha as a factor.
    EXPECT_EQ(c[1].color, Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(c[2].size, 20.0f);
    EXPECT_TRUE(c[2].bold);
    EXPECT_EQ(c[3].size, 10.0f);
    EXPECT_FALSE(c[3].bold);
    EXPECT_EQ(c[3].color, Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(c[4].color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Byte offsets in the source.
    EXPECT_EQ(c[1].index, 16);
    // The tags count towards the offset: 'b' follows one letter and a 15-byte tag, giving 16, and
    // 'e' follows 50 bytes of letters and tags.
    EXPECT_EQ(c[4].index, 50);
}

TEST(MarkupParser, ColourForms)
{
    struct Case {
        const char* text;
        Color expected;
    };
    // Names and tag words match in any case, quotes are optional, and hex may have three, six or
    // eight digits. With eight, the last pair is alpha, so 80 gives 128 / 255, about 0.502, and
    // the base alpha halves that to about 0.251.
    const Case cases[] = {
        {"<color=yellow>x", Color(1.0f, 1.0f, 0.0f, 0.5f)},
        {"<color=\"Red\">x", Color(1.0f, 0.0f, 0.0f, 0.5f)},
        {"<COLOR=#00ff0080>x", Color(0.0f, 1.0f, 0.0f, 128.0f / 255.0f * 0.5f)},
        {"<color=#00F>x", Color(0.0f, 0.0f, 1.0f, 0.5f)},
        // Nested colours: the inner one until it closes.
        {"<color=red><color=blue></color>x", Color(1.0f, 0.0f, 0.0f, 0.5f)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const Parsed parsed = Parse(test.text);
        ASSERT_EQ(parsed.Shown(), U"x");
        EXPECT_NEAR(parsed.characters[0].color.r, test.expected.r, 1e-6f);
        EXPECT_NEAR(parsed.characters[0].color.g, test.expected.g, 1e-6f);
        EXPECT_NEAR(parsed.characters[0].color.b, test.expected.b, 1e-6f);
        EXPECT_NEAR(parsed.characters[0].color.a, test.expected.a, 1e-6f);
    }
}

TEST(MarkupParser, WhatIsNotATagIsShownAsWritten)
{
    struct Case {
        const char* text;
        const char32_t* shown;
    };
    const Case cases[] = {
        {"a<i>b", U"a<i>b"},
        {"<color=nocolour>x", U"<color=nocolour>x"},
        {"<size=big>x", U"<size=big>x"},
        {"1 < 2 > 0", U"1 < 2 > 0"},
        {"open <b", U"open <b"},
        // Closing tags with nothing open are still tags.
        {"x</color></b>", U"x"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(Parse(test.text).Shown(), test.shown);
    }
    // With rich text off, even well-formed tags are plain characters.
    EXPECT_EQ(Parse("<b>x</b>", false).Shown(), U"<b>x</b>");
}

TEST(MarkupParser, BracketsInsideAndAroundTags)
{
    struct Case {
        const char* text;
        const char32_t* shown;
        // Tells whether a bold tag was in force at the last character, which the shown text alone
        // cannot prove.
        bool lastBold;
    };
    // Blanks around a tag's name, '=' or closing slash are accepted, but not inside the name. When
    // a second '<' interrupts an unfinished tag, the first part becomes text and reading resumes
    // at the new bracket: "<b <b>x" shows "<b x" in bold. In "<size=1<2>x" the second bracket
    // starts no tag either, so everything is shown.
    const Case cases[] = {
        {"< b >x", U"x", true},
        {"<\tb\t>x", U"x", true},
        {"<b <b>x", U"<b x", true},
        {"<<b>x", U"<x", true},
        {"<b>x</ b >", U"x", true},
        {"<b>y</b >x", U"yx", false},
        {"<color=<b>x", U"<color=x", true},
        {"<color = red>x</color >", U"x", false},
        {"<size=1<2>x", U"<size=1<2>x", false},
        {"<bold>x", U"<bold>x", false},
        {"<b=1>x", U"<b=1>x", false},
        {"<co lor=red>x", U"<co lor=red>x", false},
        {"<    >x", U"<    >x", false},
        {"<>x", U"<>x", false},
        {"x<", U"x<", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const Parsed parsed = Parse(test.text);
        EXPECT_EQ(parsed.Shown(), test.shown);
        // Calling back() on an empty list is undefined, so the test stops here if nothing was
        // parsed.
        ASSERT_FALSE(parsed.characters.empty());
        EXPECT_EQ(parsed.characters.back().bold, test.lastBold);
    }
    // A link's id may hold brackets, and the colour after it still applies.
    const Parsed link = Parse("<link=\"a<b\"><color=red>x</color></link >y");
    EXPECT_EQ(link.Shown(), U"xy");
    ASSERT_EQ(link.links.size(), 1u);
    EXPECT_EQ(link.links[0].id, "a<b");
    // The closing tag with a blank before '>' still ends the link, so 'y' stays outside it.
    EXPECT_EQ(link.links[0].length, 1);
    EXPECT_EQ(link.characters[0].color, Color(1.0f, 0.0f, 0.0f, 0.5f));
}

TEST(MarkupParser, LinksCountCharactersWithoutTags)
{
    const Parsed parsed = Parse("ab<link=\"wave\">c<b>de</b></link>f<link=scale>gh");
    EXPECT_EQ(parsed.Shown(), U"abcdefgh");
    ASSERT_EQ(parsed.links.size(), 2u);
    EXPECT_EQ(parsed.links[0].id, "wave");
    // 'a' and 'b' are characters 0 and 1, so the link starts at 2. The bold tags inside it add
    // nothing to its length of 3.
    EXPECT_EQ(parsed.links[0].firstCharacterIndex, 2);
    EXPECT_EQ(parsed.links[0].length, 3);
    // An unclosed link runs to the end.
    EXPECT_EQ(parsed.links[1].id, "scale");
    EXPECT_EQ(parsed.links[1].firstCharacterIndex, 6);
    EXPECT_EQ(parsed.links[1].length, 2);

    // A new link closes the open one.
    const Parsed chained = Parse("<link=a>xy<link=b>z</link>");
    ASSERT_EQ(chained.links.size(), 2u);
    EXPECT_EQ(chained.links[0].length, 2);
    EXPECT_EQ(chained.links[1].firstCharacterIndex, 2);
    EXPECT_EQ(chained.links[1].length, 1);
}

TEST(MarkupParser, DecodesUtf8AndDropsCarriageReturns)
{
    // "中" is three bytes; a lone continuation byte and a cut-off sequence read as U+FFFD.
    const Parsed parsed = Parse("\xE4\xB8\xAD\r\n\x80z\xE4\xB8");
    // The carriage return vanishes, while the cut-off sequence at the end yields one replacement
    // per byte, hence two.
    EXPECT_EQ(parsed.Shown(), U"\u4E2D\n\uFFFDz\uFFFD\uFFFD");
    // The line feed is at byte 4, after three bytes of ideograph and the dropped carriage return,
    // which still counts in the source offset.
    EXPECT_EQ(parsed.characters[1].index, 4);
}

} // namespace
} // namespace engine
