/*
 * Each logging call tests the switches, builds one line from the prefix, an optional word and the
 * text, and hands it to engine::Debug::Log. Warnings, errors and exceptions take that same route,
 * so only their colour and wording set them apart. The switch is static and therefore shared by
 * all callers. The test calls merely forward to PerforInfo, which logs its result through Log.
 */
#include "framework/Development/Debug/Logg.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/io/format.h"
#include "framework/Development/Debug/PerforInfo.h"
#include "framework/Utility/ColorUtils.h"

namespace Zarvo {

namespace {

constexpr std::string_view kPrefix = "[Zarvo] ";

bool IsUnset(const engine::Color& color)
{
    // Squares cannot cancel out, so the sum is near zero only when each component is. An alpha of
    // 0.000001 alone gives 1e-12 and counts as unset; black with alpha 1 gives 1 and counts as
    // set.
    const float sum = color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a;
    return sum < Logg::kUnsetColorEpsilon;
}

std::string MessageOf(const std::exception& error)
{
    // Engine exceptions supply their text through message(); what() serves the other types.
    if (const auto* own = dynamic_cast<const engine::Exception*>(&error)) {
        return own->message();
    }
    return error.what();
}

} // namespace

bool Logg::IsWritten(bool isLog)
{
    return _isLogEnabled && isLog;
}

void Logg::WritePlain(std::string_view text)
{
    std::string line(kPrefix);
    line += text;
    engine::Debug::Log(line);
}

void Logg::WriteColored(std::string_view line, const engine::Color& color)
{
    engine::Debug::Log(ColorUtils::GetColorHtml(line, IsUnset(color) ? engine::Color::white : color));
}

void Logg::Log(const engine::Boxed& message, const engine::Color& color, bool isLog)
{
    // Tested before ToString, so a line that is switched off costs no conversion here, though the
    // caller has already built the message.
    if (!IsWritten(isLog)) {
        return;
    }
    std::string line(kPrefix);
    line += message.ToString();
    WriteColored(line, color);
}

void Logg::LogWarning(std::string_view text, bool isLog)
{
    if (!IsWritten(isLog)) {
        return;
    }
    std::string line(kPrefix);
    line += text;
    WriteColored(line, engine::Color::yellow);
}

void Logg::LogError(std::string_view text, bool isLog)
{
    if (!IsWritten(isLog)) {
        return;
    }
    std::string line(kPrefix);
    line += "Error ";
    line += text;
    WriteColored(line, engine::Color::red);
}

void Logg::LogException(const std::exception& error, bool isLog)
{
    if (!IsWritten(isLog)) {
        return;
    }
    std::string line(kPrefix);
    line += "Exception ";
    line += MessageOf(error);
    WriteColored(line, engine::Color::red);
}

void Logg::LogFormat(std::string_view format, bool isLog, std::span<const engine::Boxed> args)
{
    if (!IsWritten(isLog)) {
        return;
    }
    std::string line(kPrefix);
    line += engine::Format(format, args);
    WriteColored(line, engine::Color::green);
}

void Logg::LogFormatTime(std::string_view format, bool isLog, std::span<const engine::Boxed> args)
{
    LogFormat(format, isLog, args);
}

void Logg::CheckNullRef(bool isNull, std::string_view name, bool isLog)
{
    if (!isNull) {
        return;
    }
    std::string text = "Null Reference: ";
    text += name;
    // Goes through LogError, so the written line begins with "[Zarvo] Error Null Reference: " and
    // still obeys both switches.
    LogError(text, isLog);
}

void Logg::SetLogEnabled(bool value)
{
    _isLogEnabled = value;
}

void Logg::StartTest(PerforInfo& info)
{
    info.StartTest();
}

void Logg::StopTest(PerforInfo& info)
{
    info.StopTest();
}

} // namespace Zarvo
