#pragma once
// The text-to-number and text-to-boolean rules of the remote values, and a few number forms, all in
// the invariant culture ("." for decimals, "," for groups).

#include <cstdint>
#include <string>
#include <string_view>

class SdkNumberUtils {
public:
    // Matched against the whole text, in any letter case. The empty text is false.
    static constexpr std::string_view booleanTruePattern = "^(1|true|t|yes|y|on)$";
    static constexpr std::string_view booleanFalsePattern = "^(0|false|f|no|n|off|)$";

    // True for a text of the true pattern, false for one of the false pattern, else `defaultValue`.
    static bool ConvertStringToBool(std::string_view text, bool defaultValue);
    // The empty text, a text that does not parse with every number style (white space, a leading
    // or trailing sign, parentheses, a decimal point, groups, an exponent, the currency sign) or
    // that does not fit the type gives `defaultValue`.
    static int64_t ConvertStringToLong(std::string_view text, int64_t defaultValue);
    static int32_t ConvertStringToInt(std::string_view text, int32_t defaultValue);
    static float ConvertStringToFloat(std::string_view text, float defaultValue);
    static double ConvertStringToDouble(std::string_view text, double defaultValue);

    // The value's default text: integers in decimal, floats in their shortest round-trip text.
    static std::string ConvertNumberToString(int32_t value);
    static std::string ConvertNumberToString(int64_t value);
    static std::string ConvertNumberToString(float value);
    static std::string ConvertNumberToString(double value);

    // Whole days, hours, minutes and seconds of `timeSecs` (0 or less, or not a number, counts as
    // 0; a count of days beyond the 32-bit range stops at its largest value).
    static void GetTimeParamsFromSeconds(
        float timeSecs, int32_t& days, int32_t& hours, int32_t& minutes, int32_t& seconds);
};
