#pragma once
// The settings of the simulated ad network, read from sim/ads.json in the data folder. Every key is
// optional; a missing file means the defaults below. A file that does not parse, has a key this
// network does not know or a value of the wrong kind is damaged: one log line, and the defaults.
//
//   {
//     "mode": "scripted",                 // or "manual": every request waits for a test or script
//     "density": 1.0,                     // screen density: pixels per density-independent point
//     "init": {"delay": 0.2, "country_code": "US"},  // a negative delay never answers
//     "interstitial": {
//       "fill": 1.0,                      // share of loads that fill, spread evenly
//       "load_delay": 0.5,                // seconds of unscaled time before a load reports;
//                                         // negative: loads never report back
//       "failure_message": "No fill",
//       "show_fails": false,              // shows report a display failure instead
//       "show_failure_message": "The ad could not be displayed",
//       "revenue": 0.002,                 // a number, or "NaN"
//       "revenue_precision": "estimated",
//       "network_name": "Simulated network",
//       "network_placement": "",
//       "close_button_after": 5.0         // interstitial and app_open
//     },
//     "rewarded": {..., "countdown": 15.0, "reward_delay": 0.0, "reward_label": "reward",
//                  "reward_amount": 1},
//     "app_open": {...},
//     "banner": {..., "refresh": 30.0},   // banner and mrec: no show keys; 0 never refreshes
//     "mrec": {...}
//   }

#include "platform/ads/ad_types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ads {

enum class SimulationMode : int32_t {
    // Loads, shows and start-up report by themselves, as the settings say.
    Scripted = 0,
    // Every request waits until a test or a script command completes or fails it.
    Manual = 1,
};

struct InitSettings {
    double delay = 0.2; // negative: the start-up never answers
    std::string countryCode = "US";
};

struct FormatSettings {
    double fill = 1.0;
    double loadDelay = 0.5; // negative: loads never answer
    std::string failureMessage = "No fill";
    bool showFails = false;
    std::string showFailureMessage = "The ad could not be displayed";
    double revenue = 0.002;
    std::string revenuePrecision = "estimated";
    std::string networkName = "Simulated network";
    std::string networkPlacement;
    // Interstitial and app-open adverts: seconds before their close button appears.
    double closeButtonAfter = 5.0;
    // Rewarded adverts: seconds an advert must stay open to earn its reward, and the delay between
    // the close and the reward report.
    double countdown = 15.0;
    double rewardDelay = 0.0;
    std::string rewardLabel = "reward";
    int32_t rewardAmount = 1;
    // Banners and medium rectangles: seconds between automatic reloads; 0 never reloads.
    double refresh = 30.0;
};

struct AdsConfig {
    SimulationMode mode = SimulationMode::Scripted;
    double density = 1.0;
    InitSettings init;
    std::array<FormatSettings, kAdFormatCount> formats = DefaultFormats();

    FormatSettings& format(AdFormat f) { return formats[static_cast<size_t>(f)]; }
    const FormatSettings& format(AdFormat f) const { return formats[static_cast<size_t>(f)]; }

    static std::array<FormatSettings, kAdFormatCount> DefaultFormats();
};

inline constexpr std::string_view kAdsConfigPath = "sim/ads.json";

// Parses the file's text; nothing, with the reason in `error`, when it is damaged.
std::optional<AdsConfig> ParseAdsConfig(std::string_view text, std::string& error);
// Reads sim/ads.json from the data folder: the defaults when it is missing, and when it is damaged
// after one warning line.
AdsConfig LoadAdsConfig();

} // namespace platform::ads
