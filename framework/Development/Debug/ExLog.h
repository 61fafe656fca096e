#pragma once
// Rich-text tags around a text. Every operation gives the empty text for an empty input.

#include "engine/core/color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Zarvo {

class ExLog {
public:
    // The unset colour (0, 0, 0, 0) counts as white.
    static std::string Color(std::string_view text, const engine::Color& color);
    static std::string Bold(std::string_view text);
    static std::string Italic(std::string_view text);
    static std::string Size(std::string_view text, int32_t size);
    static std::string Time(std::string_view text);
};

} // namespace Zarvo
