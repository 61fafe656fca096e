/*
 * Holds the settings of an ad unit as plain data that can be copied, compared and listed field by
 * field as a record. A unit keeps its own const copy, which the network manager reads to find the
 * unit, to decide on preloading and reloading, and to place its view.
 */
#pragma once
// One configured ad unit of the SDK settings: the name callers ask for it by, the network's unit id,
// its format and the default options of its view.

#include "engine/core/enum_names.h"
#include "engine/io/json_record.h"

#include <cstdint>
#include <string>

namespace Mavik::Data {

enum class AdUnitType : int32_t {
    OpenAd = 0,
    Banner = 1,
    Interstitial = 2,
    Reward = 3,
    InterstitialReward = 4,
    Native = 5,
    NativeCustom = 6,
};

LANESPLIT_ENUM_NAMES(
    AdUnitType, OpenAd, Banner, Interstitial, Reward, InterstitialReward, Native, NativeCustom)

enum class AdUnitSize : int32_t {
    None = 0,
    Adaptive = 1,
    MREC = 2,
    Banner = 3,
    IABBanner = 4,
    Leaderboard = 5,
};

LANESPLIT_ENUM_NAMES(AdUnitSize, None, Adaptive, MREC, Banner, IABBanner, Leaderboard)

enum class AdUnitPosition : int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
    LeftCenter = 7,
    RightCenter = 8,
    Custom = 9,
};

LANESPLIT_ENUM_NAMES(AdUnitPosition, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center,
    LeftCenter, RightCenter, Custom)

class AdUnitConfig {
public:
    // A lookup by name takes the first match in its list, and an empty name takes the first unit,
    // so list order matters.
    std::string Name;
    std::string AdUnitIdAndroid;
    std::string AdUnitIdiOS;
    AdUnitType Type = AdUnitType::OpenAd;
    AdUnitSize Size = AdUnitSize::None;
    bool IsPreload = false;
    bool IsReloadAfterShow = false;
    bool IsReloadIfFail = false;
    // Caps the growth of the retry delay, not the number of retries: with 3 the waits are 2, 4, 8,
    // 8 s and so on; with 0 each wait is 1 s.
    int32_t MaxRetryAttempts = 0;
    AdUnitPosition Position = AdUnitPosition::Top;
    float X = 0.0f;
    float Y = 0.0f;
    bool IsCollapsible = false;
    int32_t TimeRefresh = 0;
    bool IsSupportNotch = false;
    bool IsAutoOptimizePos = true;

    // The network's unit id on this platform.
    const std::string& AdUnitId() const { return AdUnitIdAndroid; }
    AdUnitConfig Clone() const { return *this; }

    friend bool operator==(const AdUnitConfig&, const AdUnitConfig&) = default;

    LANESPLIT_RECORD(AdUnitConfig, Name, AdUnitIdAndroid, AdUnitIdiOS, Type, Size, IsPreload,
        IsReloadAfterShow, IsReloadIfFail, MaxRetryAttempts, Position, X, Y, IsCollapsible, TimeRefresh,
        IsSupportNotch, IsAutoOptimizePos)
};

} // namespace Mavik::Data
