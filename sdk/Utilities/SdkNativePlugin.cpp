/*
 * Sizes a banner by asking the OS bridge with dp measures from SdkScreenUtils, then limiting the
 * answer, and opens the Wi-Fi settings through the same bridge.
 */
#include "sdk/Utilities/SdkNativePlugin.h"

#include "engine/core/screen.h"
#include "platform/os/os_bridge.h"
#include "sdk/Utilities/SdkScreenUtils.h"

#include <algorithm>
#include <optional>

namespace {

constexpr float kMinimumBannerHeight = 50.0f;
constexpr float kMaximumBannerShare = 0.15f;

} // namespace

float SdkNativePlugin::GetAdmobAdaptiveBannerHeight(int32_t widthInDp)
{
    const int32_t screenWidthDp
        = SdkScreenUtils::ConvertPixelToDp(static_cast<float>(engine::Screen::width()));
    const int32_t screenHeightDp
        = SdkScreenUtils::ConvertPixelToDp(static_cast<float>(engine::Screen::height()));
    const int32_t width = widthInDp >= 1 ? widthInDp : screenWidthDp;
    const std::optional<float> answer
        = platform::os::GetAdaptiveBannerHeight(width, SdkScreenUtils::IsPortrait());
    const float height = answer.value_or(kMinimumBannerHeight);
    // The minimum is applied last, so it wins on low screens. At 800 dp high the cap is 120, and
    // an answer of 140 becomes 120; at 300 dp the cap is 45, yet the result is 50.
    return std::max(
        kMinimumBannerHeight, std::min(height, kMaximumBannerShare * static_cast<float>(screenHeightDp)));
}

void SdkNativePlugin::OpenWifiSetting()
{
    platform::os::StartActivity("android.settings.WIFI_SETTINGS", kFlagActivityNewTask);
}
