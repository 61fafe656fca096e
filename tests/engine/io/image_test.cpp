#include "engine/io/image.h"

#include "engine/core/exception.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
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
    image.pixels = {
        255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, // bottom
        0, 0, 0, 255, 255, 255, 255, 255, 128, 128, 128, 64, // top
    };
    return image;
}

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

TEST(Image, FilesHoldTheTopRowFirst)
{
    // What any other decoder sees: the first row of the file is the image's top row.
    const std::vector<uint8_t> png = EncodePng(Sample());
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> raw(
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4),
        &stbi_image_free);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw.get()[0], 0); // black, top left
    EXPECT_EQ(raw.get()[4], 255); // white
    EXPECT_EQ(raw.get()[12], 255); // red, bottom left
    EXPECT_EQ(raw.get()[13], 0);
}

TEST(Image, PngWithoutAlphaDecodesOpaque)
{
    const std::vector<uint8_t> png = EncodePng(Sample(), false);
    const std::optional<Image> decoded = DecodeImage(png);
    ASSERT_TRUE(decoded);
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
    for (size_t i = 0; i < decoded->pixels.size(); i += 4) {
        EXPECT_NEAR(decoded->pixels[i], 200, 6);
        EXPECT_NEAR(decoded->pixels[i + 1], 100, 6);
        EXPECT_NEAR(decoded->pixels[i + 2], 50, 6);
        EXPECT_EQ(decoded->pixels[i + 3], 255);
    }
    EXPECT_GT(EncodeJpeg(source, 100).size(), EncodeJpeg(source, 10).size());
}

TEST(Image, LimitsRefuseBeforeDecoding)
{
    const std::vector<uint8_t> png = EncodePng(Sample());
    std::string error;
    EXPECT_FALSE(DecodeImage(png, {.maxBytes = png.size() - 1}, &error));
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
    EXPECT_TRUE(DecodeImage(png, {.maxBytes = png.size()}));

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
    EXPECT_FALSE(DecodeImage(std::vector<uint8_t>(png.begin(), png.begin() + 40), {}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Image, EncodingAnInconsistentImageThrows)
{
    Image image = Sample();
    image.pixels.pop_back();
    EXPECT_THROW(EncodePng(image), ArgumentException);
    EXPECT_THROW(EncodeJpeg(Image{}), ArgumentException);
}

} // namespace
} // namespace engine::io
