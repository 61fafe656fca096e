/*
 * Turns numbers, vectors and colours into text by format strings, and reads numbers and booleans
 * back from text. The composite Format finds each "{index,width:format}" item and passes its
 * argument through FormatValue to FormatNumber, where ParseStandard tells a one-letter format from
 * a custom pattern. Apart from hexadecimal and the default G and R text, formatting goes through
 * Decimal, so rounding works on decimal digits rather than on binary fractions. Parsing takes the
 * opposite way: ScanNumber fills a Decimal, which ParseInteger or ParseFloating then fits into the
 * wanted type. A bad format throws FormatException, while unreadable text gives an empty optional.
 * Nothing is kept between calls.
 */
#include "engine/io/format.h"

#include "engine/core/ascii.h"
#include "engine/core/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// A decimal number 0.d1d2...dn x 10^scale: no leading or trailing zeros in `digits`, which is empty
// for zero.
struct Decimal {
    // Held apart from the digits, so a zero can carry it too; the code that writes a minus sign
    // checks IsZero first.
    bool negative = false;
    std::string digits;
    // Position of the decimal point counted from the first digit: 1234.5 is "12345" with scale 4,
    // and 0.05 is "5" with scale -1. Because it counts from the front, dropping zeros at the end
    // of the digits leaves it valid.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
};

// Leaves `scale` alone: 100 goes from "100" with scale 3 to "1" with scale 3, the same value. A
// text of nothing but zeros becomes empty, which is how Decimal spells zero.
void TrimTrailingZeros(std::string& digits)
{
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
}

Decimal FromMagnitude(uint64_t magnitude, bool negative)
{
    Decimal d;
    d.negative = negative;
    if (magnitude == 0) {
        return d;
    }
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    d.digits.assign(buffer, result.ptr);
    // Has to be taken before the zeros are trimmed, since it is the full count of integer digits:
    // 1200 becomes "12" with scale 4.
    d.scale = static_cast<int>(d.digits.size());
    TrimTrailingZeros(d.digits);
    return d;
}

Decimal FromInteger(int64_t value)
{
    // Negating in unsigned arithmetic keeps the lowest int64_t defined: its magnitude 2^63 does
    // not fit the signed type, so `-value` would overflow.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FromMagnitude(magnitude, value < 0);
}

// The shortest round-trip digits of a finite float or double.
template <typename T>
Decimal FromFloating(T value)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) {
        return d;
    }
    // Ample for the shortest scientific form, which has at most 17 significant digits for a double
    // besides the point and the exponent.
    char buffer[64];
    const T magnitude = d.negative ? -value : value;
    const auto result
        = std::to_chars(buffer, buffer + sizeof(buffer), magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    // Collects the mantissa digits without the point. 1500 is written "1.5e+03", which gives the
    // digits "15" here and the exponent 3 below.
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            d.digits += c;
        }
    }
    size_t exponentStart = e + 1;
    // std::from_chars takes a leading minus but not a plus, so "+03" has to be passed on as "03".
    if (text[exponentStart] == '+') {
        ++exponentStart;
    }
    int exponent = 0;
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), exponent);
    // The scientific form has one digit before its point and Decimal has none, hence the one
    // added: 1.5e+03 becomes 0.15 x 10^4.
    d.scale = exponent + 1;
    TrimTrailingZeros(d.digits);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit that follows.
void RoundDigits(Decimal& d, int keep)
{
    // The first dropped place lies before the first digit, so the value is below a tenth of the
    // last kept place and rounds to zero. For example, 0.04 with no decimals has scale -1 and so
    // `keep` -1.
    if (keep < 0) {
        d.digits.clear();
    } else if (static_cast<size_t>(keep) < d.digits.size()) {
        // With `keep` 0 this looks at the first digit: 0.6 rounded to no decimals has "6" with
        // scale 0, the digits run empty, and the carry below makes it "1" with scale 1.
        const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
        d.digits.resize(static_cast<size_t>(keep));
        if (up) {
            // Carries through nines by dropping them, as a nine that rolls over would be a
            // trailing zero anyway: 1.996 kept to three digits goes from "199" to "1" and then to
            // "2", that is 2.
            while (!d.digits.empty() && d.digits.back() == '9') {
                d.digits.pop_back();
            }
            if (d.digits.empty()) {
                // Each kept digit was a nine, or none was kept, so the value reaches the next
                // power of ten: 9.99 kept to two digits becomes "1" with scale 2, which is 10.
                d.digits = "1";
                d.scale += 1;
            } else {
                ++d.digits.back();
            }
        }
        TrimTrailingZeros(d.digits);
    }
    if (d.digits.empty()) {
        // Gives a value that rounded away the same form as any other zero, so its old scale cannot
        // affect the digits written later.
        d.scale = 0;
    }
}

// The digits left of the decimal point; empty below 1.
std::string IntegerDigits(const Decimal& d)
{
    if (d.scale <= 0 || d.digits.empty()) {
        return {};
    }
    const auto count = static_cast<size_t>(d.scale);
    std::string text = d.digits.substr(0, std::min(count, d.digits.size()));
    // Puts back the zeros that trimming took away: "12" with scale 4 is written 1200.
    text.append(count - text.size(), '0');
    return text;
}

// Gives exactly `count` digits after the point and does not round, so callers round first. Places
// before the first digit or past the last one are zeros: 0.05 is "5" with scale -1, and two places
// read the indexes -1 and 0, giving "05".
std::string FractionDigits(const Decimal& d, int count)
{
    std::string text;
    text.reserve(static_cast<size_t>(count));
    for (int j = 0; j < count; ++j) {
        const int i = d.scale + j;
        text += (i >= 0 && static_cast<size_t>(i) < d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
    }
    return text;
}

// Expects bare digits without a sign. A comma goes in where the number of digits still to come is
// a multiple of three: 1234567 has six left at index 1 and three at index 4, giving 1,234,567.
std::string Grouped(const std::string& digits)
{
    std::string text;
    text.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string Signed(const Decimal& d, std::string text)
{
    return d.negative && !d.IsZero() ? "-" + text : text;
}

// A parsed standard format. The letter keeps its case, because X and x write different hexadecimal
// digits.
struct Standard {
    char letter = 0;
    int precision = -1; // -1: none given
};

// A standard format is one letter and at most a precision ("F2", "N", "X8"); anything else is a
// custom pattern.
std::optional<Standard> ParseStandard(std::string_view format)
{
    if (format.empty()) {
        return Standard{'G', -1};
    }
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        // Patterns such as "0.00" or "#,##0" start with no letter and leave here; "F2}" leaves at
        // the next check because its tail is not all digits.
        return std::nullopt;
    }
    const std::string_view rest = format.substr(1);
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // The letter is not checked against the supported ones here, so a lone "Q" counts as standard
    // and is refused later by FormatStandard instead of being printed as a pattern.
    Standard standard{letter, -1};
    if (!rest.empty()) {
        if (rest.size() > 2) {
            throw FormatException("The precision of format \"" + std::string(format) + "\" is above 99");
        }
        std::from_chars(rest.data(), rest.data() + rest.size(), standard.precision);
    }
    return standard;
}

// Needs a nonzero decimal, since it reads the first digit; GeneralDigits returns earlier for zero.
// The exponent gets at least two digits: "15" with scale 8 becomes 1.5E+07.
std::string Scientific(const Decimal& d)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    const int exponent = d.scale - 1;
    text += exponent < 0 ? "E-" : "E+";
    const std::string magnitude = std::to_string(std::abs(exponent));
    if (magnitude.size() < 2) {
        text += '0';
    }
    return text + magnitude;
}

// "G<n>": n significant digits, scientific when the exponent is below -5 or at least n.
std::string GeneralDigits(Decimal d, int precision)
{
    RoundDigits(d, precision);
    if (d.IsZero()) {
        return "0";
    }
    const int exponent = d.scale - 1;
    // Tested after rounding, which can raise the exponent: 99.9 as G2 rounds to 100, whose
    // exponent 2 reaches the precision, so the text is 1E+02.
    if (exponent < -5 || exponent >= precision) {
        return Signed(d, Scientific(d));
    }
    std::string text = IntegerDigits(d);
    if (text.empty()) {
        text = "0";
    }
    // Digits remaining right of the point, without padding zeros: "12345" with scale 4 has one,
    // giving 1234.5. It is zero or less for a whole number, which then gets no point.
    const int decimals = static_cast<int>(d.digits.size()) - d.scale;
    if (decimals > 0) {
        text += '.';
        text += FractionDigits(d, decimals);
    }
    return Signed(d, text);
}

// What a custom section asks for, counted by Analyse before any digit is written, because
// rounding, padding and grouping depend on the whole section.
struct SectionLayout {
    int integerPlaceholders = 0;
    int firstIntegerZero = -1; // index among the integer placeholders
    int fractionPlaceholders = 0;
    int minimumFraction = 0;
    bool grouping = false;
    int scaleAdjust = 0;
};

// Walks a custom section, calling `each(c, literal)` for every character that is not a quote or an
// escape marker.
template <typename F>
void WalkSection(std::string_view section, F&& each)
{
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < section.size()) {
                each(section[++i], true);
            }
        } else if (c == '\'' || c == '"') {
            // Inside quotes a backslash is an ordinary character, and a quote left open runs to
            // the end of the section. SplitSections reads quotes the same way; the two must agree
            // on where a quoted part ends.
            for (++i; i < section.size() && section[i] != c; ++i) {
                each(section[i], true);
            }
        } else {
            each(c, false);
        }
    }
}

// Literal characters are skipped, so a quoted '%' or '0' has no effect on the value. "#,##0.00"
// gives four integer placeholders with the first zero at index 3, two fraction places, both
// required, and grouping.
SectionLayout Analyse(std::string_view section)
{
    SectionLayout layout;
    bool point = false;
    int thousandPos = -1;
    int thousandCount = 0;
    WalkSection(section, [&](char c, bool literal) {
        if (literal) {
            return;
        }
        switch (c) {
        case '0':
        case '#':
            if (!point) {
                if (c == '0' && layout.firstIntegerZero < 0) {
                    layout.firstIntegerZero = layout.integerPlaceholders;
                }
                ++layout.integerPlaceholders;
            } else {
                ++layout.fractionPlaceholders;
                if (c == '0') {
                    // Takes the position of the last zero rather than a count of zeros, so "0.#0"
                    // needs two decimals.
                    layout.minimumFraction = layout.fractionPlaceholders;
                }
            }
            break;
        case '.':
            point = true;
            break;
        case ',':
            // Commas between integer placeholders group; commas right before the point scale.
            if (layout.integerPlaceholders > 0 && !point) {
                if (thousandPos >= 0) {
                    if (thousandPos == layout.integerPlaceholders) {
                        ++thousandCount;
                        break;
                    }
                    layout.grouping = true;
                }
                thousandPos = layout.integerPlaceholders;
                thousandCount = 1;
            }
            break;
        case '%':
            layout.scaleAdjust += 2;
            break;
        default:
            break;
        }
    });
    if (thousandPos >= 0) {
        // Decides what the last run of commas meant. In "0,," no placeholder follows, so the two
        // commas divide by 10^6 and 1234567 prints as 1; in "#,##0" placeholders follow, so the
        // comma groups.
        if (thousandPos == layout.integerPlaceholders) {
            layout.scaleAdjust -= 3 * thousandCount;
        } else {
            layout.grouping = true;
        }
    }
    return layout;
}

// The parts are views into the pattern, which must outlive them. `count` is at least 1 after
// SplitSections, so the first part can be read without a test.
struct Sections {
    std::array<std::string_view, 3> parts{};
    size_t count = 0;
};

// Up to three ";"-separated sections; a fourth and later ones are ignored.
Sections SplitSections(std::string_view pattern)
{
    Sections sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '\\') {
            // Steps over the escaped character, so an escaped semicolon does not end a section.
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.parts[sections.count++] = pattern.substr(start, i - start);
            start = i + 1;
            if (sections.count == sections.parts.size()) {
                return sections;
            }
        }
    }
    sections.parts[sections.count++] = pattern.substr(std::min(start, pattern.size()));
    return sections;
}

// Writes a number by a custom pattern in two passes: Analyse measures the section, the digits are
// rounded and padded to fit, then a second walk puts them in place of the placeholders. `d` is a
// copy because scaling and rounding change it.
std::string FormatCustom(Decimal d, std::string_view pattern)
{
    const Sections sections = SplitSections(pattern);
    std::string_view section = sections.parts[0];
    bool autoSign = true;
    // The choice uses the value before rounding: 0.001 under "0.0;(0.0);zero" takes the first
    // section and prints 0.0. An empty second or third section falls back to the first.
    if (d.IsZero() && sections.count >= 3 && !sections.parts[2].empty()) {
        section = sections.parts[2];
    } else if (d.negative && !d.IsZero() && sections.count >= 2 && !sections.parts[1].empty()) {
        section = sections.parts[1];
        // The negative section brings its own marks, so -5 under "0;(0)" gives (5) with no minus
        // sign added.
        autoSign = false;
    }

    const SectionLayout layout = Analyse(section);
    if (!d.IsZero()) {
        // The scale has to move before rounding, because the places kept are those of the scaled
        // value: 0.256 under "0%" goes from scale 0 to 2, keeps two digits and prints 26%.
        d.scale += layout.scaleAdjust;
        RoundDigits(d, d.scale + layout.fractionPlaceholders);
    }
    std::string integer = IntegerDigits(d);
    // Counts the placeholders from the first zero up to the point: "#00" has three with the first
    // zero at index 1, so at least two digits are written and 5 becomes 05.
    const int minimumInteger
        = layout.firstIntegerZero < 0 ? 0 : layout.integerPlaceholders - layout.firstIntegerZero;
    if (static_cast<int>(integer.size()) < minimumInteger) {
        integer.insert(0, static_cast<size_t>(minimumInteger) - integer.size(), '0');
    }
    std::string fraction = FractionDigits(d, layout.fractionPlaceholders);
    // Drops optional zeros only: 1.5 under "0.0##" is cut from "500" to "5", and 2 keeps one zero,
    // giving 2.0.
    while (static_cast<int>(fraction.size()) > layout.minimumFraction && fraction.back() == '0') {
        fraction.pop_back();
    }

    const int length = static_cast<int>(integer.size());
    const int placeholders = layout.integerPlaceholders;
    std::string out;
    const auto emitDigit = [&](int i) {
        // `length` includes the padding zeros, so those are grouped as well: 42 under "0,000"
        // prints 0,042.
        if (layout.grouping && i > 0 && (length - i) % 3 == 0) {
            out += ',';
        }
        out += integer[static_cast<size_t>(i)];
    };
    bool point = false;
    int integerIndex = 0;
    size_t fractionIndex = 0;
    WalkSection(section, [&](char c, bool literal) {
        if (literal) {
            out += c;
            return;
        }
        switch (c) {
        case '0':
        case '#':
            if (!point) {
                // Digits beyond the placeholders come out at the first one.
                if (integerIndex == 0) {
                    for (int i = 0; i < length - placeholders; ++i) {
                        emitDigit(i);
                    }
                }
                // Lines the digits up with the right end of the placeholders. For 42 under "####"
                // the indexes run -2, -1, 0, 1, so the first two placeholders print nothing; for
                // 1234 under "#" the loop above writes 123 and this index is 3.
                const int digit = integerIndex - (placeholders - length);
                if (digit >= 0) {
                    emitDigit(digit);
                }
                ++integerIndex;
            } else {
                if (fractionIndex < fraction.size()) {
                    out += fraction[fractionIndex];
                }
                ++fractionIndex;
            }
            break;
        case '.':
            if (!point) {
                point = true;
                // With no placeholder before the point, the integer digits have no other place to
                // come out: 12.5 under ".00" prints 12.50.
                if (placeholders == 0) {
                    for (int i = 0; i < length; ++i) {
                        emitDigit(i);
                    }
                }
                // The point is left out when no decimals remain, so 3 under "0.##" prints 3.
                if (!fraction.empty()) {
                    out += '.';
                }
            }
            break;
        case ',':
            break;
        default:
            out += c;
            break;
        }
    });
    // The sign goes before the whole output, literals included: -5 under "$0" gives -$5. A value
    // that rounded to zero gets none.
    if (autoSign && d.negative && !d.IsZero()) {
        out.insert(0, 1, '-');
    }
    return out;
}

std::string_view NonFinite(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

// F, N and G of a decimal; `defaultText` is the value's own text for "G" without a precision.
std::string FormatStandard(Decimal d, const Standard& standard, const std::string& defaultText)
{
    switch (standard.letter) {
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        const int decimals = standard.precision < 0 ? 2 : standard.precision;
        RoundDigits(d, d.scale + decimals);
        std::string integer = IntegerDigits(d);
        if (integer.empty()) {
            integer = "0";
        }
        std::string text = (standard.letter == 'N' || standard.letter == 'n') ? Grouped(integer) : integer;
        if (decimals > 0) {
            text += '.';
            text += FractionDigits(d, decimals);
        }
        return Signed(d, text);
    }
    case 'G':
    case 'g':
        // A precision of 0 counts as none given.
        if (standard.precision <= 0) {
            return defaultText;
        }
        return GeneralDigits(d, standard.precision);
    case 'R':
    case 'r':
        return defaultText;
    default:
        throw FormatException(std::string("Format specifier '") + standard.letter + "' is not supported");
    }
}

// `bits` is the width of the caller's type and matters only to hexadecimal, since the value has
// already been widened to 64 bits.
std::string FormatIntegerValue(int64_t value, int bits, std::string_view format)
{
    const std::optional<Standard> standard = ParseStandard(format);
    if (!standard) {
        return FormatCustom(FromInteger(value), format);
    }
    switch (standard->letter) {
    case 'D':
    case 'd': {
        const Decimal d = FromInteger(value);
        std::string digits = IntegerDigits(d);
        if (digits.empty()) {
            digits = "0";
        }
        if (static_cast<int>(digits.size()) < standard->precision) {
            digits.insert(0, static_cast<size_t>(standard->precision) - digits.size(), '0');
        }
        return Signed(d, digits);
    }
    case 'X':
    case 'x': {
        uint64_t bitsValue = static_cast<uint64_t>(value);
        // Removes the copies of the sign bit that widening added, so -1 as a 32-bit value prints
        // FFFFFFFF and not sixteen digits.
        if (bits == 32) {
            bitsValue &= 0xFFFFFFFFull;
        }
        char buffer[20];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), bitsValue, 16);
        std::string digits(buffer, result.ptr);
        if (standard->letter == 'X') {
            std::transform(digits.begin(), digits.end(), digits.begin(),
                [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
        }
        // With no precision the field is -1 and the test fails, so no zeros are added. A precision
        // is a minimum: X2 of 4096 still prints 1000.
        if (static_cast<int>(digits.size()) < standard->precision) {
            digits.insert(0, static_cast<size_t>(standard->precision) - digits.size(), '0');
        }
        return digits;
    }
    default:
        return FormatStandard(FromInteger(value), *standard, std::to_string(value));
    }
}

// Stays in the caller's type so that the digits are the shortest ones for that type: 0.1f gives
// "1", whereas widening it to double first would bring out its binary error.
template <typename T>
std::string FormatFloatingValue(T value, std::string_view format)
{
    // Comes before the format is looked at, so NaN and the infinities print the same under any
    // format, even one that would otherwise throw.
    if (!std::isfinite(value)) {
        return std::string(NonFinite(static_cast<double>(value)));
    }
    const std::optional<Standard> standard = ParseStandard(format);
    if (!standard) {
        return FormatCustom(FromFloating(value), format);
    }
    if (standard->letter == 'D' || standard->letter == 'd' || standard->letter == 'X'
        || standard->letter == 'x') {
        throw FormatException("Format \"" + std::string(format) + "\" applies to integers only");
    }
    // Filled only for the letters whose branches in FormatStandard may return it.
    std::string defaultText;
    if (standard->letter == 'G' || standard->letter == 'g' || standard->letter == 'R'
        || standard->letter == 'r') {
        if constexpr (std::is_same_v<T, float>) {
            defaultText = FloatToString(value);
        } else {
            defaultText = DoubleToString(value);
        }
    }
    return FormatStandard(FromFloating(value), *standard, defaultText);
}

// Applies the one format to each component in turn: (1, 2) with "F1" gives (1.0, 2.0).
std::string Components(std::string_view prefix, std::initializer_list<float> values, std::string_view format)
{
    std::string text(prefix);
    text += '(';
    bool first = true;
    for (float v : values) {
        if (!first) {
            text += ", ";
        }
        first = false;
        text += FormatNumber(v, format);
    }
    text += ')';
    return text;
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter
// such as é counts once.
size_t CodePoints(std::string_view text)
{
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

constexpr std::string_view kCurrencySign = "\xC2\xA4"; // ¤, the invariant culture's currency sign

// What a parse ignores around a number or a boolean: ASCII blanks and NULs.
constexpr std::string_view kWhiteOrNul{" \t\n\v\f\r\0", 7};

// Reads a number text in the given style into its sign, digits and scale; nothing when the text
// has anything the style does not allow.
std::optional<Decimal> ScanNumber(std::string_view s, NumberStyle style)
{
    const bool floating = style != NumberStyle::Integer;
    const bool any = style == NumberStyle::Any;
    size_t i = 0;
    const size_t n = s.size();
    bool negative = false;
    bool sign = false;
    bool parens = false;
    bool currency = false;
    const auto matchSign = [&](size_t at) { return at < n && (s[at] == '+' || s[at] == '-'); };
    const auto matchCurrency
        = [&](size_t at) { return any && !currency && s.substr(at, kCurrencySign.size()) == kCurrencySign; };

    // Leading part: white space (not between a sign and the digits), a sign, "(", the currency sign.
    while (i < n) {
        // A blank after a sign ends the leading part, so "- 5" finds no digit and is refused; once
        // the currency sign has been read, blanks are allowed again.
        if (IsAsciiSpace(s[i]) && !(sign && !currency)) {
            ++i;
        } else if (!sign && matchSign(i)) {
            negative = s[i] == '-';
            sign = true;
            ++i;
        } else if (any && !sign && s[i] == '(') {
            negative = true;
            // The parenthesis takes the place of the sign, so "(-5)" is refused, as is a sign
            // after the closing one.
            sign = true;
            parens = true;
            ++i;
        } else if (matchCurrency(i)) {
            currency = true;
            i += kCurrencySign.size();
        } else {
            break;
        }
    }

    Decimal d;
    d.negative = negative;
    bool digits = false;
    bool point = false;
    while (i < n) {
        const char c = s[i];
        if (IsAsciiDigit(c)) {
            digits = true;
            // Leading zeros are not stored, but after the point each one moves the scale down:
            // "0.05" ends as "5" with scale -1.
            if (d.digits.empty() && c == '0') {
                if (point) {
                    --d.scale;
                }
            } else {
                d.digits += c;
                if (!point) {
                    ++d.scale;
                }
            }
        } else if (c == '.' && floating && !point) {
            point = true;
        } else if (c == ',' && floating && digits && !point) {
            // Thousands separators may stand anywhere among the integer digits.
        } else {
            break;
        }
        ++i;
    }
    if (!digits) {
        return std::nullopt;
    }
    if (d.digits.empty()) {
        d.scale = 0;
    }

    if (floating && i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool exponentNegative = false;
        if (matchSign(j)) {
            exponentNegative = s[j] == '-';
            ++j;
        }
        if (j < n && IsAsciiDigit(s[j])) {
            int exponent = 0;
            for (; j < n && IsAsciiDigit(s[j]); ++j) {
                // The cap keeps the running value within int however many digits follow, and is
                // still far outside the range of a double.
                exponent = std::min(exponent * 10 + (s[j] - '0'), 1'000'000);
            }
            if (!d.digits.empty()) {
                d.scale += exponentNegative ? -exponent : exponent;
            }
            // The position moves on only when the exponent has a digit. In "1e" it stays at the
            // letter, the trailing part stops there, and the text is refused.
            i = j;
        }
    }

    // Trailing part: white space, a sign, ")", the currency sign.
    while (i < n) {
        if (IsAsciiSpace(s[i]) || s[i] == '\0') {
            ++i;
        } else if (any && !sign && matchSign(i)) {
            // Under the Any style a sign may follow the number instead of leading it: "5-" is -5.
            d.negative = s[i] == '-';
            sign = true;
            ++i;
        } else if (parens && s[i] == ')') {
            parens = false;
            ++i;
        } else if (matchCurrency(i)) {
            currency = true;
            i += kCurrencySign.size();
        } else {
            break;
        }
    }
    // Anything left over, or a parenthesis not closed, makes the whole text invalid; no leading
    // part of it is returned.
    if (i != n || parens) {
        return std::nullopt;
    }
    TrimTrailingZeros(d.digits);
    return d;
}

// The magnitude of an integral decimal, or nothing when it has a fraction or exceeds `limit`.
std::optional<uint64_t> Magnitude(const Decimal& d, uint64_t limit)
{
    if (d.IsZero()) {
        return 0;
    }
    // More digits than the scale means a fraction: 1.5 is "15" with scale 1, while 1.5e1 has scale
    // 2 and passes as 15. The largest uint64_t has 20 digits, so a longer number cannot fit.
    if (static_cast<int>(d.digits.size()) > d.scale || d.scale > 20) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (int i = 0; i < d.scale; ++i) {
        const uint64_t digit = static_cast<size_t>(i) < d.digits.size()
            ? static_cast<uint64_t>(d.digits[static_cast<size_t>(i)] - '0')
            : 0;
        // Tests before multiplying, so nothing wraps. With the limit 2147483647 and the text
        // 2147483648, the last step has value 214748364 and digit 8, and (2147483647 - 8) / 10 is
        // 214748363, so it is refused. The first test keeps `limit - digit` from going below zero.
        if (digit > limit || value > (limit - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

// The style governs the spelling and not the result, so a style with exponents lets "1e3" through
// as 1000, while "1.5" is refused for its fraction.
template <typename T>
std::optional<T> ParseInteger(std::string_view text, NumberStyle style)
{
    const std::optional<Decimal> d = ScanNumber(text, style);
    if (!d) {
        return std::nullopt;
    }
    using Unsigned = std::make_unsigned_t<T>;
    const auto maximum = static_cast<uint64_t>(std::numeric_limits<T>::max());
    // Below zero, an unsigned type holds nothing but zero.
    const uint64_t below = std::is_unsigned_v<T> ? 0 : maximum + 1;
    const std::optional<uint64_t> magnitude = Magnitude(*d, d->negative ? below : maximum);
    if (!magnitude) {
        return std::nullopt;
    }
    const auto bits = static_cast<Unsigned>(*magnitude);
    // Negated as unsigned because the lowest value has no positive counterpart: for -2147483648
    // the bits 0x80000000 negate to themselves and convert to the right int32_t.
    return static_cast<T>(d->negative ? static_cast<Unsigned>(0 - bits) : bits);
}

// Reached only when ScanNumber has refused the text, as these words have no digits. A sign before
// NaN is accepted and has no effect.
template <typename T>
std::optional<T> SpecialValue(std::string_view text)
{
    text = Trim(text, kWhiteOrNul);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoringAsciiCase(text, "Infinity")) {
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (EqualsIgnoringAsciiCase(text, "NaN")) {
        return std::numeric_limits<T>::quiet_NaN();
    }
    return std::nullopt;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text, NumberStyle style)
{
    const std::optional<Decimal> d = ScanNumber(text, style);
    if (!d) {
        if (style == NumberStyle::Integer) {
            return std::nullopt;
        }
        return SpecialValue<T>(text);
    }
    T value = 0;
    if (!d->IsZero()) {
        // Rebuilds the number in one plain form without separators, currency sign or parentheses,
        // for std::from_chars to round to the nearest value. The digits are taken as a whole
        // number, so their count comes off the scale: 0.05 becomes "5e-2".
        const std::string scientific
            = d->digits + "e" + std::to_string(d->scale - static_cast<int>(d->digits.size()));
        const auto result = std::from_chars(scientific.data(), scientific.data() + scientific.size(), value);
        // Both too large and too small end up here, and the scale tells them apart: 1e400 has
        // scale 401 and gives nothing, 1e-400 has scale -399 and gives zero.
        if (result.ec == std::errc::result_out_of_range) {
            if (d->scale > 0) {
                return std::nullopt;
            }
            value = 0;
        } else if (result.ec != std::errc()) {
            return std::nullopt;
        }
    }
    // Also applied to zero, so "-0" reads as negative zero.
    return d->negative ? -value : value;
}

} // namespace

std::string FormatNumber(int32_t value, std::string_view format)
{
    return FormatIntegerValue(value, 32, format);
}

std::string FormatNumber(int64_t value, std::string_view format)
{
    return FormatIntegerValue(value, 64, format);
}

std::string FormatNumber(float value, std::string_view format)
{
    return FormatFloatingValue(value, format);
}

std::string FormatNumber(double value, std::string_view format)
{
    return FormatFloatingValue(value, format);
}

std::string FormatValue(const Boxed& value, std::string_view format)
{
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // The overload of FormatNumber follows the held type, which keeps an int32_t at 32
            // bits for hexadecimal and a float at its own shortest digits.
            if constexpr (
                std::is_same_v<T,
                    int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return FormatNumber(v, format);
            } else if constexpr (std::is_same_v<T, Vector2>) {
                return format.empty() ? v.ToString() : Components("", {v.x, v.y}, format);
            } else if constexpr (std::is_same_v<T, Vector3>) {
                return format.empty() ? v.ToString() : Components("", {v.x, v.y, v.z}, format);
            } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
                return format.empty() ? v.ToString() : Components("", {v.x, v.y, v.z, v.w}, format);
            } else if constexpr (std::is_same_v<T, Color>) {
                return format.empty() ? v.ToString() : Components("RGBA", {v.r, v.g, v.b, v.a}, format);
            } else {
                // The remaining types print their own text, and a format given for them is ignored
                // without an error.
                return value.ToString();
            }
        },
        value.value());
}

std::string Format(std::string_view format, std::initializer_list<Boxed> args)
{
    // The span points into the list's array, which lives until the call returns.
    return Format(format, std::span<const Boxed>(args.begin(), args.size()));
}

std::string Format(std::string_view format, std::span<const Boxed> args)
{
    // Throws each time it is called, and the parsing below relies on that: the code after a failed
    // check goes on to read characters or digits that the check has established.
    const auto fail = [&](std::string_view why) {
        throw FormatException(
            "Input string \"" + std::string(format) + "\" was not in a correct format: " + std::string(why));
    };
    std::string out;
    out.reserve(format.size() + 16);
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            fail("a closing brace without an opening one");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        const auto skipSpaces = [&] {
            while (i < n && format[i] == ' ') {
                ++i;
            }
        };
        // The index must follow the brace directly, so "{ 0}" is refused; spaces are allowed after
        // the index and around the width.
        if (i >= n || !IsAsciiDigit(format[i])) {
            fail("an item without an index");
        }
        size_t index = 0;
        for (; i < n && IsAsciiDigit(format[i]); ++i) {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            // Checked at each digit, so a long run of digits cannot wrap round to a valid index.
            if (index >= 1'000'000) {
                fail("an index too large");
            }
        }
        skipSpaces();
        int width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || !IsAsciiDigit(format[i])) {
                fail("an alignment without digits");
            }
            for (; i < n && IsAsciiDigit(format[i]); ++i) {
                width = width * 10 + (format[i] - '0');
                if (width >= 1'000'000) {
                    fail("an alignment too large");
                }
            }
            skipSpaces();
        }
        std::string itemFormat;
        if (i < n && format[i] == ':') {
            ++i;
            while (true) {
                if (i >= n) {
                    fail("an item without its closing brace");
                }
                const char f = format[i];
                if (f == '}') {
                    // A doubled brace belongs to the item's format and does not close the item:
                    // "{0:F2}}}" has the format "F2}", which is a custom pattern and not F2
                    // followed by a brace.
                    if (i + 1 < n && format[i + 1] == '}') {
                        itemFormat += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (f == '{') {
                    if (i + 1 < n && format[i + 1] == '{') {
                        itemFormat += '{';
                        i += 2;
                        continue;
                    }
                    fail("an opening brace inside an item's format");
                }
                itemFormat += f;
                ++i;
            }
        }
        if (i >= n || format[i] != '}') {
            fail("an item without its closing brace");
        }
        ++i;
        if (index >= args.size()) {
            throw FormatException("Index " + std::to_string(index) + " of \"" + std::string(format)
                + "\" is beyond the " + std::to_string(args.size()) + " argument(s)");
        }
        const std::string text = FormatValue(args[index], itemFormat);
        const size_t length = CodePoints(text);
        // The width is a minimum: longer text is not cut. "{0,-6:F1}" with 2.25 gives "2.3" and
        // three spaces after it.
        const size_t padding = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
        if (!leftAlign) {
            out.append(padding, ' ');
        }
        out += text;
        if (leftAlign) {
            out.append(padding, ' ');
        }
    }
    return out;
}

double RoundToEven(double value)
{
    // True only for exact halves, of either sign. Half of such a value ends in .25 or .75, so
    // std::round meets no tie and doubling gives the even neighbour: 2.5 goes through 1.25 and 1
    // to 2, and 3.5 through 1.75 and 2 to 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        return 2.0 * std::round(value * 0.5);
    }
    return std::round(value);
}

std::optional<int32_t> TryParseInt32(std::string_view text, NumberStyle style)
{
    return ParseInteger<int32_t>(text, style);
}

std::optional<int64_t> TryParseInt64(std::string_view text, NumberStyle style)
{
    return ParseInteger<int64_t>(text, style);
}

std::optional<uint64_t> TryParseUInt64(std::string_view text, NumberStyle style)
{
    return ParseInteger<uint64_t>(text, style);
}

std::optional<float> TryParseFloat(std::string_view text, NumberStyle style)
{
    return ParseFloating<float>(text, style);
}

std::optional<double> TryParseDouble(std::string_view text, NumberStyle style)
{
    return ParseFloating<double>(text, style);
}

// Accepts the two words only; "1", "0" and empty text give nothing.
std::optional<bool> TryParseBool(std::string_view text)
{
    text = Trim(text, kWhiteOrNul);
    if (EqualsIgnoringAsciiCase(text, "True")) {
        return true;
    }
    if (EqualsIgnoringAsciiCase(text, "False")) {
        return false;
    }
    return std::nullopt;
}

} // namespace engine
