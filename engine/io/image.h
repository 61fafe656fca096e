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

// Refusals checked before any decoding; 0 means no limit. The caller takes the values from the
// settings (downloaded pictures are not trusted).
struct ImageLimits {
    size_t maxBytes = 0; // size of the encoded data
    int64_t maxPixels = 0; // width x height as the header states it
};

// By the file signature: nothing for anything but PNG and JPEG.
std::optional<ImageFormat> DetectImageFormat(std::span<const uint8_t> bytes);

// Nothing for data that is neither PNG nor JPEG, a damaged picture, or one beyond the limits; the
// reason goes to `error` when given. Pictures with fewer channels come out as opaque RGBA.
std::optional<Image> DecodeImage(
    std::span<const uint8_t> bytes, const ImageLimits& limits = {}, std::string* error = nullptr);

// An image whose pixel count does not match its size throws ArgumentException. PNG keeps alpha
// unless `withAlpha` is false (24-bit RGB); JPEG has no alpha, its quality is 1-100.
std::vector<uint8_t> EncodePng(const Image& image, bool withAlpha = true);
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 75);

} // namespace engine::io
