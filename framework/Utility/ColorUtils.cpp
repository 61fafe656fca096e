#include "framework/Utility/ColorUtils.h"

namespace Zarvo {

std::string ColorUtils::GetColorHtml(std::string_view text, const engine::Color& color)
{
    std::string html = "<color=#";
    html += engine::ColorUtility::ToHtmlStringRGBA(color);
    html += '>';
    html += text;
    html += "</color>";
    return html;
}

} // namespace Zarvo
