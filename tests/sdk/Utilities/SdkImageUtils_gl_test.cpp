#include "sdk/Utilities/SdkImageUtils.h"

#include "tests/support/offscreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SdkImageUtilsGlTest : public lanesplit::testing::OffscreenTest { };

// With a GL context the copy is drawn on the graphics device; it looks as the source does.
TEST_F(SdkImageUtilsGlTest, ResizesOnTheGraphicsDevice)
{
    auto source = std::make_shared<engine::Texture2D>(64, 32, "halves");
    source->Fill(engine::Color32(255, 0, 0, 255));
    source->FillRect(32, 0, 32, 32, engine::Color32(0, 0, 255, 255));
    const auto result = SdkImageUtils::ResizeTextureMaxSize(source, 30, 30, true);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result, source);
    EXPECT_EQ(result->width(), 32); // 30 x 15 raised to multiples of 4
    EXPECT_EQ(result->height(), 16);
    EXPECT_EQ(result->GetPixel32(4, 8), engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(result->GetPixel32(28, 8), engine::Color32(0, 0, 255, 255));
    EXPECT_EQ(source->width(), 64);
}

} // namespace
