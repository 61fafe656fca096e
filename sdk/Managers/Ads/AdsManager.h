#pragma once
// The ads facade: the one door through which the game and the SDK's widgets ask for adverts. The
// settings name, for each ad format, the network that serves it; every request for that format goes
// to that network's manager, and a format without one answers as written at each operation. The
// facade also runs the ads' start-up (consent, the network managers, remote configuration, then the
// preload of every format), decides whether an interstitial may be shown at a placement, replaces a
// rewarded advert that cannot be shown by an interstitial when asked to, and keeps the flag telling
// that a full-screen advert is on screen.
//
// The managers and the widgets are set in the scene before the facade's object is first activated:
// the wake step chooses the manager of each format from them.
//
// Every time here is real seconds since app start, -99999 standing for "never", unless it says
// otherwise.
//
// Departures from the plain rules, each for a fault they would have:
// - Ads start only once consent is given or not required. When the 10 s budget runs out without
//   it, the start-up reports false (so the splash goes on) and keeps waiting; the networks start
//   when consent arrives, and the start-up reports again then.
// - The start-up reports true only when every network has reported and at least one started: a
//   start-up whose networks all failed is a failure.
// - ShowOpenAd without an open-ad manager answers NoMediation, as the other shows do, instead of
//   leaving its caller waiting.
// - The end of a rewarded show clears the full-screen flag 0.5 s later, as the end of the other
//   full-screen shows does, instead of setting it for good.
// - The return-to-game ad keeps its overlay (and the game stopped) while its advert is on screen:
//   the 3 s show budget runs only while the advert is not showing, so the overlay lifts when the
//   advert closes, or when the budget ends before the advert appears.
//
// The widgets (the band behind a banner, the collapsible banner and the ad break) are set in the
// scene; a widget that is missing makes its operations do nothing.
//
// The splash ad: from the session "ad_splash_show_from_session" on, an app-open ad
// ("ad_splash_type" 0) or an interstitial (any other value) named by the settings is due unless its
// format is switched off; the automatic preload loads it first, for at most
// "ad_splash_load_time_out" seconds of game time. The return-to-game open ad: coming back after at
// least "ad_openad_time_interval_show" seconds in the background (not from one of the app's own
// full-screen ads, and once the splash screen allowed it), the loading overlay stops the game, the
// first open-ad unit loads for at most 10 s of real time and is shown at "return_game"; meanwhile
// the banners are put aside and the connectivity check is stopped.

#include "engine/core/action.h"
#include "engine/core/routine.h"
#include "sdk/Data/AbstractBanner.h"
#include "sdk/Data/AbstractInterstitial.h"
#include "sdk/Data/AbstractOpenAd.h"
#include "sdk/Data/AbstractRewarded.h"
#include "sdk/Data/AdData.h"
#include "sdk/Data/AdNetwork.h"
#include "sdk/Data/AdShowStatus.h"
#include "sdk/Data/AdUnitConfig.h"
#include "sdk/Data/AdViewOptions.h"
#include "sdk/Patterns/SdkSingleton.h"
#include "sdk/Patterns/SdkStaticStatus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class AbstractNetworkManager;
class AdBreak;
class BannerBackground;
class BannerCollapsiable;
class AdmobNetworkManager;
class IronSourceNetworkManager;
class MaxNetworkManager;

class AdsManager : public SdkSingleton<AdsManager> {
public:
    using AdShowStatus = Mavik::Data::AdShowStatus;
    using AdData = Mavik::Data::AdData;
    using AdNetwork = Mavik::Data::AdNetwork;
    using AdUnitSize = Mavik::Data::AdUnitSize;
    using AdUnitPosition = Mavik::Data::AdUnitPosition;
    using AdViewOptions = Mavik::Data::AdViewOptions;
    using AbstractBanner = Mavik::Data::AbstractBanner;
    using AbstractOpenAd = Mavik::Data::AbstractOpenAd;
    using AbstractInterstitial = Mavik::Data::AbstractInterstitial;
    using AbstractRewarded = Mavik::Data::AbstractRewarded;
    using ShowDone = engine::Action<AdShowStatus>;
    // The show status and whether the reward was earned.
    using RewardedShowDone = engine::Action<AdShowStatus, bool>;

    // The start-up's waits: each step is 0.1 s of game time, and the budgets are in the same time.
    static constexpr float kWaitStep = 0.1f;
    static constexpr float kConsentBudget = 10.0f;
    static constexpr float kNetworksBudget = 10.0f;
    static constexpr float kRemoteConfigBudget = 5.0f;
    // The full-screen flag is cleared this long (game time) after a show ends.
    static constexpr float kFullAdResetDelay = 0.5f;
    // Banners other than medium rectangles take at most this share of the screen's height.
    static constexpr float kMaxBannerHeightShare = 0.15f;

    // Remote keys of the interstitial policy.
    static constexpr std::string_view kKeyInterActivePrefix = "ad_inter_active_";
    static constexpr std::string_view kKeyIntersStep = "ad_inters_step";
    static constexpr std::string_view kKeyIntersPlayerLevel = "ad_inters_player_level_to_show";
    static constexpr std::string_view kKeyIntersTimeInterval = "ad_inters_time_interval";
    static constexpr std::string_view kKeyIntersTimeReduceReward = "ad_inters_time_reduce_reward";
    static constexpr std::string_view kKeyIntersTimePlay = "ad_inters_time_play_to_show";
    static constexpr std::string_view kKeyIntersTimeFirstOpen = "ad_inters_time_first_open_to_show";

    // Remote keys of the splash ad and the return-to-game ad.
    static constexpr std::string_view kKeySplashShowFromSession = "ad_splash_show_from_session";
    static constexpr std::string_view kKeySplashType = "ad_splash_type";
    static constexpr std::string_view kKeySplashLoadTimeOut = "ad_splash_load_time_out";
    static constexpr std::string_view kKeyOpenAdTimeIntervalShow = "ad_openad_time_interval_show";
    // The splash-ad preload waits in steps of game time.
    static constexpr float kSplashPreloadStep = 0.05f;
    // The return-to-game ad: its placement, its waits (real time) and their budgets.
    static constexpr std::string_view kReturnAdPlacement = "return_game";
    static constexpr float kReturnAdStep = 0.05f;
    static constexpr float kReturnAdLoadBudget = 10.0f;
    static constexpr float kReturnAdShowBudget = 3.0f;

    void Awake() override;
    // Going to the background (true) and back (false).
    void OnApplicationPause(bool paused) override;

    // --- Start-up. ---

    // Any thread: empty while starting, true when ready, false when it failed.
    static std::optional<bool> IsInitialized() { return Status::IsInitialized(); }
    // Main thread; emptied after each completion.
    static engine::Event<>& OnInitialized() { return Status::OnInitialized(); }
    // Called by the SDK root; `onInitialized` (may be none) runs once when the start-up ends, at
    // once when it already succeeded.
    void Initialize(engine::Action<> onInitialized = nullptr);
    // Set by the splash screen: whether the return-to-game open ad may be shown.
    static bool IsCanShowBackOpenAd();
    static void SetIsCanShowBackOpenAd(bool value);

    // Preloads every format but the splash ad, once per run (together with the automatic preload).
    static void PreloadAdsManually();
    // Whether a splash ad is due, and which (OpenAd or Interstitial, and the unit's name).
    static bool IsShowSplashAd(Mavik::Data::AdUnitType& adType, std::string& adName);
    static bool CheckShowSplashAd(Mavik::Data::AdUnitType& adType, std::string& adName);

    // --- The return-to-game open ad. ---

    // Starts the return-ad routine when it is due (see above).
    static void ShowReturnOpenAdIfReady();
    static bool IsReturnOpenAdShowing();

    // --- Open ads. ---
    static void LoadOpenAd(std::string_view adName);
    static void ShowOpenAd(std::string_view placement, std::string_view adName, ShowDone onAdShowDone);
    static void ShowOpenAd(
        std::string_view placement, float timeWaitToLoading, std::string_view adName, ShowDone onAdShowDone);
    static AbstractOpenAd* GetOpenAdByName(std::string_view adName);

    // --- Banners and medium rectangles. ---
    static void LoadBanner(std::string_view adName);
    static void ShowBanner(std::string_view placement, std::string_view adName);
    static void HideBanner(std::string_view adName);
    static void UpdateAdViewBanner(const AdViewOptions& options);
    static void UpdateAdViewBanner(std::string_view adName, const AdViewOptions& options);
    static void ResetAdViewBanner(std::string_view adName);
    static AbstractBanner* GetBannerByName(std::string_view adName);
    static void LoadMRec(std::string_view adName);
    static void ShowMRec(std::string_view placement, std::string_view adName);
    static void HideMRec(std::string_view adName);
    static void UpdateAdViewMRec(const AdViewOptions& options);
    static void UpdateAdViewMRec(std::string_view adName, const AdViewOptions& options);
    static void ResetAdViewMRec(std::string_view adName);
    static AbstractBanner* GetMRecByName(std::string_view adName);
    static void HideAllBanner();
    static void HideAllMrec();
    static void HideAllBannerMrec();
    static void DismissBannerMRecs();
    static void RestoreBannerMRecs();
    static void DismissInternetBannerMRecs();
    static void RestoreInternetBannerMRecs();
    static void BannerCollapsibleActive(float timeDelayShow);
    static void BannerCollapsibleDeactive();
    // The band behind a banner of that size at that position, shown and hidden by the banner
    // manager with every banner (never with a medium rectangle). Without a facade object, nothing.
    static void ShowBannerBg(AdUnitSize adBannerSize, AdUnitPosition adPosition);
    static void HideBannerBg();
    // Screen pixels; (0, 0) without a banner manager.
    static std::pair<float, float> GetBannerSizeInPx(AdUnitSize adBannerSize);
    // The banner's height plus the band of the screen outside the safe area on its side.
    static float GetBannerHeightInPx(AdUnitSize adBannerSize, AdUnitPosition adPosition, bool ignoreSafeArea);

    // --- Interstitials. ---
    static void LoadInterstitial(std::string_view adName);
    static AbstractInterstitial* GetInterstitialByName(std::string_view adName);
    // The policy test: false with the failed conditions in `checkList` ("" when it passes).
    static bool IsCanShowInterstitial(std::string_view placement, std::string& checkList);
    // The game's form: the first unit, no wait.
    static void ShowInterstitial(std::string_view placement, engine::Action<> onAdStartCallShow,
        float delayAfterStartCallShow, ShowDone onAdShowDone);
    static void ShowInterstitial(std::string_view placement, float timeWaitToLoading,
        engine::Action<> onAdStartCallShow, float delayAfterStartCallShow, ShowDone onAdShowDone);
    // The policy test, then the show; a request that fails the test answers NotPassRequire at once.
    static void ShowInterstitial(std::string_view placement, std::string_view adName, float timeWaitToLoading,
        engine::Action<> onAdStartCallShow, float delayAfterStartCallShow, ShowDone onAdShowDone);
    // No policy test, no wait, no delay; NoMediation without an interstitial manager.
    static void ShowInterstitialImmediately(
        std::string_view placement, std::string_view adName, ShowDone onAdShowDone);
    // Adds to the stored step counter.
    static void IncreaseStepInterstitial(int32_t numStep);

    // --- Rewarded ads. ---
    static void LoadRewarded(std::string_view adName);
    static AbstractRewarded* GetRewardedByName(std::string_view adName);
    static void ShowRewarded(
        std::string_view placement, RewardedShowDone onAdShowDone, bool isUseInterBackup);
    static void ShowRewarded(std::string_view placement, std::string_view adName,
        RewardedShowDone onAdShowDone, bool isUseInterBackup);
    static void ShowRewarded(std::string_view placement, float timeWaitToLoading,
        RewardedShowDone onAdShowDone, bool isUseInterBackup);
    // With the backup, a rewarded ad that cannot be shown is replaced by an immediate interstitial
    // whose ShowOk counts as an earned reward.
    static void ShowRewarded(std::string_view placement, std::string_view adName, float timeWaitToLoading,
        RewardedShowDone onAdShowDone, bool isUseInterBackup);

    // --- The ad break. ---
    static void AdBreakStart();
    static void AdBreakStop();
    static void AdBreakPause();
    static void AdBreakResume();

    // --- State, for the return-to-game ad and for tests. ---
    static bool IsShowingFullAd();
    static float LastIntersDisplayedTime();
    static float LastRewardDisplayedTime();

    // The manager of a network (none for None and unknown values).
    AbstractNetworkManager* GetNetworkManager(AdNetwork adNetwork) const;

    // Set in the scene.
    engine::Ref<AdmobNetworkManager> _admobManager;
    engine::Ref<IronSourceNetworkManager> _ironSourceManager;
    engine::Ref<MaxNetworkManager> _maxManager;
    engine::Ref<BannerBackground> _bannerBackgroundCover;
    engine::Ref<BannerCollapsiable> _bannerCollapsible;
    engine::Ref<AdBreak> _adBreak;

    // Chosen at wake.
    engine::Ref<AbstractNetworkManager> _bannerNetwork;
    engine::Ref<AbstractNetworkManager> _intersNetwork;
    engine::Ref<AbstractNetworkManager> _rewardNetwork;
    engine::Ref<AbstractNetworkManager> _openAdNetwork;
    engine::Ref<AbstractNetworkManager> _nativeNetwork;

private:
    using Status = SdkStaticStatus<AdsManager>;

    engine::Routine CoInitialize();
    // The networks, their waits, the status and the automatic preload.
    engine::Routine CoStartNetworks();
    void SubscribeAdEvents();
    static void PreloadAllAds();
    static void PreloadAds();
    engine::Routine CoPreloadAllAds();
    engine::Routine CoPreloadFormats();
    engine::Routine CoResetTimeShowFullAd();
    engine::Routine CoPreloadSplashAd();
    engine::Routine LoadShowOpenAd();

    void OnFullAdDisplayEvent(const AdData& data);
    void OnFullAdDisplayCompletedEvent(const AdData& data, AdShowStatus status);
    void OnIntersAdDisplayedEvent(const AdData& data);
    void OnRewardDisplayCompletedEvent(const AdData& data, AdShowStatus status, bool isRewardEarned);
    void ResetTimeShowFullAd();

    bool _isShowingFullAd = false;
    float _timeAppPaused = 0.0f;
    bool _isReturnOpenAdShowing = false;
    bool _isPreloadAdsStarted = false;
    float _lastIntersDisplayedTime = 0.0f;
    float _lastRewardDisplayedTime = 0.0f;
    // The start-up routine runs (it may keep waiting for consent after it reported).
    bool _isStartupRunning = false;
    bool _isAdEventsSubscribed = false;
};
