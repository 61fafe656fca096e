#pragma once
// A native ad unit. The network manager has no native operations, so a native unit keeps its
// constructed state; its AdData never names a source.

#include "engine/core/routine.h"
#include "sdk/Data/AdData.h"
#include "sdk/Data/AdStatus.h"
#include "sdk/Data/AdUnitConfig.h"
#include "sdk/Data/AdUnitTime.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Mavik::Data {

class AbstractNativeAd {
public:
    explicit AbstractNativeAd(AdUnitConfig config)
        : Config(std::move(config))
    {
    }
    virtual ~AbstractNativeAd() = default;
    AbstractNativeAd(const AbstractNativeAd&) = delete;
    AbstractNativeAd& operator=(const AbstractNativeAd&) = delete;

    virtual float TimeOutLoadSec() const { return 120.0f; }
    virtual bool IsReadyToShow() const = 0;
    virtual void DestroyAd() = 0;

    // Status NotLoaded and no request time, then the network's ad dropped.
    void Reset()
    {
        Status = AdStatus::NotLoaded;
        RequestTime = AdUnitTime::Unset;
        DestroyAd();
    }
    bool UpdateStatusLoading()
    {
        return AdUnitTime::UpdateStatusLoading(Status, RequestTime, TimeOutLoadSec());
    }
    float GetLoadedDuration(float timeLoadAdNetwork) const
    {
        return AdUnitTime::GetLoadedDuration(RequestTime, timeLoadAdNetwork);
    }
    Mavik::Data::AdData AdData() const { return {Placement, Config.AdUnitId(), Config.Type, {}}; }

    const AdUnitConfig Config;
    AdStatus Status = AdStatus::NotLoaded;
    float RequestTime = AdUnitTime::Unset;
    std::string Placement;
    int32_t LoadedRetryAttempts = 0;
    engine::RoutineHandle CoTryReloadAd;
    std::string AdSourceName;
};

} // namespace Mavik::Data
