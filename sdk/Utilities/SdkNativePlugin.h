#pragma once
// Calls into the phone's operating system, through the platform's OS bridge.

#include <cstdint>

class SdkNativePlugin {
public:
    // Android's flag for starting an activity in a new task.
    static constexpr int32_t kFlagActivityNewTask = 268435456;

    // The height in dp of an adaptive banner `widthInDp` wide (the screen's width when below 1), as
    // the ad library's plug-in answers it (50 without the plug-in), held between 50 and 15 % of
    // the screen's height.
    static float GetAdmobAdaptiveBannerHeight(int32_t widthInDp);
    // Opens the device's Wi-Fi settings screen; failures are ignored.
    static void OpenWifiSetting();
};
