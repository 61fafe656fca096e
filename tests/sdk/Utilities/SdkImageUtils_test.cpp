/*
 * Checks the size arithmetic and the identity rules of texture resizing under the plain SDK
 * fixture. Sources are made by one helper in a single colour, so a pixel of the result can be
 * compared exactly whatever the filtering. When the size would not change, the caller gets the
 * same shared pointer back rather than a copy.
 */
#include "sdk/Utilities/SdkImageUtils.h"

#include "tests/sdk/sdk_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class SdkImageUtilsTest : public lanesplit::testing::SdkTest {
protected:
    static std::shared_ptr<engine::Texture2D> Texture(int32_t width, int32_t height)
    {
        auto texture = std::make_shared<engine::Texture2D>(width, height, "icon");
        texture->Fill(engine::Color32(200, 40, 10, 255));
        return texture;
    }
};

TEST_F(SdkImageUtilsTest, FittingIntoABoxScalesByOneFactor)
{
    struct Case {
        int32_t width, height, maxWidth, maxHeight;
        bool divisibleBy4;
        int32_t expectedWidth, expectedHeight;
        bool same;
    };
    // One factor, set by the tighter side, scales both sides: 300 x 200 into 128 x 128 uses
    // 128/300, giving 128 x 85.33, rounded to 85 and then raised to 88 where multiples of 4 are
    // asked for. That raising also applies when no limit is set, so 301 becomes 304.
    for (const Case& c : std::vector<Case>{
             {300, 200, 128, 128, false, 128, 85, false}, // 85.33
             {300, 200, 128, 128, true, 128, 88, false}, {200, 300, 128, 128, false, 85, 128, false},
             {100, 100, 128, 128, true, 100, 100, true}, // fits, already a multiple of 4
             {101, 99, 128, 128, true, 104, 100, false}, // fits; raised to multiples of 4
             {101, 99, 128, 128, false, 101, 99, true},
             {300, 200, 0, 128, false, 300, 200, true}, // a box of 0 sets no limit
             {301, 200, 0, 128, true, 304, 200, false}, {300, 200, 150, 0, false, 300, 200, true},
             {10, 3, 4, 4, false, 4, 1, false}, // 1.2 rounds to 1
             {10, 5, 5, 5, false, 5, 2, false}, // 2.5 rounds to the even 2
             {10, 7, 5, 5, false, 5, 4, false}, // 3.5 rounds to the even 4
         }) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " into " << c.maxWidth << " x "
                                        << c.maxHeight << (c.divisibleBy4 ? " by 4" : ""));
        const auto source = Texture(c.width, c.height);
        const auto result
            = SdkImageUtils::ResizeTextureMaxSize(source, c.maxWidth, c.maxHeight, c.divisibleBy4);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->width(), c.expectedWidth);
        EXPECT_EQ(result->height(), c.expectedHeight);
        // This compares pointers, not pixels: a caller may be holding its own source afterwards.
        EXPECT_EQ(result == source, c.same);
        EXPECT_EQ(source->width(), c.width); // the source is left as it was
    }
}

TEST_F(SdkImageUtilsTest, AResizedTextureKeepsTheSourcesModesAndLooks)
{
    const auto source = Texture(64, 32);
    source->SetFilterMode(engine::FilterMode::Point);
    source->SetWrapMode(engine::TextureWrapMode::Clamp);
    const auto result = SdkImageUtils::ResizeTexture(source, 16, 8, false);
    ASSERT_NE(result, source);
    EXPECT_EQ(result->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(result->wrapMode(), engine::TextureWrapMode::Clamp);
    // The last pixel of the 16 x 8 result's left half and upper or lower middle row; the uniform
    // fill makes its colour independent of sampling.
    EXPECT_EQ(result->GetPixel32(7, 3), engine::Color32(200, 40, 10, 255));
    // Both sides are already multiples of 4, so the flag changes nothing and the source itself
    // comes back.
    EXPECT_EQ(SdkImageUtils::ResizeTexture(source, 64, 32, true), source);
    // A null source is passed through as null.
    EXPECT_EQ(SdkImageUtils::ResizeTexture(nullptr, 64, 32, true), nullptr);
}

} // namespace
