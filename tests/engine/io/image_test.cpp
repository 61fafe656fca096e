/*
 * Encodes small pictures to PNG and JPEG, decodes them again and checks pixels, limits and error
 * texts. In memory an image holds four bytes per pixel with the bottom row first, while the
 * encoded files start with the top row. Refusals come back from DecodeImage as an empty optional
 * plus a message, whereas encoding an inconsistent image throws. Small helpers build the inputs,
 * either in code or from files beside the tests, and libpng and libjpeg are called directly where
 * the engine's own functions cannot serve as an independent check.
 */
#include "engine/io/image.h"

#include "engine/core/exception.h"
#include "engine/core/runtime.h"
#include "engine/io/data_folder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace engine::io {
namespace {

// 3 x 2 pixels; the bottom row is red, green, blue and the top row black, white, half-transparent
// grey.
Image Sample()
{
    Image image;
    image.width = 3;
    image.height = 2;
    // The size must be width times height times 4, here 24 bytes.
    image.pixels = {
        255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, // bottom
        0, 0, 0, 255, 255, 255, 255, 255, 128, 128, 128, 64, // top
    };
    return image;
}

// Builds an opaque picture of one colour, which suits JPEG because flat areas survive its lossy
// coding almost unchanged.
Image Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    }
    return image;
}

// PNG is lossless, so the bytes must match exactly, including the alpha of 64. EncodePng keeps
// alpha unless told otherwise.
TEST(Image, PngRoundTripKeepsEveryPixel)
{
    const Image source = Sample();
    const std::vector<uint8_t> png = EncodePng(source);
    EXPECT_EQ(DetectImageFormat(png), ImageFormat::Png);
    std::string error;
    const std::optional<Image> decoded = DecodeImage(png, {}, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->pixels, source.pixels);
}

// A round trip cannot show the row order in the file, since an encoder and decoder that both
// forgot to flip would still agree. Reading with libpng directly settles it.
TEST(Image, FilesHoldTheTopRowFirst)
{
    // What any other reader sees: the first row of the file is the image's top row.
    const std::vector<uint8_t> png = EncodePng(Sample());
    // libpng's simplified reader requires a zeroed structure with its version set before the first
    // call.
    png_image raw{};
    raw.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&raw, png.data(), png.size()), 0) << raw.message;
    // The output format has to be chosen before the buffer is sized, because PNG_IMAGE_SIZE is
    // computed from it.
    raw.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(raw));
    // A row stride of 0 means tightly packed rows from the top down, so the second row starts at
    // byte 3 * 4 = 12.
    ASSERT_NE(png_image_finish_read(&raw, nullptr, pixels.data(), 0, nullptr), 0) << raw.message;
    EXPECT_EQ(pixels[0], 0); // black, top left
    EXPECT_EQ(pixels[4], 255); // white
    EXPECT_EQ(pixels[12], 255); // red, bottom left
    EXPECT_EQ(pixels[13], 0);
}

TEST(Image, PngWithoutAlphaDecodesOpaque)
{
    // Passing false writes the file without an alpha channel, and decoding then fills in 255.
    const std::vector<uint8_t> png = EncodePng(Sample(), false);
    const std::optional<Image> decoded = DecodeImage(png);
    ASSERT_TRUE(decoded);
    // Row 1, column 2 of a picture three wide is pixel 5, whose alpha is byte 23, the last of the
    // buffer.
    EXPECT_EQ(decoded->pixels[(1 * 3 + 2) * 4 + 3], 255); // the grey pixel lost its alpha of 64
    EXPECT_EQ(decoded->pixels[0], 255);
}

TEST(Image, JpegRoundTripIsClose)
{
    const Image source = Solid(16, 8, 200, 100, 50);
    const std::vector<uint8_t> jpeg = EncodeJpeg(source, 90);
    EXPECT_EQ(DetectImageFormat(jpeg), ImageFormat::Jpeg);
    const std::optional<Image> decoded = DecodeImage(jpeg);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, 16);
    ASSERT_EQ(decoded->height, 8);
    // JPEG is lossy, so colours may drift by up to 6 steps. Alpha is not stored in the file and
    // must come out as exactly 255.
    for (size_t i = 0; i < decoded->pixels.size(); i += 4) {
        EXPECT_NEAR(decoded->pixels[i], 200, 6);
        EXPECT_NEAR(decoded->pixels[i + 1], 100, 6);
        EXPECT_NEAR(decoded->pixels[i + 2], 50, 6);
        EXPECT_EQ(decoded->pixels[i + 3], 255);
    }
    // The quality argument must reach the encoder: a higher one has to produce a larger file.
    EXPECT_GT(EncodeJpeg(source, 100).size(), EncodeJpeg(source, 10).size());
}

TEST(Image, LimitsRefuseBeforeDecoding)
{
    const std::vector<uint8_t> png = EncodePng(Sample());
    std::string error;
    // Limits are inclusive: one byte less than the file's size refuses it, the exact size passes.
    EXPECT_FALSE(DecodeImage(png, {.maxBytes = png.size() - 1}, &error));
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
    EXPECT_TRUE(DecodeImage(png, {.maxBytes = png.size()}));

    // The picture has 3 * 2 = 6 pixels, so 5 refuses it and 6 passes. The message states the
    // dimensions.
    EXPECT_FALSE(DecodeImage(png, {.maxPixels = 5}, &error));
    EXPECT_NE(error.find("3 x 2"), std::string::npos) << error;
    EXPECT_TRUE(DecodeImage(png, {.maxPixels = 6}));
}

TEST(Image, DataThatIsNoPictureIsRefused)
{
    const std::vector<uint8_t> png = EncodePng(Sample());
    std::string error;
    EXPECT_FALSE(DecodeImage({}, {}, &error));
    const std::string text = "GIF89a not a png";
    EXPECT_FALSE(DecodeImage(std::vector<uint8_t>(text.begin(), text.end()), {}, &error));
    EXPECT_EQ(DetectImageFormat(std::vector<uint8_t>(text.begin(), text.end())), std::nullopt);
    // The signature takes 8 bytes and the header chunk 25, so 40 bytes end 7 bytes into the
    // following chunk. The format is recognisable but the picture is incomplete.
    EXPECT_FALSE(DecodeImage(std::vector<uint8_t>(png.begin(), png.begin() + 40), {}, &error));
    EXPECT_FALSE(error.empty());
}

// Reads a whole file from the test sources in binary mode, so no byte is translated. A missing
// file records a failure but does not stop the test; the caller gets an empty vector.
std::vector<uint8_t> TestInput(const std::string& name)
{
    const std::string path = std::string(LANESPLIT_TEST_SOURCE_DIR) + "/engine/io/images/" + name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "missing test input " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Image, HostilePicturesAreRefusedWithAClearError)
{
    struct Case {
        const char* file;
        const char* error;
    };
    const Case cases[] = {
        // Nine bytes: a Huffman table whose code counts sum to 510, past the 256 a table holds,
        // and the file ends inside it.
        {"jpeg_huffman_counts_past_256.jpg", "The JPEG picture is damaged: Premature end of JPEG file"},
        // 70 KB of one-bit rows that would decode to 2.3 GB, and 696 bytes that state 3.6 GB.
        {"png_bomb_24000x24000.png", "The picture is 24000 x 24000 pixels, above the limit of 16777216"},
        {"jpeg_bomb_30000x30000.jpg", "The picture is 30000 x 30000 pixels, above the limit of 16777216"},
    };
    // The expected texts are compared in full. 24000 x 24000 is 576000000 pixels, far over the
    // limit of 16777216, and the message names the stated size rather than a decoding failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> bytes = TestInput(c.file);
        // Stops here if the file could not be read, so that an empty input is not mistaken for a
        // refused picture.
        ASSERT_FALSE(bytes.empty());
        std::string error;
        EXPECT_FALSE(DecodeImage(bytes, ImageLimits::FromSettings(), &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(Image, DamagedAndCutOffPicturesAreRefused)
{
    const std::vector<uint8_t> png = EncodePng(Sample());
    const std::vector<uint8_t> jpeg = EncodeJpeg(Solid(64, 48, 10, 20, 30), 80);
    struct Case {
        std::vector<uint8_t> bytes;
        const char* error;
    };
    std::vector<uint8_t> badCrc = png;
    // Counting from zero, 8 bytes of signature, 4 of length, 4 of type and 13 of header data put
    // the checksum at bytes 29 to 32.
    badCrc[29] ^= 0xFF; // inside the header chunk's checksum
    // The same table with the rest of its segment present.
    std::vector<uint8_t> counts = TestInput("jpeg_huffman_counts_past_256.jpg");
    // A Huffman table has 16 count bytes, of which the nine-byte file holds two. The 14 zeros
    // complete them and the 510 supply the announced symbols, so the decoder reaches its check of
    // the counts instead of the end of the data.
    counts.resize(counts.size() + 14 + 510, 0);
    const Case cases[] = {
        {counts, "The JPEG picture is damaged: Bogus Huffman table definition"},
        {std::vector<uint8_t>(png.begin(), png.begin() + 40), "The PNG picture is damaged:"},
        {badCrc, "The PNG picture is damaged: IHDR: CRC error"},
        {std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 200), "The JPEG picture is damaged:"},
        {std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 200),
            "The JPEG picture is damaged: Premature end of JPEG file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeImage(c.bytes, {}, &error));
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // Some rows give just the engine's own part of the message and leave the library's wording
        // open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// A grey progressive JPEG that refines every coefficient bit by bit: 11 scans for each of the 64,
// 704 in all, each a pass over the picture.
std::vector<uint8_t> ManyScanJpeg(int side)
{
    std::vector<jpeg_scan_info> scans;
    for (int coefficient = 0; coefficient < 64; ++coefficient) {
        for (int bit = 10; bit >= 0; --bit) {
            // The fields are component count, component indices, first and last coefficient, then
            // the previous and the new bit position. Bit 10 is a first pass with previous position
            // 0; the next scan refines from 10 to 9, and so on down to 0.
            scans.push_back({1, {0, 0, 0, 0}, coefficient, coefficient, bit == 10 ? 0 : bit + 1, bit});
        }
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager must be attached before the compressor is created, since creation can
    // already report errors. The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(side);
    info.image_height = static_cast<JDIMENSION>(side);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that is set first. They also clear the
    // scan script, so the script has to be assigned afterwards.
    jpeg_set_defaults(&info);
    // libjpeg keeps this pointer rather than a copy, so the vector must outlive the compression.
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            row[static_cast<size_t>(x)] = static_cast<uint8_t>((x * 16) ^ (y * 8));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and its size are final only after jpeg_finish_compress. libjpeg allocated the
    // memory with malloc, so it is copied and then released with free.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

TEST(Image, ProgressiveJpegsOfTooManyScansAreRefused)
{
    const std::vector<uint8_t> jpeg = ManyScanJpeg(16);
    std::string error;
    EXPECT_FALSE(DecodeImage(jpeg, {}, &error));
    EXPECT_EQ(error, "The JPEG picture is damaged: the picture has more than 500 scans");
    // The scan limit is inclusive too: 704 scans pass a limit of 704, which shows that the file
    // itself is sound and that the count alone caused the refusal.
    const std::optional<Image> decoded = DecodeImage(jpeg, {.maxScans = 704}, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->pixels[3], 255);
}

TEST(Image, LimitsComeFromTheSettings)
{
    {
        // The shipped settings state the defaults.
        Runtime runtime(RuntimeOptions{.seed = 1});
        const ImageLimits shipped = ImageLimits::FromSettings();
        EXPECT_EQ(shipped.maxBytes, ImageLimits::kDefaultMaxBytes);
        EXPECT_EQ(shipped.maxPixels, ImageLimits::kDefaultMaxPixels);
        EXPECT_EQ(shipped.maxScans, ImageLimits::kDefaultMaxScans);
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next Runtime is created. The first Runtime has already ended with its block.
    std::ofstream(DataFolder() / "settings.json")
        << R"({"image": {"maxBytes": 1000, "maxPixels": 5, "maxJpegScans": -3}})";
    Runtime runtime(RuntimeOptions{.seed = 1});
    const ImageLimits limits = ImageLimits::FromSettings();
    EXPECT_EQ(limits.maxBytes, 1000u);
    EXPECT_EQ(limits.maxPixels, 5);
    EXPECT_EQ(limits.maxScans, ImageLimits::kDefaultMaxScans); // not a usable limit
    std::string error;
    EXPECT_FALSE(DecodeImage(EncodePng(Sample()), limits, &error));
    // Shows that the limits read from the settings really govern decoding: 6 pixels against 5.
    EXPECT_EQ(error, "The picture is 3 x 2 pixels, above the limit of 5");
}

TEST(Image, EncodingAnInconsistentImageThrows)
{
    Image image = Sample();
    // Leaves 23 bytes where 3 x 2 pixels need 24.
    image.pixels.pop_back();
    EXPECT_THROW(EncodePng(image), ArgumentException);
    EXPECT_THROW(EncodeJpeg(Image{}), ArgumentException);
}

} // namespace
} // namespace engine::io
