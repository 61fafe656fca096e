/*
 * Routes the game's advert calls to the network manager chosen for each format and adds the rules
 * that span formats: start-up, preloading, interstitial pacing, the open ad on return to the game
 * and the full-screen flag. Awake resolves the managers from the settings; Initialize then waits
 * for consent, starts the networks and may begin preloading. The static calls reach the manager
 * through the single instance, and without one they do nothing or give a neutral answer. Display
 * events set the flag and the times that later interstitial and return-ad checks read.
 */
#include "sdk/Managers/Ads/AdsManager.h"

#include "engine/core/rect.h"
#include "engine/core/screen.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/io/resources.h"
#include "sdk/Components/AdBreak.h"
#include "sdk/Components/BannerBackground.h"
#include "sdk/Components/BannerCollapsiable.h"
#include "sdk/Components/SplashLoadingLite.h"
#include "sdk/Data/AdSizeConst.h"
#include "sdk/Data/AdsManagerCallbacks.h"
#include "sdk/Managers/Ads/AbstractNetworkManager.h"
#include "sdk/Managers/Ads/Admob/AdmobNetworkManager.h"
#include "sdk/Managers/Ads/AdsManagerTrackingEvent.h"
#include "sdk/Managers/Ads/IronSource/IronSourceNetworkManager.h"
#include "sdk/Managers/Ads/MAX/MaxNetworkManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/GoogleUmpManager.h"
#include "sdk/Managers/InternetChecker.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Patterns/SdkRunStatic.h"
#include "sdk/Utilities/SdkLogger.h"
#include "sdk/Utilities/SdkScreenUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

using Mavik::Data::AdNetwork;
using Mavik::Data::AdShowStatus;
using Mavik::Data::AdSizeConst;
using Mavik::Data::AdsManagerCallbacks;
using Mavik::Data::AdUnitPosition;
using Mavik::Data::AdUnitSize;
using IaaSettings = DataSdkManager::IaaSettings;

// The start-up's waits, counted in steps of AdsManager::kWaitStep.
constexpr int32_t kConsentWaits = 100;
constexpr int32_t kNetworkWaits = 100;
constexpr int32_t kRemoteConfigWaits = 50;

// Declared just to name one SdkRunStatic slot. The getter and the setter below must use the same
// tag, since another tag would be another template instance with its own value.
struct BackOpenAdTag;

// Takes a pointer to member so one helper serves the four formats. The result is nullptr without
// an instance and also when the field holds no manager, so callers have a single test to make.
AbstractNetworkManager* Manager(engine::Ref<AbstractNetworkManager> AdsManager::*field)
{
    AdsManager* ads = AdsManager::Instance();
    return ads != nullptr ? (ads->*field).get() : nullptr;
}

AbstractNetworkManager* BannerManager()
{
    return Manager(&AdsManager::_bannerNetwork);
}
AbstractNetworkManager* IntersManager()
{
    return Manager(&AdsManager::_intersNetwork);
}
AbstractNetworkManager* RewardManager()
{
    return Manager(&AdsManager::_rewardNetwork);
}
AbstractNetworkManager* OpenAdManager()
{
    return Manager(&AdsManager::_openAdNetwork);
}

// "True", "False", or nothing for a status that has no value.
std::string StatusText(const std::optional<bool>& status)
{
    return status ? std::string(engine::BoolToString(*status)) : std::string();
}

// A widget of the facade, nullptr without a facade or without that widget.
template <typename W>
W* Widget(engine::Ref<W> AdsManager::*field)
{
    AdsManager* ads = AdsManager::Instance();
    return ads != nullptr ? (ads->*field).get() : nullptr;
}

void StopCollapsible()
{
    if (BannerCollapsiable* widget = Widget(&AdsManager::_bannerCollapsible)) {
        widget->StopAd();
    }
}

// Positions other than these three are treated as bottom ones by GetBannerHeightInPx.
bool IsTop(AdUnitPosition position)
{
    return position == AdUnitPosition::Top || position == AdUnitPosition::TopLeft
        || position == AdUnitPosition::TopRight;
}

} // namespace

void AdsManager::Awake()
{
    SdkSingleton::Awake();
    // An object that did not become the registered instance stops here and resolves no managers;
    // OnApplicationPause makes the same test.
    if (!IsRegisteredInstance()) {
        return;
    }
    _timeAppPaused = DataSdkManager::MinRealtimeFromStart;
    // The settings are read here, once per Awake. A format set to None, or to a manager the scene
    // did not provide, ends up with nullptr, which the calls below treat as having no mediation.
    _bannerNetwork = GetNetworkManager(IaaSettings::BannerNetwork());
    _intersNetwork = GetNetworkManager(IaaSettings::IntersNetwork());
    _rewardNetwork = GetNetworkManager(IaaSettings::RewardNetwork());
    _openAdNetwork = GetNetworkManager(IaaSettings::OpenAdNetwork());
    _nativeNetwork = GetNetworkManager(IaaSettings::NativeNetwork());
    // Gives the pacing checks in IsCanShowInterstitial a time to subtract before any advert has
    // been shown.
    _lastIntersDisplayedTime = DataSdkManager::MinRealtimeFromStart;
    _lastRewardDisplayedTime = DataSdkManager::MinRealtimeFromStart;
}

AbstractNetworkManager* AdsManager::GetNetworkManager(AdNetwork adNetwork) const
{
    switch (adNetwork) {
    case AdNetwork::Admob:
        return _admobManager.get();
    case AdNetwork::IronSource:
        return _ironSourceManager.get();
    case AdNetwork::AppLovin:
        return _maxManager.get();
    default:
        return nullptr;
    }
}

// --- Start-up. ---

void AdsManager::Initialize(engine::Action<> onInitialized)
{
    if (!Status::Get().Begin(std::move(onInitialized))) {
        return;
    }
    // The consent wait reports failure and then goes on polling, so a new request can arrive while
    // the first routine is still alive. A second routine would initialize the networks twice.
    if (_isStartupRunning) {
        // The running start-up (waiting for consent) reports to the callback added above.
        return;
    }
    SdkLogger::Log("AdsManager: Initializing");
    StartRoutine(CoInitialize());
}

// A value that is not found counts as false, so the return ad stays off until
// SetIsCanShowBackOpenAd(true) has been called.
bool AdsManager::IsCanShowBackOpenAd()
{
    const bool* value = SdkRunStatic<BackOpenAdTag, bool>::Find();
    return value != nullptr && *value;
}

void AdsManager::SetIsCanShowBackOpenAd(bool value)
{
    SdkRunStatic<BackOpenAdTag, bool>::Get() = value;
}

engine::Routine AdsManager::CoInitialize()
{
    _isStartupRunning = true;
    // Done before the first wait and before the networks start, so the first advert of the run
    // already updates the flag and the times.
    SubscribeAdEvents();

    if (DataSdkManager::IsSdkAutoUmp()) {
        // Polls at most 100 times and leaves as soon as consent is there. Without automatic
        // consent handling the whole block is skipped and the networks start directly.
        for (int32_t wait = 0; wait < kConsentWaits && !GoogleUmpManager::CanRequestAds(); ++wait) {
            co_await engine::WaitForSeconds{kWaitStep};
        }
        if (!GoogleUmpManager::CanRequestAds()) {
            SdkLogger::LogWarning(
                "AdsManager: no consent to request ads yet; the networks start once it is given");
            // Callers get a failure now rather than waiting without limit, but the routine lives
            // on and polls until consent comes. The networks start then, and Finish is called a
            // second time with the real outcome. _isStartupRunning stays true throughout, which is
            // what stops a second routine.
            Status::Get().Finish(false);
            while (!GoogleUmpManager::CanRequestAds()) {
                co_await engine::WaitForSeconds{kWaitStep};
            }
        }
    }

    // Every network starts, whatever the settings choose; a manager the scene left out is reported.
    const std::array<std::pair<AbstractNetworkManager*, const char*>, 3> managers{{
        {_admobManager.get(), "_admobManager"},
        {_maxManager.get(), "_maxManager"},
        {_ironSourceManager.get(), "_ironSourceManager"},
    }};
    for (const auto& [manager, field] : managers) {
        if (manager != nullptr) {
            // No callback is passed, because the outcome is polled through IsInitialized below.
            manager->Initialize();
        } else {
            SdkLogger::LogError(std::string("AdsManager: ") + field + " is not set");
        }
    }

    // An empty status means the start-up is still running. A failed one has a value and so no
    // longer counts as pending, and a manager that is not set is skipped, so neither holds up the
    // wait.
    auto anyPending = [this] {
        for (AbstractNetworkManager* manager : {static_cast<AbstractNetworkManager*>(_admobManager.get()),
                 static_cast<AbstractNetworkManager*>(_maxManager.get()),
                 static_cast<AbstractNetworkManager*>(_ironSourceManager.get())}) {
            if (manager != nullptr && !manager->IsInitialized().has_value()) {
                return true;
            }
        }
        return false;
    };
    for (int32_t wait = 0; wait < kNetworkWaits && anyPending(); ++wait) {
        co_await engine::WaitForSeconds{kWaitStep};
    }
    // Has its own budget, counted after the network wait, so both together take at most 150 steps.
    // Success and failure both end it; when the budget runs out the start-up goes on regardless.
    for (int32_t wait = 0; wait < kRemoteConfigWaits && !RemoteConfigManager::IsInitialized().has_value();
         ++wait) {
        co_await engine::WaitForSeconds{kWaitStep};
    }

    auto statusOf = [](AbstractNetworkManager* manager) {
        return manager != nullptr ? manager->IsInitialized() : std::nullopt;
    };
    const std::optional<bool> admob = statusOf(_admobManager.get());
    const std::optional<bool> max = statusOf(_maxManager.get());
    const std::optional<bool> ironSource = statusOf(_ironSourceManager.get());
    // Success needs a status from all three managers and at least one true. Statuses of false,
    // true and false give success; true, true and empty give failure, which is the result when a
    // network overruns the wait or its manager is not set.
    const bool allReported = admob.has_value() && max.has_value() && ironSource.has_value();
    const bool anyStarted = admob == true || max == true || ironSource == true;
    // Cleared before Finish, so an Initialize call made in response to the outcome is not turned
    // away by this flag.
    _isStartupRunning = false;
    Status::Get().Finish(allReported && anyStarted);
    SdkLogger::Log("AdsManager: Initialized - " + StatusText(admob) + " " + StatusText(max) + " "
        + StatusText(ironSource));

    // Does not depend on the outcome above: a network that did start can load its units even when
    // the start-up as a whole counts as failed.
    if (IaaSettings::IsAutoPreloadEnabled()) {
        PreloadAllAds();
    }
}

void AdsManager::SubscribeAdEvents()
{
    // Once per run: a second start-up must not count every advert twice.
    if (_isAdEventsSubscribed) {
        return;
    }
    _isAdEventsSubscribed = true;
    // A format whose network is None gets no subscriptions below. The same five values tell the
    // default tracking which formats are in use.
    const bool banner = IaaSettings::BannerNetwork() != AdNetwork::None;
    const bool inters = IaaSettings::IntersNetwork() != AdNetwork::None;
    const bool reward = IaaSettings::RewardNetwork() != AdNetwork::None;
    const bool openAd = IaaSettings::OpenAdNetwork() != AdNetwork::None;
    const bool native = IaaSettings::NativeNetwork() != AdNetwork::None;
    if (IaaSettings::IsUseTrackingDefault()) {
        AdsManagerTrackingEvent::Initialize(banner, inters, reward, openAd, native);
    }
    if (openAd) {
        AdsManagerCallbacks::OpenAd::OnDisplayEvent().Add({this, &AdsManager::OnFullAdDisplayEvent});
        AdsManagerCallbacks::OpenAd::OnDisplayCompletedEvent().Add(
            {this, &AdsManager::OnFullAdDisplayCompletedEvent});
    }
    if (inters) {
        AdsManagerCallbacks::Interstitial::OnDisplayEvent().Add({this, &AdsManager::OnFullAdDisplayEvent});
        AdsManagerCallbacks::Interstitial::OnDisplayCompletedEvent().Add(
            {this, &AdsManager::OnFullAdDisplayCompletedEvent});
        // Interstitials are timed from this event, when the advert is displayed, while rewarded
        // ads are timed on completion. The handler feeds the interval check in
        // IsCanShowInterstitial.
        AdsManagerCallbacks::Interstitial::OnDisplayedEvent().Add(
            {this, &AdsManager::OnIntersAdDisplayedEvent});
    }
    if (reward) {
        AdsManagerCallbacks::Rewarded::OnDisplayEvent().Add({this, &AdsManager::OnFullAdDisplayEvent});
        AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Add(
            {this, &AdsManager::OnRewardDisplayCompletedEvent});
    }
}

// --- Preload. ---

void AdsManager::PreloadAdsManually()
{
    PreloadAds();
}

// Shares its flag with PreloadAds, so whichever is called first decides what is loaded and later
// calls of either do nothing. After PreloadAds, for instance, this call no longer loads the splash
// ad.
void AdsManager::PreloadAllAds()
{
    AdsManager* ads = Instance();
    if (ads == nullptr || ads->_isPreloadAdsStarted) {
        return;
    }
    ads->_isPreloadAdsStarted = true;
    ads->StartRoutine(ads->CoPreloadAllAds());
}

void AdsManager::PreloadAds()
{
    AdsManager* ads = Instance();
    if (ads == nullptr || ads->_isPreloadAdsStarted) {
        return;
    }
    ads->_isPreloadAdsStarted = true;
    ads->StartRoutine(ads->CoPreloadFormats());
}

// The splash unit comes first and is waited for, so it does not compete with the other formats for
// its loading time.
engine::Routine AdsManager::CoPreloadAllAds()
{
    co_await CoPreloadSplashAd();
    co_await CoPreloadFormats();
}

// Loads the one unit the splash screen would show and waits for it within a budget. It gives up
// quietly when no splash ad is due, the format has no manager or the name matches no unit.
engine::Routine AdsManager::CoPreloadSplashAd()
{
    Mavik::Data::AdUnitType adType = Mavik::Data::AdUnitType::OpenAd;
    std::string adName;
    if (!CheckShowSplashAd(adType, adName)) {
        co_return;
    }
    float budget = static_cast<float>(RemoteConfigManager::GetDouble(
        kKeySplashLoadTimeOut, static_cast<double>(IaaSettings::SplashAdLoadTimeout())));
    const bool inters = adType == Mavik::Data::AdUnitType::Interstitial;
    AbstractNetworkManager* manager = inters ? _intersNetwork.get() : _openAdNetwork.get();
    if (manager == nullptr) {
        co_return;
    }
    // Looked up again after each wait: the manager's lists may be rebuilt meanwhile.
    const auto isReady = [manager, inters, &adName](bool& found) {
        if (inters) {
            const AbstractInterstitial* unit = manager->GetInterstitialByName(adName);
            found = unit != nullptr;
            return found && unit->IsReadyToShow();
        }
        const AbstractOpenAd* unit = manager->GetOpenAdByName(adName);
        found = unit != nullptr;
        return found && unit->IsReadyToShow();
    };
    bool found = false;
    isReady(found);
    if (!found) {
        co_return;
    }
    if (inters) {
        manager->LoadInterstitial(manager->GetInterstitialByName(adName));
    } else {
        manager->LoadOpenAd(manager->GetOpenAdByName(adName));
    }
    // isReady runs first and refreshes found, so the loop ends when the unit is ready, has
    // disappeared or the budget is spent. The budget falls by a fixed step per wait rather than by
    // measured time. With a budget of zero or less the load is still requested, but nothing is
    // waited for.
    while (!isReady(found) && found && budget > 0.0f) {
        co_await engine::WaitForSeconds{kSplashPreloadStep};
        budget -= kSplashPreloadStep;
    }
}

// Formats load one after another, each routine running to its end before the next begins. The
// removal flags are read just before each format's turn, so a change made during the earlier ones
// still counts. Rewarded ads have no such flag.
engine::Routine AdsManager::CoPreloadFormats()
{
    if (AbstractNetworkManager* manager = _bannerNetwork.get();
        manager != nullptr && !DataSdkManager::IsRemoveBanner()) {
        co_await manager->PreloadBannerMRecs();
    }
    if (AbstractNetworkManager* manager = _intersNetwork.get();
        manager != nullptr && !DataSdkManager::IsRemoveInters()) {
        co_await manager->PreloadInterstitial();
    }
    if (AbstractNetworkManager* manager = _rewardNetwork.get(); manager != nullptr) {
        co_await manager->PreloadRewarded();
    }
    if (AbstractNetworkManager* manager = _openAdNetwork.get();
        manager != nullptr && !DataSdkManager::IsRemoveOpenAd()) {
        co_await manager->PreloadOpenAd();
    }
}

bool AdsManager::IsShowSplashAd(Mavik::Data::AdUnitType& adType, std::string& adName)
{
    return CheckShowSplashAd(adType, adName);
}

// Decides whether a splash ad is due and which one. With a first session of 3, session counts 1
// and 2 give false and 3 goes on. A type of 0 picks the open ad and any other value the
// interstitial; when the chosen format has been removed the answer is false, without falling back
// to the other. On false, adType is OpenAd and adName is empty.
bool AdsManager::CheckShowSplashAd(Mavik::Data::AdUnitType& adType, std::string& adName)
{
    adType = Mavik::Data::AdUnitType::OpenAd;
    adName.clear();
    if (DataSdkManager::UserData::SessionCount()
        < RemoteConfigManager::GetLong(kKeySplashShowFromSession, 0)) {
        return false;
    }
    if (static_cast<int32_t>(RemoteConfigManager::GetLong(kKeySplashType, 0)) != 0) {
        if (DataSdkManager::IsRemoveInters()) {
            return false;
        }
        adType = Mavik::Data::AdUnitType::Interstitial;
        adName = IaaSettings::SplashIntersName();
        return true;
    }
    if (DataSdkManager::IsRemoveOpenAd()) {
        return false;
    }
    adName = IaaSettings::SplashOpenAdName();
    return true;
}

// --- The return-to-game open ad. ---

void AdsManager::OnApplicationPause(bool paused)
{
    if (!IsRegisteredInstance()) {
        return;
    }
    if (IaaSettings::IsDebugLogEnabled()) {
        SdkLogger::Log(paused ? "Game Pause" : "Game Resume");
    }
    if (paused) {
        // Start of the absence that ShowReturnOpenAdIfReady measures on resume.
        _timeAppPaused = engine::Time::realtimeSinceStartup();
        return;
    }
    // Must come before the flag is cleared. Closing a full-screen advert can itself resume the
    // app, and the flag, still set at that point, keeps a return ad from following it at once.
    ShowReturnOpenAdIfReady();
    _isShowingFullAd = false;
}

void AdsManager::ShowReturnOpenAdIfReady()
{
    AdsManager* ads = Instance();
    if (ads == nullptr) {
        return;
    }
    const auto interval = static_cast<float>(RemoteConfigManager::GetDouble(kKeyOpenAdTimeIntervalShow, 0.0));
    if (!IsCanShowBackOpenAd() || ads->_isReturnOpenAdShowing || DataSdkManager::IsRemoveOpenAd()
        || ads->_isShowingFullAd) {
        return;
    }
    // The absence must last at least the interval. With 30 s and a pause at 100 s, a resume at 120
    // s shows nothing and one at 130 s goes on. Without a loading overlay in the settings no
    // return ad is shown.
    if (engine::Time::realtimeSinceStartup() - ads->_timeAppPaused < interval
        || IaaSettings::LiteSplashLoading() == nullptr) {
        return;
    }
    // Set before the routine starts, so another resume during loading or showing cannot start a
    // second one. LoadShowOpenAd clears it at its end.
    ads->_isReturnOpenAdShowing = true;
    ads->StartRoutine(ads->LoadShowOpenAd());
}

bool AdsManager::IsReturnOpenAdShowing()
{
    AdsManager* ads = Instance();
    return ads != nullptr && ads->_isReturnOpenAdShowing;
}

// Covers the game with the overlay, loads the first open ad, shows it and puts everything back.
// What is switched off at the top is restored at the bottom, so a missing manager or unit skips
// the middle part instead of leaving early. A co_return added in between would leave the overlay
// up, the banners dismissed and the flag set.
engine::Routine AdsManager::LoadShowOpenAd()
{
    InternetChecker::StopCheck();
    if (AbstractNetworkManager* banners = _bannerNetwork.get()) {
        banners->DismissOpenBannerMRecs();
    }
    engine::Ref<SplashLoadingLite> overlay = IaaSettings::LiteSplashLoading();
    if (overlay) {
        overlay->Show(kReturnAdLoadBudget);
    }
    engine::Resources::UnloadUnusedAssets();

    AbstractNetworkManager* manager = _openAdNetwork.get();
    // An empty name gives the first unit in the manager's list.
    AbstractOpenAd* unit = manager != nullptr ? manager->GetOpenAdByName("") : nullptr;
    if (unit != nullptr) {
        // The unit is looked up again by its name after each wait: the lists may be rebuilt.
        const std::string adName = unit->Config.Name;
        // Capturing adName by reference holds across the waits because the string lives in the
        // routine's own frame.
        const auto current = [this, &adName]() -> AbstractOpenAd* {
            AbstractNetworkManager* network = _openAdNetwork.get();
            return network != nullptr ? network->GetOpenAdByName(adName) : nullptr;
        };
        manager->LoadOpenAd(unit);
        // Counted in whole steps: 200 waits for the load, 60 for the show.
        const auto steps
            = [](float budget) { return static_cast<int32_t>(std::lround(budget / kReturnAdStep)); };
        // Stops early when the unit is ready or is no longer in the list. The wait is in real
        // time, so a game paused by its time scale cannot hold the overlay up.
        for (int32_t wait = 0, waits = steps(kReturnAdLoadBudget);
             wait < waits && current() != nullptr && !current()->IsReadyToShow(); ++wait) {
            co_await engine::WaitForSecondsRealtime{kReturnAdStep};
        }
        // Checked again because the loop above also ends when the budget runs out or the unit
        // disappears.
        if (AbstractOpenAd* ad = current(); ad != nullptr && ad->IsReadyToShow()) {
            // Shared with the callback because the routine may give up before the answer comes. A
            // late callback then writes to memory it still owns, not to a finished frame.
            const auto closed = std::make_shared<bool>(false);
            ShowOpenAd(kReturnAdPlacement, 0.0f, adName, [closed](AdShowStatus) { *closed = true; });
            // The show budget runs only while the advert is not on screen: the overlay stays up
            // until it closes.
            int32_t showWaitsLeft = steps(kReturnAdShowBudget);
            // Ends on the callback, or after 60 waits in which the unit was not Showing. If the
            // advert opens after 5 waits, 55 remain and stay untouched while it is on screen,
            // however long that lasts; they count down again if it leaves the screen without an
            // answer.
            while (!*closed) {
                const AbstractOpenAd* shown = current();
                const bool onScreen = shown != nullptr && shown->Status == Mavik::Data::AdStatus::Showing;
                if (!onScreen && showWaitsLeft <= 0) {
                    break;
                }
                co_await engine::WaitForSecondsRealtime{kReturnAdStep};
                if (!onScreen) {
                    --showWaitsLeft;
                }
            }
        }
    }

    if (overlay) {
        overlay->Hide();
    }
    // Reached on every path through the routine, which makes the next return ad possible.
    _isReturnOpenAdShowing = false;
    if (AbstractNetworkManager* banners = _bannerNetwork.get()) {
        banners->RestoreOpenBannerMRecs();
    }
    InternetChecker::StartCheck(0.0f);
}

// --- Open ads. ---

void AdsManager::LoadOpenAd(std::string_view adName)
{
    if (AbstractNetworkManager* manager = OpenAdManager()) {
        manager->LoadOpenAd(adName);
    }
}

void AdsManager::ShowOpenAd(std::string_view placement, std::string_view adName, ShowDone onAdShowDone)
{
    ShowOpenAd(placement, 0.0f, adName, std::move(onAdShowDone));
}

// With a manager the answer comes on a later frame. Without one the callback runs inside this call
// with NoMediation, so callers must be ready for both.
void AdsManager::ShowOpenAd(
    std::string_view placement, float timeWaitToLoading, std::string_view adName, ShowDone onAdShowDone)
{
    if (AbstractNetworkManager* manager = OpenAdManager()) {
        manager->ShowOpenAd(placement, adName, timeWaitToLoading, std::move(onAdShowDone));
        return;
    }
    onAdShowDone(AdShowStatus::NoMediation);
}

// The manager owns the unit. Its lists may be rebuilt, so code that waits should keep the name and
// look the unit up again, as LoadShowOpenAd does.
AdsManager::AbstractOpenAd* AdsManager::GetOpenAdByName(std::string_view adName)
{
    AbstractNetworkManager* manager = OpenAdManager();
    return manager != nullptr ? manager->GetOpenAdByName(adName) : nullptr;
}

// --- Banners and medium rectangles. ---

void AdsManager::LoadBanner(std::string_view adName)
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->LoadBanner(adName);
    }
}

void AdsManager::ShowBanner(std::string_view placement, std::string_view adName)
{
    // The lookup may give nullptr; the name is passed along with it, so the manager still knows
    // what was asked for.
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->ShowBanner(placement, manager->GetBannerByName(adName), adName);
    }
}

void AdsManager::HideBanner(std::string_view adName)
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->HideBanner(adName);
    }
}

void AdsManager::UpdateAdViewBanner(const AdViewOptions& options)
{
    UpdateAdViewBanner({}, options);
}

void AdsManager::UpdateAdViewBanner(std::string_view adName, const AdViewOptions& options)
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->UpdateAdViewBanner(adName, options);
    }
}

void AdsManager::ResetAdViewBanner(std::string_view adName)
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->ResetAdViewBanner(adName);
    }
}

AdsManager::AbstractBanner* AdsManager::GetBannerByName(std::string_view adName)
{
    AbstractNetworkManager* manager = BannerManager();
    return manager != nullptr ? manager->GetBannerByName(adName) : nullptr;
}

// Medium rectangles have no network field of their own: they go through the banner manager, so
// with no banner network these calls do nothing either.
void AdsManager::LoadMRec(std::string_view adName)
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->LoadMRec(adName);
    }
}

void AdsManager::ShowMRec(std::string_view placement, std::string_view adName)
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->ShowMRec(placement, adName);
    }
}

void AdsManager::HideMRec(std::string_view adName)
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->HideMRec(adName);
    }
}

void AdsManager::UpdateAdViewMRec(const AdViewOptions& options)
{
    UpdateAdViewMRec({}, options);
}

void AdsManager::UpdateAdViewMRec(std::string_view adName, const AdViewOptions& options)
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->UpdateAdViewMRec(adName, options);
    }
}

void AdsManager::ResetAdViewMRec(std::string_view adName)
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->ResetAdViewMRec(adName);
    }
}

AdsManager::AbstractBanner* AdsManager::GetMRecByName(std::string_view adName)
{
    AbstractNetworkManager* manager = BannerManager();
    return manager != nullptr ? manager->GetMRecByName(adName) : nullptr;
}

void AdsManager::HideAllBanner()
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->HideAllBanner();
    }
}

void AdsManager::HideAllMrec()
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        // Stopped before the hiding, so the widget is not still running when the rectangles go.
        StopCollapsible();
        manager->HideAllMrec();
    }
}

void AdsManager::HideAllBannerMrec()
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        StopCollapsible();
        manager->HideAllBanner();
        manager->HideAllMrec();
    }
}

// Each dismissal has its matching restore. The manager keeps separate lists for this pair, the
// return ad's and the no-internet one, so units taken off by one kind should be brought back by
// the same kind.
void AdsManager::DismissBannerMRecs()
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->DismissBannerMRecs();
    }
}

void AdsManager::RestoreBannerMRecs()
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->RestoreBannerMRecs();
    }
}

void AdsManager::DismissInternetBannerMRecs()
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->DismissInternetBannerMRecs();
    }
}

void AdsManager::RestoreInternetBannerMRecs()
{
    if (AbstractNetworkManager* manager = BannerManager()) {
        manager->RestoreInternetBannerMRecs();
    }
}

void AdsManager::BannerCollapsibleActive(float timeDelayShow)
{
    if (BannerManager() != nullptr) {
        // Instance() needs no check of its own, because a manager was just reached through it.
        if (BannerCollapsiable* widget = Instance()->_bannerCollapsible.get()) {
            widget->StartAd(timeDelayShow);
        }
    }
}

void AdsManager::BannerCollapsibleDeactive()
{
    if (BannerManager() != nullptr) {
        StopCollapsible();
    }
}

void AdsManager::ShowBannerBg(AdUnitSize adBannerSize, AdUnitPosition adPosition)
{
    if (BannerBackground* cover = Widget(&AdsManager::_bannerBackgroundCover)) {
        cover->Show(adBannerSize, adPosition);
    }
}

void AdsManager::HideBannerBg()
{
    if (BannerBackground* cover = Widget(&AdsManager::_bannerBackgroundCover)) {
        cover->Hide();
    }
}

// Works in dp first, where 0 stands for the screen's own extent. Adaptive sets just the height, so
// its width becomes the screen width. None sets neither and gives the full width and, after the
// cap below, the largest allowed banner height. Without a banner manager both values are 0.
std::pair<float, float> AdsManager::GetBannerSizeInPx(AdUnitSize adBannerSize)
{
    AbstractNetworkManager* manager = BannerManager();
    if (manager == nullptr) {
        return {0.0f, 0.0f};
    }
    const auto screenWidth = static_cast<float>(engine::Screen::width());
    const auto screenHeight = static_cast<float>(engine::Screen::height());
    float widthDp = 0.0f;
    float heightDp = 0.0f;
    auto fixed = [&widthDp, &heightDp](engine::Vector2Int size) {
        widthDp = static_cast<float>(size.x);
        heightDp = static_cast<float>(size.y);
    };
    switch (adBannerSize) {
    case AdUnitSize::None:
        break;
    case AdUnitSize::Adaptive:
        heightDp = manager->GetAdaptiveBannerHeight(-1);
        break;
    case AdUnitSize::MREC:
        fixed(AdSizeConst::MediumRectangle);
        break;
    case AdUnitSize::IABBanner:
        fixed(AdSizeConst::IABBanner);
        break;
    case AdUnitSize::Leaderboard:
        fixed(AdSizeConst::Leaderboard);
        break;
    default:
        fixed(AdSizeConst::Banner);
        break;
    }
    const float width
        = widthDp > 0.0f ? static_cast<float>(SdkScreenUtils::ConvertDpToPixel(widthDp)) : screenWidth;
    float height
        = heightDp > 0.0f ? static_cast<float>(SdkScreenUtils::ConvertDpToPixel(heightDp)) : screenHeight;
    // Caps banners at a share of the screen height, which also tames the full screen height used
    // when no dp height is known. A medium rectangle keeps its real height.
    if (adBannerSize != AdUnitSize::MREC) {
        height = std::min(height, kMaxBannerHeightShare * screenHeight);
    }
    return {width, height};
}

// Adds the strip between the screen edge and the safe area on the banner's side. On a 2400 px high
// screen with a safe area from 60 to 2300, a 150 px banner takes 250 px at the top and 210 px at
// the bottom. The strip is added even when the banner height is 0.
float AdsManager::GetBannerHeightInPx(AdUnitSize adBannerSize, AdUnitPosition adPosition, bool ignoreSafeArea)
{
    const float height = GetBannerSizeInPx(adBannerSize).second;
    if (ignoreSafeArea) {
        return height;
    }
    const engine::Rect safeArea = engine::Screen::safeArea();
    if (IsTop(adPosition)) {
        return height + (static_cast<float>(engine::Screen::height()) - safeArea.yMax());
    }
    return height + safeArea.yMin();
}

// --- Interstitials. ---

void AdsManager::LoadInterstitial(std::string_view adName)
{
    if (AbstractNetworkManager* manager = IntersManager()) {
        manager->LoadInterstitial(adName);
    }
}

AdsManager::AbstractInterstitial* AdsManager::GetInterstitialByName(std::string_view adName)
{
    AbstractNetworkManager* manager = IntersManager();
    return manager != nullptr ? manager->GetInterstitialByName(adName) : nullptr;
}

// Runs all the pacing checks rather than stopping at the first failure, so checkList names every
// reason for a refusal. The exception is a missing manager, which is reported alone.
bool AdsManager::IsCanShowInterstitial(std::string_view placement, std::string& checkList)
{
    checkList.clear();
    if (IntersManager() == nullptr) {
        checkList = "[NoMediation]";
        return false;
    }
    const AdsManager& ads = *Instance();
    // A placement with no remote value of its own counts as active.
    const bool isActive
        = RemoteConfigManager::GetBoolean(std::string(kKeyInterActivePrefix) + std::string(placement), true);
    const int64_t stepToShow = RemoteConfigManager::GetLong(kKeyIntersStep, 0);
    const int64_t levelToShow = RemoteConfigManager::GetLong(kKeyIntersPlayerLevel, 0);
    const auto timeInterval = static_cast<float>(RemoteConfigManager::GetLong(kKeyIntersTimeInterval, 0));
    const auto timeReduceReward
        = static_cast<float>(RemoteConfigManager::GetLong(kKeyIntersTimeReduceReward, 0));
    auto timePlay = static_cast<float>(RemoteConfigManager::GetLong(kKeyIntersTimePlay, 0));
    if (DataSdkManager::IsFirstOpen()) {
        // On the first open the longer of the two times applies: 30 and 60 give 60, while 90 and
        // 60 stay at 90.
        timePlay = std::max(
            timePlay, static_cast<float>(RemoteConfigManager::GetLong(kKeyIntersTimeFirstOpen, 0)));
    }

    const float now = engine::Time::realtimeSinceStartup();
    if (!isActive) {
        checkList += "[Active: " + std::string(engine::BoolToString(isActive)) + "] ";
    }
    // Keeps interstitials away for a while after an earned reward. With a limit of 45 s and a
    // reward 20 s ago this check refuses; from 45 s on it passes.
    if (const float sinceReward = now - ads._lastRewardDisplayedTime; sinceReward < timeReduceReward) {
        checkList += "[Reward: " + engine::FloatToString(sinceReward) + "] ";
    }
    if (const float sinceInters = now - ads._lastIntersDisplayedTime; sinceInters < timeInterval) {
        checkList += "[Interval: " + engine::FloatToString(sinceInters) + "] ";
    }
    // Measured from the start of the app, so this is a minimum time in the run before the first
    // interstitial.
    if (now < timePlay) {
        checkList += "[TimePlay: " + engine::FloatToString(now) + "] ";
    }
    if (const int32_t step = DataSdkManager::UserData::StepInterstitial();
        step < static_cast<int32_t>(stepToShow)) {
        checkList += "[Step: " + std::to_string(step) + "] ";
    }
    if (const int32_t level = DataSdkManager::UserData::PlayerLevel();
        level < static_cast<int32_t>(levelToShow)) {
        checkList += "[PlayerLevel: " + std::to_string(level) + " <  "
            + std::to_string(static_cast<int32_t>(levelToShow)) + "] ";
    }
    // The text is also the verdict, so a check added above must append something when it fails or
    // it will have no effect.
    return checkList.empty();
}

void AdsManager::ShowInterstitial(std::string_view placement, engine::Action<> onAdStartCallShow,
    float delayAfterStartCallShow, ShowDone onAdShowDone)
{
    ShowInterstitial(
        placement, {}, 0.0f, std::move(onAdStartCallShow), delayAfterStartCallShow, std::move(onAdShowDone));
}

void AdsManager::ShowInterstitial(std::string_view placement, float timeWaitToLoading,
    engine::Action<> onAdStartCallShow, float delayAfterStartCallShow, ShowDone onAdShowDone)
{
    ShowInterstitial(placement, {}, timeWaitToLoading, std::move(onAdStartCallShow), delayAfterStartCallShow,
        std::move(onAdShowDone));
}

// The other overloads end here with an empty name or a zero wait filled in.
void AdsManager::ShowInterstitial(std::string_view placement, std::string_view adName,
    float timeWaitToLoading, engine::Action<> onAdStartCallShow, float delayAfterStartCallShow,
    ShowDone onAdShowDone)
{
    std::string checkList;
    // A missing manager fails this check too, so the caller then gets NotPassRequire rather than
    // NoMediation. Past this point the manager is known to exist and is used without a test.
    if (!IsCanShowInterstitial(placement, checkList)) {
        if (IaaSettings::IsDebugLogEnabled()) {
            SdkLogger::Log("AdsManager:ShowInterstitial: Not eligible to show interstitial: " + checkList);
        }
        onAdShowDone(AdShowStatus::NotPassRequire);
        return;
    }
    AbstractNetworkManager* manager = IntersManager();
    const bool isReady = manager->IsInterstitialReadyToShow(adName);
    float delay = delayAfterStartCallShow;
    // Tells the caller that a show is being attempted. It is skipped when the unit is not ready
    // and no wait was asked for, as nothing can then come on screen.
    if (timeWaitToLoading > 0.0f || isReady) {
        onAdStartCallShow();
    }
    // The delay applies to an advert that is ready now. One that still has to load has already
    // kept the player waiting.
    if (!isReady) {
        delay = 0.0f;
    }
    manager->ShowInterstitial(placement, adName, timeWaitToLoading, delay, std::move(onAdShowDone));
    // The count restarts when the request is handed over, before its outcome is known. With a
    // threshold of 3 and a count of 5 it returns to 0, and three more steps are needed before the
    // next interstitial.
    if (DataSdkManager::UserData::StepInterstitial() >= RemoteConfigManager::GetLong(kKeyIntersStep, 0)) {
        DataSdkManager::UserData::SetStepInterstitial(0);
    }
}

// Skips the pacing checks and leaves the step count alone, which is why the rewarded backup can
// use it at any time.
void AdsManager::ShowInterstitialImmediately(
    std::string_view placement, std::string_view adName, ShowDone onAdShowDone)
{
    if (AbstractNetworkManager* manager = IntersManager()) {
        manager->ShowInterstitial(placement, adName, 0.0f, 0.0f, std::move(onAdShowDone));
        return;
    }
    onAdShowDone(AdShowStatus::NoMediation);
}

// Raises the count that IsCanShowInterstitial compares with the remote step threshold.
void AdsManager::IncreaseStepInterstitial(int32_t numStep)
{
    DataSdkManager::UserData::SetStepInterstitial(DataSdkManager::UserData::StepInterstitial() + numStep);
}

// --- Rewarded ads. ---

void AdsManager::LoadRewarded(std::string_view adName)
{
    if (AbstractNetworkManager* manager = RewardManager()) {
        manager->LoadRewarded(adName);
    }
}

AdsManager::AbstractRewarded* AdsManager::GetRewardedByName(std::string_view adName)
{
    AbstractNetworkManager* manager = RewardManager();
    return manager != nullptr ? manager->GetRewardedByName(adName) : nullptr;
}

void AdsManager::ShowRewarded(
    std::string_view placement, RewardedShowDone onAdShowDone, bool isUseInterBackup)
{
    ShowRewarded(placement, {}, 0.0f, std::move(onAdShowDone), isUseInterBackup);
}

void AdsManager::ShowRewarded(
    std::string_view placement, std::string_view adName, RewardedShowDone onAdShowDone, bool isUseInterBackup)
{
    ShowRewarded(placement, adName, 0.0f, std::move(onAdShowDone), isUseInterBackup);
}

void AdsManager::ShowRewarded(
    std::string_view placement, float timeWaitToLoading, RewardedShowDone onAdShowDone, bool isUseInterBackup)
{
    ShowRewarded(placement, {}, timeWaitToLoading, std::move(onAdShowDone), isUseInterBackup);
}

void AdsManager::ShowRewarded(std::string_view placement, std::string_view adName, float timeWaitToLoading,
    RewardedShowDone onAdShowDone, bool isUseInterBackup)
{
    AbstractNetworkManager* manager = RewardManager();
    if (manager == nullptr) {
        onAdShowDone(AdShowStatus::NoMediation, false);
        return;
    }
    // The placement is copied into a string because the answer comes on a later frame, when the
    // characters behind the caller's view may be gone.
    manager->ShowRewarded(placement, adName, timeWaitToLoading,
        [placement = std::string(placement), onAdShowDone, isUseInterBackup](
            AdShowStatus status, bool earned) {
            // Any status other than ShowOk leads to the backup when it is allowed. An advert that
            // was shown but left without its reward has ShowOk, so it gets no backup and is
            // reported with earned false.
            if (status != AdShowStatus::ShowOk && isUseInterBackup) {
                ShowInterstitialImmediately(placement, {}, [onAdShowDone](AdShowStatus backup) {
                    // A backup interstitial that was shown counts as an earned reward, and the
                    // caller sees the backup's status instead of the first one.
                    onAdShowDone(backup, backup == AdShowStatus::ShowOk);
                });
                return;
            }
            onAdShowDone(status, earned);
        });
}

// --- The ad break. ---

void AdsManager::AdBreakStart()
{
    if (IntersManager() != nullptr) {
        if (AdBreak* widget = Instance()->_adBreak.get()) {
            widget->StartAutoAd();
        }
    }
}

void AdsManager::AdBreakStop()
{
    if (IntersManager() != nullptr) {
        if (AdBreak* widget = Instance()->_adBreak.get()) {
            widget->StopAutoAd();
        }
    }
}

void AdsManager::AdBreakPause()
{
    // Unlike start and stop, pausing and resuming need no interstitial manager, just the widget.
    if (AdBreak* widget = Widget(&AdsManager::_adBreak)) {
        widget->IsPaused = true;
    }
}

void AdsManager::AdBreakResume()
{
    if (AdBreak* widget = Widget(&AdsManager::_adBreak)) {
        widget->IsPaused = false;
    }
}

// --- Full-screen state. ---

bool AdsManager::IsShowingFullAd()
{
    AdsManager* ads = Instance();
    return ads != nullptr && ads->_isShowingFullAd;
}

float AdsManager::LastIntersDisplayedTime()
{
    AdsManager* ads = Instance();
    // Without an instance this gives the same value Awake starts from, as if no interstitial had
    // been shown.
    return ads != nullptr ? ads->_lastIntersDisplayedTime : DataSdkManager::MinRealtimeFromStart;
}

float AdsManager::LastRewardDisplayedTime()
{
    AdsManager* ads = Instance();
    return ads != nullptr ? ads->_lastRewardDisplayedTime : DataSdkManager::MinRealtimeFromStart;
}

void AdsManager::OnFullAdDisplayEvent(const AdData& /*data*/)
{
    _isShowingFullAd = true;
}

void AdsManager::OnFullAdDisplayCompletedEvent(const AdData& /*data*/, AdShowStatus /*status*/)
{
    // Runs whatever the status, so a failed show also releases the flag.
    StartRoutine(CoResetTimeShowFullAd());
}

void AdsManager::OnIntersAdDisplayedEvent(const AdData& /*data*/)
{
    _lastIntersDisplayedTime = engine::Time::realtimeSinceStartup();
}

void AdsManager::OnRewardDisplayCompletedEvent(
    const AdData& /*data*/, AdShowStatus status, bool isRewardEarned)
{
    // Set again on the close: an earlier show's pending reset may have cleared it while this one ran,
    // and the app may be told of its return from the advert only after this.
    _isShowingFullAd = true;
    // An advert closed without its reward does not restart the time that holds back interstitials.
    if (status == AdShowStatus::ShowOk && isRewardEarned) {
        _lastRewardDisplayedTime = engine::Time::realtimeSinceStartup();
    }
    StartRoutine(CoResetTimeShowFullAd());
}

// Clears the flag a little after the advert ends, because the app's resume may arrive after the
// completion event. Until then the flag keeps ShowReturnOpenAdIfReady from adding an open ad;
// clearing it at once would let one through.
engine::Routine AdsManager::CoResetTimeShowFullAd()
{
    co_await engine::WaitForSeconds{kFullAdResetDelay};
    ResetTimeShowFullAd();
}

void AdsManager::ResetTimeShowFullAd()
{
    _isShowingFullAd = false;
}
