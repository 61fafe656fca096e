#pragma once
// The framework's log lines as Zarvo::Logg writes them, for comparing with captured lines.

#include "framework/Utility/ColorUtils.h"

#include "engine/core/color.h"
#include "engine/core/log.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zarvo::testing {

// "[Zarvo] " + text in the colour's tag.
inline std::string ZarvoLine(std::string_view text, const engine::Color& color)
{
    return ColorUtils::GetColorHtml("[Zarvo] " + std::string(text), color);
}
inline std::string InfoLine(std::string_view text)
{
    return ZarvoLine(text, engine::Color::white);
}
inline std::string GreenInfoLine(std::string_view text)
{
    return ZarvoLine(text, engine::Color::green);
}
inline std::string WarningLine(std::string_view text)
{
    return ZarvoLine(text, engine::Color::yellow);
}
inline std::string ErrorLogLine(std::string_view text)
{
    return ZarvoLine("Error " + std::string(text), engine::Color::red);
}

// The captured lines that are framework lines (those of other sources left out).
inline std::vector<std::string> ZarvoLines(const engine::LogCapture& capture)
{
    std::vector<std::string> lines;
    for (const std::string& line : capture.lines()) {
        if (line.find("[Zarvo] ") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace Zarvo::testing
