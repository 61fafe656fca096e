/*
 * Builds the one-line log texts for events and user properties. The event forms meet in
 * ParamsText, which picks for each value between the hidden mark, a bare number and quoted text.
 * The two Convert methods pass true and so show values in either kind of build, while the LogText
 * methods follow their withValues argument.
 */
#include "sdk/Utilities/SdkEventUtils.h"

namespace {

constexpr std::string_view kHidden = "(hidden)";

} // namespace

bool SdkEventUtils::IsNumber(const engine::Boxed& value)
{
    return value.Is<int32_t>() || value.Is<int64_t>() || value.Is<float>() || value.Is<double>();
}

std::string SdkEventUtils::ConvertEventToString(std::string_view eventName, const SdkEventParams& paramValues)
{
    return EventLogText(eventName, paramValues, true);
}

std::string SdkEventUtils::ConvertDicParamsToString(const SdkEventParams& paramValues)
{
    return ParamsText(paramValues, true);
}

std::string SdkEventUtils::EventLogText(
    std::string_view eventName, const SdkEventParams& paramValues, bool withValues)
{
    std::string text(eventName);
    if (!paramValues.empty()) {
        text += ' ';
        text += ParamsText(paramValues, withValues);
    }
    return text;
}

std::string SdkEventUtils::PropertyLogText(std::string_view name, std::string_view value, bool withValues)
{
    std::string text = "{";
    text += name;
    text += ':';
    text += withValues ? value : kHidden;
    text += '}';
    return text;
}

// With values shown, score = 5 and mode = hard give {"score": 5, "mode": "hard"}; without
// parameters the result is {}.
std::string SdkEventUtils::ParamsText(const SdkEventParams& paramValues, bool withValues)
{
    std::string text = "{";
    for (size_t i = 0; i < paramValues.size(); ++i) {
        const auto& [name, value] = paramValues[i];
        if (i > 0) {
            text += ", ";
        }
        text += '"';
        text += name;
        text += "\": ";
        // Tested before the type, so a hidden number and a hidden text look alike.
        if (!withValues) {
            text += kHidden;
        } else if (IsNumber(value)) {
            text += value.ToString();
        } else {
            text += '"';
            text += value.ToString();
            text += '"';
        }
    }
    text += '}';
    return text;
}
