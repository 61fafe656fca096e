/*
 * Turns float colours into packed 32-bit values, bytes and text, and back. ToUInt is where the
 * conversions written here reduce floats to bytes, through ToByte. ToHex for a float colour packs
 * with it, unpacks with ToColor32 and leaves the digits to the byte overload, so the packed and
 * hexadecimal forms of a colour agree. GetColorHtml stands apart and takes its digits from the
 * engine.
 */
#include "framework/Utility/ColorUtils.h"

#include "engine/core/mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Zarvo {

namespace {

// The clamp must come before the cast, since converting a float outside uint8_t's range is
// undefined. nearbyint follows the current rounding mode, half to even unless the program changes
// it: 0.5 becomes 127.5 and then 128, while 1.7 is cut to 1 and gives 255.
uint8_t ToByte(float channel)
{
    // Rounded half to even, as the packed form is defined.
    return static_cast<uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::string ColorUtils::GetColorHtml(std::string_view text, const engine::Color& color)
{
    std::string html = "<color=#";
    html += engine::ColorUtility::ToHtmlStringRGBA(color);
    html += '>';
    // The text goes in as it is, any markup in it included; an empty text still gets both tags.
    html += text;
    html += "</color>";
    return html;
}

uint32_t ColorUtils::ToUInt(const engine::Color& color)
{
    // Each byte is widened to uint32_t before its shift: a uint8_t would be promoted to signed
    // int, and an alpha of 128 or more moved up 24 bits does not fit there. Orange (255, 165, 0)
    // at alpha 1 gives 0xFFFFA500.
    return static_cast<uint32_t>(ToByte(color.a)) << 24 | static_cast<uint32_t>(ToByte(color.r)) << 16
        | static_cast<uint32_t>(ToByte(color.g)) << 8 | static_cast<uint32_t>(ToByte(color.b));
}

engine::Color32 ColorUtils::ToColor32(uint32_t value)
{
    // The packed order is alpha first, but Color32 takes alpha last, so the top byte is the final
    // argument. Each cast keeps the low 8 bits: for 0xFFFFA500 the shift by 8 leaves 0xFFFFA5, cut
    // to 0xA5, which is 165.
    return engine::Color32(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
        static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 24));
}

engine::Color ColorUtils::ToColor(uint32_t value)
{
    const engine::Color32 bytes = ToColor32(value);
    // The float divisor matters, as dividing by an integer 255 would turn every byte below 255
    // into 0. Packing the result with ToUInt gives `value` back.
    return engine::Color(bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f);
}

std::string ColorUtils::ToHex(const engine::Color32& color)
{
    // Holds '#', six digits and the terminating zero exactly, as a channel from 0 to 255 prints as
    // two digits. Writing alpha too would need two more characters.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
    return text;
}

std::string ColorUtils::ToHex(const engine::Color& color)
{
    // Goes through the packed form to get ToUInt's clamping and rounding; alpha makes the trip and
    // is then dropped, so Transparent and White both give "#FFFFFF".
    return ToHex(ToColor32(ToUInt(color)));
}

const std::array<ColorUtils::Named, 143>& ColorUtils::NamedColors()
{
    // Built at compile time and alive for the whole program, so the returned reference stays
    // valid. The size is kept by hand: an extra entry fails to compile, but a missing one would
    // leave an element at the end with an empty name. Aqua and Cyan, Fuchsia and Magenta, and Gray
    // and Grey hold equal colours, so a search by colour meets the first of each pair.
    static constexpr std::array<Named, 143> kNamed{{
        {"Transparent", Transparent},
        {"AliceBlue", AliceBlue},
        {"AntiqueWhite", AntiqueWhite},
        {"Aqua", Aqua},
        {"Aquamarine", Aquamarine},
        {"Azure", Azure},
        {"Beige", Beige},
        {"Bisque", Bisque},
        {"Black", Black},
        {"BlanchedAlmond", BlanchedAlmond},
        {"Blue", Blue},
        {"BlueViolet", BlueViolet},
        {"Brown", Brown},
        {"BurlyWood", BurlyWood},
        {"CadetBlue", CadetBlue},
        {"Chartreuse", Chartreuse},
        {"Chocolate", Chocolate},
        {"Coral", Coral},
        {"CornflowerBlue", CornflowerBlue},
        {"Cornsilk", Cornsilk},
        {"Crimson", Crimson},
        {"Cyan", Cyan},
        {"DarkBlue", DarkBlue},
        {"DarkCyan", DarkCyan},
        {"DarkGoldenrod", DarkGoldenrod},
        {"DarkGray", DarkGray},
        {"DarkGreen", DarkGreen},
        {"DarkKhaki", DarkKhaki},
        {"DarkMagenta", DarkMagenta},
        {"DarkOliveGreen", DarkOliveGreen},
        {"DarkOrange", DarkOrange},
        {"DarkOrchid", DarkOrchid},
        {"DarkRed", DarkRed},
        {"DarkSalmon", DarkSalmon},
        {"DarkSeaGreen", DarkSeaGreen},
        {"DarkSlateBlue", DarkSlateBlue},
        {"DarkSlateGray", DarkSlateGray},
        {"DarkTurquoise", DarkTurquoise},
        {"DarkViolet", DarkViolet},
        {"DeepPink", DeepPink},
        {"DeepSkyBlue", DeepSkyBlue},
        {"DimGray", DimGray},
        {"DodgerBlue", DodgerBlue},
        {"Firebrick", Firebrick},
        {"FloralWhite", FloralWhite},
        {"ForestGreen", ForestGreen},
        {"Fuchsia", Fuchsia},
        {"Gainsboro", Gainsboro},
        {"GhostWhite", GhostWhite},
        {"Gold", Gold},
        {"Goldenrod", Goldenrod},
        {"Gray", Gray},
        {"Grey", Grey},
        {"Green", Green},
        {"GreenYellow", GreenYellow},
        {"Honeydew", Honeydew},
        {"HotPink", HotPink},
        {"IndianRed", IndianRed},
        {"Indigo", Indigo},
        {"Ivory", Ivory},
        {"Khaki", Khaki},
        {"Lavender", Lavender},
        {"LavenderBlush", LavenderBlush},
        {"LawnGreen", LawnGreen},
        {"LemonChiffon", LemonChiffon},
        {"LightBlue", LightBlue},
        {"LightCoral", LightCoral},
        {"LightCyan", LightCyan},
        {"LightGoldenrodYellow", LightGoldenrodYellow},
        {"LightGreen", LightGreen},
        {"LightGray", LightGray},
        {"LightPink", LightPink},
        {"LightSalmon", LightSalmon},
        {"LightSeaGreen", LightSeaGreen},
        {"LightSkyBlue", LightSkyBlue},
        {"LightSlateGray", LightSlateGray},
        {"LightSteelBlue", LightSteelBlue},
        {"LightYellow", LightYellow},
        {"Lime", Lime},
        {"LimeGreen", LimeGreen},
        {"Linen", Linen},
        {"Magenta", Magenta},
        {"Maroon", Maroon},
        {"MediumAquamarine", MediumAquamarine},
        {"MediumBlue", MediumBlue},
        {"MediumOrchid", MediumOrchid},
        {"MediumPurple", MediumPurple},
        {"MediumSeaGreen", MediumSeaGreen},
        {"MediumSlateBlue", MediumSlateBlue},
        {"MediumSpringGreen", MediumSpringGreen},
        {"MediumTurquoise", MediumTurquoise},
        {"MediumVioletRed", MediumVioletRed},
        {"MidnightBlue", MidnightBlue},
        {"MintCream", MintCream},
        {"MistyRose", MistyRose},
        {"Moccasin", Moccasin},
        {"NavajoWhite", NavajoWhite},
        {"Navy", Navy},
        {"OldLace", OldLace},
        {"Olive", Olive},
        {"OliveDrab", OliveDrab},
        {"Orange", Orange},
        {"OrangeRed", OrangeRed},
        {"Orchid", Orchid},
        {"PaleGoldenrod", PaleGoldenrod},
        {"PaleGreen", PaleGreen},
        {"PaleTurquoise", PaleTurquoise},
        {"PaleVioletRed", PaleVioletRed},
        {"PapayaWhip", PapayaWhip},
        {"PeachPuff", PeachPuff},
        {"Peru", Peru},
        {"Pink", Pink},
        {"Plum", Plum},
        {"PowderBlue", PowderBlue},
        {"Purple", Purple},
        {"Red", Red},
        {"RosyBrown", RosyBrown},
        {"RoyalBlue", RoyalBlue},
        {"SaddleBrown", SaddleBrown},
        {"Salmon", Salmon},
        {"SandyBrown", SandyBrown},
        {"SeaGreen", SeaGreen},
        {"SeaShell", SeaShell},
        {"Sienna", Sienna},
        {"Silver", Silver},
        {"SkyBlue", SkyBlue},
        {"SlateBlue", SlateBlue},
        {"SlateGray", SlateGray},
        {"Snow", Snow},
        {"SpringGreen", SpringGreen},
        {"SteelBlue", SteelBlue},
        {"Tan", Tan},
        {"Teal", Teal},
        {"Thistle", Thistle},
        {"Tomato", Tomato},
        {"Turquoise", Turquoise},
        {"Violet", Violet},
        {"Wheat", Wheat},
        {"White", White},
        {"WhiteSmoke", WhiteSmoke},
        {"Yellow", Yellow},
        {"YellowGreen", YellowGreen},
        {"Empty", Empty},
    }};
    return kNamed;
}

} // namespace Zarvo
