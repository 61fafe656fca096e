#pragma once
// The calls into the phone's operating system, on the desktop. Nothing here is asynchronous.
//
// Set-up: sim/os.json, both members optional:
//   {"adaptiveBannerHeight": 60, "screenDpi": 420}
// "adaptiveBannerHeight" is what the ad library's plug-in answers for an adaptive banner's height
// in dp; without it the plug-in counts as missing (the default). "screenDpi" replaces the density
// the screen reports.

#include "engine/core/runtime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

// The adaptive banner height in dp for a width in dp, as the plug-in answers it; nothing when the
// plug-in is missing.
std::optional<float> GetAdaptiveBannerHeight(int32_t widthDp, bool portrait);
// Starts the system screen of an intent action (flags as the phone's intent flags take them). On
// the desktop the request is logged: "OS (simulated): start activity <action> (flags 0x10000000)".
void StartActivity(std::string_view action, int32_t flags);
// The screen density the platform reports, in dots per inch: the file's, else the screen's.
float ScreenDpi();

// The stand-in behind the calls above; one per Runtime, made on first use. Main thread.
class OsBridge : public engine::Subsystem {
public:
    struct Config {
        std::optional<float> adaptiveBannerHeight;
        std::optional<float> screenDpi;
    };
    struct BannerHeightRequest {
        int32_t widthDp = 0;
        bool portrait = false;
    };
    struct Activity {
        std::string action;
        int32_t flags = 0;
    };

    // Reads sim/os.json.
    OsBridge();

    std::optional<float> GetAdaptiveBannerHeight(int32_t widthDp, bool portrait);
    void StartActivity(std::string_view action, int32_t flags);
    float ScreenDpi() const;

    // --- Test API. ---
    const Config& config() const { return config_; }
    void SetConfig(const Config& config) { config_ = config; }
    const std::optional<BannerHeightRequest>& lastBannerHeightRequest() const
    {
        return lastBannerHeightRequest_;
    }
    const std::vector<Activity>& startedActivities() const { return startedActivities_; }

private:
    Config config_;
    std::optional<BannerHeightRequest> lastBannerHeightRequest_;
    std::vector<Activity> startedActivities_;
};

} // namespace platform::os
