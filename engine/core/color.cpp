/*
 * Converts colours between float channels, bytes, HSV, the sRGB curve and text. Float to byte
 * conversion goes through one rounding helper, which the hex output reaches by way of Color32.
 * Parsing runs the other way: hex digits or a name become a Color32, which then widens to a float
 * colour.
 */
#include "engine/core/color.h"

#include "engine/core/ascii.h"

#include <array>
#include <cstdio>

namespace engine {

namespace {

// The straight segment near zero also takes negative input, so pow never sees a negative base.
// Values above 1 follow the curve unclamped; 0.5 gives about 0.214.
float GammaToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c)
{
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// The range checks come before lround so that infinities and huge values never reach the integer
// conversion. Halves round up: 0.5 is 127.5, which becomes 128.
std::uint8_t ToByte(float v)
{
    if (!(v > 0.0f)) {
        return 0; // also NaN
    }
    if (v >= 1.0f) {
        return 255;
    }
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

// Returns -1 for a character that is not a hex digit, which the parser takes as failure of the
// whole text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color32 color;
};

// The array size must match the number of rows, since a spare element would have an empty name.
// These values can differ from the Color constants: "green" here is half intensity, while
// Color::green is full.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", {0xff, 0x00, 0x00, 0xff}},
    {"cyan", {0x00, 0xff, 0xff, 0xff}},
    {"blue", {0x00, 0x00, 0xff, 0xff}},
    {"darkblue", {0x00, 0x00, 0xa0, 0xff}},
    {"lightblue", {0xad, 0xd8, 0xe6, 0xff}},
    {"purple", {0x80, 0x00, 0x80, 0xff}},
    {"yellow", {0xff, 0xff, 0x00, 0xff}},
    {"lime", {0x00, 0xff, 0x00, 0xff}},
    {"fuchsia", {0xff, 0x00, 0xff, 0xff}},
    {"white", {0xff, 0xff, 0xff, 0xff}},
    {"silver", {0xc0, 0xc0, 0xc0, 0xff}},
    {"grey", {0x80, 0x80, 0x80, 0xff}},
    {"gray", {0x80, 0x80, 0x80, 0xff}},
    {"black", {0x00, 0x00, 0x00, 0xff}},
    {"orange", {0xff, 0xa5, 0x00, 0xff}},
    {"brown", {0xa5, 0x2a, 0x2a, 0xff}},
    {"maroon", {0x80, 0x00, 0x00, 0xff}},
    {"green", {0x00, 0x80, 0x00, 0xff}},
    {"olive", {0x80, 0x80, 0x00, 0xff}},
    {"navy", {0x00, 0x00, 0x80, 0xff}},
    {"teal", {0x00, 0x80, 0x80, 0xff}},
    {"aqua", {0x00, 0xff, 0xff, 0xff}},
    {"magenta", {0xff, 0x00, 0xff, 0xff}},
}};

// Parses the digits after '#'. Short forms (one digit per channel) double each digit.
std::optional<Color32> ParseHexDigits(std::string_view digits)
{
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    const bool longForm = digits.size() == 6 || digits.size() == 8;
    if (!shortForm && !longForm) {
        return std::nullopt;
    }
    const std::size_t width = shortForm ? 1 : 2;
    const std::size_t channels = digits.size() / width;
    // Alpha starts opaque, so three-channel forms leave it at 255.
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i < channels; ++i) {
        int value = 0;
        for (std::size_t j = 0; j < width; ++j) {
            const int digit = HexDigit(digits[i * width + j]);
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88. So "F80" reads as
        // 255, 136, 0, 255.
        bytes[i] = static_cast<std::uint8_t>(shortForm ? value * 17 : value);
    }
    return Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string HexString(Color c, bool withAlpha)
{
    const Color32 c32(c);
    // Eight digits and the terminating null fill the buffer exactly.
    char buffer[9];
    if (withAlpha) {
        std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", c32.r, c32.g, c32.b, c32.a);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c32.r, c32.g, c32.b);
    }
    return buffer;
}

} // namespace

Color Color::linear() const
{
    return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a};
}

Color Color::gamma() const
{
    return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a};
}

// The largest channel picks a third of the hue circle and the difference of the other two places
// the hue within it. For (1, 0.5, 0) the sector is 0.5, so h is about 0.083, with s and v both 1.
void Color::RGBToHSV(Color rgb, float& h, float& s, float& v)
{
    const float maxC = std::max({rgb.r, rgb.g, rgb.b});
    const float minC = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = maxC - minC;
    v = maxC;
    // Greys leave here because the sector formulas divide by delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    float sector; // hue in sixths of the circle, in [-1, 5)
    if (maxC == rgb.r) {
        sector = (rgb.g - rgb.b) / delta;
    } else if (maxC == rgb.g) {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sector / 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives sector -0.5, so h is
    // -0.083 and wraps to 0.917.
    if (h < 0.0f) {
        h += 1.0f;
    }
    if (h >= 1.0f) {
        h = 0.0f; // a hue a hair below red can round up to a full turn
    }
}

// Splits the hue into six sectors and a fraction f within the sector. With h 0.25, s 1 and v 1,
// scaled is 1.5, so the sector is 1, f is 0.5 and the result is (0.5, 1, 0). Zero saturation skips
// the hue and yields a grey of v; alpha is always 1.
Color Color::HSVToRGB(float h, float s, float v, bool hdr)
{
    Color result(v, v, v, 1.0f);
    if (s != 0.0f) {
        const float scaled = (h - std::floor(h)) * 6.0f;
        // A hue just below a full turn can round up to 6: that is red again, sector 0. The range
        // check also keeps a NaN hue away from the integer conversion.
        const int sector = (scaled >= 0.0f && scaled < 6.0f) ? static_cast<int>(scaled) : 0;
        const float f = scaled >= 6.0f ? 0.0f : scaled - static_cast<float>(sector);
        // p is the lowest channel, q falls from v to p as f grows, and t rises from p to v. Each
        // sector holds one channel at v, one at p and moves the third.
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
        case 0:
            result = {v, t, p, 1.0f};
            break;
        case 1:
            result = {q, v, p, 1.0f};
            break;
        case 2:
            result = {p, v, t, 1.0f};
            break;
        case 3:
            result = {p, q, v, 1.0f};
            break;
        case 4:
            result = {t, p, v, 1.0f};
            break;
        default:
            result = {v, p, q, 1.0f};
            break;
        }
    }
    if (!hdr) {
        result.r = std::clamp(result.r, 0.0f, 1.0f);
        result.g = std::clamp(result.g, 0.0f, 1.0f);
        result.b = std::clamp(result.b, 0.0f, 1.0f);
    }
    return result;
}

std::string Color::ToString(int decimals) const
{
    const int precision = std::clamp(decimals, 0, 32);
    const char* format = "RGBA(%.*f, %.*f, %.*f, %.*f)";
    // The first call only measures, as the length depends on the values and the precision. The
    // second must use the same format and arguments, with one extra byte for the terminator.
    const int size
        = std::snprintf(nullptr, 0, format, precision, r, precision, g, precision, b, precision, a);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(
        text.data(), text.size() + 1, format, precision, r, precision, g, precision, b, precision, a);
    return text;
}

Color32::Color32(Color c)
    : r(ToByte(c.r))
    , g(ToByte(c.g))
    , b(ToByte(c.b))
    , a(ToByte(c.a))
{
}

Color32 Color32::Lerp(Color32 x, Color32 y, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [t](std::uint8_t from, std::uint8_t to) {
        // Works in float and rounds at the end: 0 to 255 at t 0.25 is 63.75, stored as 64.
        return static_cast<std::uint8_t>(std::lround(std::lerp(float(from), float(to), t)));
    };
    return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
}

std::string Color32::ToString() const
{
    // The longest text, with four three-digit channels, is 24 characters plus the terminator, so
    // it fits.
    char buffer[32];
    std::snprintf(
        buffer, sizeof buffer, "RGBA(%u, %u, %u, %u)", unsigned(r), unsigned(g), unsigned(b), unsigned(a));
    return buffer;
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out)
{
    std::optional<Color32> parsed;
    // A leading '#' commits to hex: bad digits fail without a try at the names.
    if (!text.empty() && text.front() == '#') {
        parsed = ParseHexDigits(text.substr(1));
    } else {
        parsed = FindNamedColor(text);
    }
    if (!parsed) {
        return false;
    }
    // Widens bytes to floats by dividing by 255, so "#F80" gives a green of about 0.533.
    out = *parsed;
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color c)
{
    return HexString(c, false);
}

std::string ColorUtility::ToHtmlStringRGBA(Color c)
{
    return HexString(c, true);
}

std::optional<Color32> ColorUtility::FindNamedColor(std::string_view name)
{
    for (const NamedColor& entry : kNamedColors) {
        if (EqualsIgnoringAsciiCase(entry.name, name)) {
            return entry.color;
        }
    }
    return std::nullopt;
}

} // namespace engine
