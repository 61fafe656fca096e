/*
 * Drives the mediation SDK for open, banner, MREC, interstitial and rewarded ads. Initialize
 * subscribes to the SDK's start-up notification and starts the SDK; that notification subscribes
 * the ad callbacks and then completes the start-up. From then on each callback finds its unit by
 * id and passes it to the base's report handlers. The callbacks hold a shared Link instead of the
 * manager, and its mutex guards the owner pointer and the country code, so a callback arriving
 * after teardown finds no owner and does nothing. The unit lists must be filled before the
 * notification, because only formats with units get callbacks.
 */
#include "sdk/Managers/Ads/MAX/MaxNetworkManager.h"

#include "engine/core/rect.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "platform/ads/mediation_sdk.h"
#include "sdk/Data/AdUnitTime.h"
#include "sdk/Managers/Analytics/TiktokManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Utilities/SdkScreenUtils.h"

#include <utility>

using Mavik::Data::AdNetwork;
using Mavik::Data::AdPaid;
using Mavik::Data::AdUnitConfig;
using Mavik::Data::AdUnitPosition;
using Mavik::Data::AdUnitSize;
using Mavik::Data::AdUnitType;
using platform::ads::AdInfo;
using platform::ads::AdViewPosition;
using platform::ads::ErrorInfo;
using platform::ads::MediationSdk;

// --- Units. ---

MaxBanner::MaxBanner(AdUnitConfig config, MediationSdk* sdk)
    : AbstractBanner(std::move(config))
    , sdk_(sdk)
{
}

void MaxBanner::SetAutoRefresh(bool isActive)
{
    const std::string& id = Config.AdUnitIdAndroid;
    if (isActive) {
        IsMrec() ? sdk_->StopMRecAutoRefresh(id) : sdk_->StopBannerAutoRefresh(id);
    } else {
        IsMrec() ? sdk_->StartMRecAutoRefresh(id) : sdk_->StartBannerAutoRefresh(id);
    }
}

// MREC and banner views are destroyed through separate SDK calls, so the unit's kind must be asked
// first. The unit object itself stays in the manager's list; LoadNetworkBanner sets the flag again
// when it builds a new view.
void MaxBanner::DestroyAd()
{
    IsInitialized = false;
    IsMrec() ? sdk_->DestroyMRec(Config.AdUnitIdAndroid) : sdk_->DestroyBanner(Config.AdUnitIdAndroid);
}

// Covers the top and bottom positions; anything else, the centre ones included, falls back to the
// bottom centre.
AdViewPosition MaxBanner::GetBannerPosition() const
{
    switch (CurrentAdViewOptions.Position) {
    case AdUnitPosition::Top:
        return AdViewPosition::TopCenter;
    case AdUnitPosition::TopLeft:
        return AdViewPosition::TopLeft;
    case AdUnitPosition::TopRight:
        return AdViewPosition::TopRight;
    case AdUnitPosition::BottomLeft:
        return AdViewPosition::BottomLeft;
    case AdUnitPosition::BottomRight:
        return AdViewPosition::BottomRight;
    default:
        return AdViewPosition::BottomCenter;
    }
}

// Adds the three centre positions, used for MREC views, and leaves the rest to GetBannerPosition.
// LeftCenter thus gives CenterLeft here but BottomCenter for a plain banner.
AdViewPosition MaxBanner::GetAdViewPosition() const
{
    switch (CurrentAdViewOptions.Position) {
    case AdUnitPosition::Center:
        return AdViewPosition::Centered;
    case AdUnitPosition::LeftCenter:
        return AdViewPosition::CenterLeft;
    case AdUnitPosition::RightCenter:
        return AdViewPosition::CenterRight;
    default:
        return GetBannerPosition();
    }
}

MaxInterstitial::MaxInterstitial(AdUnitConfig config, MediationSdk* sdk)
    : AbstractInterstitial(std::move(config))
    , sdk_(sdk)
{
}

// Both conditions must hold: an ad the SDK still calls ready is refused once its expiry time is
// reached, the exact moment included.
bool MaxInterstitial::IsReadyToShow() const
{
    return sdk_->IsInterstitialReady(Config.AdUnitIdAndroid) && Mavik::Data::AdUnitTime::Now() < ExpiredTime;
}

MaxRewarded::MaxRewarded(AdUnitConfig config, MediationSdk* sdk)
    : AbstractRewarded(std::move(config))
    , sdk_(sdk)
{
}

// Follows the same rule as the interstitial, with the SDK's rewarded check.
bool MaxRewarded::IsReadyToShow() const
{
    return sdk_->IsRewardedAdReady(Config.AdUnitIdAndroid) && Mavik::Data::AdUnitTime::Now() < ExpiredTime;
}

MaxOpenAd::MaxOpenAd(AdUnitConfig config, MediationSdk* sdk)
    : AbstractOpenAd(std::move(config))
    , sdk_(sdk)
{
}

// Follows the same rule as the interstitial, with the SDK's app-open check.
bool MaxOpenAd::IsReadyToShow() const
{
    return sdk_->IsAppOpenAdReady(Config.AdUnitIdAndroid) && Mavik::Data::AdUnitTime::Now() < ExpiredTime;
}

// --- The SDK's callbacks, per format. ---

namespace {

using AbstractBanner = AbstractNetworkManager::AbstractBanner;
using AbstractInterstitial = AbstractNetworkManager::AbstractInterstitial;
using AbstractOpenAd = AbstractNetworkManager::AbstractOpenAd;
using AbstractRewarded = AbstractNetworkManager::AbstractRewarded;

// The base's report handlers, by unit type.
void Loaded(AbstractNetworkManager& m, AbstractOpenAd* ad, int64_t ms)
{
    // This and the following overloads let the MaxCallbacks template make one call for any format;
    // the compiler picks the report handler from the unit's static type. A new unit type needs its
    // own set.
    m.OnOpenAdLoaded(ad, ms);
}
void Loaded(AbstractNetworkManager& m, AbstractBanner* ad, int64_t ms)
{
    // Also serves MREC units, which share the AbstractBanner type.
    m.OnBannerLoaded(ad, ms);
}
void Loaded(AbstractNetworkManager& m, AbstractInterstitial* ad, int64_t ms)
{
    m.OnInterstitialLoaded(ad, ms);
}
void Loaded(AbstractNetworkManager& m, AbstractRewarded* ad, int64_t ms)
{
    m.OnRewardedLoaded(ad, ms);
}
void LoadFailed(AbstractNetworkManager& m, AbstractOpenAd* ad, const ErrorInfo& e)
{
    // Unpacks the SDK's error, so the base receives only the latency and the message.
    m.OnOpenAdLoadFailed(ad, e.latencyMillis, e.message);
}
void LoadFailed(AbstractNetworkManager& m, AbstractBanner* ad, const ErrorInfo& e)
{
    m.OnBannerLoadFailed(ad, e.latencyMillis, e.message);
}
void LoadFailed(AbstractNetworkManager& m, AbstractInterstitial* ad, const ErrorInfo& e)
{
    m.OnInterstitialLoadFailed(ad, e.latencyMillis, e.message);
}
void LoadFailed(AbstractNetworkManager& m, AbstractRewarded* ad, const ErrorInfo& e)
{
    m.OnRewardedLoadFailed(ad, e.latencyMillis, e.message);
}
void Clicked(AbstractNetworkManager& m, AbstractOpenAd* ad)
{
    m.OnOpenAdClicked(ad);
}
void Clicked(AbstractNetworkManager& m, AbstractBanner* ad)
{
    m.OnBannerClicked(ad);
}
void Clicked(AbstractNetworkManager& m, AbstractInterstitial* ad)
{
    m.OnInterstitialClicked(ad);
}
void Clicked(AbstractNetworkManager& m, AbstractRewarded* ad)
{
    m.OnRewardedClicked(ad);
}
void Paid(AbstractNetworkManager& m, AbstractOpenAd* ad, const AdPaid& p)
{
    m.OnOpenAdPaid(ad, p);
}
void Paid(AbstractNetworkManager& m, AbstractBanner* ad, const AdPaid& p)
{
    m.OnBannerPaid(ad, p);
}
void Paid(AbstractNetworkManager& m, AbstractInterstitial* ad, const AdPaid& p)
{
    m.OnInterstitialPaid(ad, p);
}
void Paid(AbstractNetworkManager& m, AbstractRewarded* ad, const AdPaid& p)
{
    m.OnRewardedPaid(ad, p);
}
// Opened, ShowFailed and Closed have no banner overload. That compiles because Subscribe calls
// them only in the branch for callbacks without onAdExpanded.
void Opened(AbstractNetworkManager& m, AbstractOpenAd* ad)
{
    m.OnOpenAdOpened(ad);
}
void Opened(AbstractNetworkManager& m, AbstractInterstitial* ad)
{
    m.OnInterstitialOpened(ad);
}
void Opened(AbstractNetworkManager& m, AbstractRewarded* ad)
{
    m.OnRewardedOpened(ad);
}
void ShowFailed(AbstractNetworkManager& m, AbstractOpenAd* ad, const ErrorInfo& e)
{
    // Unlike a failed load, a failed show passes on no latency.
    m.OnOpenAdShowFailed(ad, e.message);
}
void ShowFailed(AbstractNetworkManager& m, AbstractInterstitial* ad, const ErrorInfo& e)
{
    m.OnInterstitialShowFailed(ad, e.message);
}
void ShowFailed(AbstractNetworkManager& m, AbstractRewarded* ad, const ErrorInfo& e)
{
    m.OnRewardedShowFailed(ad, e.message);
}
void Closed(AbstractNetworkManager& m, AbstractOpenAd* ad)
{
    m.OnOpenAdClosed(ad);
}
void Closed(AbstractNetworkManager& m, AbstractInterstitial* ad)
{
    m.OnInterstitialClosed(ad);
}
void Closed(AbstractNetworkManager& m, AbstractRewarded* ad)
{
    m.OnRewardedClosed(ad);
}

} // namespace

// Subscribes the handlers of one format's callbacks; `find` looks a unit up by its id.
template <typename Unit, typename Callbacks>
struct MaxCallbacks {
    using Link = MaxNetworkManager::Link;
    using Find = Unit* (AbstractNetworkManager::*)(std::string_view) const;

    // Runs work(manager, unit) for the unit of that id, with the manager kept while it runs.
    template <typename Work>
    static void With(const std::shared_ptr<Link>& link, Find find, const std::string& id, Work&& work)
    {
        // The lock is held through the lookup and the work. OnDestroy and the destructor take the
        // same mutex, so teardown on another thread waits for a running handler, and the unit
        // pointer stays valid while the work uses it.
        const std::lock_guard lock(link->mutex);
        MaxNetworkManager* manager = link->owner;
        // The manager has been torn down; the subscription outlives it because the lambdas keep
        // the Link alive.
        if (manager == nullptr) {
            return;
        }
        // An id that belongs to no unit of this manager is ignored without a report.
        if (Unit* ad = (manager->*find)(id)) {
            // The country code is handed over here so that it is read under the lock that also
            // guards its writing.
            work(*manager, ad, link->countryCode);
        }
    }

    static void Subscribe(Callbacks& callbacks, const std::shared_ptr<Link>& link, Find find, bool isOpenAd)
    {
        // The lambdas capture the Link by value, which shares ownership; capturing the manager
        // would leave a dangling pointer once it is gone.
        callbacks.onAdLoaded.Add([link, find](const std::string& id, const AdInfo& info) {
            With(link, find, id, [&info](MaxNetworkManager& manager, Unit* ad, const std::string&) {
                // The source name is passed on before the load report, so keep this order for
                // whatever reads the name when the load is reported.
                manager.PostAdSourceName(ad, info.networkName);
                Loaded(manager, ad, info.latencyMillis);
            });
        });
        callbacks.onAdLoadFailed.Add([link, find](const std::string& id, const ErrorInfo& error) {
            With(link, find, id, [&error](MaxNetworkManager& manager, Unit* ad, const std::string&) {
                LoadFailed(manager, ad, error);
            });
        });
        callbacks.onAdClicked.Add([link, find](const std::string& id, const AdInfo&) {
            With(link, find, id,
                [](MaxNetworkManager& manager, Unit* ad, const std::string&) { Clicked(manager, ad); });
        });
        callbacks.onAdRevenuePaid.Add([link, find, isOpenAd](const std::string& id, const AdInfo& info) {
            With(link, find, id,
                [&info, isOpenAd](MaxNetworkManager& manager, Unit* ad, const std::string& country) {
                    // The currency and the network are fixed, since the callback's info is not
                    // asked for either. The country is the one stored at SDK start-up, not one
                    // tied to this impression.
                    const AdPaid paid{
                        info.revenuePrecision, info.revenue, "USD", AdNetwork::AppLovin, country};
                    // An empty name is not passed on, so it cannot replace a source name given
                    // earlier, for instance at load.
                    if (!info.networkName.empty()) {
                        manager.PostAdSourceName(ad, info.networkName);
                    }
                    Paid(manager, ad, paid);
                    // Revenue of open ads goes to the base's handler only; the other formats are
                    // also reported to TiktokManager.
                    if (!isOpenAd) {
                        TiktokManager::LogAdRevenue(
                            {{"device_ad_mediation_platform", "applovin_max_sdk"}, {"revenue", info.revenue},
                                {"country_code", country}, {"network_name", info.networkName},
                                {"ad_format", info.adFormat}, {"ad_unit_id", info.adUnitIdentifier},
                                {"placement", info.placement}, {"network_placement", info.networkPlacement}});
                    }
                });
        });
        // Tells ad views from full-screen ads at compile time by the members of the callback type.
        // For a banner or MREC, expanding counts as opened and collapsing as closed; full-screen
        // ads use displayed and hidden instead.
        if constexpr (requires { callbacks.onAdExpanded; }) {
            callbacks.onAdExpanded.Add([link, find](const std::string& id, const AdInfo&) {
                With(link, find, id, [](MaxNetworkManager& manager, Unit* ad, const std::string&) {
                    manager.OnBannerOpened(ad);
                });
            });
            callbacks.onAdCollapsed.Add([link, find](const std::string& id, const AdInfo&) {
                With(link, find, id, [](MaxNetworkManager& manager, Unit* ad, const std::string&) {
                    manager.OnBannerClosed(ad);
                });
            });
        } else {
            callbacks.onAdDisplayed.Add([link, find](const std::string& id, const AdInfo&) {
                With(link, find, id,
                    [](MaxNetworkManager& manager, Unit* ad, const std::string&) { Opened(manager, ad); });
            });
            callbacks.onAdDisplayFailed.Add(
                [link, find](const std::string& id, const ErrorInfo& error, const AdInfo&) {
                    // Only the error is used; the ad info that comes with it is dropped.
                    With(link, find, id, [&error](MaxNetworkManager& manager, Unit* ad, const std::string&) {
                        ShowFailed(manager, ad, error);
                    });
                });
            callbacks.onAdHidden.Add([link, find](const std::string& id, const AdInfo&) {
                With(link, find, id,
                    [](MaxNetworkManager& manager, Unit* ad, const std::string&) { Closed(manager, ad); });
            });
        }
    }
};

// --- The manager. ---

MaxNetworkManager::MaxNetworkManager()
    : link_(std::make_shared<Link>())
{
    // Opens the way for callbacks: With does nothing while the owner is null.
    link_->owner = this;
}

MaxNetworkManager::~MaxNetworkManager()
{
    // Repeats the detaching of OnDestroy, so a manager destroyed without that call is cut off from
    // the SDK as well. Doing it twice is harmless.
    const std::lock_guard lock(link_->mutex);
    link_->owner = nullptr;
}

void MaxNetworkManager::OnDestroy()
{
    {
        // The owner is cleared before the base's teardown, so no SDK callback can reach a unit
        // during it. The inner scope releases the mutex first, so the base's code does not run
        // under it.
        const std::lock_guard lock(link_->mutex);
        link_->owner = nullptr;
    }
    AbstractNetworkManager::OnDestroy();
}

// The manager asks the engine for the SDK at each use, whereas the units keep the pointer they
// were built with.
MediationSdk* MaxNetworkManager::Sdk()
{
    return engine::GetOrAddSubsystem<MediationSdk>();
}

void MaxNetworkManager::InitializeAdUnit()
{
    AbstractNetworkManager::InitializeAdUnit();
    MediationSdk* sdk = Sdk();
    // Each configured unit goes into the list of its format, and that list later decides which
    // callbacks are subscribed and which lookup finds the unit. Types without a case here are
    // skipped.
    for (const AdUnitConfig& config : DataSdkManager::Applovin::AdUnits()) {
        switch (config.Type) {
        case AdUnitType::OpenAd:
            _openAdList.push_back(std::make_unique<MaxOpenAd>(config, sdk));
            break;
        case AdUnitType::Banner:
            (config.Size == AdUnitSize::MREC ? _mrecAdList : _bannerAdList)
                .push_back(std::make_unique<MaxBanner>(config, sdk));
            break;
        case AdUnitType::Interstitial:
            _interAdList.push_back(std::make_unique<MaxInterstitial>(config, sdk));
            break;
        case AdUnitType::Reward:
            _rewardAdList.push_back(std::make_unique<MaxRewarded>(config, sdk));
            break;
        default:
            break;
        }
    }
}

void MaxNetworkManager::Initialize(engine::Action<> onInitialized)
{
    AbstractNetworkManager::Initialize(std::move(onInitialized));
    // Only a status of true ends the call here; after a failed start-up the SDK is asked again.
    if (IsInitialized() == true) {
        return;
    }
    MediationSdk* sdk = Sdk();
    if (!isSdkInitializedSubscribed_) {
        // One subscription however often the start-up is asked for: each notification completes
        // the start-up once.
        isSdkInitializedSubscribed_ = true;
        // Subscribed before InitializeSdk is called, so a notification raised during that call is
        // not missed.
        sdk->callbacks().onSdkInitialized.Add(
            [link = link_](const platform::ads::SdkConfiguration& configuration) {
                const std::lock_guard lock(link->mutex);
                // The country is stored before the owner runs, so it is already there for the
                // first revenue callback.
                link->countryCode = configuration.countryCode;
                if (link->owner != nullptr) {
                    // Runs with the Link's mutex held, so the manager cannot be detached halfway
                    // through its start-up.
                    link->owner->OnSdkInitialized();
                }
            });
    }
    sdk->InitializeSdk();
}

void MaxNetworkManager::OnSdkInitialized()
{
    // A repeated notification after a successful start-up stops here and does not complete it a
    // second time.
    if (IsInitialized() == true) {
        return;
    }
    // The callbacks come before the completion, because completing may lead to loads whose results
    // would otherwise find no handler.
    InitializeCallbacks();
    OnInitializeCompleted(true);
}

void MaxNetworkManager::InitializeCallbacks()
{
    if (isCallbacksSubscribed_) {
        return;
    }
    // Set before the lists are looked at, so this is the only pass: a format whose list is empty
    // now gets no callbacks later, even if units are added.
    isCallbacksSubscribed_ = true;
    platform::ads::AdCallbacks& callbacks = Sdk()->callbacks();
    if (!_openAdList.empty()) {
        MaxCallbacks<AbstractOpenAd, platform::ads::FullScreenAdCallbacks>::Subscribe(
            callbacks.appOpen, link_, &AbstractNetworkManager::GetOpenAdById, true);
    }
    if (!_bannerAdList.empty()) {
        MaxCallbacks<AbstractBanner, platform::ads::AdViewCallbacks>::Subscribe(
            callbacks.banner, link_, &AbstractNetworkManager::GetBannerById, false);
    }
    // MREC units use the banner's types but have their own SDK callbacks and lookup, so an id is
    // searched for in the matching list only.
    if (!_mrecAdList.empty()) {
        MaxCallbacks<AbstractBanner, platform::ads::AdViewCallbacks>::Subscribe(
            callbacks.mrec, link_, &AbstractNetworkManager::GetMRecById, false);
    }
    if (!_interAdList.empty()) {
        MaxCallbacks<AbstractInterstitial, platform::ads::FullScreenAdCallbacks>::Subscribe(
            callbacks.interstitial, link_, &AbstractNetworkManager::GetInterstitialById, false);
    }
    if (!_rewardAdList.empty()) {
        MaxCallbacks<AbstractRewarded, platform::ads::FullScreenAdCallbacks>::Subscribe(
            callbacks.rewarded, link_, &AbstractNetworkManager::GetRewardedById, false);
        // Added separately because only rewarded ads have this callback.
        callbacks.rewarded.onAdReceivedReward.Add(
            [link = link_](const std::string& id, const platform::ads::Reward&, const AdInfo&) {
                MaxCallbacks<AbstractRewarded, platform::ads::FullScreenAdCallbacks>::With(link,
                    &AbstractNetworkManager::GetRewardedById, id,
                    [](MaxNetworkManager&, AbstractRewarded* ad, const std::string&) {
                        // Only marks the reward as earned; nothing is reported to the base at this
                        // point. The closing of the ad is reported through onAdHidden.
                        ad->IsCanClaimReward = true;
                    });
            });
    }
}

void MaxNetworkManager::OpenDebuggerMenu()
{
    Sdk()->ShowMediationDebugger();
}

float MaxNetworkManager::GetAdaptiveBannerHeight(int32_t width)
{
    return Sdk()->GetAdaptiveBannerHeight(static_cast<float>(width));
}

void MaxNetworkManager::LoadNetworkOpenAd(AbstractOpenAd* ad)
{
    // The unit id is the only link between request and answer: the SDK's callbacks return it and
    // the lookup finds the unit again.
    Sdk()->LoadAppOpenAd(ad->Config.AdUnitIdAndroid);
}

void MaxNetworkManager::ShowNetworkOpenAd(AbstractOpenAd* ad)
{
    Sdk()->ShowAppOpenAd(ad->Config.AdUnitIdAndroid);
}

void MaxNetworkManager::LoadNetworkBanner(AbstractBanner* ad)
{
    // The cast relies on InitializeAdUnit, which puts nothing but MaxBanner objects into the
    // banner and MREC lists.
    auto* banner = static_cast<MaxBanner*>(ad);
    banner->IsInitialized = true;
    // A newly built view has not been shown yet. Without this reset, ShowNetworkBanner would take
    // it for visible and return early.
    banner->IsBannerViewShowed = false;
    banner->IsNewAdViewRequired = false;
    MediationSdk* sdk = Sdk();
    const std::string& id = banner->Config.AdUnitIdAndroid;
    if (banner->IsMrec()) {
        // Any earlier view under this id is removed first, so a reload replaces the view and does
        // not add to it.
        sdk->DestroyMRec(id);
        const Mavik::Data::AdViewOptions& options = banner->CurrentAdViewOptions;
        // An offset of exactly 0, 0 means that no custom place is set, so the named position is
        // used. It also wins over a custom offset on small screens when the unit allows automatic
        // placement.
        if ((options.X == 0.0f && options.Y == 0.0f)
            || (banner->Config.IsAutoOptimizePos && SdkScreenUtils::IsSmallScreen())) {
            sdk->CreateMRec(id, banner->GetAdViewPosition());
            return;
        }
        float density = sdk->GetScreenDensity();
        // The negated test also catches NaN. The fallback uses Android's baseline of 160 dpi per
        // unit of density, so 480 dpi gives 3. Without it the divisions below could be by zero.
        if (!(density > 0.0f)) {
            density = SdkScreenUtils::ScreenDpi() / 160.0f;
        }
        const engine::Vector2 corner = banner->GetMRecCustomPosition();
        const engine::Rect safe = engine::Screen::safeArea();
        const float screenHeight = static_cast<float>(engine::Screen::height());
        // Converts pixels to density-independent units measured from the safe area. With corner
        // 90, 600, density 3, a screen height of 2340 and a safe area at x 30, y 60 and height
        // 2190, x is (90 - 30) / 3 = 20; the height left beyond the safe area is 2340 - 2250 = 90,
        // so y is (600 - 90) / 3 = 170.
        sdk->CreateMRec(id, (corner.x - safe.x) / density,
            (corner.y - (screenHeight - (safe.y + safe.height))) / density);
        return;
    }
    sdk->DestroyBanner(id);
    // Plain banners take a named position only; custom offsets are not looked at on this path.
    sdk->CreateBanner(id, banner->GetBannerPosition());
    if (banner->Config.Size == AdUnitSize::Adaptive) {
        // Set after CreateBanner, under the same id, and only for units configured as adaptive.
        sdk->SetBannerExtraParameter(id, "adaptive_banner", "True");
    }
}

void MaxNetworkManager::ShowNetworkBanner(AbstractBanner* ad)
{
    // Showing a visible view again is a no-op until HideNetworkBanner or a new load clears the
    // flag.
    if (ad->IsBannerViewShowed) {
        return;
    }
    ad->IsBannerViewShowed = true;
    const std::string& id = ad->Config.AdUnitIdAndroid;
    static_cast<MaxBanner*>(ad)->IsMrec() ? Sdk()->ShowMRec(id) : Sdk()->ShowBanner(id);
}

void MaxNetworkManager::HideNetworkBanner(AbstractBanner* ad)
{
    // There is no early return here: the SDK is told to hide the view even if it was not marked as
    // shown. Clearing the flag lets the next show call through.
    ad->IsBannerViewShowed = false;
    const std::string& id = ad->Config.AdUnitIdAndroid;
    static_cast<MaxBanner*>(ad)->IsMrec() ? Sdk()->HideMRec(id) : Sdk()->HideBanner(id);
}

void MaxNetworkManager::LoadNetworkInterstitial(AbstractInterstitial* ad)
{
    Sdk()->LoadInterstitial(ad->Config.AdUnitIdAndroid);
}

void MaxNetworkManager::ShowNetworkInterstitial(AbstractInterstitial* ad)
{
    // Readiness is not checked here; that is what IsReadyToShow of the unit is for.
    Sdk()->ShowInterstitial(ad->Config.AdUnitIdAndroid);
}

void MaxNetworkManager::LoadNetworkRewarded(AbstractRewarded* ad)
{
    Sdk()->LoadRewardedAd(ad->Config.AdUnitIdAndroid);
}

void MaxNetworkManager::ShowNetworkRewarded(AbstractRewarded* ad)
{
    // The outcome arrives through the rewarded callbacks: displayed or display failed, the earned
    // reward, and hidden.
    Sdk()->ShowRewardedAd(ad->Config.AdUnitIdAndroid);
}
