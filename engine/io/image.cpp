#include "engine/io/image.h"

#include "engine/core/exception.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace engine::io {

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

void SetError(std::string* error, std::string message)
{
    if (error != nullptr) {
        *error = std::move(message);
    }
}

// Copies `rows` rows of `rowBytes` bytes in the opposite order.
std::vector<uint8_t> FlipRows(const uint8_t* source, size_t rowBytes, size_t rows)
{
    std::vector<uint8_t> flipped(rowBytes * rows);
    for (size_t y = 0; y < rows; ++y) {
        std::memcpy(flipped.data() + y * rowBytes, source + (rows - 1 - y) * rowBytes, rowBytes);
    }
    return flipped;
}

// The image's rows top first, as the encoders take them, with `channels` of the four kept.
std::vector<uint8_t> TopFirst(const Image& image, int channels)
{
    if (image.width <= 0 || image.height <= 0
        || image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        throw ArgumentException("An image of " + std::to_string(image.width) + " x "
            + std::to_string(image.height) + " needs "
            + std::to_string(int64_t{image.width} * image.height * 4) + " bytes of pixels, not "
            + std::to_string(image.pixels.size()));
    }
    const auto width = static_cast<size_t>(image.width);
    const auto height = static_cast<size_t>(image.height);
    if (channels == 4) {
        return FlipRows(image.pixels.data(), width * 4, height);
    }
    std::vector<uint8_t> out(width * height * static_cast<size_t>(channels));
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = image.pixels.data() + (height - 1 - y) * width * 4;
        uint8_t* target = out.data() + y * width * static_cast<size_t>(channels);
        for (size_t x = 0; x < width; ++x) {
            std::memcpy(
                target + x * static_cast<size_t>(channels), row + x * 4, static_cast<size_t>(channels));
        }
    }
    return out;
}

std::string Reason()
{
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown error";
}

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::optional<ImageFormat> DetectImageFormat(std::span<const uint8_t> bytes)
{
    if (bytes.size() >= sizeof(kPngSignature)
        && std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
        return ImageFormat::Png;
    }
    if (bytes.size() >= sizeof(kJpegSignature)
        && std::equal(std::begin(kJpegSignature), std::end(kJpegSignature), bytes.begin())) {
        return ImageFormat::Jpeg;
    }
    return std::nullopt;
}

std::optional<Image> DecodeImage(
    std::span<const uint8_t> bytes, const ImageLimits& limits, std::string* error)
{
    if (limits.maxBytes > 0 && bytes.size() > limits.maxBytes) {
        SetError(error,
            "The picture has " + std::to_string(bytes.size()) + " bytes, above the limit of "
                + std::to_string(limits.maxBytes));
        return std::nullopt;
    }
    if (!DetectImageFormat(bytes)) {
        SetError(error, "The data is neither a PNG nor a JPEG picture");
        return std::nullopt;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        SetError(error, "The picture is too large to decode");
        return std::nullopt;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0 || width <= 0
        || height <= 0) {
        SetError(error, "The picture's header is damaged: " + Reason());
        return std::nullopt;
    }
    const int64_t pixels = int64_t{width} * height;
    if (limits.maxPixels > 0 && pixels > limits.maxPixels) {
        SetError(error,
            "The picture is " + std::to_string(width) + " x " + std::to_string(height)
                + " pixels, above the limit of " + std::to_string(limits.maxPixels));
        return std::nullopt;
    }
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), &stbi_image_free);
    if (!decoded) {
        SetError(error, "The picture could not be decoded: " + Reason());
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels = FlipRows(decoded.get(), static_cast<size_t>(width) * 4, static_cast<size_t>(height));
    return image;
}

std::vector<uint8_t> EncodePng(const Image& image, bool withAlpha)
{
    const int channels = withAlpha ? 4 : 3;
    const std::vector<uint8_t> rows = TopFirst(image, channels);
    std::vector<uint8_t> out;
    if (stbi_write_png_to_func(
            &AppendBytes, &out, image.width, image.height, channels, rows.data(), image.width * channels)
        == 0) {
        throw Exception("The PNG encoder failed on a " + std::to_string(image.width) + " x "
            + std::to_string(image.height) + " image");
    }
    return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality)
{
    const std::vector<uint8_t> rows = TopFirst(image, 3);
    std::vector<uint8_t> out;
    if (stbi_write_jpg_to_func(
            &AppendBytes, &out, image.width, image.height, 3, rows.data(), std::clamp(quality, 1, 100))
        == 0) {
        throw Exception("The JPEG encoder failed on a " + std::to_string(image.width) + " x "
            + std::to_string(image.height) + " image");
    }
    return out;
}

} // namespace engine::io
