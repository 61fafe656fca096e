/*
 * Builds rich-text strings: bold, italic, size and time share one helper that puts the text
 * between two tags, while Color settles the colour and leaves the tag to ColorUtils.
 */
#include "framework/Development/Debug/ExLog.h"

#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/ColorUtils.h"

namespace Zarvo {

namespace {

std::string Wrap(std::string_view open, std::string_view text, std::string_view close)
{
    if (text.empty()) {
        return {};
    }
    std::string out(open);
    out += text;
    out += close;
    return out;
}

} // namespace

std::string ExLog::Color(std::string_view text, const engine::Color& color)
{
    if (text.empty()) {
        return {};
    }
    // Alpha counts too: opaque black sums to 1 and stays black, whereas (0, 0, 0, 0) sums to 0 and
    // becomes white.
    const float sum = color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a;
    return ColorUtils::GetColorHtml(text, sum < Logg::kUnsetColorEpsilon ? engine::Color::white : color);
}

std::string ExLog::Bold(std::string_view text)
{
    return Wrap("<b>", text, "</b>");
}

std::string ExLog::Italic(std::string_view text)
{
    return Wrap("<i>", text, "</i>");
}

std::string ExLog::Size(std::string_view text, int32_t size)
{
    return Wrap("<size=" + std::to_string(size) + ">", text, "</size>");
}

std::string ExLog::Time(std::string_view text)
{
    return Wrap("<time>", text, "</time>");
}

} // namespace Zarvo
