#include "engine/io/image.h"

#include "engine/core/exception.h"
#include "engine/io/settings.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

// Both libraries report errors through a callback that must not return: it jumps back to the
// setjmp of the function that called into the library. Every function below that calls setjmp
// keeps no C++ object alive across the library calls it guards, so the jump skips no destructor;
// the objects that own the libraries' state live in the caller.

namespace engine::io {

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
// Memory the JPEG decoder may take for itself beyond the picture: its tables and row buffers, and
// for progressive pictures the coefficients of the whole picture (2 bytes for each sample).
constexpr long kJpegWorkBytes = 16L << 20;
constexpr long kJpegBytesPerPixel = 8;

void SetError(std::string* error, std::string message)
{
    if (error != nullptr) {
        *error = std::move(message);
    }
}

ImageLimits Effective(const ImageLimits& limits)
{
    ImageLimits out = limits;
    if (out.maxBytes == 0) {
        out.maxBytes = ImageLimits::kDefaultMaxBytes;
    }
    if (out.maxPixels <= 0) {
        out.maxPixels = ImageLimits::kDefaultMaxPixels;
    }
    if (out.maxScans <= 0) {
        out.maxScans = ImageLimits::kDefaultMaxScans;
    }
    return out;
}

// An image of the size a header states, its pixels allocated; nothing (the refusal in `error`)
// when the size is beyond the limit.
std::optional<Image> BlankImage(
    uint64_t width, uint64_t height, const ImageLimits& limits, std::string* error)
{
    if (width == 0 || height == 0) {
        SetError(error,
            "The picture has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")");
        return std::nullopt;
    }
    if (width > static_cast<uint64_t>(INT_MAX) || height > static_cast<uint64_t>(INT_MAX)
        || width * height > static_cast<uint64_t>(limits.maxPixels)) {
        SetError(error,
            "The picture is " + std::to_string(width) + " x " + std::to_string(height)
                + " pixels, above the limit of " + std::to_string(limits.maxPixels));
        return std::nullopt;
    }
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(width * height * 4);
    return image;
}

// Refuses an image whose pixel count does not match its size.
void CheckPixels(const Image& image)
{
    if (image.width <= 0 || image.height <= 0
        || image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        throw ArgumentException("An image of " + std::to_string(image.width) + " x "
            + std::to_string(image.height) + " needs "
            + std::to_string(int64_t{image.width} * image.height * 4) + " bytes of pixels, not "
            + std::to_string(image.pixels.size()));
    }
}

// Row pointers into the image's pixels (stored bottom row first) in the files' order: top row
// first. Decoders write through them into an image of their own; encoders only read.
std::vector<uint8_t*> RowsTopFirst(const Image& image)
{
    const auto width = static_cast<size_t>(image.width);
    const auto height = static_cast<size_t>(image.height);
    auto* pixels = const_cast<uint8_t*>(image.pixels.data());
    std::vector<uint8_t*> rows(height);
    for (size_t y = 0; y < height; ++y) {
        rows[y] = pixels + (height - 1 - y) * width * 4;
    }
    return rows;
}

// ---- PNG (libpng) ----

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const uint8_t> data;
    size_t at = 0;
    std::string error;

    explicit PngReader(std::span<const uint8_t> bytes);
    ~PngReader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

void PngFail(png_structp png, png_const_charp message)
{
    static_cast<std::string*>(png_get_error_ptr(png))->assign(message);
    png_longjmp(png, 1);
}

void PngIgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) { }

PngReader::PngReader(std::span<const uint8_t> bytes)
    : data(bytes)
{
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, &PngFail, &PngIgnoreWarning);
    if (png != nullptr) {
        info = png_create_info_struct(png);
    }
}

void PngRead(png_structp png, png_bytep out, size_t length)
{
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > reader->data.size() - reader->at) {
        png_error(png, "the data ends inside the picture");
    }
    std::memcpy(out, reader->data.data() + reader->at, length);
    reader->at += length;
}

// Reads the chunks before the pixels; ancillary chunks (texts, profiles) are held to the byte
// limit, over which they are skipped.
bool ReadPngHeader(PngReader& reader, const ImageLimits& limits)
{
    if (setjmp(png_jmpbuf(reader.png))) {
        return false;
    }
    png_set_read_fn(reader.png, &reader, &PngRead);
    png_set_chunk_malloc_max(reader.png, limits.maxBytes);
    png_read_info(reader.png, reader.info);
    return true;
}

// Every colour type to RGBA, 8 bits a channel; the rows are read into `rows`, top row first.
bool ReadPngPixels(PngReader& reader, png_bytepp rows, size_t rowBytes)
{
    if (setjmp(png_jmpbuf(reader.png))) {
        return false;
    }
    png_structp png = reader.png;
    png_infop info = reader.info;
    const png_byte colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(png);
    }
    if (png_get_bit_depth(png, info) == 16) {
        png_set_strip_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "the picture's rows do not convert to RGBA");
    }
    png_read_image(png, rows);
    return true;
}

std::optional<Image> DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string* error)
{
    PngReader reader(bytes);
    if (reader.info == nullptr) {
        SetError(error, "The PNG decoder could not start");
        return std::nullopt;
    }
    if (!ReadPngHeader(reader, limits)) {
        SetError(error, "The PNG picture is damaged: " + reader.error);
        return std::nullopt;
    }
    std::optional<Image> image = BlankImage(png_get_image_width(reader.png, reader.info),
        png_get_image_height(reader.png, reader.info), limits, error);
    if (!image) {
        return std::nullopt;
    }
    std::vector<uint8_t*> rows = RowsTopFirst(*image);
    if (!ReadPngPixels(reader, rows.data(), static_cast<size_t>(image->width) * 4)) {
        SetError(error, "The PNG picture is damaged: " + reader.error);
        return std::nullopt;
    }
    return image;
}

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> out;
    std::string error;

    PngWriter()
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, &PngFail, &PngIgnoreWarning);
        if (png != nullptr) {
            info = png_create_info_struct(png);
        }
    }
    ~PngWriter() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
};

void PngWrite(png_structp png, png_bytep data, size_t length)
{
    auto* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    bool full = false;
    try {
        writer->out.insert(writer->out.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    if (full) {
        png_error(png, "out of memory");
    }
}

void PngFlush(png_structp /*png*/) { }

bool WritePng(PngWriter& writer, png_uint_32 width, png_uint_32 height, bool withAlpha, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(writer.png))) {
        return false;
    }
    png_set_write_fn(writer.png, &writer, &PngWrite, &PngFlush);
    png_set_IHDR(writer.png, writer.info, width, height, 8,
        withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    if (!withAlpha) {
        png_set_filler(writer.png, 0, PNG_FILLER_AFTER); // drops the alpha byte of each pixel
    }
    png_write_image(writer.png, rows);
    png_write_end(writer.png, nullptr);
    return true;
}

// ---- JPEG (libjpeg-turbo) ----

// What the callbacks of one compression or decompression reach through `client_data`.
struct JpegContext {
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    std::string message;
    int32_t maxScans = 0;
};

JpegContext& ContextOf(j_common_ptr info)
{
    return *static_cast<JpegContext*>(info->client_data);
}

[[noreturn]] void JpegFail(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, text);
    ContextOf(info).message = text;
    std::longjmp(ContextOf(info).jump, 1);
}

// Warnings are ignored, but for data that ends before the picture does (the file, or the data of
// a scan): a cut-off picture is damaged, not one to fill with grey.
void JpegMessage(j_common_ptr info, int level)
{
    if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER)) {
        JpegFail(info);
    }
}

// Called between the decoder's steps; refuses a progressive picture of too many scans (each scan
// is a pass over the whole picture).
void JpegProgress(j_common_ptr info)
{
    JpegContext& context = ContextOf(info);
    if (info->is_decompressor
        && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > context.maxScans) {
        context.message = "the picture has more than " + std::to_string(context.maxScans) + " scans";
        std::longjmp(context.jump, 1);
    }
}

void InitJpegContext(JpegContext& context, jpeg_error_mgr*& errors, void*& clientData)
{
    errors = jpeg_std_error(&context.errors);
    context.errors.error_exit = &JpegFail;
    context.errors.emit_message = &JpegMessage;
    clientData = &context;
}

struct JpegReader {
    jpeg_decompress_struct info{};
    JpegContext context;

    JpegReader() { InitJpegContext(context, info.err, info.client_data); }
    // Safe on a struct that jpeg_create_decompress never filled: it frees only what exists.
    ~JpegReader() { jpeg_destroy_decompress(&info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
};

bool ReadJpegHeader(JpegReader& reader, std::span<const uint8_t> bytes, const ImageLimits& limits)
{
    if (setjmp(reader.context.jump)) {
        return false;
    }
    jpeg_create_decompress(&reader.info);
    const int64_t pixels
        = std::min<int64_t>(limits.maxPixels, (LONG_MAX - kJpegWorkBytes) / kJpegBytesPerPixel);
    reader.info.mem->max_memory_to_use = kJpegWorkBytes + kJpegBytesPerPixel * static_cast<long>(pixels);
    reader.context.maxScans = limits.maxScans;
    reader.context.progress.progress_monitor = &JpegProgress;
    reader.info.progress = &reader.context.progress;
    jpeg_mem_src(&reader.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&reader.info, TRUE);
    return true;
}

bool ReadJpegPixels(JpegReader& reader, uint8_t* const* rows, JDIMENSION width, JDIMENSION height)
{
    if (setjmp(reader.context.jump)) {
        return false;
    }
    reader.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&reader.info);
    if (reader.info.output_width != width || reader.info.output_height != height
        || reader.info.output_components != 4) {
        reader.context.message = "the decoder's output does not match the picture's header";
        return false;
    }
    while (reader.info.output_scanline < height) {
        JSAMPROW row = rows[reader.info.output_scanline];
        jpeg_read_scanlines(&reader.info, &row, 1);
    }
    jpeg_finish_decompress(&reader.info);
    return true;
}

std::optional<Image> DecodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string* error)
{
    JpegReader reader;
    if (!ReadJpegHeader(reader, bytes, limits)) {
        SetError(error, "The JPEG picture is damaged: " + reader.context.message);
        return std::nullopt;
    }
    if (reader.info.jpeg_color_space == JCS_CMYK || reader.info.jpeg_color_space == JCS_YCCK) {
        SetError(error, "CMYK JPEG pictures are not supported");
        return std::nullopt;
    }
    std::optional<Image> image = BlankImage(reader.info.image_width, reader.info.image_height, limits, error);
    if (!image) {
        return std::nullopt;
    }
    std::vector<uint8_t*> rows = RowsTopFirst(*image);
    if (!ReadJpegPixels(reader, rows.data(), reader.info.image_width, reader.info.image_height)) {
        SetError(error, "The JPEG picture is damaged: " + reader.context.message);
        return std::nullopt;
    }
    return image;
}

struct JpegWriter {
    jpeg_compress_struct info{};
    JpegContext context;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    JpegWriter() { InitJpegContext(context, info.err, info.client_data); }
    ~JpegWriter()
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    JpegWriter(const JpegWriter&) = delete;
    JpegWriter& operator=(const JpegWriter&) = delete;
};

bool WriteJpeg(JpegWriter& writer, const Image& image, int quality, uint8_t* const* rows)
{
    if (setjmp(writer.context.jump)) {
        return false;
    }
    jpeg_create_compress(&writer.info);
    jpeg_mem_dest(&writer.info, &writer.buffer, &writer.size);
    writer.info.image_width = static_cast<JDIMENSION>(image.width);
    writer.info.image_height = static_cast<JDIMENSION>(image.height);
    writer.info.input_components = 4;
    writer.info.in_color_space = JCS_EXT_RGBA; // the alpha byte is skipped
    jpeg_set_defaults(&writer.info);
    jpeg_set_quality(&writer.info, quality, TRUE);
    jpeg_start_compress(&writer.info, TRUE);
    while (writer.info.next_scanline < writer.info.image_height) {
        JSAMPROW row = rows[writer.info.next_scanline];
        jpeg_write_scanlines(&writer.info, &row, 1);
    }
    jpeg_finish_compress(&writer.info);
    return true;
}

} // namespace

ImageLimits ImageLimits::FromSettings()
{
    ImageLimits limits;
    limits.maxBytes = static_cast<size_t>(std::max(0, Settings::GetInt("image.maxBytes", 0)));
    limits.maxPixels = Settings::GetInt("image.maxPixels", 0);
    limits.maxScans = Settings::GetInt("image.maxJpegScans", 0);
    return Effective(limits);
}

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

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& given, std::string* error)
{
    const ImageLimits limits = Effective(given);
    if (bytes.size() > limits.maxBytes) {
        SetError(error,
            "The picture has " + std::to_string(bytes.size()) + " bytes, above the limit of "
                + std::to_string(limits.maxBytes));
        return std::nullopt;
    }
    const std::optional<ImageFormat> format = DetectImageFormat(bytes);
    if (!format) {
        SetError(error, "The data is neither a PNG nor a JPEG picture");
        return std::nullopt;
    }
    return *format == ImageFormat::Png ? DecodePng(bytes, limits, error) : DecodeJpeg(bytes, limits, error);
}

std::vector<uint8_t> EncodePng(const Image& image, bool withAlpha)
{
    CheckPixels(image);
    // libpng copies each row before it changes it, so the rows stay as they are.
    std::vector<uint8_t*> rows = RowsTopFirst(image);
    PngWriter writer;
    if (writer.info == nullptr
        || !WritePng(writer, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
            withAlpha, rows.data())) {
        throw Exception("The PNG encoder failed on a " + std::to_string(image.width) + " x "
            + std::to_string(image.height) + " image: " + writer.error);
    }
    return std::move(writer.out);
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality)
{
    CheckPixels(image);
    std::vector<uint8_t*> rows = RowsTopFirst(image);
    JpegWriter writer;
    if (!WriteJpeg(writer, image, std::clamp(quality, 1, 100), rows.data())) {
        throw Exception("The JPEG encoder failed on a " + std::to_string(image.width) + " x "
            + std::to_string(image.height) + " image: " + writer.context.message);
    }
    return std::vector<uint8_t>(writer.buffer, writer.buffer + writer.size);
}

} // namespace engine::io
