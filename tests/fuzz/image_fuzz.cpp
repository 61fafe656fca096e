// Pictures (engine/io/image.h), decoded with limits as downloaded pictures are. A picture that
// decodes has the size it states and no more pixels than the limit; encoded again as a PNG it
// decodes to the same pixels, and as a JPEG to the same size.
#include "engine/io/image.h"
#include "tests/fuzz/fuzz_support.h"

#include <optional>
#include <string>

namespace {

using lanesplit::fuzz::Fail;

constexpr engine::io::ImageLimits kLimits{.maxBytes = 1 << 20, .maxPixels = 1 << 20};
// Larger pictures are not encoded again: it would take longer than the time limit of an input.
constexpr int64_t kRoundTripPixels = 256 * 256;

std::string Size(const engine::io::Image& image)
{
    return std::to_string(image.width) + " x " + std::to_string(image.height);
}

std::optional<engine::io::Image> Decode(std::span<const uint8_t> bytes)
{
    std::string error;
    std::optional<engine::io::Image> image = engine::io::DecodeImage(bytes, kLimits, &error);
    if (!image) {
        if (error.empty()) {
            Fail("a refused picture gives no reason");
        }
        return std::nullopt;
    }
    const int64_t pixels = int64_t{image->width} * image->height;
    if (image->width <= 0 || image->height <= 0 || pixels > kLimits.maxPixels
        || image->pixels.size() != static_cast<size_t>(pixels) * 4) {
        Fail("a decoded picture of " + Size(*image) + " has " + std::to_string(image->pixels.size())
            + " bytes of pixels");
    }
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<engine::io::Image> image = Decode({data, size});
    if (!image || int64_t{image->width} * image->height > kRoundTripPixels) {
        return 0;
    }
    const std::optional<engine::io::Image> png = Decode(engine::io::EncodePng(*image));
    if (!png || png->width != image->width || png->height != image->height || png->pixels != image->pixels) {
        Fail("a picture of " + Size(*image) + " changed on its way through PNG");
    }
    const std::optional<engine::io::Image> jpeg = Decode(engine::io::EncodeJpeg(*image));
    if (!jpeg || jpeg->width != image->width || jpeg->height != image->height) {
        Fail("a picture of " + Size(*image) + " changed its size on its way through JPEG");
    }
    return 0;
}
