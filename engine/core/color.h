#pragma once
// RGBA colours: a float colour for maths and rendering, a byte colour for storage, and the HTML /
// named-colour parsing used by rich text and data files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(1.0f)
    {
    }
    constexpr Color(float r_, float g_, float b_, float a_)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(a_)
    {
    }

    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color white;
    static const Color black;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // Index 0..3 is r, g, b, a; anything else throws std::out_of_range.
    constexpr float operator[](int index) const
    {
        switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Color index must be 0..3");
        }
    }
    constexpr float& operator[](int index)
    {
        switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Color index must be 0..3");
        }
    }

    friend constexpr Color operator+(Color x, Color y)
    {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y)
    {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(Color x, Color y)
    {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return x * s; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    friend constexpr bool operator==(Color x, Color y) = default;

    // Interpolates every channel; Lerp clamps t to [0, 1], LerpUnclamped extrapolates.
    static constexpr Color LerpUnclamped(Color x, Color y, float t)
    {
        return {
            std::lerp(x.r, y.r, t), std::lerp(x.g, y.g, t), std::lerp(x.b, y.b, t), std::lerp(x.a, y.a, t)};
    }
    static constexpr Color Lerp(Color x, Color y, float t)
    {
        return LerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f));
    }

    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Largest of r, g and b; alpha is not a colour component.
    constexpr float maxColorComponent() const { return std::max({r, g, b}); }
    // sRGB to linear and back; alpha is left as it is.
    Color linear() const;
    Color gamma() const;

    // h, s and v in [0, 1]. A grey gives h = 0 and s = 0.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // h wraps (1.0 is red again); with hdr false the result is clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // "RGBA(1.000, 0.000, 0.000, 1.000)"; decimals is clamped to [0, 32].
    std::string ToString() const { return ToString(3); }
    std::string ToString(int decimals) const;
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.9215686f, 0.01568628f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// Eight bits per channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(a_)
    {
    }
    // Clamps each channel to [0, 1] and rounds to the nearest byte (NaN becomes 0).
    Color32(Color c);
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(Color32 x, Color32 y) = default;

    // t is clamped to [0, 1]; each channel is rounded to the nearest byte.
    static Color32 Lerp(Color32 x, Color32 y, float t);

    // "RGBA(255, 0, 0, 255)"
    std::string ToString() const;
};

class ColorUtility {
public:
    // Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (either case) and the colour names of
    // FindNamedColor. On failure returns false and leaves out as it was.
    static bool TryParseHtmlString(std::string_view text, Color& out);
    // "RRGGBB" / "RRGGBBAA" in upper case, each channel clamped and rounded to a byte.
    static std::string ToHtmlStringRGB(Color c);
    static std::string ToHtmlStringRGBA(Color c);
    // The colour names rich text understands, matched case-insensitively.
    static std::optional<Color32> FindNamedColor(std::string_view name);
};

// Every channel exactly, as the vectors print (vector.h): "RGBA(1, 0.5, 0, 1)", "RGBA(255, 0, 0, 255)".
void PrintTo(const Color& value, std::ostream* out);
void PrintTo(const Color32& value, std::ostream* out);

} // namespace engine
