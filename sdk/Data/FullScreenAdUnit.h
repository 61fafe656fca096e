#pragma once
// The state of one full-screen ad unit (open ad, interstitial, rewarded): what AbstractOpenAd,
// AbstractInterstitial and AbstractRewarded share. The network manager and its binding write the
// fields, on the main thread only; the binding fills in IsReadyToShow and DestroyAd.
//
// A new unit is in the reset state. Reset() restores it and then drops the network's ad
// (DestroyAd); it keeps Placement, LoadedRetryAttempts, CoTryReloadAd, IsWaitingLoadToShow and
// AdSourceName. A new unit never held a network ad, so its construction has nothing to drop.

#include "engine/core/action.h"
#include "engine/core/routine.h"
#include "sdk/Data/AdData.h"
#include "sdk/Data/AdStatus.h"
#include "sdk/Data/AdUnitConfig.h"
#include "sdk/Data/AdUnitTime.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Mavik::Data {

// DoneArgs: what the requester's callback takes (the show status, and for rewarded ads whether the
// reward was earned).
template <typename... DoneArgs>
class FullScreenAdUnit {
public:
    using DoneCallback = engine::Action<DoneArgs...>;

    explicit FullScreenAdUnit(AdUnitConfig config)
        : Config(std::move(config))
    {
    }
    virtual ~FullScreenAdUnit() = default;
    FullScreenAdUnit(const FullScreenAdUnit&) = delete;
    FullScreenAdUnit& operator=(const FullScreenAdUnit&) = delete;

    // How long a loaded ad stays ready, in seconds.
    virtual float TimeExpiredSec() const = 0;
    // How long a load may run before the next load request gives up on it, in seconds.
    virtual float TimeOutLoadSec() const { return 120.0f; }
    // The unit holds an ad that can be shown now (false once real time has reached ExpiredTime).
    virtual bool IsReadyToShow() const = 0;
    // Drops the network's current ad of this unit; also called for a unit that never loaded.
    virtual void DestroyAd() = 0;

    void Reset()
    {
        ResetValues();
        DestroyAd();
    }
    bool UpdateStatusLoading()
    {
        return AdUnitTime::UpdateStatusLoading(Status, RequestTime, TimeOutLoadSec());
    }
    void SetExpiredTime() { ExpiredTime = AdUnitTime::Now() + TimeExpiredSec(); }
    float GetLoadedDuration(float timeLoadAdNetwork) const
    {
        return AdUnitTime::GetLoadedDuration(RequestTime, timeLoadAdNetwork);
    }
    Mavik::Data::AdData AdData() const { return {Placement, Config.AdUnitId(), Config.Type, AdSourceName}; }

    const AdUnitConfig Config;
    AdStatus Status = AdStatus::NotLoaded;
    // When the running load request was sent.
    float RequestTime = AdUnitTime::Unset;
    // When the loaded ad stops being ready.
    float ExpiredTime = AdUnitTime::Unset;
    // When the running show started.
    float ShowingTime = AdUnitTime::Unset;
    // Of the latest show request.
    std::string Placement;
    // Failed loads in a row.
    int32_t LoadedRetryAttempts = 0;
    // The pending retry, if any.
    engine::RoutineHandle CoTryReloadAd;
    // The running show request's callback.
    DoneCallback OnAdShowDone;
    // A show request is waiting for this unit (to load, or for its delay).
    bool IsWaitingLoadToShow = false;
    // The ad source that filled the unit; set by the binding.
    std::string AdSourceName;

protected:
    virtual void ResetValues()
    {
        Status = AdStatus::NotLoaded;
        RequestTime = AdUnitTime::Unset;
        ExpiredTime = AdUnitTime::Unset;
        ShowingTime = AdUnitTime::Unset;
        OnAdShowDone = nullptr;
    }
};

} // namespace Mavik::Data
