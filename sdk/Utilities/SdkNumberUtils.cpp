/*
 * Turns text into booleans and numbers with a caller's default as the way out, and numbers back
 * into text. Booleans are looked up in two word lists, the true list first; number parsing and
 * floating-point text are left to the engine. A separate method splits a time in seconds into
 * whole units. No state is kept between calls.
 */
#include "sdk/Utilities/SdkNumberUtils.h"

#include "engine/core/text.h"
#include "engine/io/format.h"

#include <array>
#include <limits>

namespace {

// Both lists repeat the words of the patterns in the header, so a word added or removed there must
// be changed here too.
constexpr std::array<std::string_view, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
constexpr std::array<std::string_view, 7> kFalse{"0", "false", "f", "no", "n", "off", ""};

// `lower` must already be in lower case, since only `text` is folded. The folding covers A to Z;
// other bytes must match exactly.
bool SameIgnoringCase(std::string_view text, std::string_view lower)
{
    // Equal lengths make this a whole-text match and keep the index below valid for both views.
    if (text.size() != lower.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) {
            return false;
        }
    }
    return true;
}

template <size_t N>
bool Matches(std::string_view text, const std::array<std::string_view, N>& words)
{
    for (std::string_view word : words) {
        if (SameIgnoringCase(text, word)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool SdkNumberUtils::ConvertStringToBool(std::string_view text, bool defaultValue)
{
    if (Matches(text, kTrue)) {
        return true;
    }
    if (Matches(text, kFalse)) {
        return false;
    }
    return defaultValue;
}

int64_t SdkNumberUtils::ConvertStringToLong(std::string_view text, int64_t defaultValue)
{
    // The default replaces only a failed parse: a text of "0" gives 0, not `defaultValue`.
    return engine::TryParseInt64(text, engine::NumberStyle::Any).value_or(defaultValue);
}

int32_t SdkNumberUtils::ConvertStringToInt(std::string_view text, int32_t defaultValue)
{
    return engine::TryParseInt32(text, engine::NumberStyle::Any).value_or(defaultValue);
}

float SdkNumberUtils::ConvertStringToFloat(std::string_view text, float defaultValue)
{
    return engine::TryParseFloat(text, engine::NumberStyle::Any).value_or(defaultValue);
}

double SdkNumberUtils::ConvertStringToDouble(std::string_view text, double defaultValue)
{
    return engine::TryParseDouble(text, engine::NumberStyle::Any).value_or(defaultValue);
}

std::string SdkNumberUtils::ConvertNumberToString(int32_t value)
{
    return std::to_string(value);
}

std::string SdkNumberUtils::ConvertNumberToString(int64_t value)
{
    return std::to_string(value);
}

std::string SdkNumberUtils::ConvertNumberToString(float value)
{
    return engine::FloatToString(value);
}

std::string SdkNumberUtils::ConvertNumberToString(double value)
{
    return engine::DoubleToString(value);
}

void SdkNumberUtils::GetTimeParamsFromSeconds(
    float timeSecs, int32_t& days, int32_t& hours, int32_t& minutes, int32_t& seconds)
{
    // Written as a negated test so that a NaN, for which every comparison is false, also becomes
    // 0.
    if (!(timeSecs > 0.0f)) {
        timeSecs = 0.0f;
    }
    const float wholeDays = timeSecs / 86400.0f;
    // The limit rounds up to 2147483648 as a float, so any day count that passes this test fits
    // the cast below. Infinity stops here as well.
    if (wholeDays >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        days = std::numeric_limits<int32_t>::max();
        hours = minutes = seconds = 0;
        return;
    }
    days = static_cast<int32_t>(wholeDays);
    // Each unit is taken off before the next is counted, and fractions are dropped. 93784 seconds
    // give 1 day with 7384 left, 2 hours with 184 left, 3 minutes and 4 seconds.
    float rest = timeSecs - static_cast<float>(days) * 86400.0f;
    hours = static_cast<int32_t>(rest / 3600.0f);
    rest -= static_cast<float>(hours) * 3600.0f;
    minutes = static_cast<int32_t>(rest / 60.0f);
    seconds = static_cast<int32_t>(rest - static_cast<float>(minutes) * 60.0f);
}
