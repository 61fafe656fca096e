/*
 * Moves colours between three forms, floats from 0 to 1, four bytes and one packed integer, with
 * text as an output only. Floats become bytes in ToUInt, and ToColor32 splits the packed value
 * again; ToColor and the float overload of ToHex are built on these two. The named constants are
 * computed at compile time by color_detail::Bytes, and NamedColors pairs each of them with its
 * name for code that needs to list or search them. The functions are static and share no changing
 * state, so they can be called in any order.
 */
#pragma once
// Colour helpers of the framework: the log-colour tag, conversions between colours, packed 32-bit
// values and hexadecimal text, and a table of named colours (the CSS colours of the same names,
// alpha 1, except DarkSeaGreen (143, 188, 139); Transparent is white at alpha 0, Empty all zero).

#include "engine/core/color.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zarvo {

namespace color_detail {
// A named colour from its bytes.
constexpr engine::Color Bytes(int r, int g, int b)
{
    // Uses the same division by 255 as ToColor, so a constant packs back to the bytes it was
    // written with: 165 becomes about 0.647 and returns as 165. The arguments are not checked, so
    // they must stay within 0 to 255. The function lives outside ColorUtils because a constexpr
    // member function could not be called in the initialisers of that class's own static
    // constants, where the class is still incomplete.
    return engine::Color(
        static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f);
}
} // namespace color_detail

// Groups static functions and constants; no object of it is needed. A new named colour takes a
// constant here, an entry at the same position in the NamedColors table, and a larger array size
// in the declaration and the definition.
class ColorUtils {
public:
    // "<color=#RRGGBBAA>" + text + "</color>", each channel clamped to [0, 1] and rounded to a byte.
    static std::string GetColorHtml(std::string_view text, const engine::Color& color);

    // The colour as 4 bytes (clamped to [0, 1], times 255, rounded half to even), packed as
    // alpha << 24 | red << 16 | green << 8 | blue.
    static uint32_t ToUInt(const engine::Color& color);
    // Such a packed value back as bytes (r, g, b, a), and as floats (the bytes / 255).
    static engine::Color32 ToColor32(uint32_t value);
    // Splits the value with ToColor32 first, so the channels follow the same byte order:
    // 0xFF008000 gives red 0, green 128 / 255, blue 0 and alpha 1.
    static engine::Color ToColor(uint32_t value);
    // "#RRGGBB" in upper-case hexadecimal; alpha is not written.
    static std::string ToHex(const engine::Color32& color);
    // Clamps and rounds as ToUInt does before writing the digits, so a channel above 1 shows as FF
    // and one below 0 as 00.
    static std::string ToHex(const engine::Color& color);

    // Written as floats because Bytes fixes alpha at 1. The colour channels are white, not black,
    // so it packs to 0x00FFFFFF, and ToHex cannot tell it from White.
    static constexpr engine::Color Transparent = {1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr engine::Color AliceBlue = color_detail::Bytes(240, 248, 255);
    static constexpr engine::Color AntiqueWhite = color_detail::Bytes(250, 235, 215);
    // The same bytes as Cyan, under the other CSS name; a change to one has to be made to both to
    // keep them equal.
    static constexpr engine::Color Aqua = color_detail::Bytes(0, 255, 255);
    static constexpr engine::Color Aquamarine = color_detail::Bytes(127, 255, 212);
    static constexpr engine::Color Azure = color_detail::Bytes(240, 255, 255);
    static constexpr engine::Color Beige = color_detail::Bytes(245, 245, 220);
    static constexpr engine::Color Bisque = color_detail::Bytes(255, 228, 196);
    // Opaque, so it packs to 0xFF000000. Empty has the same colour channels but alpha 0 and packs
    // to 0, so the two compare differently although ToHex gives "#000000" for both.
    static constexpr engine::Color Black = color_detail::Bytes(0, 0, 0);
    static constexpr engine::Color BlanchedAlmond = color_detail::Bytes(255, 235, 205);
    // Blue is the lowest byte of the packed form, so this packs to 0xFF0000FF.
    static constexpr engine::Color Blue = color_detail::Bytes(0, 0, 255);
    static constexpr engine::Color BlueViolet = color_detail::Bytes(138, 43, 226);
    static constexpr engine::Color Brown = color_detail::Bytes(165, 42, 42);
    static constexpr engine::Color BurlyWood = color_detail::Bytes(222, 184, 135);
    static constexpr engine::Color CadetBlue = color_detail::Bytes(95, 158, 160);
    static constexpr engine::Color Chartreuse = color_detail::Bytes(127, 255, 0);
    static constexpr engine::Color Chocolate = color_detail::Bytes(210, 105, 30);
    static constexpr engine::Color Coral = color_detail::Bytes(255, 127, 80);
    static constexpr engine::Color CornflowerBlue = color_detail::Bytes(100, 149, 237);
    static constexpr engine::Color Cornsilk = color_detail::Bytes(255, 248, 220);
    static constexpr engine::Color Crimson = color_detail::Bytes(220, 20, 60);
    // Equal to Aqua, which comes earlier in the table, so a search by value that stops at the
    // first match reports "Aqua" and not "Cyan".
    static constexpr engine::Color Cyan = color_detail::Bytes(0, 255, 255);
    static constexpr engine::Color DarkBlue = color_detail::Bytes(0, 0, 139);
    static constexpr engine::Color DarkCyan = color_detail::Bytes(0, 139, 139);
    static constexpr engine::Color DarkGoldenrod = color_detail::Bytes(184, 134, 11);
    // Lighter than Gray despite its name, 169 against 128, as in CSS. From dark to light the plain
    // greys run DimGray 105, Gray 128, DarkGray 169, Silver 192, LightGray 211, Gainsboro 220 and
    // WhiteSmoke 245.
    static constexpr engine::Color DarkGray = color_detail::Bytes(169, 169, 169);
    static constexpr engine::Color DarkGreen = color_detail::Bytes(0, 100, 0);
    static constexpr engine::Color DarkKhaki = color_detail::Bytes(189, 183, 107);
    static constexpr engine::Color DarkMagenta = color_detail::Bytes(139, 0, 139);
    static constexpr engine::Color DarkOliveGreen = color_detail::Bytes(85, 107, 47);
    static constexpr engine::Color DarkOrange = color_detail::Bytes(255, 140, 0);
    static constexpr engine::Color DarkOrchid = color_detail::Bytes(153, 50, 204);
    static constexpr engine::Color DarkRed = color_detail::Bytes(139, 0, 0);
    static constexpr engine::Color DarkSalmon = color_detail::Bytes(233, 150, 122);
    // The blue byte is 139 where CSS has 143, so ToHex gives "#8FBC8B" and not the CSS value
    // "#8FBC8F". Text or data that uses the CSS value will not match this constant.
    static constexpr engine::Color DarkSeaGreen = color_detail::Bytes(143, 188, 139);
    static constexpr engine::Color DarkSlateBlue = color_detail::Bytes(72, 61, 139);
    static constexpr engine::Color DarkSlateGray = color_detail::Bytes(47, 79, 79);
    static constexpr engine::Color DarkTurquoise = color_detail::Bytes(0, 206, 209);
    static constexpr engine::Color DarkViolet = color_detail::Bytes(148, 0, 211);
    static constexpr engine::Color DeepPink = color_detail::Bytes(255, 20, 147);
    static constexpr engine::Color DeepSkyBlue = color_detail::Bytes(0, 191, 255);
    static constexpr engine::Color DimGray = color_detail::Bytes(105, 105, 105);
    static constexpr engine::Color DodgerBlue = color_detail::Bytes(30, 144, 255);
    static constexpr engine::Color Firebrick = color_detail::Bytes(178, 34, 34);
    static constexpr engine::Color FloralWhite = color_detail::Bytes(255, 250, 240);
    static constexpr engine::Color ForestGreen = color_detail::Bytes(34, 139, 34);
    // The same bytes as Magenta, and the earlier of the two in the table.
    static constexpr engine::Color Fuchsia = color_detail::Bytes(255, 0, 255);
    static constexpr engine::Color Gainsboro = color_detail::Bytes(220, 220, 220);
    static constexpr engine::Color GhostWhite = color_detail::Bytes(248, 248, 255);
    static constexpr engine::Color Gold = color_detail::Bytes(255, 215, 0);
    static constexpr engine::Color Goldenrod = color_detail::Bytes(218, 165, 32);
    static constexpr engine::Color Gray = color_detail::Bytes(128, 128, 128);
    // The second spelling of Gray, with equal bytes. Only this plain grey has both spellings;
    // DarkGray, DimGray, LightGray and the slate greys exist with an "a" alone, so a lookup of
    // "DarkGrey" finds nothing.
    static constexpr engine::Color Grey = color_detail::Bytes(128, 128, 128);
    // Half-strength green, as in CSS: the channel is 128 / 255, about 0.5. The full-strength green
    // (0, 255, 0) is Lime, so swapping the two names changes the brightness.
    static constexpr engine::Color Green = color_detail::Bytes(0, 128, 0);
    static constexpr engine::Color GreenYellow = color_detail::Bytes(173, 255, 47);
    static constexpr engine::Color Honeydew = color_detail::Bytes(240, 255, 240);
    static constexpr engine::Color HotPink = color_detail::Bytes(255, 105, 180);
    static constexpr engine::Color IndianRed = color_detail::Bytes(205, 92, 92);
    static constexpr engine::Color Indigo = color_detail::Bytes(75, 0, 130);
    static constexpr engine::Color Ivory = color_detail::Bytes(255, 255, 240);
    static constexpr engine::Color Khaki = color_detail::Bytes(240, 230, 140);
    static constexpr engine::Color Lavender = color_detail::Bytes(230, 230, 250);
    static constexpr engine::Color LavenderBlush = color_detail::Bytes(255, 240, 245);
    static constexpr engine::Color LawnGreen = color_detail::Bytes(124, 252, 0);
    static constexpr engine::Color LemonChiffon = color_detail::Bytes(255, 250, 205);
    static constexpr engine::Color LightBlue = color_detail::Bytes(173, 216, 230);
    static constexpr engine::Color LightCoral = color_detail::Bytes(240, 128, 128);
    static constexpr engine::Color LightCyan = color_detail::Bytes(224, 255, 255);
    static constexpr engine::Color LightGoldenrodYellow = color_detail::Bytes(250, 250, 210);
    static constexpr engine::Color LightGreen = color_detail::Bytes(144, 238, 144);
    static constexpr engine::Color LightGray = color_detail::Bytes(211, 211, 211);
    static constexpr engine::Color LightPink = color_detail::Bytes(255, 182, 193);
    static constexpr engine::Color LightSalmon = color_detail::Bytes(255, 160, 122);
    static constexpr engine::Color LightSeaGreen = color_detail::Bytes(32, 178, 170);
    static constexpr engine::Color LightSkyBlue = color_detail::Bytes(135, 206, 250);
    static constexpr engine::Color LightSlateGray = color_detail::Bytes(119, 136, 153);
    static constexpr engine::Color LightSteelBlue = color_detail::Bytes(176, 196, 222);
    static constexpr engine::Color LightYellow = color_detail::Bytes(255, 255, 224);
    // Pure green at full strength, packed as 0xFF00FF00.
    static constexpr engine::Color Lime = color_detail::Bytes(0, 255, 0);
    static constexpr engine::Color LimeGreen = color_detail::Bytes(50, 205, 50);
    static constexpr engine::Color Linen = color_detail::Bytes(250, 240, 230);
    // Equal to Fuchsia, so the pair has to be changed together.
    static constexpr engine::Color Magenta = color_detail::Bytes(255, 0, 255);
    static constexpr engine::Color Maroon = color_detail::Bytes(128, 0, 0);
    static constexpr engine::Color MediumAquamarine = color_detail::Bytes(102, 205, 170);
    static constexpr engine::Color MediumBlue = color_detail::Bytes(0, 0, 205);
    static constexpr engine::Color MediumOrchid = color_detail::Bytes(186, 85, 211);
    static constexpr engine::Color MediumPurple = color_detail::Bytes(147, 112, 219);
    static constexpr engine::Color MediumSeaGreen = color_detail::Bytes(60, 179, 113);
    static constexpr engine::Color MediumSlateBlue = color_detail::Bytes(123, 104, 238);
    static constexpr engine::Color MediumSpringGreen = color_detail::Bytes(0, 250, 154);
    static constexpr engine::Color MediumTurquoise = color_detail::Bytes(72, 209, 204);
    static constexpr engine::Color MediumVioletRed = color_detail::Bytes(199, 21, 133);
    static constexpr engine::Color MidnightBlue = color_detail::Bytes(25, 25, 112);
    static constexpr engine::Color MintCream = color_detail::Bytes(245, 255, 250);
    static constexpr engine::Color MistyRose = color_detail::Bytes(255, 228, 225);
    static constexpr engine::Color Moccasin = color_detail::Bytes(255, 228, 181);
    static constexpr engine::Color NavajoWhite = color_detail::Bytes(255, 222, 173);
    static constexpr engine::Color Navy = color_detail::Bytes(0, 0, 128);
    static constexpr engine::Color OldLace = color_detail::Bytes(253, 245, 230);
    static constexpr engine::Color Olive = color_detail::Bytes(128, 128, 0);
    static constexpr engine::Color OliveDrab = color_detail::Bytes(107, 142, 35);
    // Packs to 0xFFFFA500 and gives "#FFA500" from ToHex, since 165 is A5 in hexadecimal.
    static constexpr engine::Color Orange = color_detail::Bytes(255, 165, 0);
    static constexpr engine::Color OrangeRed = color_detail::Bytes(255, 69, 0);
    static constexpr engine::Color Orchid = color_detail::Bytes(218, 112, 214);
    static constexpr engine::Color PaleGoldenrod = color_detail::Bytes(238, 232, 170);
    static constexpr engine::Color PaleGreen = color_detail::Bytes(152, 251, 152);
    static constexpr engine::Color PaleTurquoise = color_detail::Bytes(175, 238, 238);
    static constexpr engine::Color PaleVioletRed = color_detail::Bytes(219, 112, 147);
    static constexpr engine::Color PapayaWhip = color_detail::Bytes(255, 239, 213);
    static constexpr engine::Color PeachPuff = color_detail::Bytes(255, 218, 185);
    static constexpr engine::Color Peru = color_detail::Bytes(205, 133, 63);
    static constexpr engine::Color Pink = color_detail::Bytes(255, 192, 203);
    static constexpr engine::Color Plum = color_detail::Bytes(221, 160, 221);
    static constexpr engine::Color PowderBlue = color_detail::Bytes(176, 224, 230);
    static constexpr engine::Color Purple = color_detail::Bytes(128, 0, 128);
    // Red sits above green and blue in the packed form, so this packs to 0xFFFF0000.
    static constexpr engine::Color Red = color_detail::Bytes(255, 0, 0);
    static constexpr engine::Color RosyBrown = color_detail::Bytes(188, 143, 143);
    static constexpr engine::Color RoyalBlue = color_detail::Bytes(65, 105, 225);
    static constexpr engine::Color SaddleBrown = color_detail::Bytes(139, 69, 19);
    static constexpr engine::Color Salmon = color_detail::Bytes(250, 128, 114);
    static constexpr engine::Color SandyBrown = color_detail::Bytes(244, 164, 96);
    static constexpr engine::Color SeaGreen = color_detail::Bytes(46, 139, 87);
    static constexpr engine::Color SeaShell = color_detail::Bytes(255, 245, 238);
    static constexpr engine::Color Sienna = color_detail::Bytes(160, 82, 45);
    static constexpr engine::Color Silver = color_detail::Bytes(192, 192, 192);
    static constexpr engine::Color SkyBlue = color_detail::Bytes(135, 206, 235);
    static constexpr engine::Color SlateBlue = color_detail::Bytes(106, 90, 205);
    static constexpr engine::Color SlateGray = color_detail::Bytes(112, 128, 144);
    static constexpr engine::Color Snow = color_detail::Bytes(255, 250, 250);
    static constexpr engine::Color SpringGreen = color_detail::Bytes(0, 255, 127);
    static constexpr engine::Color SteelBlue = color_detail::Bytes(70, 130, 180);
    static constexpr engine::Color Tan = color_detail::Bytes(210, 180, 140);
    static constexpr engine::Color Teal = color_detail::Bytes(0, 128, 128);
    static constexpr engine::Color Thistle = color_detail::Bytes(216, 191, 216);
    static constexpr engine::Color Tomato = color_detail::Bytes(255, 99, 71);
    static constexpr engine::Color Turquoise = color_detail::Bytes(64, 224, 208);
    static constexpr engine::Color Violet = color_detail::Bytes(238, 130, 238);
    static constexpr engine::Color Wheat = color_detail::Bytes(245, 222, 179);
    // All four bytes are 255, which packs to 0xFFFFFFFF; only alpha sets it apart from
    // Transparent.
    static constexpr engine::Color White = color_detail::Bytes(255, 255, 255);
    static constexpr engine::Color WhiteSmoke = color_detail::Bytes(245, 245, 245);
    static constexpr engine::Color Yellow = color_detail::Bytes(255, 255, 0);
    static constexpr engine::Color YellowGreen = color_detail::Bytes(154, 205, 50);
    // Zero in every channel, alpha included, so it packs to 0 and ToColor(0) gives it back. It is
    // a different value from Transparent, so a test for one does not catch the other; to catch
    // both, test alpha.
    static constexpr engine::Color Empty = {0.0f, 0.0f, 0.0f, 0.0f};

    // One row of the NamedColors table, tying a constant to its spelling so that colours can be
    // found by text.
    struct Named {
        // A view that owns no characters. The table's rows point at string literals, which last
        // for the whole program; a row built elsewhere must keep its text alive itself. The
        // spelling matches the constant's, capitals included, so an exact comparison with
        // "aliceblue" fails.
        std::string_view name;
        // A copy of the constant in floats; pass it to ToUInt or ToHex for the packed or text
        // form.
        engine::Color color;
    };
    // Every named colour, in declaration order.
    static const std::array<Named, 143>& NamedColors();
};

} // namespace Zarvo
