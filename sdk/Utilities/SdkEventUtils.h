#pragma once
// Analytics events as one log line, and the parameters they carry.
//
// The log form: the event's name, then, when it has parameters, a blank and
// {"name": value, "other": "text"}: numbers (32-bit and 64-bit integers and floats) bare in the
// invariant format, anything else quoted (an absent value gives ""). Booleans are "True" and
// "False"; an enumeration is passed as its name (engine::EnumName), since a boxed enumeration is
// only its number.
//
// Debug lines of the SDK show parameter and property values only in developer builds; elsewhere
// they keep the names and hide the values, so nothing a player typed or is known by reaches the log.

#include "engine/core/boxed.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The parameters of an event, in the order they are sent; an absent value (an empty Boxed) is left
// out when the event is sent.
using SdkEventParams = std::vector<std::pair<std::string, engine::Boxed>>;

class SdkEventUtils {
public:
#ifdef LANESPLIT_DEV
    static constexpr bool kLogValues = true;
#else
    static constexpr bool kLogValues = false;
#endif

    // The log form above.
    static std::string ConvertEventToString(std::string_view eventName, const SdkEventParams& paramValues);
    // The parameters' part of it: {"name": value, ...}.
    static std::string ConvertDicParamsToString(const SdkEventParams& paramValues);
    // True for the values sent and shown as numbers: 32-bit and 64-bit integers and floats.
    static bool IsNumber(const engine::Boxed& value);

    // The form of debug lines: the log form, or with every value shown as (hidden).
    static std::string EventLogText(
        std::string_view eventName, const SdkEventParams& paramValues, bool withValues = kLogValues);
    // A user property in debug and error lines: {name:value}, or {name:(hidden)}.
    static std::string PropertyLogText(
        std::string_view name, std::string_view value, bool withValues = kLogValues);

private:
    static std::string ParamsText(const SdkEventParams& paramValues, bool withValues);
};
