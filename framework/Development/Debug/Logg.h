#pragma once
// The framework's logger: one prefixed, colour-tagged information line per call, written only while
// the global switch is on and the caller's own flag is set.

#include "engine/core/boxed.h"
#include "engine/core/color.h"
#include "engine/io/json_record.h"

#include <exception>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Zarvo {

class PerforInfo;

class Logg {
public:
    // A colour whose components' squares sum to less than this counts as unset (white).
    static constexpr float kUnsetColorEpsilon = 1e-10f;
    static constexpr engine::Color kUnsetColor{0.0f, 0.0f, 0.0f, 0.0f};

    // "[Zarvo] " + the message's text form, in `color` (unset: white).
    static void Log(
        const engine::Boxed& message, const engine::Color& color = kUnsetColor, bool isLog = true);
    static void Log(const engine::Boxed& message, bool isLog) { Log(message, kUnsetColor, isLog); }
    // "[Zarvo] " + text, yellow.
    static void LogWarning(std::string_view text, bool isLog = true);
    // "[Zarvo] Error " + text, red.
    static void LogError(std::string_view text, bool isLog = true);
    // "[Zarvo] Exception " + the error's message, red.
    static void LogException(const std::exception& error, bool isLog = true);
    // "[Zarvo] " + the format filled with the values, green.
    static void LogFormat(std::string_view format, bool isLog, std::span<const engine::Boxed> args);
    static void LogFormat(std::string_view format, bool isLog, std::initializer_list<engine::Boxed> args)
    {
        LogFormat(format, isLog, std::span<const engine::Boxed>(args.begin(), args.size()));
    }
    static void LogFormatTime(std::string_view format, bool isLog, std::span<const engine::Boxed> args);
    static void LogFormatTime(std::string_view format, bool isLog, std::initializer_list<engine::Boxed> args)
    {
        LogFormatTime(format, isLog, std::span<const engine::Boxed>(args.begin(), args.size()));
    }
    // "[Zarvo] " + the value as compact JSON, without a colour tag.
    template <typename T>
    static void LogSerializeObject(const T& value, bool isLog = true)
    {
        if (IsWritten(isLog)) {
            WritePlain(engine::io::ToJson(value, engine::io::JsonFormat::Compact));
        }
    }
    // The error line "Null Reference: " + name, only when `isNull`.
    static void CheckNullRef(bool isNull, std::string_view name, bool isLog = true);

    static void SetLogEnabled(bool value);

    static void StartTest(PerforInfo& info);
    static void StopTest(PerforInfo& info);

private:
    static bool IsWritten(bool isLog);
    // Prefixes the text and writes it without a colour tag.
    static void WritePlain(std::string_view text);
    // Writes an already built line wrapped in a colour tag.
    static void WriteColored(std::string_view line, const engine::Color& color);

    inline static bool _isLogEnabled = true;
};

} // namespace Zarvo
