#pragma once
// A banner or medium-rectangle ad unit (a banner-format unit of size MREC is a medium rectangle).
// The network manager and its binding write the fields, on the main thread only; the binding fills
// in IsReadyToShow, SetAutoRefresh and DestroyAd and keeps IsBannerViewShowed and AdSourceName.

#include "engine/core/routine.h"
#include "engine/core/vector.h"
#include "sdk/Data/AdData.h"
#include "sdk/Data/AdStatus.h"
#include "sdk/Data/AdUnitConfig.h"
#include "sdk/Data/AdUnitTime.h"
#include "sdk/Data/AdViewOptions.h"

#include <cstdint>
#include <string>

namespace Mavik::Data {

class AbstractBanner {
public:
    explicit AbstractBanner(AdUnitConfig config);
    virtual ~AbstractBanner() = default;
    AbstractBanner(const AbstractBanner&) = delete;
    AbstractBanner& operator=(const AbstractBanner&) = delete;

    // How long a load may run before the next load request gives up on it, in seconds.
    virtual float TimeOutLoadSec() const { return 60.0f; }
    // A view exists for the current options.
    virtual bool IsReadyToShow() const = 0;
    // Switches the network's automatic refresh of the view.
    virtual void SetAutoRefresh(bool isActive) = 0;
    // Drops the network's view of this unit.
    virtual void DestroyAd() = 0;

    bool UpdateStatusLoading()
    {
        return AdUnitTime::UpdateStatusLoading(LoadStatus, RequestTime, TimeOutLoadSec());
    }
    float GetLoadedDuration(float timeLoadAdNetwork) const
    {
        return AdUnitTime::GetLoadedDuration(RequestTime, timeLoadAdNetwork);
    }
    Mavik::Data::AdData AdData() const { return {Placement, Config.AdUnitId(), Config.Type, AdSourceName}; }

    // The configured position and offsets.
    AdViewOptions AdViewOptionsDefault() const;
    // IsNewAdViewRequired becomes whether `options` differ from the current ones, which they then
    // replace: passing the current options clears it.
    void UpdateAdView(const AdViewOptions& options);
    void ResetAdView() { UpdateAdView(AdViewOptionsDefault()); }
    // The pixel position of a medium rectangle's top-left corner at the current options, from the
    // screen's top-left corner with y growing downward; with IsSupportNotch, kept inside the
    // screen's safe area (a rectangle larger than it ends flush with its right or bottom edge).
    engine::Vector2 GetMRecCustomPosition() const;

    const AdUnitConfig Config;
    AdStatus LoadStatus = AdStatus::NotLoaded;
    // When the running load request was sent.
    float RequestTime = AdUnitTime::Unset;
    // Of the latest show request.
    std::string Placement;
    // Failed loads in a row.
    int32_t LoadedRetryAttempts = 0;
    // The pending retry, if any.
    engine::RoutineHandle CoTryReloadAd;
    // The caller wants the view on screen.
    bool IsShowing = false;
    // The network's view is on screen.
    bool IsBannerViewShowed = true;
    // Where the view is, or is to be, drawn.
    AdViewOptions CurrentAdViewOptions;
    // The network's view must be created again with the current options.
    bool IsNewAdViewRequired = true;
    // The ad source that filled the unit.
    std::string AdSourceName;
};

} // namespace Mavik::Data
