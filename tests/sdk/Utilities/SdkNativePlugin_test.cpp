/*
 * Drives the native helpers against the simulated OS bridge, which both supplies the banner answer
 * and records what it was asked. Each test sets up the screen or bridge first, makes the call,
 * then inspects the returned height or the recorded request.
 */
#include "sdk/Utilities/SdkNativePlugin.h"

#include "engine/core/screen.h"
#include "platform/os/os_bridge.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

class SdkNativePluginTest : public lanesplit::testing::SdkTest {
protected:
    static void Screen(int32_t width, int32_t height, float dpi)
    {
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(width, height);
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetDpi(dpi);
    }
};

// 1080 x 2400 px at 420 dpi: 411 x 914 dp, so the cap is 15 % of 914 = 137.1.
TEST_F(SdkNativePluginTest, AdaptiveBannerHeightIsTheHeightThePlugInAnswersWithinItsBounds)
{
    Screen(1080, 2400, 420.0f);
    platform::os::OsBridge& bridge = *engine::GetOrAddSubsystem<platform::os::OsBridge>();
    // An answer of 60 passes through, 200 is cut to the cap of 137.1, 30 is raised to the floor of
    // 50, and no answer also gives 50.
    for (const auto& [answer, expected] : std::vector<std::pair<std::optional<float>, float>>{
             {60.0f, 60.0f}, {200.0f, 0.15f * 914.0f}, {30.0f, 50.0f}, {std::nullopt, 50.0f}}) {
        bridge.SetConfig({.adaptiveBannerHeight = answer, .screenDpi = std::nullopt});
        EXPECT_FLOAT_EQ(SdkNativePlugin::GetAdmobAdaptiveBannerHeight(320), expected);
    }
    EXPECT_EQ(bridge.lastBannerHeightRequest()->widthDp, 320);
    EXPECT_TRUE(bridge.lastBannerHeightRequest()->portrait);

    // No width asked for: the screen's width in dp.
    SdkNativePlugin::GetAdmobAdaptiveBannerHeight(0);
    // 1080 px * 160 / 420 is 411.4, which becomes 411.
    EXPECT_EQ(bridge.lastBannerHeightRequest()->widthDp, 411);
    Screen(2400, 1080, 420.0f);
    SdkNativePlugin::GetAdmobAdaptiveBannerHeight(-1);
    // A negative width is treated like 0. The screen is now 2400 px wide, and 2400 * 160 / 420 is
    // 914.3, so 914 is sent.
    EXPECT_EQ(bridge.lastBannerHeightRequest()->widthDp, 914);
    EXPECT_FALSE(bridge.lastBannerHeightRequest()->portrait);
}

TEST_F(SdkNativePluginTest, WifiSettingsOpenThroughTheOsBridge)
{
    SdkNativePlugin::OpenWifiSetting();
    const auto& started = engine::GetOrAddSubsystem<platform::os::OsBridge>()->startedActivities();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].action, "android.settings.WIFI_SETTINGS");
    // The same number as the 0x10000000 in the log line below.
    EXPECT_EQ(started[0].flags, 268435456);
    EXPECT_TRUE(
        log().Contains("OS (simulated): start activity android.settings.WIFI_SETTINGS (flags 0x10000000)"));
}

} // namespace
