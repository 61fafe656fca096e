#pragma once
// The SDK's log lines: "[SDK]: " and the message, at the engine log's levels. Safe from any thread;
// it has no switch of its own (callers that log only for debugging test their area's switch).

#include "engine/core/boxed.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// The levels of the back ends' own log lines.
enum class SdkLogLevel : int32_t {
    Debug = 0,
    Warning = 1,
    Error = 2,
};

class SdkLogger {
public:
    static constexpr std::string_view k_Tag = "[SDK]";

    static void Log(const engine::Boxed& message);
    static void LogWarning(const engine::Boxed& message);
    static void LogError(const engine::Boxed& message);
    // At `level`: Debug as information, Warning, Error.
    static void LogAt(SdkLogLevel level, const engine::Boxed& message);
    // The exception's type and text at the exception level, with its stack when it has one.
    static void LogException(const std::exception& exception);

    // "[SDK]: " + the message's text.
    static std::string Tagged(std::string_view message);
};
