#pragma once
// Textures as data. An asset: held by std::shared_ptr, shared by the materials, sprites and images
// that use it. Pixels are RGBA8, row by row from the bottom row up, so pixel (x, y) has UV
// ((x + 0.5) / width, (y + 0.5) / height).

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode : int32_t {
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};

enum class TextureWrapMode : int32_t {
    Repeat = 0,
    Clamp = 1,
    Mirror = 2,
    MirrorOnce = 3,
};

class Texture : public Object {
public:
    ~Texture() override;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // One texel in UV units.
    Vector2 texelSize() const
    {
        return {1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)};
    }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

protected:
    // Sizes below 1 are raised to 1 with an error line.
    Texture(std::string name, int32_t width, int32_t height);
    Texture(const Texture&) = default;

    int32_t width_ = 1;
    int32_t height_ = 1;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
};

class Texture2D : public Texture {
public:
    // Every pixel transparent black.
    Texture2D(int32_t width, int32_t height, std::string name = {});
    // A copy is a new texture with the same pixels.
    Texture2D(const Texture2D&) = default;
    ~Texture2D() override;

    // Pixel access, (0, 0) the bottom-left pixel. Reads outside the texture follow the wrap mode;
    // writes outside it are skipped. Writes reach the GPU copy after Apply().
    Color32 GetPixel32(int32_t x, int32_t y) const;
    Color GetPixel(int32_t x, int32_t y) const { return Color(GetPixel32(x, y)); }
    void SetPixel(int32_t x, int32_t y, Color color);
    std::vector<Color32> GetPixels32() const { return pixels_; }
    // Refused with an error line unless it holds width() * height() pixels.
    void SetPixels32(std::span<const Color32> pixels);
    // The bilinear sample at (u, v), texel centres at ((x + 0.5) / width, (y + 0.5) / height);
    // outside [0, 1] the wrap mode applies.
    Color GetPixelBilinear(float u, float v) const;
    // Marks the pixels changed for the renderer.
    void Apply() { ++version_; }
    // Counts Apply calls and pixel replacements; the renderer re-uploads when it changes.
    uint32_t version() const { return version_; }
    // New size, every pixel transparent black.
    void Reinitialize(int32_t width, int32_t height);
    // Kept compressed in GPU memory; the pixels here stay readable.
    bool isCompressed() const { return compressed_; }
    void Compress() { compressed_ = true; }

    // Replaces size and pixels with a decoded PNG or JPEG; false (texture unchanged, the reason
    // logged as a warning) for data that is not a picture, is damaged, or is beyond the limits of
    // the settings "image.maxBytes" and "image.maxPixels".
    bool LoadImage(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int32_t quality = 75) const;

    // width() * height() pixels, bottom row first.
    std::span<const Color32> pixelData() const { return pixels_; }
    std::span<Color32> pixelData() { return pixels_; }

    // Procedural fills for content built in code. Fill, FillRect and FillGradient replace pixels;
    // shapes are anti-aliased over one pixel and laid over what is there. Areas outside the texture
    // are skipped.
    void Fill(Color32 color);
    void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, Color32 color);
    // From `from` at the bottom row (or left column) to `to` at the top row (or right column).
    void FillGradient(Color32 from, Color32 to, bool vertical = true);
    // A disc centred at `center` in pixel coordinates (pixel centres are at +0.5).
    void FillDisc(Vector2 center, float radius, Color32 color);
    // A rectangle with corners rounded by `radius`.
    void FillRoundedRect(int32_t x, int32_t y, int32_t width, int32_t height, float radius, Color32 color);

private:
    // Lays `color` over every pixel by the coverage `coverage(px, py)` gives for its centre.
    template <typename Coverage>
    void Blend(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color32 color, Coverage coverage);

    std::vector<Color32> pixels_;
    uint32_t version_ = 0;
    bool compressed_ = false;
};

} // namespace engine
