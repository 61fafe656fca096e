#pragma once
// PNG and JPEG pictures to and from RGBA pixels, 8 bits a channel, with rows counted from the
// bottom as the engine's textures count them: row 0 is the bottom row of the picture.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::io {

enum class ImageFormat : int32_t {
    Png = 0,
    Jpeg = 1,
};

struct Image {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes: r, g, b, a of each pixel, bottom row first.
    std::vector<uint8_t> pixels;
};

// Refusals checked before the pixels are decoded, so a picture over a limit allocates nothing for
// them. A value of 0 (or less) means its default; the defaults are those of the shipped settings.
// Callers that load pictures take the limits from the settings (downloaded pictures are not
// trusted).
struct ImageLimits {
    static constexpr size_t kDefaultMaxBytes = 16 << 20;
    static constexpr int64_t kDefaultMaxPixels = 4096 * 4096;
    static constexpr int32_t kDefaultMaxScans = 500;

    size_t maxBytes = kDefaultMaxBytes; // size of the encoded data
    int64_t maxPixels = kDefaultMaxPixels; // width x height as the header states it
    int32_t maxScans = kDefaultMaxScans; // scans of a progressive JPEG, each a pass over the picture

    // The settings "image.maxBytes", "image.maxPixels" and "image.maxJpegScans".
    static ImageLimits FromSettings();
};

// By the file signature: nothing for anything but PNG and JPEG.
std::optional<ImageFormat> DetectImageFormat(std::span<const uint8_t> bytes);

// Nothing for data that is neither PNG nor JPEG, a damaged or cut-off picture, a CMYK JPEG, or
// one beyond the limits; the reason goes to `error` when given. Pictures with fewer channels come
// out as opaque RGBA; 16-bit channels are cut to 8 bits. PNG is read by libpng, JPEG by
// libjpeg-turbo.
std::optional<Image> DecodeImage(
    std::span<const uint8_t> bytes, const ImageLimits& limits = {}, std::string* error = nullptr);

// An image whose pixel count does not match its size throws ArgumentException. PNG keeps alpha
// unless `withAlpha` is false (24-bit RGB); JPEG has no alpha, its quality is 1-100.
std::vector<uint8_t> EncodePng(const Image& image, bool withAlpha = true);
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 75);

} // namespace engine::io
