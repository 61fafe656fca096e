/*
 * Checks how screen size and density are turned into device shape, dpi and dp conversions. Each
 * test writes the size and density into the engine's screen state first, and the utilities then
 * work from those values. The bridge's configured density takes precedence over the screen's, and
 * the conversions depend on whichever density results.
 */
#include "sdk/Utilities/SdkScreenUtils.h"

#include "engine/core/screen.h"
#include "platform/os/os_bridge.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

class SdkScreenUtilsTest : public lanesplit::testing::SdkTest {
protected:
    static void Screen(int32_t width, int32_t height, float dpi = 96.0f)
    {
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(width, height);
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetDpi(dpi);
    }
};

TEST_F(SdkScreenUtilsTest, ScreenShapes)
{
    struct Case {
        int32_t width, height;
        bool tablet, portrait, landscape, small;
    };
    // A tablet is a screen whose longer side divided by its shorter one is below 1.65, so 1649 x
    // 1000 counts and 1650 x 1000 does not. The small-screen limit in landscape lies at a width of
    // 1350, which is itself no longer small.
    for (const Case& c : std::vector<Case>{
             {1024, 768, true, false, true, true}, // 1.333
             {768, 1024, true, true, false, true}, {2400, 1080, false, false, true, false}, // 2.222
             {1650, 1000, false, false, true, false}, // exactly 1.65: not a tablet
             {1649, 1000, true, false, true, false},
             {720, 1280, false, true, false, true}, // portrait: the height decides
             {1080, 2400, false, true, false, false},
             {1349, 700, false, false, true, true}, // landscape: the width decides
             {1350, 700, false, false, true, false},
             {1000, 1000, true, false, false, true}, // square: neither portrait nor landscape
         }) {
        Screen(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(SdkScreenUtils::IsTablet(), c.tablet);
        EXPECT_EQ(SdkScreenUtils::IsPortrait(), c.portrait);
        EXPECT_EQ(SdkScreenUtils::IsLandscape(), c.landscape);
        EXPECT_EQ(SdkScreenUtils::IsSmallScreen(), c.small);
    }
}

TEST_F(SdkScreenUtilsTest, DensityFallsBackWhenThePlatformReportsNone)
{
    // Zero and negative densities give 264. Positive ones up to and including 1 are multiplied by
    // 1.5, so 0.8 becomes 1.2, while 1.01 is already taken as it is.
    for (const auto& [reported, expected] : std::vector<std::pair<float, float>>{
             {0.0f, 264.0f}, {-3.0f, 264.0f}, {0.8f, 1.2f}, {1.0f, 1.5f}, {1.01f, 1.01f}, {420.0f, 420.0f}}) {
        Screen(1080, 2400, reported);
        EXPECT_FLOAT_EQ(SdkScreenUtils::ScreenDpi(), expected) << reported;
    }
    // The OS bridge's set-up replaces what the screen reports.
    Screen(1080, 2400, 96.0f);
    engine::GetOrAddSubsystem<platform::os::OsBridge>()->SetConfig(
        {.adaptiveBannerHeight = std::nullopt, .screenDpi = 320.0f});
    EXPECT_EQ(SdkScreenUtils::ScreenDpi(), 320.0f);
}

TEST_F(SdkScreenUtilsTest, DpAndPixelsRoundHalvesToEven)
{
    // Pixels are dp * dpi / 160, a factor of 1.65 here: 50 dp make 82.5, which goes to the even 82
    // and not up to 83.
    Screen(1080, 2400, 264.0f);
    EXPECT_EQ(SdkScreenUtils::ConvertDpToPixel(50.0f), 82); // 82.5
    EXPECT_EQ(SdkScreenUtils::ConvertDpToPixel(51.5f), 85); // 84.975
    // At 320 dpi the factor is exactly 2, so the halves below are exact and really test the tie
    // rule: 0.5 goes to 0, 1.5 to 2 and 2.5 to 2.
    Screen(1080, 2400, 320.0f);
    EXPECT_EQ(SdkScreenUtils::ConvertDpToPixel(50.0f), 100);
    EXPECT_EQ(SdkScreenUtils::ConvertDpToPixel(0.25f), 0); // 0.5
    EXPECT_EQ(SdkScreenUtils::ConvertDpToPixel(0.75f), 2); // 1.5
    EXPECT_EQ(SdkScreenUtils::ConvertPixelToDp(5.0f), 2); // 2.5
    Screen(1080, 2400, 420.0f);
    // The inverse, px * 160 / dpi: 1080 * 160 / 420 is 411.4.
    EXPECT_EQ(SdkScreenUtils::ConvertPixelToDp(1080.0f), 411);
    EXPECT_EQ(SdkScreenUtils::ConvertPixelToDp(2400.0f), 914);
    Screen(1080, 2400, 0.0f); // the fallback density
    // 160 dp equal one inch, so the result is the density itself.
    EXPECT_EQ(SdkScreenUtils::ConvertDpToPixel(160.0f), 264);
}

} // namespace
