/*
 * Runs the life of ad units for one ad network: it finds a unit by name, loads it, retries
 * failures with growing waits, shows it and answers the requester. The three full-screen formats
 * share one set of templates, and Format supplies what differs between them. Network reports may
 * come on another thread, so their work is posted to the main thread and dropped when the manager
 * or the unit is gone. A unit's Status goes from NotLoaded through Loading and Loaded to Showing,
 * and Reset brings it back; WaitedToRetryLoad lies between a failed load and its retry.
 */
#include "sdk/Managers/Ads/AbstractNetworkManager.h"

#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "sdk/Data/AdsManagerCallbacks.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/Utilities/SdkLogger.h"
#include "sdk/Utilities/SdkUtils.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

using Mavik::Data::AdData;
using Mavik::Data::AdsManagerCallbacks;
using Mavik::Data::AdStatus;
using Mavik::Data::AdUnitTime;
using Mavik::Data::AdUnitType;

namespace {

constexpr std::string_view kNoUnit = "No ad unit found with the name '";

// An empty name asks for the first unit in the list, and the first of several equal names wins.
// The empty list is answered before front() is called, which must not run on an empty list. Null
// means that no unit matched.
template <typename List>
auto FindByName(const List& list, std::string_view adName) -> decltype(list.front().get())
{
    if (list.empty()) {
        return nullptr;
    }
    if (adName.empty()) {
        return list.front().get();
    }
    for (const auto& unit : list) {
        if (unit->Config.Name == adName) {
            return unit.get();
        }
    }
    return nullptr;
}

// Unlike FindByName this has no default: an empty id matches only a unit whose own id is empty.
template <typename List>
auto FindById(const List& list, std::string_view adUnitId) -> decltype(list.front().get())
{
    for (const auto& unit : list) {
        if (unit->Config.AdUnitId() == adUnitId) {
            return unit.get();
        }
    }
    return nullptr;
}

// DestroyAd runs while the list still holds the units. Routines that keep raw unit pointers across
// their waits have to be stopped before this is called.
template <typename List>
void DropUnits(List& list)
{
    for (const auto& unit : list) {
        unit->DestroyAd();
    }
    list.clear();
}

// The first wait of the wait-to-show routine: the given game time, or, while the game is paused,
// the same span of real time, so that a request made at pause gets its answer.
engine::WaitUntil GameTimeOrRealTimeWhilePaused(float seconds)
{
    // Both due times are fixed when the wait begins, so a pause in the middle does not start the
    // count again. For a 0.5 s wait whose game clock stops after 0.2 s, the condition holds 0.3 s
    // of real time later.
    const engine::Ticks span = engine::SecondsToTicks(seconds);
    const engine::Ticks gameDue = engine::Time::timeTicks() + span;
    const engine::Ticks realDue = engine::Time::realtimeTicks() + span;
    return engine::WaitUntil{[gameDue, realDue] {
        return engine::Time::timeTicks() >= gameDue
            || (engine::Time::timeScale() < AbstractNetworkManager::PausedTimeScale
                && engine::Time::realtimeTicks() >= realDue);
    }};
}

} // namespace

// --- What differs between the full-screen formats. ---

template <>
struct AbstractNetworkManager::Format<Mavik::Data::AbstractOpenAd> {
    using Events = AdsManagerCallbacks::OpenAd;
    static constexpr AdUnitType kType = AdUnitType::OpenAd;
    static constexpr std::string_view kHead = "Manager: OpenAd '";
    static constexpr std::string_view kLoadedTail = "' loaded an ad";
    static constexpr std::string_view kLoadFailedTail = "' failed to load an ad with error : ";
    static constexpr std::string_view kOpenedTail = "' content opened";
    static constexpr std::string_view kClosedTail = "' content closed";
    static constexpr std::string_view kReadyTag = "IsOpenAdReadyToShow";
    static constexpr std::string_view kLoadByNameTag = "LoadOpenAd";
    static constexpr std::string_view kLoadTag = "LoadOpenAd";
    static constexpr std::string_view kShowTag = "ShowOpenAd";
    static constexpr std::string_view kRetryTag = "TryReloadOpenAd";
    static constexpr std::string_view kPreloadTag = "PreloadOpenAd";
    static constexpr std::string_view kPreloadMessage = "Start preload";
    // The warning about loading before initialization is logged even with debug logging off; the
    // other two formats log it only with debug logging on.
    static constexpr bool kNotInitializedAlways = true;
    // AdBusyShowing is reported with the placement-only record.
    static constexpr bool kBusyWithUnitRecord = false;
    // An open ad that is not ready is answered with AdNotAvailable even without a connection,
    // where the other formats answer NoInternet.
    static constexpr bool kNoInternetWhenOffline = false;

    static bool IsRemoved() { return DataSdkManager::IsRemoveOpenAd(); }
    static auto& List(AbstractNetworkManager& manager) { return manager._openAdList; }
    static const auto& List(const AbstractNetworkManager& manager) { return manager._openAdList; }
    static void NetworkLoad(AbstractNetworkManager& manager, AbstractOpenAd* ad)
    {
        manager.LoadNetworkOpenAd(ad);
    }
    static void NetworkShow(AbstractNetworkManager& manager, AbstractOpenAd* ad)
    {
        manager.ShowNetworkOpenAd(ad);
    }
    // A load given up before it reaches the network takes the same route as one the network
    // failed. The latency of 0 is only the fallback; the reported duration normally comes from the
    // unit's request time.
    static void LoadFailed(AbstractNetworkManager& manager, AbstractOpenAd* ad, std::string_view error)
    {
        manager.OnOpenAdLoadFailed(ad, 0, error);
    }
};

template <>
struct AbstractNetworkManager::Format<Mavik::Data::AbstractInterstitial> {
    using Events = AdsManagerCallbacks::Interstitial;
    static constexpr AdUnitType kType = AdUnitType::Interstitial;
    static constexpr std::string_view kHead = "Manager: Interstitial '";
    static constexpr std::string_view kLoadedTail = "' loaded";
    static constexpr std::string_view kLoadFailedTail = "' failed to load an ad with error: ";
    static constexpr std::string_view kOpenedTail = "' full screen content opened";
    static constexpr std::string_view kClosedTail = "' full screen content closed";
    static constexpr std::string_view kReadyTag = "IsInterstitialReadyToShow";
    static constexpr std::string_view kLoadByNameTag = "LoadInterstitial";
    static constexpr std::string_view kLoadTag = "LoadInterstitial";
    static constexpr std::string_view kShowTag = "ShowInterstitial";
    static constexpr std::string_view kRetryTag = "TryReloadInterstitial";
    static constexpr std::string_view kPreloadTag = "PreloadInterstitial";
    static constexpr std::string_view kPreloadMessage = "Start preload Interstitial";
    static constexpr bool kNotInitializedAlways = false;
    // A request refused as busy carries the unit's own record, with unit id and source, where an
    // open ad gives only the placement.
    static constexpr bool kBusyWithUnitRecord = true;
    static constexpr bool kNoInternetWhenOffline = true;

    static bool IsRemoved() { return DataSdkManager::IsRemoveInters(); }
    static auto& List(AbstractNetworkManager& manager) { return manager._interAdList; }
    static const auto& List(const AbstractNetworkManager& manager) { return manager._interAdList; }
    static void NetworkLoad(AbstractNetworkManager& manager, AbstractInterstitial* ad)
    {
        manager.LoadNetworkInterstitial(ad);
    }
    static void NetworkShow(AbstractNetworkManager& manager, AbstractInterstitial* ad)
    {
        manager.ShowNetworkInterstitial(ad);
    }
    static void LoadFailed(AbstractNetworkManager& manager, AbstractInterstitial* ad, std::string_view error)
    {
        manager.OnInterstitialLoadFailed(ad, 0, error);
    }
};

// The requester's callback takes a second argument here, whether the reward was earned, so the
// shared templates branch on kIsRewarded where they answer.
template <>
struct AbstractNetworkManager::Format<Mavik::Data::AbstractRewarded> {
    using Events = AdsManagerCallbacks::Rewarded;
    static constexpr AdUnitType kType = AdUnitType::Reward;
    static constexpr std::string_view kHead = "Manager: Rewarded '";
    static constexpr std::string_view kLoadedTail = "' loaded";
    static constexpr std::string_view kLoadFailedTail = "' failed to load an ad with error: ";
    static constexpr std::string_view kOpenedTail = "' full screen content opened";
    static constexpr std::string_view kClosedTail = "' full screen content closed";
    static constexpr std::string_view kReadyTag = "";
    static constexpr std::string_view kLoadByNameTag = "LoadReward";
    static constexpr std::string_view kLoadTag = "LoadRewarded";
    static constexpr std::string_view kShowTag = "ShowRewarded";
    static constexpr std::string_view kRetryTag = "TryReloadRewarded";
    static constexpr std::string_view kPreloadTag = "PreloadRewarded";
    static constexpr std::string_view kPreloadMessage = "Start preload Rewarded";
    static constexpr bool kNotInitializedAlways = false;
    static constexpr bool kBusyWithUnitRecord = true;
    static constexpr bool kNoInternetWhenOffline = true;

    // Rewarded ads cannot be switched off.
    static bool IsRemoved() { return false; }
    static auto& List(AbstractNetworkManager& manager) { return manager._rewardAdList; }
    static const auto& List(const AbstractNetworkManager& manager) { return manager._rewardAdList; }
    static void NetworkLoad(AbstractNetworkManager& manager, AbstractRewarded* ad)
    {
        manager.LoadNetworkRewarded(ad);
    }
    static void NetworkShow(AbstractNetworkManager& manager, AbstractRewarded* ad)
    {
        manager.ShowNetworkRewarded(ad);
    }
    static void LoadFailed(AbstractNetworkManager& manager, AbstractRewarded* ad, std::string_view error)
    {
        manager.OnRewardedLoadFailed(ad, 0, error);
    }
};

namespace {

// Chosen at compile time, so that if constexpr leaves out the branches of the other formats. That
// is needed as well as quick: a call such as Invoke(status, false) fits only the rewarded
// callback.
template <typename Unit>
constexpr bool kIsRewarded = std::is_same_v<Unit, Mavik::Data::AbstractRewarded>;
template <typename Unit>
constexpr bool kIsInterstitial = std::is_same_v<Unit, Mavik::Data::AbstractInterstitial>;
template <typename Unit>
constexpr bool kIsOpenAd = std::is_same_v<Unit, Mavik::Data::AbstractOpenAd>;

} // namespace

// --- Life and start-up. ---

AbstractNetworkManager::AbstractNetworkManager()
    : anchor_(std::make_shared<Anchor>(Anchor{this}))
{
}

// Queued work holds the anchor, not the manager. Once the owner is cleared, that work finds null
// and does nothing.
AbstractNetworkManager::~AbstractNetworkManager()
{
    anchor_->owner = nullptr;
}

// Cleared here as well as in the destructor, so that work run between the two no longer reaches
// this manager.
void AbstractNetworkManager::OnDestroy()
{
    anchor_->owner = nullptr;
}

void AbstractNetworkManager::Awake()
{
    // Called for its side effect: it copies the setting into debugLog_ before the units are set
    // up.
    IsDebugLog();
    InitializeAdUnit();
}

// Leaves an active manager without units, so it can be called again to start over; an inactive
// manager keeps what it has. Reports still queued at that point are checked against the lists by
// Owns when they run.
void AbstractNetworkManager::InitializeAdUnit()
{
    if (!IsActive()) {
        return;
    }
    _dismissBannerList.clear();
    _dismissOpenBannerList.clear();
    _dismissNoInternetBannerList.clear();
    // Routines of this manager hold units: none may outlive the units it waits on.
    if (!_openAdList.empty() || !_bannerAdList.empty() || !_mrecAdList.empty() || !_interAdList.empty()
        || !_rewardAdList.empty()) {
        StopAllRoutines();
    }
    DropUnits(_openAdList);
    DropUnits(_bannerAdList);
    DropUnits(_mrecAdList);
    DropUnits(_interAdList);
    DropUnits(_rewardAdList);
}

void AbstractNetworkManager::Initialize(engine::Action<> onInitialized)
{
    if (IsDebugLog() && IsActive()) {
        SdkLogger::Log(std::string(NetworkName()) + "Manager: Initializing");
    }
    // Added before the status check, so that the completion posted below finds this callback when
    // initialization has already succeeded. Otherwise the callback waits for
    // OnInitializeCompleted.
    status_.event().Add(std::move(onInitialized));
    if (status_.value() == true) {
        SdkLogger::LogWarning(std::string(NetworkName()) + "Manager: Was previously initialized");
        PostCompletion();
    }
}

void AbstractNetworkManager::OnInitializeCompleted(bool isSuccess)
{
    if (IsDebugLogAnyThread() && IsActive()) {
        SdkLogger::Log(
            std::string(NetworkName()) + "Manager: Initialization " + (isSuccess ? "successed" : "failed"));
    }
    // Set before the post, so that the completion running on the main thread sees this result.
    status_.Set(isSuccess);
    PostCompletion();
}

void AbstractNetworkManager::PostCompletion()
{
    // The callbacks are looked at on the main thread: this may run on the network's.
    MainThreadExecutor::Execute([anchor = anchor_] {
        if (anchor->owner != nullptr) {
            anchor->owner->status_.Complete();
        }
    });
}

// Besides answering, stores the setting in the atomic debugLog_, so that other threads can use the
// latest value without going to the settings. Relaxed order is enough because the flag only
// decides about logging and guards no other data.
bool AbstractNetworkManager::IsDebugLog()
{
    const bool on = DataSdkManager::IaaSettings::IsDebugLogEnabled();
    debugLog_.store(on, std::memory_order_relaxed);
    return on;
}

// With a NetworkName of "Net", the tag "LoadOpenAd" and the message "text", this gives
// "NetManager:LoadOpenAd: text".
std::string AbstractNetworkManager::Line(std::string_view tag, std::string_view message) const
{
    std::string line(NetworkName());
    line += "Manager:";
    line += tag;
    line += ": ";
    line += message;
    return line;
}

// Reads nothing of the unit but its Config, which is const, so a report can build the line on the
// network's thread while the main thread changes the unit's other fields.
template <typename Unit>
std::string AbstractNetworkManager::UnitLine(const Unit& ad, std::string_view tail) const
{
    std::string line(NetworkName());
    line += Format<Unit>::kHead;
    line += ad.Config.Name;
    line += tail;
    return line;
}

// Two to the power of the smaller argument, so the wait doubles with each failure up to a ceiling:
// with a maximum of 3, attempts 1 to 5 wait 2, 4, 8, 8 and 8 s. The maximum limits the wait only;
// it does not end the retries.
float AbstractNetworkManager::GetReloadTimeInterval(int32_t retryAttempt, int32_t maxRetryAttempts)
{
    return std::ldexp(1.0f, std::min(maxRetryAttempts, retryAttempt));
}

// --- Lookups. ---

AbstractNetworkManager::AbstractOpenAd* AbstractNetworkManager::GetOpenAdByName(std::string_view adName) const
{
    return FindByName(_openAdList, adName);
}

AbstractNetworkManager::AbstractOpenAd* AbstractNetworkManager::GetOpenAdById(std::string_view adUnitId) const
{
    return FindById(_openAdList, adUnitId);
}

AbstractNetworkManager::AbstractBanner* AbstractNetworkManager::GetBannerByName(std::string_view adName) const
{
    return FindByName(_bannerAdList, adName);
}

AbstractNetworkManager::AbstractBanner* AbstractNetworkManager::GetBannerById(std::string_view adUnitId) const
{
    return FindById(_bannerAdList, adUnitId);
}

// Medium rectangles share the banner type but have a list of their own, so an empty name gives the
// first medium rectangle here and the first banner in GetBannerByName.
AbstractNetworkManager::AbstractBanner* AbstractNetworkManager::GetMRecByName(std::string_view adName) const
{
    return FindByName(_mrecAdList, adName);
}

AbstractNetworkManager::AbstractBanner* AbstractNetworkManager::GetMRecById(std::string_view adUnitId) const
{
    return FindById(_mrecAdList, adUnitId);
}

AbstractNetworkManager::AbstractInterstitial* AbstractNetworkManager::GetInterstitialByName(
    std::string_view adName) const
{
    return FindByName(_interAdList, adName);
}

AbstractNetworkManager::AbstractInterstitial* AbstractNetworkManager::GetInterstitialById(
    std::string_view adUnitId) const
{
    return FindById(_interAdList, adUnitId);
}

AbstractNetworkManager::AbstractRewarded* AbstractNetworkManager::GetRewardedByName(
    std::string_view adName) const
{
    return FindByName(_rewardAdList, adName);
}

AbstractNetworkManager::AbstractRewarded* AbstractNetworkManager::GetRewardedById(
    std::string_view adUnitId) const
{
    return FindById(_rewardAdList, adUnitId);
}

// Compares addresses and does not read through ad, so it can be asked about a pointer whose unit
// has already been dropped.
template <typename Unit>
bool AbstractNetworkManager::Owns(const Unit* ad) const
{
    const auto& list = Format<Unit>::List(*this);
    return std::any_of(list.begin(), list.end(), [ad](const auto& unit) { return unit.get() == ad; });
}

// Carries a network report to its unit on the main thread. Manager and unit are checked when the
// work runs, not when it is posted, because the manager may be destroyed or its units dropped in
// between; the work is then skipped. Until Owns has found it, ad is only a key and must not be
// read inside the lambda.
template <typename Unit, typename Work>
void AbstractNetworkManager::PostForUnit(Unit* ad, Work work)
{
    MainThreadExecutor::Execute([anchor = anchor_, ad, work = std::move(work)] {
        AbstractNetworkManager* manager = anchor->owner;
        if (manager != nullptr && manager->Owns(ad)) {
            work(*manager, *ad);
        }
    });
}

// --- Ready queries, loads and retries. ---

template <typename Unit>
bool AbstractNetworkManager::IsReadyByName(std::string_view adName)
{
    Unit* ad = FindByName(Format<Unit>::List(*this), adName);
    if (ad == nullptr) {
        if (IsDebugLog()) {
            SdkLogger::LogError(
                Line(Format<Unit>::kReadyTag, std::string(kNoUnit) + std::string(adName) + "'"));
        }
        return false;
    }
    return ad->IsReadyToShow();
}

bool AbstractNetworkManager::IsOpenAdReadyToShow(std::string_view adName)
{
    return IsReadyByName<AbstractOpenAd>(adName);
}

bool AbstractNetworkManager::IsOpenAdReadyToShow(AbstractOpenAd* ad) const
{
    return ad != nullptr && ad->IsReadyToShow();
}

bool AbstractNetworkManager::IsInterstitialReadyToShow(std::string_view adName)
{
    return IsReadyByName<AbstractInterstitial>(adName);
}

bool AbstractNetworkManager::IsInterstitialReadyToShow(AbstractInterstitial* ad) const
{
    return ad != nullptr && ad->IsReadyToShow();
}

template <typename Unit>
void AbstractNetworkManager::LoadByName(std::string_view adName)
{
    Unit* ad = FindByName(Format<Unit>::List(*this), adName);
    if (ad == nullptr) {
        if (IsDebugLog()) {
            SdkLogger::LogError(
                Line(Format<Unit>::kLoadByNameTag, std::string(kNoUnit) + std::string(adName) + "'"));
        }
        return;
    }
    LoadUnit(ad);
}

void AbstractNetworkManager::LoadOpenAd(std::string_view adName)
{
    LoadByName<AbstractOpenAd>(adName);
}

void AbstractNetworkManager::LoadOpenAd(AbstractOpenAd* ad)
{
    if (ad != nullptr) {
        LoadUnit(ad);
    }
}

void AbstractNetworkManager::LoadInterstitial(std::string_view adName)
{
    LoadByName<AbstractInterstitial>(adName);
}

void AbstractNetworkManager::LoadInterstitial(AbstractInterstitial* ad)
{
    if (ad != nullptr) {
        LoadUnit(ad);
    }
}

void AbstractNetworkManager::LoadRewarded(std::string_view adName)
{
    LoadByName<AbstractRewarded>(adName);
}

// The loads of full-screen units meet here, whether asked for by name, by unit, for a preload, a
// retry, a waiting show or a reload after a show. The checks run in order, and a request goes out
// only for a unit that ends up NotLoaded or WaitedToRetryLoad, so asking again for a ready unit or
// a running load sends no second request.
template <typename Unit>
void AbstractNetworkManager::LoadUnit(Unit* ad)
{
    using F = Format<Unit>;
    const bool debug = IsDebugLog();
    const std::string& name = ad->Config.Name;
    if (status_.value() != true) {
        if (F::kNotInitializedAlways || debug) {
            SdkLogger::LogWarning(
                Line(F::kLoadTag, "Unable to load ad '" + name + "'. Reason: AdNetwork is not initialized"));
        }
        return;
    }
    // This load takes the place of a pending retry. The unit may still say WaitedToRetryLoad,
    // which the status check further down accepts.
    if (ad->CoTryReloadAd) {
        StopRoutine(ad->CoTryReloadAd);
        ad->CoTryReloadAd = {};
    }
    if (F::IsRemoved()) {
        SdkLogger::LogWarning(
            Line(F::kLoadTag, "Remove Ad is actived. Loading ad '" + name + "' is not necessary"));
        return;
    }
    if (ad->IsReadyToShow()) {
        if (debug) {
            SdkLogger::Log(Line(F::kLoadTag,
                "No need to load ad '" + name + "'. Reason: Ad has already been loaded previously"));
        }
        return;
    }
    if (ad->Status == AdStatus::Loaded) {
        // Loaded but no longer ready: the ad expired or the network let it go. Without this the
        // unit would refuse every load from now on.
        if (debug) {
            SdkLogger::Log(Line(F::kLoadTag, "Ad '" + name + "' is no longer ready. Loading a new ad"));
        }
        ad->Reset();
    }
    // No timer watches a load: one that has run too long is given up here, when the next request
    // comes. With a limit of 120 s, a load sent at 10 s is given up by a request at 131 s and
    // reported with 121 s. The event comes before RequestTime is cleared because the duration is
    // taken from it.
    if (ad->UpdateStatusLoading()) {
        F::Events::OnLoadedFailedEvent().Invoke(
            ad->AdData(), ad->GetLoadedDuration(0.0f), "Load ad time out");
        ad->RequestTime = AdUnitTime::Unset;
    }
    // What is turned away here is a unit that is Showing, or Loading and still within its time.
    if (ad->Status != AdStatus::NotLoaded && ad->Status != AdStatus::WaitedToRetryLoad) {
        if (debug) {
            SdkLogger::Log(Line(F::kLoadTag,
                "Unable to load ad '" + name + "'. Reason: Ad status is " + engine::EnumName(ad->Status)));
        }
        return;
    }
    F::Events::OnLoadEvent().Invoke(ad->AdData());
    // Set before the network is called, so that the report of this load finds the unit Loading and
    // knows when it began.
    ad->Status = AdStatus::Loading;
    ad->RequestTime = AdUnitTime::Now();
    if (SdkUtils::IsNetworkReachable()) {
        F::NetworkLoad(*this, ad);
    } else {
        // Offline the network is not asked, but the failure takes the ordinary route with its
        // event and retry. That work is posted, so the unit is still Loading when this call
        // returns.
        F::LoadFailed(*this, ad, "No internet connection");
    }
}

// Started by a failed load with the delay from GetReloadTimeInterval. If another load of the unit
// comes first, LoadUnit stops this routine through CoTryReloadAd.
template <typename Unit>
engine::Routine AbstractNetworkManager::TryReload(Unit* ad, float delay)
{
    using F = Format<Unit>;
    if (ad->Status != AdStatus::WaitedToRetryLoad) {
        co_return;
    }
    if (IsDebugLog()) {
        SdkLogger::Log(Line(F::kRetryTag, "Start waiting retry load '" + ad->Config.Name + "'"));
    }
    co_await engine::WaitForSeconds{delay};
    // Cleared before LoadUnit is called, which would otherwise find the handle and stop the very
    // routine that is calling it.
    ad->CoTryReloadAd = {};
    if (IsDebugLog()) {
        SdkLogger::Log(Line(F::kRetryTag, "Start retry load '" + ad->Config.Name + "'"));
    }
    LoadUnit(ad);
}

// Loads the units marked IsPreload one after another. Each has up to PreloadBudget to become ready
// before the next one starts, and a load still running by then simply goes on. Only readiness ends
// the wait early; a failed load does not.
template <typename Unit>
engine::Routine AbstractNetworkManager::Preload()
{
    using F = Format<Unit>;
    if (IsDebugLog()) {
        SdkLogger::Log(Line(F::kPreloadTag, F::kPreloadMessage));
    }
    const auto& list = F::List(*this);
    for (size_t i = 0; i < list.size(); ++i) {
        Unit* ad = list[i].get();
        if (!ad->Config.IsPreload) {
            continue;
        }
        LoadUnit(ad);
        float budget = PreloadBudget;
        while (budget > 0.0f && !ad->IsReadyToShow()) {
            co_await engine::WaitForSeconds{PreloadStep};
            budget -= PreloadStep;
        }
    }
}

engine::Routine AbstractNetworkManager::PreloadOpenAd()
{
    return Preload<AbstractOpenAd>();
}

engine::Routine AbstractNetworkManager::PreloadInterstitial()
{
    return Preload<AbstractInterstitial>();
}

engine::Routine AbstractNetworkManager::PreloadRewarded()
{
    return Preload<AbstractRewarded>();
}

// --- Network reports about loads. ---

template <typename Unit>
void AbstractNetworkManager::OnLoaded(Unit* ad, int64_t latencyMs)
{
    if (ad == nullptr) {
        return;
    }
    if (IsDebugLogAnyThread()) {
        SdkLogger::Log(UnitLine(*ad, Format<Unit>::kLoadedTail));
    }
    // Status and expiry time are set before the event, so listeners find them in place.
    // RequestTime is cleared last because the duration is taken from it: a load sent at 10 s and
    // handled at 13 s reports 3 s. A latency of 2500 ms, passed as 2.5 s, is used only when the
    // request time gives no positive duration.
    PostForUnit(ad, [latencyMs](AbstractNetworkManager&, Unit& unit) {
        unit.Status = AdStatus::Loaded;
        unit.SetExpiredTime();
        unit.LoadedRetryAttempts = 0;
        Format<Unit>::Events::OnLoadedEvent().Invoke(
            unit.AdData(), unit.GetLoadedDuration(static_cast<float>(latencyMs) / 1000.0f));
        unit.RequestTime = AdUnitTime::Unset;
    });
}

template <typename Unit>
void AbstractNetworkManager::OnLoadFailed(Unit* ad, int64_t latencyMs, std::string_view error)
{
    if (ad == nullptr) {
        return;
    }
    if (IsDebugLogAnyThread()) {
        SdkLogger::LogError(UnitLine(*ad, Format<Unit>::kLoadFailedTail) + std::string(error));
    }
    // The error text is copied into the posted work, since the caller's view may have ended by the
    // time it runs.
    PostForUnit(ad, [latencyMs, error = std::string(error)](AbstractNetworkManager& manager, Unit& unit) {
        Format<Unit>::Events::OnLoadedFailedEvent().Invoke(
            unit.AdData(), unit.GetLoadedDuration(static_cast<float>(latencyMs) / 1000.0f), error);
        unit.RequestTime = AdUnitTime::Unset;
        // Without automatic reload the unit goes back to NotLoaded with a count of 0, and nothing
        // happens until someone asks for a load.
        if (!unit.Config.IsReloadIfFail) {
            unit.Status = AdStatus::NotLoaded;
            unit.LoadedRetryAttempts = 0;
            return;
        }
        // A retry that is already waiting covers this failure too: the count and the delay stay as
        // they are.
        if (manager.IsRoutineRunning(unit.CoTryReloadAd)) {
            return;
        }
        // Counted before the delay is computed, so with a maximum of at least 1 the first failure
        // waits 2 s. The status has to be set before the routine starts, because TryReload ends at
        // once unless it finds WaitedToRetryLoad.
        ++unit.LoadedRetryAttempts;
        unit.Status = AdStatus::WaitedToRetryLoad;
        unit.CoTryReloadAd = manager.StartRoutine(manager.TryReload(
            &unit, GetReloadTimeInterval(unit.LoadedRetryAttempts, unit.Config.MaxRetryAttempts)));
    });
}

// The methods for each format give the network binding something to call: the templates behind
// them are defined in this source file and cannot be instantiated from another one.
void AbstractNetworkManager::OnOpenAdLoaded(AbstractOpenAd* ad, int64_t latencyMs)
{
    OnLoaded(ad, latencyMs);
}

void AbstractNetworkManager::OnOpenAdLoadFailed(AbstractOpenAd* ad, int64_t latencyMs, std::string_view error)
{
    OnLoadFailed(ad, latencyMs, error);
}

void AbstractNetworkManager::OnInterstitialLoaded(AbstractInterstitial* ad, int64_t latencyMs)
{
    OnLoaded(ad, latencyMs);
}

void AbstractNetworkManager::OnInterstitialLoadFailed(
    AbstractInterstitial* ad, int64_t latencyMs, std::string_view error)
{
    OnLoadFailed(ad, latencyMs, error);
}

void AbstractNetworkManager::OnRewardedLoaded(AbstractRewarded* ad, int64_t latencyMs)
{
    OnLoaded(ad, latencyMs);
}

void AbstractNetworkManager::OnRewardedLoadFailed(
    AbstractRewarded* ad, int64_t latencyMs, std::string_view error)
{
    OnLoadFailed(ad, latencyMs, error);
}

// --- Show requests. ---

void AbstractNetworkManager::ShowOpenAd(
    std::string_view placement, std::string_view adName, float timeWaitToLoading, ShowDone onAdShowDone)
{
    // Open ads and rewarded ads have no delay before the show, so they pass 0; only interstitials
    // hand on a timeDelayShow.
    ShowRequest<AbstractOpenAd>(placement, adName, timeWaitToLoading, 0.0f, std::move(onAdShowDone));
}

void AbstractNetworkManager::ShowInterstitial(std::string_view placement, std::string_view adName,
    float timeWaitToLoading, float timeDelayShow, ShowDone onAdShowDone)
{
    ShowRequest<AbstractInterstitial>(
        placement, adName, timeWaitToLoading, timeDelayShow, std::move(onAdShowDone));
}

void AbstractNetworkManager::ShowRewarded(std::string_view placement, std::string_view adName,
    float timeWaitToLoading, RewardedShowDone onAdShowDone)
{
    ShowRequest<AbstractRewarded>(placement, adName, timeWaitToLoading, 0.0f, std::move(onAdShowDone));
}

// The names are copied into strings because the posted work may run after the caller's views have
// ended. If the manager is gone by then, the request is dropped and its callback is not called.
template <typename Unit>
void AbstractNetworkManager::ShowRequest(std::string_view placement, std::string_view adName,
    float timeWaitToLoading, float timeDelayShow, typename Unit::DoneCallback onAdShowDone)
{
    // Always posted, also from the main thread: the callback never runs inside the call.
    MainThreadExecutor::Execute([anchor = anchor_, placement = std::string(placement),
                                    adName = std::string(adName), timeWaitToLoading, timeDelayShow,
                                    onAdShowDone = std::move(onAdShowDone)] {
        if (AbstractNetworkManager* manager = anchor->owner) {
            manager->RunShowRequest<Unit>(placement, adName, timeWaitToLoading, timeDelayShow, onAdShowDone);
        }
    });
}

// Answers with the first case that fits: not initialized, format removed, unknown unit, unit
// taken, ready to show, wait for a load, or not available. OnDisplayEvent goes out for each
// request that gets here, even one refused right after, and its record has just the placement
// because no unit has been looked up yet.
template <typename Unit>
void AbstractNetworkManager::RunShowRequest(const std::string& placement, const std::string& adName,
    float timeWaitToLoading, float timeDelayShow, const typename Unit::DoneCallback& onAdShowDone)
{
    using F = Format<Unit>;
    const AdData placementOnly = AdData::PlacementOnly(placement, F::kType);
    F::Events::OnDisplayEvent().Invoke(placementOnly);
    const bool initialized = status_.value() == true;
    if (!initialized || F::IsRemoved()) {
        // When both reasons hold, SdkNotInit is the one reported.
        ExecuteShowDone<Unit>(placementOnly, adName,
            initialized ? AdShowStatus::RemoveAd : AdShowStatus::SdkNotInit, onAdShowDone);
        return;
    }
    Unit* ad = FindByName(F::List(*this), adName);
    if (ad == nullptr) {
        if (IsDebugLog()) {
            SdkLogger::LogError(Line(F::kShowTag, std::string(kNoUnit) + adName + "'"));
        }
        ExecuteShowDone<Unit>(placementOnly, adName, AdShowStatus::AdUnitNotExists, onAdShowDone);
        return;
    }
    if (ad->IsWaitingLoadToShow) {
        ExecuteShowDone<Unit>(F::kBusyWithUnitRecord ? ad->AdData() : placementOnly, ad->Config.Name,
            AdShowStatus::AdBusyShowing, onAdShowDone);
        return;
    }
    // Written after the busy check, so that a refused request does not change the placement which
    // the waiting request's events will carry.
    ad->Placement = placement;
    if constexpr (kIsRewarded<Unit>) {
        ad->IsCanClaimReward = false;
    }
    if (ad->IsReadyToShow()) {
        if constexpr (kIsInterstitial<Unit>) {
            if (timeDelayShow > 0.0f) {
                StartRoutine(DelayedShowInterstitial(ad, timeDelayShow, onAdShowDone));
                return;
            }
        }
        ShowAdImmediately(ad, onAdShowDone);
        return;
    }
    // With a waiting time of 0 or less the request is answered at once below, and no load is
    // started for it.
    if (timeWaitToLoading > 0.0f) {
        StartRoutine(WaitLoadToShow(ad, timeWaitToLoading, onAdShowDone));
        return;
    }
    const bool offline = F::kNoInternetWhenOffline && !SdkUtils::IsNetworkReachable();
    ExecuteShowDone<Unit>(ad->AdData(), ad->Config.Name,
        offline ? AdShowStatus::NoInternet : AdShowStatus::AdNotAvailable, onAdShowDone);
}

// Ends a request for which the network was not asked to show anything. The unit is not reset, and
// a reward counts as not earned. The requester hears first, then the listeners of
// OnDisplayCompletedEvent.
template <typename Unit>
void AbstractNetworkManager::ExecuteShowDone(const AdData& record, std::string_view name, AdShowStatus status,
    const typename Unit::DoneCallback& onAdShowDone)
{
    using F = Format<Unit>;
    const auto logLine = [&] {
        if (IsDebugLog()) {
            SdkLogger::Log(Line(F::kShowTag,
                "Ad '" + std::string(name)
                    + "' show execution completed. Status: " + engine::EnumName(status)));
        }
    };
    if constexpr (kIsOpenAd<Unit>) {
        logLine();
        onAdShowDone.Invoke(status);
        F::Events::OnDisplayCompletedEvent().Invoke(record, status);
    } else if constexpr (kIsRewarded<Unit>) {
        onAdShowDone.Invoke(status, false);
        F::Events::OnDisplayCompletedEvent().Invoke(record, status, false);
        logLine();
    } else {
        onAdShowDone.Invoke(status);
        F::Events::OnDisplayCompletedEvent().Invoke(record, status);
        logLine();
    }
}

// The unit's state is complete before NetworkShow is called, so a report that the show closed or
// failed finds the callback to answer. The callback then stays in the unit until
// TriggerOnClosedEvent uses it.
template <typename Unit>
void AbstractNetworkManager::ShowAdImmediately(Unit* ad, typename Unit::DoneCallback onAdShowDone)
{
    ad->Status = AdStatus::Showing;
    ad->ShowingTime = AdUnitTime::Now();
    ad->OnAdShowDone = std::move(onAdShowDone);
    if constexpr (kIsRewarded<Unit>) {
        // Cleared again although the request has already done so: a wait for the load may lie in
        // between, and each show has to earn its own reward.
        ad->IsCanClaimReward = false;
    }
    Format<Unit>::NetworkShow(*this, ad);
}

// Takes the unit, asks for a load and polls until the unit is ready, its load has ended or the
// time is used up. While IsWaitingLoadToShow is set, RunShowRequest answers other requests for
// this unit with AdBusyShowing.
template <typename Unit>
engine::Routine AbstractNetworkManager::WaitLoadToShow(
    Unit* ad, float timeWaitToLoading, typename Unit::DoneCallback onAdShowDone)
{
    ad->IsWaitingLoadToShow = true;
    LoadUnit(ad);
    // This wait comes on top of timeWaitToLoading, and it is served in full even if the unit is
    // ready sooner.
    co_await GameTimeOrRealTimeWhilePaused(WaitToShowFirstWait);
    float remaining = timeWaitToLoading;
    // Also ends once the unit leaves Loading, as after a failed load, even with a retry pending;
    // that too is answered with LoadTimeOut. Since 0 still passes the test, a waiting time of
    // exactly two steps sleeps three times.
    while (remaining >= 0.0f && !ad->IsReadyToShow() && ad->Status == AdStatus::Loading) {
        co_await engine::WaitForSecondsRealtime{WaitToShowStep};
        remaining -= WaitToShowStep;
    }
    // A rewarded unit is released before the answer and the other formats after it, so a callback
    // that looks at the flag finds it cleared for the one and still set for the others.
    if constexpr (kIsRewarded<Unit>) {
        ad->IsWaitingLoadToShow = false;
    }
    if (ad->IsReadyToShow()) {
        ShowAdImmediately(ad, std::move(onAdShowDone));
    } else {
        ExecuteShowDone<Unit>(ad->AdData(), ad->Config.Name, AdShowStatus::LoadTimeOut, onAdShowDone);
    }
    if constexpr (!kIsRewarded<Unit>) {
        ad->IsWaitingLoadToShow = false;
    }
}

engine::Routine AbstractNetworkManager::DelayedShowInterstitial(
    AbstractInterstitial* ad, float timeDelayShow, ShowDone onAdShowDone)
{
    // The unit stays Loaded during the delay but is taken: a second request is answered busy.
    ad->IsWaitingLoadToShow = true;
    // Waits in real time, so the delay also runs out while the game's time is stopped.
    co_await engine::WaitForSecondsRealtime{timeDelayShow};
    ad->IsWaitingLoadToShow = false;
    ShowAdImmediately(ad, std::move(onAdShowDone));
}

// --- Network reports about shows. ---

template <typename Unit>
void AbstractNetworkManager::OnPaid(Unit* ad, const AdPaid& adPaid)
{
    if (ad == nullptr) {
        return;
    }
    if (IsDebugLogAnyThread()) {
        SdkLogger::Log(
            UnitLine(*ad, "' paid " + engine::DoubleToString(adPaid.Revenue) + " " + adPaid.CurrencyCode));
    }
    // The report is captured by copy, because the caller's reference need not outlive this call.
    PostForUnit(ad, [adPaid](AbstractNetworkManager&, Unit& unit) {
        Format<Unit>::Events::OnPaidEvent().Invoke(unit.AdData(), adPaid);
    });
}

// Impressions are only logged: nothing is posted and no event is raised.
template <typename Unit>
void AbstractNetworkManager::OnImpressionRecorded(Unit* ad)
{
    if (ad != nullptr && IsDebugLogAnyThread()) {
        SdkLogger::Log(UnitLine(*ad, "' recorded an impression"));
    }
}

template <typename Unit>
void AbstractNetworkManager::OnClicked(Unit* ad)
{
    if (ad == nullptr) {
        return;
    }
    if (IsDebugLogAnyThread()) {
        SdkLogger::Log(UnitLine(*ad, "' was clicked"));
    }
    PostForUnit(ad, [](AbstractNetworkManager&, Unit& unit) {
        Format<Unit>::Events::OnClickedEvent().Invoke(unit.AdData());
    });
}

template <typename Unit>
void AbstractNetworkManager::OnOpened(Unit* ad)
{
    if (ad == nullptr) {
        return;
    }
    if (IsDebugLogAnyThread()) {
        SdkLogger::Log(UnitLine(*ad, Format<Unit>::kOpenedTail));
    }
    PostForUnit(ad, [](AbstractNetworkManager&, Unit& unit) {
        Format<Unit>::Events::OnDisplayedEvent().Invoke(unit.AdData());
    });
}

template <typename Unit>
void AbstractNetworkManager::OnClosed(Unit* ad)
{
    if (ad == nullptr) {
        return;
    }
    if (IsDebugLogAnyThread()) {
        SdkLogger::Log(UnitLine(*ad, Format<Unit>::kClosedTail));
    }
    // A rewarded unit first waits in WaitRewardEarned, because its reward may be reported after
    // the close. For the others the order matters: TriggerOnClosedEvent resets the unit, and only
    // then can ReloadAfterShow load it, since LoadUnit turns away a unit that is Showing.
    PostForUnit(ad, [](AbstractNetworkManager& manager, Unit& unit) {
        if constexpr (kIsRewarded<Unit>) {
            manager.StartRoutine(manager.WaitRewardEarned(&unit));
        } else {
            Format<Unit>::Events::OnClosedEvent().Invoke(unit.AdData());
            manager.TriggerOnClosedEvent(&unit, AdShowStatus::ShowOk);
            manager.ReloadAfterShow(&unit);
        }
    });
}

template <typename Unit>
void AbstractNetworkManager::OnShowFailed(Unit* ad, std::string_view error)
{
    if (ad == nullptr) {
        return;
    }
    if (IsDebugLogAnyThread()) {
        SdkLogger::LogWarning(
            UnitLine(*ad, "' failed to open full screen content with error: ") + std::string(error));
    }
    // A show that could not open is finished like a closed one, but with ShowFailed and with
    // OnDisplayFailedEvent in place of OnClosedEvent. A rewarded unit does not wait for its reward
    // here.
    PostForUnit(ad, [error = std::string(error)](AbstractNetworkManager& manager, Unit& unit) {
        Format<Unit>::Events::OnDisplayFailedEvent().Invoke(unit.AdData(), error);
        manager.TriggerOnClosedEvent(&unit, AdShowStatus::ShowFailed);
        manager.ReloadAfterShow(&unit);
    });
}

// Polls the flag that the binding may set from another thread until it is set or
// RewardEarnedBudget is spent; a flag that is already set skips the wait. If the flag is still
// clear at the end, the show counts as ShowOk all the same, with the reward not earned.
engine::Routine AbstractNetworkManager::WaitRewardEarned(AbstractRewarded* ad)
{
    float budget = RewardEarnedBudget;
    while (!ad->IsCanClaimReward && budget > 0.0f) {
        co_await engine::WaitForSecondsRealtime{RewardEarnedStep};
        budget -= RewardEarnedStep;
    }
    AdsManagerCallbacks::Rewarded::OnClosedEvent().Invoke(ad->AdData());
    TriggerOnClosedEvent(ad, AdShowStatus::ShowOk);
    ReloadAfterShow(ad);
}

// Ends a show that the network had been asked for: it answers the requester, raises the completed
// event and resets the unit, in an order that depends on the format.
template <typename Unit>
void AbstractNetworkManager::TriggerOnClosedEvent(Unit* ad, AdShowStatus status)
{
    using Events = typename Format<Unit>::Events;
    // A copy, so that the callback stays alive while it runs even if it leads to a reset, which
    // clears the unit's own.
    const typename Unit::DoneCallback onAdShowDone = ad->OnAdShowDone;
    if constexpr (kIsRewarded<Unit>) {
        // Read once: the binding may set it from its own thread meanwhile, and the requester and
        // the event must hear the same answer.
        const bool earned = ad->IsCanClaimReward;
        onAdShowDone.Invoke(status, earned);
        Events::OnDisplayCompletedEvent().Invoke(ad->AdData(), status, earned);
        // The reset has to follow the event, because for a rewarded unit it empties AdSourceName,
        // which the event's record carries.
        ad->Reset();
    } else if constexpr (kIsInterstitial<Unit>) {
        onAdShowDone.Invoke(status);
        // Listeners of the event below find the interstitial already reset and can ask for a new
        // load. The record still names its ad, since this reset keeps Placement and AdSourceName.
        ad->Reset();
        Events::OnDisplayCompletedEvent().Invoke(ad->AdData(), status);
    } else {
        onAdShowDone.Invoke(status);
        Events::OnDisplayCompletedEvent().Invoke(ad->AdData(), status);
        ad->Reset();
    }
}

template <typename Unit>
void AbstractNetworkManager::ReloadAfterShow(Unit* ad)
{
    // The events of this reload still carry the placement of the show that has just ended, because
    // Reset keeps it until the next show request. With the setting off, the unit stays NotLoaded
    // until a load is asked for.
    if (ad->Config.IsReloadAfterShow) {
        LoadUnit(ad);
    }
}

// The type of the pointer picks the Format in this and the following reports, so each one raises
// the events of its own format.
void AbstractNetworkManager::OnOpenAdPaid(AbstractOpenAd* ad, const AdPaid& adPaid)
{
    OnPaid(ad, adPaid);
}

void AbstractNetworkManager::OnOpenAdImpressionRecorded(AbstractOpenAd* ad)
{
    OnImpressionRecorded(ad);
}

void AbstractNetworkManager::OnOpenAdClicked(AbstractOpenAd* ad)
{
    OnClicked(ad);
}

void AbstractNetworkManager::OnOpenAdOpened(AbstractOpenAd* ad)
{
    OnOpened(ad);
}

void AbstractNetworkManager::OnOpenAdClosed(AbstractOpenAd* ad)
{
    OnClosed(ad);
}

void AbstractNetworkManager::OnOpenAdShowFailed(AbstractOpenAd* ad, std::string_view error)
{
    OnShowFailed(ad, error);
}

void AbstractNetworkManager::OnInterstitialPaid(AbstractInterstitial* ad, const AdPaid& adPaid)
{
    OnPaid(ad, adPaid);
}

void AbstractNetworkManager::OnInterstitialImpressionRecorded(AbstractInterstitial* ad)
{
    OnImpressionRecorded(ad);
}

void AbstractNetworkManager::OnInterstitialClicked(AbstractInterstitial* ad)
{
    OnClicked(ad);
}

void AbstractNetworkManager::OnInterstitialOpened(AbstractInterstitial* ad)
{
    OnOpened(ad);
}

void AbstractNetworkManager::OnInterstitialClosed(AbstractInterstitial* ad)
{
    OnClosed(ad);
}

void AbstractNetworkManager::OnInterstitialShowFailed(AbstractInterstitial* ad, std::string_view error)
{
    OnShowFailed(ad, error);
}

void AbstractNetworkManager::OnRewardedPaid(AbstractRewarded* ad, const AdPaid& adPaid)
{
    OnPaid(ad, adPaid);
}

void AbstractNetworkManager::OnRewardedImpressionRecorded(AbstractRewarded* ad)
{
    OnImpressionRecorded(ad);
}

void AbstractNetworkManager::OnRewardedClicked(AbstractRewarded* ad)
{
    OnClicked(ad);
}

void AbstractNetworkManager::OnRewardedOpened(AbstractRewarded* ad)
{
    OnOpened(ad);
}

// The requester's answer comes later than this report, once WaitRewardEarned has finished.
void AbstractNetworkManager::OnRewardedClosed(AbstractRewarded* ad)
{
    OnClosed(ad);
}

void AbstractNetworkManager::OnRewardedShowFailed(AbstractRewarded* ad, std::string_view error)
{
    OnShowFailed(ad, error);
}
