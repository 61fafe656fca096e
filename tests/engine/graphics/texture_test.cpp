/*
 * Tests reading, sampling and encoding of textures on a picture of four different colours, so a
 * swapped row or column shows at once. Sampling and reads outside the picture depend on the wrap
 * mode, which is set first. The loading tests encode that picture to PNG and read it back, and
 * check that a refused load leaves the target texture as it was.
 */
#include "engine/graphics/texture.h"

#include "engine/io/data_folder.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using TextureTest = lanesplit::testing::HeadlessTest;

// 2x2: black, red on the bottom row; green, white on the top row.
Texture2D FourPixels()
{
    Texture2D texture(2, 2);
    texture.SetPixel(0, 0, Color::black);
    texture.SetPixel(1, 0, Color::red);
    texture.SetPixel(0, 1, Color::green);
    texture.SetPixel(1, 1, Color::white);
    return texture;
}

TEST_F(TextureTest, ABilinearSampleBetweenFourKnownPixels)
{
    Texture2D texture = FourPixels();
    texture.SetWrapMode(TextureWrapMode::Clamp);
    // Each of the four pixels weighs a quarter. Red is 1 in two of them and blue only in the white
    // one, hence 0.5 and 0.25.
    const Color centre = texture.GetPixelBilinear(0.5f, 0.5f); // the middle of all four
    EXPECT_NEAR(centre.r, 0.5f, 1e-3f);
    EXPECT_NEAR(centre.g, 0.5f, 1e-3f);
    EXPECT_NEAR(centre.b, 0.25f, 1e-3f);
    // With two rows, v = 0.25 is the middle of the bottom one, so the green and white above add
    // nothing.
    const Color bottomMiddle = texture.GetPixelBilinear(0.5f, 0.25f); // between black and red
    EXPECT_NEAR(bottomMiddle.r, 0.5f, 1e-3f);
    EXPECT_NEAR(bottomMiddle.g, 0.0f, 1e-3f);
    EXPECT_EQ(texture.GetPixelBilinear(0.25f, 0.75f), Color::green); // a texel centre
    EXPECT_EQ(texture.GetPixelBilinear(-3.0f, 0.25f), Color::black); // clamped
}

TEST_F(TextureTest, ReadsOutsideFollowTheWrapMode)
{
    Texture2D texture = FourPixels();
    // The bottom row is black, red. Repeat takes x = -1 to column 1, while the mirrored modes
    // reflect at the edge: 2 reads column 1, 3 reads column 0, and -1 reads column 0.
    const struct {
        TextureWrapMode mode;
        int32_t x;
        Color expected;
    } cases[] = {
        {TextureWrapMode::Repeat, 2, Color::black},
        {TextureWrapMode::Repeat, -1, Color::red},
        {TextureWrapMode::Clamp, 5, Color::red},
        {TextureWrapMode::Mirror, 2, Color::red},
        {TextureWrapMode::Mirror, 3, Color::black},
        {TextureWrapMode::MirrorOnce, -1, Color::black},
    };
    for (const auto& c : cases) {
        texture.SetWrapMode(c.mode);
        EXPECT_EQ(texture.GetPixel(c.x, 0), c.expected) << static_cast<int>(c.mode) << " at " << c.x;
    }
}

TEST_F(TextureTest, LoadingAPictureKeepsToTheLimitsOfTheSettings)
{
    // The player's settings lower the shipped limit below the 2 x 2 picture.
    std::ofstream(io::DataFolder() / "settings.json") << R"({"image": {"maxPixels": 3}})";
    // The stream above is a temporary that closes at the end of its statement, so the settings are
    // fully on disk before the load.
    const std::vector<uint8_t> png = FourPixels().EncodeToPNG();
    Texture2D loaded(1, 1);
    EXPECT_FALSE(loaded.LoadImage(png));
    // The refused 2 x 2 picture has not resized the texture.
    EXPECT_EQ(loaded.width(), 1);
    const auto lines = log().lines(LogType::Warning);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Texture2D.LoadImage: The picture is 2 x 2 pixels, above the limit of 3"),
        std::string::npos)
        << lines[0];
}

TEST_F(TextureTest, PixelsRoundTripThroughPngAndBadDataIsRefused)
{
    Texture2D texture = FourPixels();
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.width(), 2);
    // PNG is lossless, so the pixels must match exactly. The JPG further down is only checked for
    // having output.
    EXPECT_EQ(loaded.GetPixels32(), texture.GetPixels32());
    const uint32_t version = loaded.version();
    const uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(loaded.LoadImage(junk));
    EXPECT_EQ(loaded.width(), 2);
    // An unchanged version tells users of the texture that there is nothing new to pick up after
    // the failed load.
    EXPECT_EQ(loaded.version(), version);
    EXPECT_FALSE(texture.EncodeToJPG(90).empty());

    const std::vector<Color32> wrongSize(3);
    texture.SetPixels32(wrongSize);
    // Three colours do not fill four pixels, so the call logs an error.
    EXPECT_EQ(log().lines(LogType::Error).size(), 1u);
    texture.Apply();
    texture.Reinitialize(4, 1);
    EXPECT_EQ(texture.GetPixels32().size(), 4u);
    // The new size also has four pixels, and the last one was white before. Reading zero here
    // shows that the old contents were dropped and not laid out anew.
    EXPECT_EQ(texture.GetPixel32(3, 0), Color32(0, 0, 0, 0));
}

} // namespace
} // namespace engine
