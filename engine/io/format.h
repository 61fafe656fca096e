#pragma once
// Numbers as text in the game's one culture ("." for decimals, "," for thousands): the C#-style
// composite format, standard and custom number patterns, and invariant parsing.
//
// Composite format: "{index[,alignment][:format]}" items, "{{" and "}}" for literal braces.
//   Format("{0:N0} coins", {Boxed(1234567)})  -> "1,234,567 coins"
//   Format("[{0,5}|{1,-3}]", {Boxed(42), Boxed("a")}) -> "[   42|a  ]"
//
// Number formats (FormatNumber, and the ":format" part of an item):
//   ""/"G"/"R"  the default text: integers in decimal, floats in their shortest round-trip text
//   "G<n>"      n significant digits
//   "F<n>"      fixed point with n decimals (2 when n is left out)
//   "N<n>"      as F with thousands groups
//   "D<n>"      integers only: at least n digits
//   "X<n>"/"x"  integers only: hexadecimal, at least n digits; negative values in two's complement
//   custom      "0" digit or zero, "#" digit if any, "." decimal point, "," grouping (or, right
//               before the point, division by 1000), "%" times 100, 'quoted' and \escaped literals,
//               ";" sections for positive;negative;zero ("0.#", "0.00", "00", "#,###0").
// Exponent forms ("E", "e+0") and the currency and percent specifiers ("C", "P") are not supported.
//
// Rounding: a float or double is first taken at its shortest round-trip decimal digits (the digits
// its default text shows), and those digits are rounded half away from zero: 2.5 with "F0" is "3",
// 1.005 with "F2" is "1.01". Mathf::Round and RoundToEven are the half-to-even roundings.
// A value that rounds to zero shows no minus sign. NaN and infinities show "NaN", "Infinity" and
// "-Infinity" whatever the format.

#include "engine/core/boxed.h"
#include "engine/core/exception.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A malformed composite format (an unmatched brace, an index beyond the arguments) or a number
// format that does not apply to the value ("D2" of a float).
class FormatException : public Exception {
public:
    using Exception::Exception;
};

std::string Format(std::string_view format, std::initializer_list<Boxed> args);
std::string Format(std::string_view format, std::span<const Boxed> args);

// One value with a number format. Texts and booleans ignore the format; vectors, quaternions and
// colours apply it to each component ("(1.0, 2.0, 3.0)"); nothing gives "".
std::string FormatValue(const Boxed& value, std::string_view format);
std::string FormatNumber(int32_t value, std::string_view format);
std::string FormatNumber(int64_t value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundToEven(double value);

// Which parts a number text may have, as the class library's number styles:
//   Integer  white space around, a leading sign, digits
//   Float    Integer plus a decimal point, an exponent and thousands separators; for floats also
//            "NaN", "Infinity" and "-Infinity" (any letter case)
//   Any      Float plus a trailing sign, parentheses for a negative and the currency sign "¤"
// A parse fails on anything else, and when the value does not fit the type (an integer given a
// fraction other than zero, "1e400" as a double). A tiny float value reads as zero.
enum class NumberStyle : int32_t {
    Integer = 0,
    Float = 1,
    Any = 2,
};

std::optional<int32_t> TryParseInt32(std::string_view text, NumberStyle style = NumberStyle::Integer);
std::optional<int64_t> TryParseInt64(std::string_view text, NumberStyle style = NumberStyle::Integer);
std::optional<uint64_t> TryParseUInt64(std::string_view text, NumberStyle style = NumberStyle::Integer);
std::optional<float> TryParseFloat(std::string_view text, NumberStyle style = NumberStyle::Float);
std::optional<double> TryParseDouble(std::string_view text, NumberStyle style = NumberStyle::Float);
// "True" or "False" in any letter case, with white space around.
std::optional<bool> TryParseBool(std::string_view text);

} // namespace engine
