/*
 * Checks the float colour, its 8-bit counterpart and the HTML colour text helpers against worked
 * values. Results that must be exact are compared with EXPECT_EQ, and a tolerance is used where
 * float rounding may enter. The types are also tested through each other: bytes go to float and
 * back, HSV is converted both ways, and parsed text is compared as bytes and written out again.
 */
#include "engine/core/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Compares channel by channel, so a failure tells which channel is off. The colour is printed with
// six decimals because the default three would hide a difference close to the tolerance.
void ExpectColorNear(Color actual, Color expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.a, expected.a, tolerance) << actual.ToString(6);
}

// Constants and arithmetic are usable in constant expressions.
static_assert(Color::red * 0.5f == Color(0.5f, 0.0f, 0.0f, 0.5f));
// The three-argument constructor has to supply an alpha of 1.
static_assert(Color(1.0f, 2.0f, 3.0f).a == 1.0f);
static_assert(Color::grey == Color::gray && Color::clear.a == 0.0f);

TEST(Color, ArithmeticIsComponentWise)
{
    // These values are sums of powers of two, which a float holds exactly, so the results can be
    // compared without a tolerance.
    const Color x(0.5f, 0.25f, 1.0f, 0.5f);
    const Color y(0.25f, 0.5f, 0.5f, 0.25f);
    EXPECT_EQ(x + y, Color(0.75f, 0.75f, 1.5f, 0.75f));
    EXPECT_EQ(x - y, Color(0.25f, -0.25f, 0.5f, 0.25f));
    EXPECT_EQ(x * y, Color(0.125f, 0.125f, 0.5f, 0.125f));
    EXPECT_EQ(x * 2.0f, Color(1.0f, 0.5f, 2.0f, 1.0f));
    EXPECT_EQ(2.0f * x, x * 2.0f);
    EXPECT_EQ(x / 2.0f, Color(0.25f, 0.125f, 0.5f, 0.25f));
    // 0.5000001f is only two float steps above 0.5f, so inequality has to be exact too.
    EXPECT_NE(x, Color(0.5f, 0.25f, 1.0f, 0.5000001f));
}

TEST(Color, IndexReadsAndWritesChannelsAndRejectsOthers)
{
    Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(c[0], 0.1f);
    EXPECT_EQ(c[3], 0.4f);
    c[2] = 0.9f;
    EXPECT_EQ(c.b, 0.9f);
    EXPECT_THROW(c[4], std::out_of_range);
    EXPECT_THROW(c[-1], std::out_of_range);
    // The const overload has its own range check to pass.
    const Color& constant = c;
    EXPECT_THROW(constant[4], std::out_of_range);
}

TEST(Color, LerpClampsAndLerpUnclampedExtrapolates)
{
    const Color from(0.0f, 0.2f, 1.0f, 0.0f);
    const Color to(1.0f, 0.6f, 0.0f, 1.0f);
    // A quarter of the way, green is 0.2 + 0.4 * 0.25 = 0.3 and blue is 1 - 0.25 = 0.75.
    ExpectColorNear(Color::Lerp(from, to, 0.25f), Color(0.25f, 0.3f, 0.75f, 0.25f));
    // At the ends and beyond them the result must be the end colour itself, with no rounding left
    // over.
    EXPECT_EQ(Color::Lerp(from, to, 1.0f), to);
    EXPECT_EQ(Color::Lerp(from, to, 3.0f), to);
    EXPECT_EQ(Color::Lerp(from, to, -3.0f), from);
    // Twice the distance gives green 0.2 + 0.4 * 2 = 1.0 and blue 1 - 2 = -1, with nothing
    // clamped.
    ExpectColorNear(Color::LerpUnclamped(from, to, 2.0f), Color(2.0f, 1.0f, -1.0f, 2.0f));
}

TEST(Color, GrayscaleAndMaxComponentIgnoreAlpha)
{
    EXPECT_FLOAT_EQ(Color::red.grayscale(), 0.299f);
    EXPECT_FLOAT_EQ(Color::green.grayscale(), 0.587f);
    EXPECT_FLOAT_EQ(Color::blue.grayscale(), 0.114f);
    // The three weights add up to 1, so white gives 1 even when its alpha is 0.
    EXPECT_FLOAT_EQ(Color(1.0f, 1.0f, 1.0f, 0.0f).grayscale(), 1.0f);
    EXPECT_EQ(Color(0.2f, 0.7f, 0.1f, 5.0f).maxColorComponent(), 0.7f);
    // With every colour channel negative, a maximum that started from zero, or that looked at the
    // alpha of 1, would give the wrong answer.
    EXPECT_EQ(Color(-1.0f, -2.0f, -0.5f).maxColorComponent(), -0.5f);
}

TEST(Color, LinearAndGammaFollowTheSrgbCurve)
{
    // Linear segment below the knee, power segment above it; alpha passes through.
    ExpectColorNear(Color(0.04f, 0.5f, 1.0f, 0.5f).linear(), Color(0.04f / 12.92f, 0.2140411f, 1.0f, 0.5f));
    ExpectColorNear(
        Color(0.003f, 0.5f, 1.0f, 0.25f).gamma(), Color(0.003f * 12.92f, 0.7353569f, 1.0f, 0.25f));
    // The values lie on both sides of the knee at 0.04045, so the round trip goes through both
    // segments of the curve.
    for (float v : {0.0f, 0.01f, 0.04045f, 0.1f, 0.37f, 0.8f, 1.0f}) {
        EXPECT_NEAR(Color(v, v, v).linear().gamma().r, v, 1e-5f) << v;
    }
}

// Hue is a fraction of the full circle, not degrees: red is 0, green 1/3 and blue 2/3.
struct HsvCase {
    Color rgb;
    float h, s, v;
};

TEST(Color, HsvConvertsBothWays)
{
    // For (0.2, 0.4, 0.3) the largest channel is 0.4 and the spread is 0.2, so value is 0.4,
    // saturation 0.2 / 0.4 = 0.5 and hue (2 + (0.3 - 0.2) / 0.2) / 6 = 5/12. Greys have no spread
    // and black has no value either; both would divide by zero, so hue, and saturation with it,
    // must come out as 0.
    const HsvCase cases[] = {
        {Color::red, 0.0f, 1.0f, 1.0f},
        {Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
        {Color(1.0f, 1.0f, 0.0f), 1.0f / 6.0f, 1.0f, 1.0f},
        {Color::cyan, 0.5f, 1.0f, 1.0f},
        {Color::magenta, 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(1.0f, 0.5f, 0.0f), 1.0f / 12.0f, 1.0f, 1.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color(0.2f, 0.4f, 0.3f), 5.0f / 12.0f, 0.5f, 0.4f},
        {Color::grey, 0.0f, 0.0f, 0.5f},
        {Color::white, 0.0f, 0.0f, 1.0f},
        {Color::black, 0.0f, 0.0f, 0.0f},
    };
    for (const HsvCase& c : cases) {
        SCOPED_TRACE(c.rgb.ToString());
        // Starting outside the valid range exposes an output that is never written.
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
        ExpectColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
    }
}

TEST(Color, HsvHueWrapsAroundTheCircle)
{
    ExpectColorNear(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red);
    // The largest float below 1 sits at the very end of the last hue sector and still has to come
    // out as nearly red.
    ExpectColorNear(Color::HSVToRGB(std::nextafter(1.0f, 0.0f), 1.0f, 1.0f), Color::red, 1e-5f);
    // A hue of 4/3 wraps to 1/3, and -1/3 on the next line wraps to 2/3.
    ExpectColorNear(Color::HSVToRGB(1.0f + 1.0f / 3.0f, 1.0f, 1.0f), Color::green, 1e-5f);
    ExpectColorNear(Color::HSVToRGB(-1.0f / 3.0f, 1.0f, 1.0f), Color::blue, 1e-5f);
}

TEST(Color, HsvToRgbClampsOnlyWithoutHdr)
{
    // By default a value above 1 reaches the channels unchanged; passing false limits them to 1.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f), Color(2.0f, 2.0f, 2.0f, 1.0f));
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false), Color::white);
    EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false), Color::red);
}

TEST(Color, TextFormUsesFixedDecimals)
{
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color(0.12345f, 0.5f, 1.0f, 0.0f).ToString(2), "RGBA(0.12, 0.50, 1.00, 0.00)");
    // With no decimals the point disappears as well, and 0.2 rounds to 0.
    EXPECT_EQ(Color(0.2f, 1.0f, 0.0f, 2.0f).ToString(0), "RGBA(0, 1, 0, 2)");
    EXPECT_EQ(Color(-0.25f, 12.5f, 0.0f, 1.0f).ToString(), "RGBA(-0.250, 12.500, 0.000, 1.000)");
}

TEST(Color32, ConversionClampsAndRoundsToNearest)
{
    // 0.5 * 255 = 127.5 rounds up to 128, while 0.499 * 255 = 127.245 becomes 127. Channels
    // outside 0 to 1 must be clamped, because converting an out-of-range float to a byte is
    // undefined.
    EXPECT_EQ(Color32(Color(0.5f, 0.499f, 1.5f, -0.2f)), Color32(128, 127, 255, 0));
    EXPECT_EQ(Color32(Color(0.2f, 0.8f, 1.0f, 0.0f)), Color32(51, 204, 255, 0));
    // NaN fails every ordered comparison, so it can slip through a clamp; here it has to end up as
    // 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Color32(Color(nan, 1.0f, 0.0f, 1.0f)), Color32(0, 255, 0, 255));

    // The conversion back is implicit and divides by 255, so 51 becomes 0.2.
    const Color back = Color32(255, 0, 51, 128);
    EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 128.0f / 255.0f));

    // Every byte survives the trip through a float colour.
    for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<std::uint8_t>(i);
        // Alpha runs the opposite way and never equals the other bytes, so swapping it with a
        // colour channel would be noticed.
        const Color32 original(byte, byte, byte, static_cast<std::uint8_t>(255 - i));
        EXPECT_EQ(Color32(Color(original)), original) << i;
    }
}

TEST(Color32, LerpClampsAndRounds)
{
    const Color32 from(0, 10, 255, 0);
    const Color32 to(255, 20, 0, 255);
    // Halves round up in both directions: 0 to 255 and 255 to 0 both give 127.5 and so 128.
    EXPECT_EQ(Color32::Lerp(from, to, 0.5f), Color32(128, 15, 128, 128));
    // The channels come to 63.75, 12.5, 191.25 and 63.75 before rounding.
    EXPECT_EQ(Color32::Lerp(from, to, 0.25f), Color32(64, 13, 191, 64));
    EXPECT_EQ(Color32::Lerp(from, to, 4.0f), to);
    EXPECT_EQ(Color32::Lerp(from, to, -4.0f), from);
}

TEST(Color32, TextForm)
{
    EXPECT_EQ(Color32(255, 0, 0, 255).ToString(), "RGBA(255, 0, 0, 255)");
    EXPECT_EQ(Color32(7, 80, 128, 0).ToString(), "RGBA(7, 80, 128, 0)");
}

struct ParseCase {
    const char* text;
    Color32 expected;
};

TEST(ColorUtility, ParsesEveryAcceptedForm)
{
    // Each digit of a short form is doubled, so #abc means aa bb cc and the last digit of #0f08
    // gives alpha 0x88. Forms without alpha are opaque. The name green means 0x80, unlike
    // Color::green, whose channel is full.
    const ParseCase cases[] = {
        {"#F00", {255, 0, 0, 255}},
        {"#abc", {0xaa, 0xbb, 0xcc, 255}},
        {"#0f08", {0, 255, 0, 0x88}},
        {"#1A2b3C", {0x1a, 0x2b, 0x3c, 255}},
        {"#1a2B3c4D", {0x1a, 0x2b, 0x3c, 0x4d}},
        {"#00000000", {0, 0, 0, 0}},
        {"#FFFFFF", {255, 255, 255, 255}},
        {"#9eF", {0x99, 0xee, 0xff, 255}},
        {"RED", {255, 0, 0, 255}},
        {"LightBlue", {0xad, 0xd8, 0xe6, 255}},
        {"gReY", {0x80, 0x80, 0x80, 255}},
        {"Green", {0, 0x80, 0, 255}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects this colour, so a parse that reports success without writing fails the
        // comparison.
        Color out(0.25f, 0.5f, 0.75f, 0.125f);
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, out));
        EXPECT_EQ(out, Color(c.expected));
    }
}

TEST(ColorUtility, RejectedInputLeavesTheOutputAlone)
{
    // Several rows have a valid number of characters after the # but a bad one among them, such as
    // #-12, #12 456 and #red, so checking the length is not enough. Names must match whole: blanks
    // around them are not trimmed.
    const char* rejected[] = {
        "",
        "#",
        "#1",
        "#12",
        "#12345",
        "#1234567",
        "#123456789",
        "#GGG",
        "#12 456",
        "#12345g",
        "#-12",
        "#+1f",
        "#red",
        "red ",
        " red",
        "redd",
        "re",
        "FF0000",
        "0xFF0000",
        "##123",
        "#ff0000 ",
        "rgb(1,0,0)",
        "dark blue",
        "lightgreen",
    };
    const Color before(0.25f, 0.5f, 0.75f, 0.125f);
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        // A fresh copy for each text ties a stray write to the text that caused it.
        Color out = before;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, out));
        EXPECT_EQ(out, before);
    }
}

TEST(ColorUtility, NamedColorsHaveTheirRichTextValues)
{
    const struct {
        const char* name;
        const char* hex;
    } names[] = {
        {"red", "#ff0000ff"},
        {"cyan", "#00ffffff"},
        {"blue", "#0000ffff"},
        {"darkblue", "#0000a0ff"},
        {"lightblue", "#add8e6ff"},
        {"purple", "#800080ff"},
        {"yellow", "#ffff00ff"},
        {"lime", "#00ff00ff"},
        {"fuchsia", "#ff00ffff"},
        {"white", "#ffffffff"},
        {"silver", "#c0c0c0ff"},
        {"grey", "#808080ff"},
        {"gray", "#808080ff"},
        {"black", "#000000ff"},
        {"orange", "#ffa500ff"},
        {"brown", "#a52a2aff"},
        {"maroon", "#800000ff"},
        {"green", "#008000ff"},
        {"olive", "#808000ff"},
        {"navy", "#000080ff"},
        {"teal", "#008080ff"},
        {"aqua", "#00ffffff"},
        {"magenta", "#ff00ffff"},
    };
    // The expected bytes come from parsing the hex text, so the name lookup is checked by a
    // separate route.
    for (const auto& entry : names) {
        SCOPED_TRACE(entry.name);
        Color expected;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(entry.hex, expected));
        const auto found = ColorUtility::FindNamedColor(entry.name);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, Color32(expected));
        std::string upper = entry.name;
        for (char& ch : upper) {
            // This works only for the letters a to z, which is all these names contain; 'r' - 'a'
            // + 'A' gives 'R'.
            ch = static_cast<char>(ch - 'a' + 'A');
        }
        EXPECT_EQ(ColorUtility::FindNamedColor(upper), found);
    }
    EXPECT_FALSE(ColorUtility::FindNamedColor("").has_value());
    EXPECT_FALSE(ColorUtility::FindNamedColor("chartreuse").has_value());
}

TEST(ColorUtility, HtmlStringsAreUpperCaseBytes)
{
    // 0.5 becomes 128, which is 80 in hex, and the alpha of 0.3 is left out.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.0f, 0.5f, 0.0f, 0.3f)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), "336699CC");
    // Channels out of range are clamped before they are written, so 2 gives FF and -1 gives 00.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2.0f, -1.0f, 0.0f, 1.0f)), "FF0000FF");
    for (const char* hex : {"1A2B3C4D", "00000000", "FFFFFFFF", "7F80817E"}) {
        Color parsed;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(std::string("#") + hex, parsed));
        EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(parsed), hex);
        // The first six characters are the colour without its alpha.
        EXPECT_EQ(ColorUtility::ToHtmlStringRGB(parsed), std::string(hex, 6));
    }
}

} // namespace
} // namespace engine
