#pragma once
// Colour helpers of the framework.

#include "engine/core/color.h"

#include <string>
#include <string_view>

namespace Zarvo {

class ColorUtils {
public:
    // "<color=#RRGGBBAA>" + text + "</color>", each channel clamped to [0, 1] and rounded to a byte.
    static std::string GetColorHtml(std::string_view text, const engine::Color& color);
};

} // namespace Zarvo
