/*
 * Holds a texture's pixels in CPU memory and reads, paints, decodes and encodes them there. Sizes
 * are forced to at least 1 before the pixel array is sized, and the indexing and wrapping rely on
 * that array holding width_ times height_ entries. Discs and rounded rectangles go through Blend,
 * which asks a distance function for each pixel's coverage and composites the colour. Painting and
 * SetPixels32 leave version_ alone, so Apply() must follow them; Reinitialize and a successful
 * LoadImage raise it themselves.
 */
#include "engine/graphics/texture.h"

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/io/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

// LoadImage and the encoders copy whole pixel arrays with memcpy and count 4 bytes per pixel, so
// padding or wider channels in Color32 would break them.
static_assert(sizeof(engine::Color32) == 4, "pixels are copied as RGBA8 bytes");

namespace engine {

namespace {

int32_t CheckedSize(int32_t size, const char* what)
{
    if (size >= 1) {
        return size;
    }
    Debug::LogError(std::string("Texture ") + what + " must be at least 1, got " + std::to_string(size));
    return 1;
}

// Coverage of a pixel by a shape whose signed distance (negative inside) at the pixel centre is d.
float CoverageOf(float signedDistance)
{
    // Coverage falls from 1 to 0 across one pixel: distance -0.5 gives 1, 0 gives 0.5 and 0.5
    // gives 0.
    return Mathf::Clamp01(0.5f - signedDistance);
}

// `color` laid over `below` with `coverage` of its opacity ("over" compositing, straight alpha),
// so an edge over a transparent pixel keeps the shape's colour and only fades out.
Color32 Over(Color32 below, Color32 color, float coverage)
{
    const Color top(color);
    const Color bottom(below);
    const float topAlpha = top.a * coverage;
    const float alpha = topAlpha + bottom.a * (1.0f - topAlpha);
    // Returns before the division by alpha in mix, which would otherwise be by zero.
    if (alpha <= 0.0f) {
        return Color32(0, 0, 0, 0);
    }
    // Each colour is weighted by its alpha and divided by the total. Opaque red at coverage 0.5
    // over a transparent pixel gives (1 * 0.5 + 0) / 0.5 = 1 for red, with alpha 0.5.
    const auto mix
        = [&](float a, float b) { return (a * topAlpha + b * bottom.a * (1.0f - topAlpha)) / alpha; };
    return Color32(Color(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), alpha));
}

} // namespace

Texture::Texture(std::string name, int32_t width, int32_t height)
    : Object(std::move(name))
    , width_(CheckedSize(width, "width"))
    , height_(CheckedSize(height, "height"))
{
}

Texture::~Texture() = default;

// The base class is constructed first, so width_ and height_ are already corrected when the pixel
// array is sized from them.
Texture2D::Texture2D(int32_t width, int32_t height, std::string name)
    : Texture(std::move(name), width, height)
    , pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_))
{
}

Texture2D::~Texture2D() = default;

namespace {

// A texel coordinate outside [0, size) brought inside by the wrap mode.
int32_t Wrap(int32_t i, int32_t size, TextureWrapMode mode)
{
    switch (mode) {
    case TextureWrapMode::Repeat: {
        // The remainder takes the sign of i in C++, so a negative one is moved up by size: with
        // size 4, -1 becomes 3.
        const int32_t m = i % size;
        return m < 0 ? m + size : m;
    }
    case TextureWrapMode::Clamp:
        return std::clamp(i, 0, size - 1);
    case TextureWrapMode::Mirror: {
        // One period is the row followed by its mirror image. With size 4 the period is 8, so 4
        // maps to 3, 7 to 0, and -1 first becomes 7 and then 0.
        const int32_t period = 2 * size;
        int32_t m = i % period;
        if (m < 0) {
            m += period;
        }
        return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce: {
        // Mirrors once about the left edge and then clamps: with size 4, -1 maps to 0, -3 to 2,
        // and both -6 and 6 to 3.
        const int32_t mirrored = i < 0 ? -i - 1 : i;
        return std::clamp(mirrored, 0, size - 1);
    }
    }
    return std::clamp(i, 0, size - 1);
}

} // namespace

Color32 Texture2D::GetPixel32(int32_t x, int32_t y) const
{
    x = Wrap(x, width_, wrapMode_);
    y = Wrap(y, height_, wrapMode_);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Color32(color);
}

void Texture2D::SetPixels32(std::span<const Color32> pixels)
{
    // A span of the wrong length is refused before anything is written, since the copy below would
    // otherwise run past pixels_ or leave part of it old.
    if (pixels.size() != pixels_.size()) {
        Debug::LogError("SetPixels32: " + std::to_string(pixels.size()) + " pixels given for a texture of "
                + std::to_string(pixels_.size()),
            this);
        return;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

Color Texture2D::GetPixelBilinear(float u, float v) const
{
    // The half-pixel shift puts whole numbers at texel centres. With width 4, u = 0.5 gives x =
    // 1.5, an even mix of columns 1 and 2.
    const float x = u * static_cast<float>(width_) - 0.5f;
    const float y = v * static_cast<float>(height_) - 0.5f;
    // Floor, not a cast, because casts round towards zero: u = 0 gives x = -0.5, which needs
    // column -1 with weight 0.5. GetPixel wraps that column.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const auto x0 = static_cast<int32_t>(fx);
    const auto y0 = static_cast<int32_t>(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::Reinitialize(int32_t width, int32_t height)
{
    width_ = CheckedSize(width, "width");
    height_ = CheckedSize(height, "height");
    // assign overwrites every entry, whereas resize would keep old pixels in a new row layout.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
    ++version_;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes)
{
    std::string error;
    // Decoded into a local first, so a failure leaves size, pixels and version as they were.
    std::optional<io::Image> image = io::DecodeImage(bytes, io::ImageLimits::FromSettings(), &error);
    if (!image) {
        Debug::LogWarning("Texture2D.LoadImage: " + error, this);
        return false;
    }
    width_ = image->width;
    height_ = image->height;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    // The bytes are copied without conversion or flipping, so the decoder must deliver RGBA8 in
    // this class's row order.
    std::memcpy(pixels_.data(), image->pixels.data(), pixels_.size() * sizeof(Color32));
    ++version_;
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const
{
    io::Image image{width_, height_, std::vector<uint8_t>(pixels_.size() * 4)};
    std::memcpy(image.pixels.data(), pixels_.data(), image.pixels.size());
    return io::EncodePng(image);
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int32_t quality) const
{
    io::Image image{width_, height_, std::vector<uint8_t>(pixels_.size() * 4)};
    std::memcpy(image.pixels.data(), pixels_.data(), image.pixels.size());
    return io::EncodeJpeg(image, std::clamp(quality, 1, 100));
}

void Texture2D::Fill(Color32 color)
{
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void Texture2D::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, Color32 color)
{
    // Clipped to the texture: x = -2 with width 5 fills columns 0 to 2. A rectangle wholly outside
    // leaves an empty range, and the loops do not run.
    const int32_t x0 = std::max(x, 0);
    const int32_t y0 = std::max(y, 0);
    const int32_t x1 = std::min(x + width, width_);
    const int32_t y1 = std::min(y + height, height_);
    for (int32_t row = y0; row < y1; ++row) {
        for (int32_t column = x0; column < x1; ++column) {
            pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column)]
                = color;
        }
    }
}

void Texture2D::FillGradient(Color32 from, Color32 to, bool vertical)
{
    const int32_t steps = vertical ? height_ : width_;
    for (int32_t row = 0; row < height_; ++row) {
        for (int32_t column = 0; column < width_; ++column) {
            const int32_t at = vertical ? row : column;
            // Dividing by steps - 1 makes the last row or column exactly `to`: five rows get 0,
            // 0.25, 0.5, 0.75 and 1. A single step takes `from`, which avoids 0 / 0.
            const float t = steps > 1 ? static_cast<float>(at) / static_cast<float>(steps - 1) : 0.0f;
            pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column)]
                = Color32::Lerp(from, to, t);
        }
    }
}

// The upper bounds are exclusive, and the box is clipped here, so callers may pass one that
// reaches outside the texture. It must enclose every pixel the coverage function can touch, as
// nothing beyond it is visited.
template <typename Coverage>
void Texture2D::Blend(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color32 color, Coverage coverage)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int32_t row = y0; row < y1; ++row) {
        for (int32_t column = x0; column < x1; ++column) {
            const float c = coverage(static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f);
            if (c <= 0.0f) {
                continue;
            }
            Color32& pixel = pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_)
                + static_cast<size_t>(column)];
            // Full coverage by an opaque colour replaces the pixel outright, the same result as
            // compositing without its cost.
            pixel = c >= 1.0f && color.a == 255 ? color : Over(pixel, color, c);
        }
    }
}

void Texture2D::FillDisc(Vector2 center, float radius, Color32 color)
{
    // The box is a pixel wider than the disc on each side, because the soft edge reaches half a
    // pixel beyond the radius.
    Blend(static_cast<int32_t>(std::floor(center.x - radius - 1.0f)),
        static_cast<int32_t>(std::floor(center.y - radius - 1.0f)),
        static_cast<int32_t>(std::ceil(center.x + radius + 1.0f)),
        static_cast<int32_t>(std::ceil(center.y + radius + 1.0f)), color,
        [&](float px, float py) { return CoverageOf(Vector2::Distance(Vector2(px, py), center) - radius); });
}

void Texture2D::FillRoundedRect(
    int32_t x, int32_t y, int32_t width, int32_t height, float radius, Color32 color)
{
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    // A radius above half the shorter side would make the inner box negative in size. At that
    // limit the short sides become half circles.
    const float r = Mathf::Clamp(radius, 0.0f, Mathf::Min(halfWidth, halfHeight));
    const Vector2 center(static_cast<float>(x) + halfWidth, static_cast<float>(y) + halfHeight);
    Blend(x, y, x + width, y + height, color, [&](float px, float py) {
        // Distance to a box shrunk by the radius, minus the radius.
        const float qx = std::fabs(px - center.x) - (halfWidth - r);
        const float qy = std::fabs(py - center.y) - (halfHeight - r);
        // The first term measures points beyond the inner box, the second is negative within it.
        // For 20 x 10 with radius 3 at the origin, the corner pixel has qx = qy = 2.5, so its
        // distance is 3.54 - 3 = 0.54 and it stays undrawn.
        const float outside = Vector2(Mathf::Max(qx, 0.0f), Mathf::Max(qy, 0.0f)).magnitude();
        const float inside = Mathf::Min(Mathf::Max(qx, qy), 0.0f);
        return CoverageOf(outside + inside - r);
    });
}

} // namespace engine
