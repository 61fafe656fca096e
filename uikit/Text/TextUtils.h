#pragma once
// Wraps a text in the size and colour tags of the rich-text markup.

#include "engine/core/color.h"

#include <string>
#include <string_view>

namespace Plintra {

class TextUtils {
public:
    // "<size=N>text</size>"
    static std::string TextWith(std::string_view text, int size);
    // "<color=C>text</color>", the colour as given (a name, or a "#" code of the caller's).
    static std::string TextWith(std::string_view text, std::string_view color);
    // "<size=N><color=C>text</color></size>"
    static std::string TextWith(std::string_view text, std::string_view color, int size);
    // "<color=#RRGGBB>text</color>": the channels clamped and rounded to bytes, alpha dropped.
    static std::string TextWith(std::string_view text, engine::Color color);
    static std::string TextWith(std::string_view text, engine::Color color, int size);
};

} // namespace Plintra
