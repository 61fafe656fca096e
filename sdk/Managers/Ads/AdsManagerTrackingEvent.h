#pragma once
// Turns the ad life-cycle events of AdsManagerCallbacks into analytics events ("ad_banner_load",
// "ad_inters_show_success", ...), keeps the per-player ad counters (stored preferences, sent as the
// user properties "ad_interstitial", "ad_reward" and "ad_total") and reports ad revenue
// ("ad_impression"). It holds no state of its own; the ads facade switches it on once per run,
// before it subscribes its own handlers, so on a shared event these handlers run first.
//
// The handlers run on the main thread, where the network managers raise the events.
//
// A revenue that is below 0, or is not a number at all, is refused with an error line.

#include "engine/core/boxed.h"
#include "sdk/Utilities/SdkEventUtils.h"

#include <cstdint>
#include <string_view>

class AdsManagerTrackingEvent {
public:
    // Subscribes the handlers of each format whose flag is true. Each call subscribes them again.
    static void Initialize(bool isBannerActive, bool isIntersActive, bool isRewardActive, bool isOpenAdActive,
        bool isNativeActive);

    // Through AnalyticsManager::LogAdEvent (the analytics back end only).
    static void LogEvent(std::string_view eventName, std::string_view paramName,
        const engine::Boxed& paramValue, bool isParamHasNumber = false);
    static void LogEvent(
        std::string_view eventName, const SdkEventParams& paramValues, bool isParamHasNumber = false);

    // Seconds as sent in "duration": 0 up to 0, 1 above 0 up to 1, otherwise the whole seconds.
    static int32_t RoundTime(float time);
};
