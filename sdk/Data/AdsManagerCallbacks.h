#pragma once
// The registry through which the network managers tell listeners what happens to ads: one holder
// per format, each with one event per happening. A listener adds its callback to an event (and may
// remove it); callbacks run in the order they were added, on the main thread only.
//
//     AdsManagerCallbacks::Interstitial::OnLoadedEvent().Add(
//         [](const AdData& ad, float seconds) { ... });
//
// The events live for one run (the current Runtime holds them), so every run starts with none.
//
// OnLoadEvent: a load request was sent. OnLoadedEvent / OnLoadedFailedEvent: it ended (with the
// load's duration in seconds, and the error). OnDisplayEvent: a show was requested.
// OnDisplayedEvent: the ad is on screen (a banner: expanded). OnDisplayFailedEvent: the network
// could not show it (not for banners). OnDisplayCompletedEvent: the show request is over (rewarded:
// with whether the reward was earned). OnClickedEvent, OnPaidEvent (a revenue report) and
// OnClosedEvent (a banner: collapsed). Nothing raises the Native events.

#include "engine/core/action.h"
#include "sdk/Data/AdData.h"
#include "sdk/Data/AdPaid.h"
#include "sdk/Data/AdShowStatus.h"
#include "sdk/Patterns/SdkRunStatic.h"

#include <string>

namespace Mavik::Data {

// The events of one format; CompletedArgs follow the AdData of OnDisplayCompletedEvent.
template <typename... CompletedArgs>
struct AdEventFields {
    engine::Event<const AdData&> OnLoadEvent;
    engine::Event<const AdData&, float> OnLoadedEvent;
    engine::Event<const AdData&, float, const std::string&> OnLoadedFailedEvent;
    engine::Event<const AdData&> OnDisplayEvent;
    engine::Event<const AdData&> OnDisplayedEvent;
    engine::Event<const AdData&, const std::string&> OnDisplayFailedEvent;
    engine::Event<const AdData&, CompletedArgs...> OnDisplayCompletedEvent;
    engine::Event<const AdData&> OnClickedEvent;
    engine::Event<const AdData&, const AdPaid&> OnPaidEvent;
    engine::Event<const AdData&> OnClosedEvent;
};

// One format's holder. Main thread only; needs a Runtime.
template <typename Format, bool kHasDisplayFailed, typename... CompletedArgs>
class AdEventHolder {
public:
    using Fields = AdEventFields<CompletedArgs...>;

    static engine::Event<const AdData&>& OnLoadEvent() { return Get().OnLoadEvent; }
    static engine::Event<const AdData&, float>& OnLoadedEvent() { return Get().OnLoadedEvent; }
    static engine::Event<const AdData&, float, const std::string&>& OnLoadedFailedEvent()
    {
        return Get().OnLoadedFailedEvent;
    }
    static engine::Event<const AdData&>& OnDisplayEvent() { return Get().OnDisplayEvent; }
    static engine::Event<const AdData&>& OnDisplayedEvent() { return Get().OnDisplayedEvent; }
    static engine::Event<const AdData&, const std::string&>& OnDisplayFailedEvent() requires kHasDisplayFailed
    {
        return Get().OnDisplayFailedEvent;
    }
    static engine::Event<const AdData&, CompletedArgs...>& OnDisplayCompletedEvent()
    {
        return Get().OnDisplayCompletedEvent;
    }
    static engine::Event<const AdData&>& OnClickedEvent() { return Get().OnClickedEvent; }
    static engine::Event<const AdData&, const AdPaid&>& OnPaidEvent() { return Get().OnPaidEvent; }
    static engine::Event<const AdData&>& OnClosedEvent() { return Get().OnClosedEvent; }

private:
    static Fields& Get() { return SdkRunStatic<Format, Fields>::Get(); }
};

struct AdsManagerCallbacks {
    struct BannerFormat;
    struct OpenAdFormat;
    struct InterstitialFormat;
    struct RewardedFormat;
    struct NativeFormat;

    // Banners and medium rectangles.
    using Banner = AdEventHolder<BannerFormat, false, AdShowStatus>;
    using OpenAd = AdEventHolder<OpenAdFormat, true, AdShowStatus>;
    using Interstitial = AdEventHolder<InterstitialFormat, true, AdShowStatus>;
    // OnDisplayCompletedEvent also tells whether the reward was earned.
    using Rewarded = AdEventHolder<RewardedFormat, true, AdShowStatus, bool>;
    using Native = AdEventHolder<NativeFormat, true, AdShowStatus>;
};

} // namespace Mavik::Data
