/*
 * Encodes a frame to PNG in memory before touching the path, so bad pixels or a failed encode
 * return false with nothing written.
 */
#include "engine/render/capture.h"

#include "engine/io/atomic_write.h"
#include "engine/io/image.h"

namespace engine {

bool WritePng(const FramePixels& pixels, const std::string& path, std::string& error, bool withAlpha)
{
    // Widening before multiplying keeps large sizes from overflowing int; a 2 by 3 frame needs
    // exactly 24 bytes.
    if (pixels.width <= 0 || pixels.height <= 0
        || pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4) {
        error = "no pixels to write";
        return false;
    }
    // Both count rows from the bottom.
    const io::Image image{pixels.width, pixels.height, pixels.rgba};
    const std::vector<uint8_t> bytes = io::EncodePng(image, withAlpha);
    if (bytes.empty()) {
        error = "the PNG encoder failed";
        return false;
    }
    const io::WriteResult written
        = io::AtomicWrite(path, std::span<const uint8_t>(bytes.data(), bytes.size()));
    if (!written) {
        error = written.error;
        return false;
    }
    // Success leaves error as the caller passed it, so test the result, not the text.
    return true;
}

} // namespace engine
