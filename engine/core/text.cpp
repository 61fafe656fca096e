/*
 * Turns floats and doubles into their shortest round-trip text. std::to_chars supplies digits and
 * exponent, and ShortestText lays them out again, as plain decimals for exponents -5 to 14 and in
 * E form otherwise.
 */
#include "engine/core/text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Rewrites the shortest digits of `value` in the scientific or fixed layout the game uses.
template <typename T>
std::string ShortestText(T value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    char buffer[64];
    // Scientific form gives the significant digits and the exponent.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const bool negative = text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            digits += c;
        }
    }
    // The copy gives atoi the terminator that a view lacks; "+02" reads as 2.
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    if (exponent < -5 || exponent >= 15) {
        // 1.5e20 has digits 15 and becomes 1.5E+20. A lone digit gets no point, and a one-digit
        // exponent is padded, as in 1E-07.
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        // 0.00025 has digits 25 and exponent -4, so three zeros go before them.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto integerDigits = static_cast<size_t>(exponent + 1);
    // 100 has the single digit 1 and exponent 2, so two zeros fill its three integer places.
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
        return out;
    }
    // 12.5 has digits 125 and exponent 1, so the point goes after two digits.
    out.append(digits, 0, integerDigits);
    out += '.';
    out.append(digits, integerDigits);
    return out;
}

} // namespace

// Stays in float on purpose: widened to double first, 0.1f would print as 0.10000000149011612.
std::string FloatToString(float value)
{
    return ShortestText(value);
}

std::string DoubleToString(double value)
{
    return ShortestText(value);
}

} // namespace engine
