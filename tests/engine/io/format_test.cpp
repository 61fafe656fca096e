/*
 * Checks how values turn into text and back. Most tests are tables: a local list of cases runs
 * through one loop, and a failing row prints its input so it can be found. The formatting half
 * drives Format with composite strings, then FormatNumber and FormatValue with bare format
 * specifiers. The parsing half expects an empty optional, not an exception, for text that is
 * refused, whereas malformed formats throw FormatException. FloatToString joins the halves,
 * because its output must parse back to the same float.
 */
#include "engine/io/format.h"

#include "engine/core/mathf.h"
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// One row of the table: a composite format, the single argument passed as item 0, and the exact
// text expected.
struct FormatCase {
    const char* format;
    Boxed value;
    const char* expected;
};

// Fixed-point rounding starts from the shortest decimal digits, not the binary value. The double
// nearest 2.675 lies slightly below it, so rounding the binary value would give 2.67, while
// rounding the digits 2.675 half away from zero gives 2.68. A result that rounds to zero loses its
// minus sign, so -0.001 under F2 is 0.00.
TEST(Format, CompositeTable)
{
    // Rows worth tracing: the last comma in #,##0, divides by a thousand, so 1234567 becomes
    // 1234.567 and then 1,235. Hexadecimal of a negative number follows the width of the boxed
    // integer, eight digits for -1 as an int and sixteen as an int64_t. Alignment counts
    // characters, not bytes, so the two-byte \xC3\xA9 still gets two spaces in a field of three.
    const std::vector<FormatCase> cases = {
        // Groups, padding and hexadecimal.
        {"{0:N0}", Boxed(1234567), "1,234,567"},
        {"{0:N0}", Boxed(-1234567), "-1,234,567"},
        {"{0:N2}", Boxed(1234.5), "1,234.50"},
        {"{0:N0}", Boxed(999), "999"},
        {"{0:D2}", Boxed(7), "07"},
        {"{0:D2}", Boxed(123), "123"},
        {"{0:D3}", Boxed(-5), "-005"},
        {"{0:D5}", Boxed(int64_t{10003}), "10003"},
        {"{0:X2}", Boxed(255), "FF"},
        {"{0:x}", Boxed(255), "ff"},
        {"{0:X2}", Boxed(10), "0A"},
        {"{0:X}", Boxed(-1), "FFFFFFFF"},
        {"{0:X}", Boxed(int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        // Fixed point: shortest digits, then half away from zero.
        {"{0:F2}", Boxed(3.14159), "3.14"},
        {"{0:F2}", Boxed(2.675), "2.68"},
        {"{0:F2}", Boxed(1.005), "1.01"},
        {"{0:F0}", Boxed(2.5), "3"},
        {"{0:F0}", Boxed(0.5f), "1"},
        {"{0:F1}", Boxed(0.05f), "0.1"},
        {"{0:F1}", Boxed(9.96), "10.0"},
        {"{0:F2}", Boxed(-0.001), "0.00"},
        {"{0:F2}", Boxed(5), "5.00"},
        {"{0:F}", Boxed(1.0), "1.00"},
        {"{0:F3}", Boxed(1e-7f), "0.000"},
        // Default texts.
        {"{0}", Boxed(0.1f), "0.1"},
        {"{0}", Boxed(2.5f), "2.5"},
        {"{0}", Boxed(1e-7f), "1E-07"},
        {"{0}", Boxed(123456789.0f), "123456790"},
        {"{0}", Boxed(true), "True"},
        {"{0}", Boxed("text"), "text"},
        {"{0}", Boxed(), ""},
        {"{0:G3}", Boxed(1234.5), "1.23E+03"},
        {"{0:G3}", Boxed(0.5), "0.5"},
        {"{0:R}", Boxed(0.1), "0.1"},
        // Custom patterns.
        {"{0:#,###0}", Boxed(1234567), "1,234,567"},
        {"{0:#,###0}", Boxed(0), "0"},
        {"{0:#,###0}", Boxed(-1234), "-1,234"},
        {"{0:0.#}", Boxed(1.25f), "1.3"},
        {"{0:0.#}", Boxed(1.0f), "1"},
        {"{0:0.#}", Boxed(-0.04), "0"},
        {"{0:0.00}", Boxed(2.5), "2.50"},
        {"{0:0.00}", Boxed(-2.555), "-2.56"},
        {"{0:00}", Boxed(7), "07"},
        {"{0:00}", Boxed(123), "123"},
        {"{0:0}", Boxed(52.5f), "53"},
        {"{0:#}", Boxed(0), ""},
        {"{0:#.##}", Boxed(0.5), ".5"},
        {"{0:0,000}", Boxed(5), "0,005"},
        {"{0:#,##0,}", Boxed(1234567), "1,235"},
        {"{0:0%}", Boxed(0.25), "25%"},
        {"{0:0' km'}", Boxed(5), "5 km"},
        {"{0:0\\#}", Boxed(5), "5#"},
        {"{0:(###) ###-####}", Boxed(int64_t{1234567890}), "(123) 456-7890"},
        {"{0:0;(0);zero}", Boxed(-5), "(5)"},
        {"{0:0;(0);zero}", Boxed(0), "zero"},
        {"{0:0;(0);zero}", Boxed(5), "5"},
        // Alignment and braces.
        {"[{0,5}]", Boxed(42), "[   42]"},
        {"[{0,-5}]", Boxed(42), "[42   ]"},
        {"[{0,6:F1}]", Boxed(2.25), "[   2.3]"},
        {"[{0,3}]", Boxed("\xC3\xA9"), "[  \xC3\xA9]"},
        {"{{{0}}}", Boxed(1), "{1}"},
        {"{0:0}}}", Boxed(1), "1}"},
        // Components of vectors and colours.
        {"{0:F1}", Boxed(Vector3(1.0f, 2.0f, 3.0f)), "(1.0, 2.0, 3.0)"},
        {"{0:F1}", Boxed(Color(1.0f, 0.5f, 0.0f, 1.0f)), "RGBA(1.0, 0.5, 0.0, 1.0)"},
        {"{0}", Boxed(Vector2(1.0f, 2.0f)), "(1.00, 2.00)"},
        // Not-a-number and infinities ignore the format.
        {"{0:F2}", Boxed(std::nan("")), "NaN"},
        {"{0:N0}", Boxed(-std::numeric_limits<float>::infinity()), "-Infinity"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.format, {c.value}), c.expected) << c.format << " of " << c.value.ToString();
    }
}

// Items are looked up by index, so one argument may appear twice or out of order. Arguments can
// come as a braced list or as a vector.
TEST(Format, SeveralArgumentsInAnyOrder)
{
    EXPECT_EQ(Format("{1}/{0} {1}", {Boxed(9), Boxed(4)}), "4/9 4");
    EXPECT_EQ(Format("{0:D2}h:{1:D2}m:{2:D2}s", {Boxed(5), Boxed(7), Boxed(0)}), "05h:07m:00s");
    const std::vector<Boxed> args = {Boxed("a"), Boxed(1)};
    EXPECT_EQ(Format("{0}{1}", args), "a1");
    // An empty argument list is accepted as long as the text refers to no item.
    EXPECT_EQ(Format("no items", {}), "no items");
}

TEST(Format, MalformedFormatsThrow)
{
    // Each format gets exactly one argument, which makes {1} an index past the end. The others
    // break the syntax: an unclosed item, a lone closing brace, an index that is not a number, an
    // empty alignment and a brace inside the specifier.
    for (const char* format : {"{1}", "{0", "{0:F2", "}", "{a}", "{0,}", "{0:{}"}) {
        EXPECT_THROW(Format(format, {Boxed(1)}), FormatException) << format;
    }
    // D and X accept integers only, so a boxed double or float throws instead of being truncated.
    EXPECT_THROW(Format("{0:D2}", {Boxed(1.5)}), FormatException);
    EXPECT_THROW(Format("{0:X2}", {Boxed(1.5f)}), FormatException);
    EXPECT_THROW(Format("{0:E2}", {Boxed(1.5)}), FormatException);
    // The precision is limited as well, and FormatNumber reports that itself without going through
    // Format.
    EXPECT_THROW(FormatNumber(1.0, "F100"), FormatException);
}

TEST(Format, NumbersWithoutTheComposite)
{
    EXPECT_EQ(FormatNumber(2.5, "F4"), "2.5000");
    EXPECT_EQ(FormatNumber(0.123456, "F4"), "0.1235");
    EXPECT_EQ(FormatNumber(int32_t{7}, "D1"), "7");
    // An empty specifier means the default text; for a float that is the text FloatToString gives.
    EXPECT_EQ(FormatNumber(int64_t{-3}, ""), "-3");
    EXPECT_EQ(FormatNumber(1e20f, ""), FloatToString(1e20f));
    // For a value with several components the specifier applies to each component in turn.
    EXPECT_EQ(FormatValue(Boxed(Quaternion(0.0f, 0.0f, 0.0f, 1.0f)), "F0"), "(0, 0, 0, 1)");
}

// This rounding differs from that of the format specifiers: 2.5 goes to the even neighbour 2 here,
// while F0 writes it as 3.
TEST(Format, RoundToEvenAgreesWithMathf)
{
    struct Case {
        double in;
        double out;
    };
    // The last case is 2^52 + 1, where doubles are one apart. Adding 0.5 and flooring would turn
    // it into the even number above, so it must come back untouched.
    for (Case c : {Case{2.5, 2.0}, {3.5, 4.0}, {-2.5, -2.0}, {0.5, 0.0}, {1.5, 2.0}, {2.6, 3.0}, {-2.4, -2.0},
             {4503599627370497.0, 4503599627370497.0}}) {
        EXPECT_EQ(RoundToEven(c.in), c.out) << c.in;
    }
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
}

TEST(Parse, Integers)
{
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // Outer spaces, one leading sign and leading zeros are accepted. Group commas, fractions and a
    // space after the sign are not. A value one past either end of the range gives no result
    // rather than wrapping.
    for (Case c : {Case{"42", 42}, {" -7 ", -7}, {"+5", 5}, {"007", 7}, {"2147483647", 2147483647},
             {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
             {"99999999999999999999", std::nullopt}, {"1.0", std::nullopt}, {"1,000", std::nullopt},
             {"- 5", std::nullopt}, {"12x", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
             {"  ", std::nullopt}, {"-", std::nullopt}}) {
        EXPECT_EQ(TryParseInt32(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(TryParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(TryParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(TryParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(TryParseUInt64("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(TryParseUInt64(" +7 "), 7u);
    EXPECT_EQ(TryParseUInt64("18446744073709551616"), std::nullopt);
    EXPECT_EQ(TryParseUInt64("-1"), std::nullopt);
    // A minus sign is refused for unsigned numbers only when the value is not zero.
    EXPECT_EQ(TryParseUInt64("-0"), 0u);
}

TEST(Parse, AnyNumberStyle)
{
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    };
    // The wider style also takes parentheses or a trailing sign as negation, a currency sign on
    // either side, and exponents. The value must still be whole: 12.0 reads as 12 but 1.5 and 2e-1
    // fail. Two marks of negation, as in -(5), are refused.
    for (Case c : {Case{"(1,234)", -1234}, {" 12- ", -12}, {"1e3", 1000}, {"12.0", 12}, {"1.5", std::nullopt},
             {"\xC2\xA4 5", 5}, {"5\xC2\xA4", 5}, {"(5", std::nullopt}, {"-(5)", std::nullopt}, {"1E+2", 100},
             {"2e-1", std::nullopt}, {"1e", std::nullopt}, {"--1", std::nullopt}}) {
        EXPECT_EQ(TryParseInt64(c.text, NumberStyle::Any), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(TryParseInt32("3000000000", NumberStyle::Any), std::nullopt);
    // Parentheses, group comma and exponent combine: 1234.5 times 10 is 12345, negated.
    EXPECT_EQ(TryParseDouble("(1,234.5e1)", NumberStyle::Any), -12345.0);
    EXPECT_EQ(TryParseDouble("1.5-", NumberStyle::Any), -1.5);
    EXPECT_EQ(TryParseDouble("1.5-"), std::nullopt);
}

TEST(Parse, Floats)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Unlike the integer parsers, the default style here accepts group commas. Overflow and
    // underflow differ: 1e400 gives no result, while 1e-400 becomes zero.
    for (Case c : {Case{"0.1", 0.1}, {"1E-07", 1e-7}, {"-2.5e3", -2500.0}, {"1,234.5", 1234.5},
             {" 3.5 ", 3.5}, {".5", 0.5}, {"5.", 5.0}, {"+.5e+1", 5.0}, {"1e400", std::nullopt},
             {"1e-400", 0.0}, {"1.2.3", std::nullopt}, {"(5)", std::nullopt}, {"abc", std::nullopt},
             {".", std::nullopt}, {"Infinity", std::numeric_limits<double>::infinity()},
             {" -infinity ", -std::numeric_limits<double>::infinity()}}) {
        EXPECT_EQ(TryParseDouble(c.text), c.expected) << '"' << c.text << '"';
    }
    // NaN never equals itself, so it cannot be a row of the table. The fallback of 0.0 makes a
    // refused parse fail the check.
    EXPECT_TRUE(std::isnan(TryParseDouble("NaN").value_or(0.0)));
    EXPECT_EQ(TryParseFloat("3.4e39"), std::nullopt);
    EXPECT_EQ(TryParseDouble("1.5", NumberStyle::Integer), std::nullopt);
    EXPECT_EQ(TryParseDouble("15", NumberStyle::Integer), 15.0);
    // The default text of a float reads back as the same float.
    for (float f : {0.1f, 2.5f, 1e-7f, 123456789.0f, -3.4028235e38f, 1.17549435e-38f, 7.0f, 1e15f}) {
        // The list includes the largest finite magnitude and the smallest normal float, where lost
        // digits or a wrong range check would show.
        EXPECT_EQ(TryParseFloat(FloatToString(f)), f) << FloatToString(f);
    }
}

// Case and outer spaces are ignored, but only the two words count; 1 and yes are not booleans.
TEST(Parse, Booleans)
{
    EXPECT_EQ(TryParseBool("True"), true);
    EXPECT_EQ(TryParseBool(" true "), true);
    EXPECT_EQ(TryParseBool("FALSE"), false);
    EXPECT_EQ(TryParseBool("yes"), std::nullopt);
    EXPECT_EQ(TryParseBool("1"), std::nullopt);
    EXPECT_EQ(TryParseBool(""), std::nullopt);
}

} // namespace
} // namespace engine
