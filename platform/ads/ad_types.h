#pragma once
// What the simulated advertising-mediation SDK hands to its callers: the formats, the view
// positions, the records its callbacks carry, and one callback list per format.

#include "engine/core/action.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::ads {

enum class AdFormat : int32_t {
    Banner = 0,
    MRec = 1,
    Interstitial = 2,
    Rewarded = 3,
    AppOpen = 4,
};
inline constexpr int32_t kAdFormatCount = 5;

// "BANNER", "MREC", "INTERSTITIAL", "REWARDED", "APP_OPEN": the ad info's format label.
std::string_view ToString(AdFormat format);
// The keys of sim/ads.json: "banner", "mrec", "interstitial", "rewarded", "app_open".
std::string_view ConfigKey(AdFormat format);
bool IsViewFormat(AdFormat format);

// Where a banner or medium-rectangle view is anchored on the screen.
enum class AdViewPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// Sent once the SDK has started.
struct SdkConfiguration {
    std::string countryCode;
};

// Which ad a callback is about. Shows carry no placement, so `placement` stays empty.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    double revenue = 0.0; // of one impression, in US dollars; any value the network reports
    std::string revenuePrecision;
    int64_t latencyMillis = 0; // of the load that filled the ad
};

struct ErrorInfo {
    std::string message;
    int64_t latencyMillis = 0;
};

struct Reward {
    std::string label;
    int32_t amount = 0;
};

// Callbacks of interstitial and app-open ads. Each takes the unit id first.
struct FullScreenAdCallbacks {
    engine::Event<const std::string&, const AdInfo&> onAdLoaded;
    engine::Event<const std::string&, const ErrorInfo&> onAdLoadFailed;
    engine::Event<const std::string&, const AdInfo&> onAdDisplayed;
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> onAdDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> onAdClicked;
    engine::Event<const std::string&, const AdInfo&> onAdHidden;
    engine::Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

struct RewardedAdCallbacks : FullScreenAdCallbacks {
    engine::Event<const std::string&, const Reward&, const AdInfo&> onAdReceivedReward;
};

// Callbacks of banner and medium-rectangle views.
struct AdViewCallbacks {
    engine::Event<const std::string&, const AdInfo&> onAdLoaded;
    engine::Event<const std::string&, const ErrorInfo&> onAdLoadFailed;
    engine::Event<const std::string&, const AdInfo&> onAdClicked;
    engine::Event<const std::string&, const AdInfo&> onAdExpanded;
    engine::Event<const std::string&, const AdInfo&> onAdCollapsed;
    engine::Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

struct AdCallbacks {
    engine::Event<const SdkConfiguration&> onSdkInitialized;
    AdViewCallbacks banner;
    AdViewCallbacks mrec;
    FullScreenAdCallbacks interstitial;
    RewardedAdCallbacks rewarded;
    FullScreenAdCallbacks appOpen;
};

} // namespace platform::ads
