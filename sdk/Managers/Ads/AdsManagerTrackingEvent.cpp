/*
 * Subscribes to the ad callbacks of the enabled formats and turns them into analytics events. One
 * constant Names record per format feeds the shared handlers, which is how the events come to
 * differ in name, parameter order and counter. Events leave through LogEvent to AnalyticsManager,
 * paid revenue goes to a separate analytics call, and displays and clicks are also reported to
 * TiktokManager. The lasting state changed here is the set of ad counters in UserData, raised when
 * an interstitial or rewarded ad has been displayed.
 */
#include "sdk/Managers/Ads/AdsManagerTrackingEvent.h"

#include "engine/core/enum_names.h"
#include "engine/core/saturating.h"
#include "engine/core/text.h"
#include "engine/io/format.h"
#include "sdk/Data/AdsManagerCallbacks.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/Analytics/TiktokManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Utilities/SdkKeys.h"
#include "sdk/Utilities/SdkLogger.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace {

using Mavik::Data::AdData;
using Mavik::Data::AdPaid;
using Mavik::Data::AdShowStatus;
using Mavik::Data::AdsManagerCallbacks;
using Event = SdkKeys::Event;

// What differs between the formats' events: the name's middle part, and whether the unit comes
// before the placement in the show-success, show-failed and show-completed events.
struct Names {
    std::string_view infix;
    bool unitFirstOnShowSuccess;
    bool unitFirstOnShowFailed;
    bool unitFirstOnShowCompleted;
    // Which counter a displayed ad adds to, if any.
    enum class Counter {
        None,
        Interstitial,
        Reward
    } counter;
};

// These records need static lifetime: the lambdas added in Subscribe keep a reference to them, not
// a copy.
constexpr Names kBanner{"banner", false, false, false, Names::Counter::None};
constexpr Names kOpenAd{"openad", false, false, false, Names::Counter::None};
// The order is mixed here: show-success puts the placement first, while show-failed and
// show-completed put the unit first.
constexpr Names kInters{"inters", false, true, true, Names::Counter::Interstitial};
constexpr Names kReward{"reward", true, true, true, Names::Counter::Reward};

// The tail brings its own underscore, so "inters" with "_show_failed" gives
// "ad_inters_show_failed".
std::string EventName(const Names& names, std::string_view tail)
{
    return "ad_" + std::string(names.infix) + std::string(tail);
}

// The placement and the unit, in the format's order for that event.
SdkEventParams PlacementAndUnit(const AdData& ad, bool unitFirst)
{
    // SdkEventParams is built as a list of pairs, so the order written here is the order handed on
    // to analytics.
    if (unitFirst) {
        return {{std::string(Event::ParamAdUnitName), ad.AdUnitId},
            {std::string(Event::ParamAdPlacement), ad.Placement}};
    }
    return {{std::string(Event::ParamAdPlacement), ad.Placement},
        {std::string(Event::ParamAdUnitName), ad.AdUnitId}};
}

// Common exit of the handlers that send several parameters; it passes false for isParamHasNumber
// even where a duration is among them.
void Send(std::string_view eventName, SdkEventParams params)
{
    AdsManagerTrackingEvent::LogEvent(eventName, params, false);
}

void OnLoad(const Names& names, const AdData& ad)
{
    AdsManagerTrackingEvent::LogEvent(EventName(names, "_load"), Event::ParamAdUnitName, ad.AdUnitId, false);
}

// The duration goes out as whole seconds through RoundTime, so a load that took 0.3 is sent as 1
// and not as 0.
void OnLoaded(const Names& names, const AdData& ad, float duration)
{
    Send(EventName(names, "_load_success"),
        {{std::string(Event::ParamAdUnitName), ad.AdUnitId},
            {std::string(Event::ParamDuration), AdsManagerTrackingEvent::RoundTime(duration)},
            {std::string(Event::ParamAdSource), ad.AdSourceName}});
}

void OnLoadedFailed(const Names& names, const AdData& ad, float duration, const std::string& message)
{
    Send(EventName(names, "_load_failed"),
        {{std::string(Event::ParamAdUnitName), ad.AdUnitId},
            {std::string(Event::ParamDuration), AdsManagerTrackingEvent::RoundTime(duration)},
            {std::string(Event::ParamMessage), message}});
}

// The placement comes first here for every format; the order flags in Names apply only to the
// later show events.
void OnDisplay(const Names& names, const AdData& ad)
{
    Send(EventName(names, "_show"), PlacementAndUnit(ad, false));
}

// Adds 1 to the stored counter and sends the value read back as its user property. A counter only
// grows: a damaged one at the largest value stays there instead of overflowing.
void CountUp(std::string_view property, int32_t (*read)(), void (*write)(int32_t))
{
    // The value is read again after the write, so the property carries what the store now returns.
    // With 4 stored, 5 is written and "5" is sent.
    write(engine::OneMore(read()));
    AnalyticsManager::SetFirebaseProperty(property, std::to_string(read()));
}

void OnDisplayed(const Names& names, const AdData& ad)
{
    using UserData = DataSdkManager::UserData;
    using Property = SdkKeys::UserProperty;
    // Banner and open ads have no counter, so they leave the total alone as well. The total
    // therefore counts displayed interstitial and rewarded ads only.
    if (names.counter != Names::Counter::None) {
        if (names.counter == Names::Counter::Interstitial) {
            CountUp(Property::AdInterstitial, &UserData::AdInterstitial, &UserData::SetAdInterstitial);
        } else {
            CountUp(Property::AdReward, &UserData::AdReward, &UserData::SetAdReward);
        }
        // Runs in addition to the format's own counter: a rewarded ad shown at 2 rewarded and 7
        // total leaves 3 and 8.
        CountUp(Property::AdTotal, &UserData::AdTotal, &UserData::SetAdTotal);
    }
    SdkEventParams params = PlacementAndUnit(ad, names.unitFirstOnShowSuccess);
    // The source is appended after the ordered pair, so it stays third whichever way round the
    // first two are.
    params.emplace_back(std::string(Event::ParamAdSource), ad.AdSourceName);
    Send(EventName(names, "_show_success"), std::move(params));
    TiktokManager::LogAdImpression();
}

// The parameters are the placement and unit in the format's order, then the source, then the
// message.
void OnDisplayFailed(const Names& names, const AdData& ad, const std::string& message)
{
    SdkEventParams params = PlacementAndUnit(ad, names.unitFirstOnShowFailed);
    params.emplace_back(std::string(Event::ParamAdSource), ad.AdSourceName);
    params.emplace_back(std::string(Event::ParamMessage), message);
    Send(EventName(names, "_show_failed"), std::move(params));
}

void OnDisplayCompleted(const Names& names, const AdData& ad, AdShowStatus status)
{
    SdkEventParams params = PlacementAndUnit(ad, names.unitFirstOnShowCompleted);
    // The status is sent as the enumerator's name, so renaming an AdShowStatus value changes the
    // analytics data.
    params.emplace_back(std::string(Event::ParamStatus), std::string(engine::EnumName(status)));
    Send(EventName(names, "_show_completed"), std::move(params));
}

// A click sends no "ad_..." event from here, which is why the handler needs neither the format's
// names nor the ad.
void OnClicked(const AdData&)
{
    TiktokManager::LogAdClick();
}

void OnPaid(const AdData& ad, const AdPaid& paid)
{
    // A revenue that is not a number cannot be reported any more than a negative one.
    if (!(paid.Revenue >= 0.0)) {
        SdkLogger::LogError(engine::Format("Paid {0}: Revenue is invalid {1}", {ad.AdUnitId, paid.Revenue}));
        return;
    }
    AnalyticsManager::LogAdRevenue(paid.Revenue, paid.CurrencyCode, paid.AdPlatform, ad.AdSourceName,
        ad.AdUnitId, engine::EnumName(ad.AdType), ad.Placement, paid.CountryCode, true);
}

// The load, display and click handlers shared by every format but Native; the display-failed
// handler only where the holder has the event.
template <typename Holder>
void Subscribe(const Names& names)
{
    Holder::OnLoadEvent().Add([&names](const AdData& ad) { OnLoad(names, ad); });
    Holder::OnLoadedEvent().Add(
        [&names](const AdData& ad, float duration) { OnLoaded(names, ad, duration); });
    Holder::OnLoadedFailedEvent().Add([&names](const AdData& ad, float duration, const std::string& message) {
        OnLoadedFailed(names, ad, duration, message);
    });
    Holder::OnDisplayEvent().Add([&names](const AdData& ad) { OnDisplay(names, ad); });
    Holder::OnDisplayedEvent().Add([&names](const AdData& ad) { OnDisplayed(names, ad); });
    // The check is made at compile time, so a holder without this event still compiles and simply
    // gets no show-failed tracking.
    if constexpr (requires { Holder::OnDisplayFailedEvent(); }) {
        Holder::OnDisplayFailedEvent().Add(
            [&names](const AdData& ad, const std::string& message) { OnDisplayFailed(names, ad, message); });
    }
    // The rewarded event has a third argument, so its lambda needs a different signature from that
    // of the other formats.
    if constexpr (std::is_same_v<Holder, AdsManagerCallbacks::Rewarded>) {
        // The rewarded completion also carries whether the reward was earned: not sent.
        Holder::OnDisplayCompletedEvent().Add(
            [&names](const AdData& ad, AdShowStatus status, bool) { OnDisplayCompleted(names, ad, status); });
    } else {
        Holder::OnDisplayCompletedEvent().Add(
            [&names](const AdData& ad, AdShowStatus status) { OnDisplayCompleted(names, ad, status); });
    }
    // No Names record is captured, since the format is taken from the ad's own AdType when the
    // revenue is logged.
    Holder::OnPaidEvent().Add([](const AdData& ad, const AdPaid& paid) { OnPaid(ad, paid); });
    Holder::OnClickedEvent().Add([](const AdData& ad) { OnClicked(ad); });
}

} // namespace

// Nothing here remembers an earlier call, so a second call with the same flag would make each
// event of that format go out twice and raise its counters by 2 per display.
void AdsManagerTrackingEvent::Initialize(
    bool isBannerActive, bool isIntersActive, bool isRewardActive, bool isOpenAdActive, bool isNativeActive)
{
    if (isBannerActive) {
        Subscribe<AdsManagerCallbacks::Banner>(kBanner);
    }
    if (isIntersActive) {
        Subscribe<AdsManagerCallbacks::Interstitial>(kInters);
    }
    if (isRewardActive) {
        Subscribe<AdsManagerCallbacks::Rewarded>(kReward);
    }
    if (isOpenAdActive) {
        Subscribe<AdsManagerCallbacks::OpenAd>(kOpenAd);
    }
    if (isNativeActive) {
        // Native ads are tracked for revenue only and have no Names record.
        AdsManagerCallbacks::Native::OnPaidEvent().Add(
            [](const AdData& ad, const AdPaid& paid) { OnPaid(ad, paid); });
    }
}

void AdsManagerTrackingEvent::LogEvent(std::string_view eventName, std::string_view paramName,
    const engine::Boxed& paramValue, bool isParamHasNumber)
{
    // Wraps the single parameter in a one-element list, so both overloads end in the same
    // analytics call.
    LogEvent(eventName, SdkEventParams{{std::string(paramName), paramValue}}, isParamHasNumber);
}

void AdsManagerTrackingEvent::LogEvent(
    std::string_view eventName, const SdkEventParams& paramValues, bool isParamHasNumber)
{
    AnalyticsManager::LogAdEvent(eventName, paramValues, isParamHasNumber);
}

int32_t AdsManagerTrackingEvent::RoundTime(float time)
{
    // A time that is not a number counts as none.
    if (!(time > 0.0f)) {
        return 0;
    }
    // Rounds up only in this range, so that 0 stays reserved for no time at all: 0.2 gives 1.
    if (time <= 1.0f) {
        return 1;
    }
    // The largest int32_t has no exact float and becomes 2147483648, one too many. Hence >= and an
    // early return: converting such a float to int32_t would be undefined.
    if (time >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    // The fraction is cut off, not rounded: 2.9 gives 2.
    return static_cast<int32_t>(time);
}
