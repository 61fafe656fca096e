/*
 * Puts the tag in front of a message and hands the line to the engine's log. LogAt forwards to one
 * of the three level methods, while LogException writes to the current runtime's log directly,
 * with a call that also takes a stack text.
 */
#include "sdk/Utilities/SdkLogger.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

std::string SdkLogger::Tagged(std::string_view message)
{
    std::string line(k_Tag);
    line += ": ";
    line += message;
    return line;
}

void SdkLogger::Log(const engine::Boxed& message)
{
    engine::Debug::Log(Tagged(message.ToString()));
}

void SdkLogger::LogWarning(const engine::Boxed& message)
{
    engine::Debug::LogWarning(Tagged(message.ToString()));
}

void SdkLogger::LogError(const engine::Boxed& message)
{
    engine::Debug::LogError(Tagged(message.ToString()));
}

void SdkLogger::LogAt(SdkLogLevel level, const engine::Boxed& message)
{
    switch (level) {
    case SdkLogLevel::Warning:
        LogWarning(message);
        return;
    case SdkLogLevel::Error:
        LogError(message);
        return;
    case SdkLogLevel::Debug:
        break;
    }
    // Debug arrives here, and so does a value outside the enum, so no message is dropped.
    Log(message);
}

void SdkLogger::LogException(const std::exception& exception)
{
    std::string text = engine::ExceptionTypeName(exception);
    text += ": ";
    text += exception.what();
    // Null when the exception is not an engine::Exception; the stack is then passed as empty text.
    const auto* own = dynamic_cast<const engine::Exception*>(&exception);
    if (engine::Runtime* runtime = engine::Runtime::current()) {
        runtime->log().Write(engine::LogType::Exception, Tagged(text), nullptr,
            own != nullptr ? std::string_view(own->stackTrace()) : std::string_view());
    } else {
        // Without a runtime the line goes out as an error, with no stack.
        engine::Debug::LogError(Tagged(text));
    }
}
