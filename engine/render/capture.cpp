#include "engine/render/capture.h"

#include "engine/io/atomic_write.h"

#include <png.h>

#include <vector>

namespace engine {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) { }

} // namespace

bool WritePng(const FramePixels& pixels, const std::string& path, std::string& error)
{
    if (pixels.width <= 0 || pixels.height <= 0
        || pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4) {
        error = "no pixels to write";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        error = "cannot start the PNG encoder";
        return false;
    }
    std::vector<uint8_t> bytes;
    // PNG rows run from the top; ours from the bottom.
    std::vector<png_bytep> rows(static_cast<size_t>(pixels.height));
    for (int32_t y = 0; y < pixels.height; ++y) {
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels.rgba.data()
            + static_cast<size_t>(pixels.height - 1 - y) * static_cast<size_t>(pixels.width) * 4);
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        error = "the PNG encoder failed";
        return false;
    }
    png_set_write_fn(png, &bytes, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height),
        8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    const io::WriteResult written
        = io::AtomicWrite(path, std::span<const uint8_t>(bytes.data(), bytes.size()));
    if (!written) {
        error = written.error;
        return false;
    }
    return true;
}

} // namespace engine
