/*
 * The overloads build on two basic wrappers, one for size and one for colour: an engine::Color
 * becomes a "#" code first, and the combined forms nest colour inside size. The text is inserted
 * unchanged, so tags already in it are kept.
 */
#include "uikit/Text/TextUtils.h"

namespace Plintra {

std::string TextUtils::TextWith(std::string_view text, int size)
{
    return "<size=" + std::to_string(size) + ">" + std::string(text) + "</size>";
}

std::string TextUtils::TextWith(std::string_view text, std::string_view color)
{
    return "<color=" + std::string(color) + ">" + std::string(text) + "</color>";
}

std::string TextUtils::TextWith(std::string_view text, std::string_view color, int size)
{
    // For example, "Hi" with "red" and 20 gives <size=20><color=red>Hi</color></size>.
    return TextWith(TextWith(text, color), size);
}

std::string TextUtils::TextWith(std::string_view text, engine::Color color)
{
    return TextWith(text, "#" + engine::ColorUtility::ToHtmlStringRGB(color));
}

std::string TextUtils::TextWith(std::string_view text, engine::Color color, int size)
{
    return TextWith(TextWith(text, color), size);
}

} // namespace Plintra
