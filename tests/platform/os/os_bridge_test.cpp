/*
 * Checks the simulated platform calls: banner height, screen density, started activities and
 * attribution events. A test calls the free functions and then looks at their results, the
 * OsBridge subsystem or the log. Values in sim/os.json, written before the first call, take the
 * place of the default answers.
 */
#include "platform/os/os_bridge.h"

#include "engine/core/screen.h"
#include "platform/attribution/attribution.h"
#include "tests/platform/common/platform_fixture.h"

#include <gmock/gmock.h>

namespace platform::os {
namespace {

using ::testing::ElementsAre;

class OsBridgeTest : public testing::PlatformTest {
protected:
    OsBridge& bridge() { return *engine::GetOrAddSubsystem<OsBridge>(); }
};

TEST_F(OsBridgeTest, WithoutAFileThePluginIsMissingAndTheScreenGivesTheDensity)
{
    // With no file there is no height to give, so the result is empty, yet the request is still
    // recorded with its width and orientation.
    EXPECT_EQ(GetAdaptiveBannerHeight(411, true), std::nullopt);
    ASSERT_TRUE(bridge().lastBannerHeightRequest());
    EXPECT_EQ(bridge().lastBannerHeightRequest()->widthDp, 411);
    EXPECT_TRUE(bridge().lastBannerHeightRequest()->portrait);

    EXPECT_EQ(ScreenDpi(), engine::ScreenState::defaultDpi);
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetDpi(420.0f);
    EXPECT_EQ(ScreenDpi(), 420.0f);
}

TEST_F(OsBridgeTest, TheFileGivesThePluginAnswerAndReplacesTheDensity)
{
    WriteSim("os.json", R"({"adaptiveBannerHeight": 60, "screenDpi": 0.8})");
    EXPECT_EQ(GetAdaptiveBannerHeight(0, false), 60.0f);
    EXPECT_EQ(bridge().lastBannerHeightRequest()->widthDp, 0);
    EXPECT_FALSE(bridge().lastBannerHeightRequest()->portrait);
    // The file's density wins even over a value set on the screen afterwards: 0.8 is returned, not
    // 420.
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetDpi(420.0f);
    EXPECT_EQ(ScreenDpi(), 0.8f);
}

TEST_F(OsBridgeTest, StartingAnActivityIsLoggedAndKept)
{
    // 268435456 is 2^28, which the log line shows in hexadecimal as 0x10000000.
    StartActivity("android.settings.WIFI_SETTINGS", 268435456);
    ASSERT_EQ(bridge().startedActivities().size(), 1u);
    EXPECT_EQ(bridge().startedActivities()[0].action, "android.settings.WIFI_SETTINGS");
    EXPECT_EQ(bridge().startedActivities()[0].flags, 268435456);
    EXPECT_THAT(log().lines(),
        ElementsAre("OS (simulated): start activity android.settings.WIFI_SETTINGS (flags 0x10000000)"));
}

TEST_F(OsBridgeTest, AttributionEventsAreLogLinesOnly)
{
    attribution::LogEvent("LogAdImpression");
    attribution::LogEvent("ad_revenue", R"({"revenue": 0.001})");
    EXPECT_THAT(log().lines(),
        ElementsAre("Attribution (simulated): LogAdImpression",
            R"(Attribution (simulated): ad_revenue {"revenue": 0.001})"));
    EXPECT_EQ(engine::FindSubsystem<CallbackThread>(), nullptr); // nothing else was started for it
}

} // namespace
} // namespace platform::os
