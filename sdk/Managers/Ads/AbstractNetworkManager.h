#pragma once
// The base of the per-network ad managers. One manager component per advertising network stands in
// the first scene for the whole run; a network binding derives from it, adds one unit per configured
// ad unit in InitializeAdUnit and fills in the operations that talk to the network's own SDK. The
// base holds the units and every rule that does not depend on the network: looking units up, the
// checks before a load, the retry of failed loads with a growing delay, the checks before a show, an
// optional wait for a load before showing, the bookkeeping when the network reports back, and the
// AdsManagerCallbacks events.
//
// Threads. Load requests run on the caller's thread (the main thread) and raise their events at
// once. Show requests are always posted to MainThreadExecutor, so the requester's callback runs on a
// later frame, never inside the call. The binding's reports may come from any thread: each writes
// its log line there and posts the rest, so units, lists and events are touched on the main thread
// only. A report for a unit the manager no longer holds, or that arrives after the manager has
// gone, is dropped.
//
// Every log line goes through SdkLogger and begins with the network's name; most are written only
// when the SDK settings' ad debug switch is on.
//
// Departures from the plain rules, each for a fault they would have:
// - A full-screen unit that is Loaded but no longer ready (its ad expired, or the network dropped
//   it) is reset and loaded again by the next load request, instead of refusing every load for the
//   rest of the run.
// - An interstitial shown after a delay counts as waiting for that show during the delay, so a
//   second request for it then is answered AdBusyShowing instead of showing it twice.
// - The wait-to-show routine's first wait (1.5 s of game time) also ends after 1.5 s of real time
//   while the game is paused (time scale below 0.1), so a request made while paused gets its answer.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "sdk/Data/AbstractBanner.h"
#include "sdk/Data/AbstractInterstitial.h"
#include "sdk/Data/AbstractOpenAd.h"
#include "sdk/Data/AbstractRewarded.h"
#include "sdk/Data/AdPaid.h"
#include "sdk/Data/AdShowStatus.h"
#include "sdk/Patterns/InitializationStatus.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AbstractNetworkManager : public engine::Behaviour {
public:
    using AbstractBanner = Mavik::Data::AbstractBanner;
    using AbstractOpenAd = Mavik::Data::AbstractOpenAd;
    using AbstractInterstitial = Mavik::Data::AbstractInterstitial;
    using AbstractRewarded = Mavik::Data::AbstractRewarded;
    using AdShowStatus = Mavik::Data::AdShowStatus;
    using AdPaid = Mavik::Data::AdPaid;
    using ShowDone = engine::Action<AdShowStatus>;
    // The show status and whether the reward was earned.
    using RewardedShowDone = engine::Action<AdShowStatus, bool>;

    // Working values of the routines, in seconds.
    static constexpr float PreloadStep = 0.1f;
    static constexpr float PreloadBudget = 5.0f;
    static constexpr float WaitToShowFirstWait = 1.5f;
    static constexpr float WaitToShowStep = 0.2f;
    static constexpr float RewardEarnedStep = 0.05f;
    static constexpr float RewardEarnedBudget = 0.5f;
    // Below this time scale the game counts as paused.
    static constexpr float PausedTimeScale = 0.1f;

    AbstractNetworkManager();
    ~AbstractNetworkManager() override;
    AbstractNetworkManager(const AbstractNetworkManager&) = delete;
    AbstractNetworkManager& operator=(const AbstractNetworkManager&) = delete;

    // Builds the unit lists (InitializeAdUnit).
    void Awake() override;
    // From here on, what is still posted for this manager is dropped. A binding that overrides it
    // calls the base.
    void OnDestroy() override;

    // --- What the binding provides. ---

    // The network's short name, at the start of every log line. Any thread.
    virtual std::string_view NetworkName() const = 0;
    // Whether the manager serves ads at all.
    virtual bool IsActive() const = 0;
    // Prepares the unit lists: an inactive manager builds none; otherwise every existing unit is
    // dropped (DestroyAd) and the lists emptied. A binding calls this first, then adds one unit per
    // configuration.
    virtual void InitializeAdUnit();
    // Start-up: adds the callback (none adds nothing) and, when the start-up already succeeded,
    // completes again on the next drain with a warning. A binding calls this first and then starts
    // its network unless IsInitialized is already true.
    virtual void Initialize(engine::Action<> onInitialized = nullptr);
    virtual void OpenDebuggerMenu() = 0;
    // The height of an adaptive banner of that width.
    virtual float GetAdaptiveBannerHeight(int32_t width) = 0;

    // --- Start-up status. ---

    // Empty while the network's start-up runs, true when it succeeded, false when it failed. Any
    // thread.
    std::optional<bool> IsInitialized() const { return status_.value(); }
    // Run once, on the main thread, when a start-up ends (then emptied). Main thread.
    engine::Event<>& OnInitialized() { return status_.event(); }
    // For the binding, when its network's start-up ended: sets the status and runs OnInitialized on
    // the next drain. Any thread.
    void OnInitializeCompleted(bool isSuccess);

    // --- Full-screen formats. Main thread. ---

    // Routines for the caller to start on this manager: each loads the format's units marked for
    // preloading, one at a time, giving each at most 5 s of game time to become ready.
    engine::Routine PreloadOpenAd();
    engine::Routine PreloadInterstitial();
    engine::Routine PreloadRewarded();

    // False when no unit has that name (with an error line).
    bool IsOpenAdReadyToShow(std::string_view adName);
    bool IsOpenAdReadyToShow(AbstractOpenAd* ad) const;
    bool IsInterstitialReadyToShow(std::string_view adName);
    bool IsInterstitialReadyToShow(AbstractInterstitial* ad) const;

    void LoadOpenAd(std::string_view adName);
    void LoadOpenAd(AbstractOpenAd* ad);
    void LoadInterstitial(std::string_view adName);
    void LoadInterstitial(AbstractInterstitial* ad);
    void LoadRewarded(std::string_view adName);

    // Show requests: carried out on the next drain of MainThreadExecutor; the outcome goes to
    // `onAdShowDone` (may be none) and to OnDisplayCompletedEvent. With a positive
    // `timeWaitToLoading` a unit that is not ready is loaded and waited for that long before the
    // request gives up with LoadTimeOut; a ready interstitial is shown `timeDelayShow` seconds of
    // real time later when that is positive.
    void ShowOpenAd(
        std::string_view placement, std::string_view adName, float timeWaitToLoading, ShowDone onAdShowDone);
    void ShowInterstitial(std::string_view placement, std::string_view adName, float timeWaitToLoading,
        float timeDelayShow, ShowDone onAdShowDone);
    void ShowRewarded(std::string_view placement, std::string_view adName, float timeWaitToLoading,
        RewardedShowDone onAdShowDone);

    // Lookups: by name, an empty name gives the list's first unit; by id (for bindings, any thread
    // once the lists are built), the first unit whose network id matches. nullptr when none.
    AbstractOpenAd* GetOpenAdByName(std::string_view adName) const;
    AbstractOpenAd* GetOpenAdById(std::string_view adUnitId) const;
    AbstractBanner* GetBannerByName(std::string_view adName) const;
    AbstractBanner* GetBannerById(std::string_view adUnitId) const;
    AbstractBanner* GetMRecByName(std::string_view adName) const;
    AbstractBanner* GetMRecById(std::string_view adUnitId) const;
    AbstractInterstitial* GetInterstitialByName(std::string_view adName) const;
    AbstractInterstitial* GetInterstitialById(std::string_view adUnitId) const;
    AbstractRewarded* GetRewardedByName(std::string_view adName) const;
    AbstractRewarded* GetRewardedById(std::string_view adUnitId) const;

    // --- Network reports, for the binding. Any thread. ---

    void OnOpenAdLoaded(AbstractOpenAd* ad, int64_t latencyMs);
    void OnOpenAdLoadFailed(AbstractOpenAd* ad, int64_t latencyMs, std::string_view error);
    void OnOpenAdPaid(AbstractOpenAd* ad, const AdPaid& adPaid);
    void OnOpenAdImpressionRecorded(AbstractOpenAd* ad);
    void OnOpenAdClicked(AbstractOpenAd* ad);
    void OnOpenAdOpened(AbstractOpenAd* ad);
    void OnOpenAdClosed(AbstractOpenAd* ad);
    void OnOpenAdShowFailed(AbstractOpenAd* ad, std::string_view error);

    void OnInterstitialLoaded(AbstractInterstitial* ad, int64_t latencyMs);
    void OnInterstitialLoadFailed(AbstractInterstitial* ad, int64_t latencyMs, std::string_view error);
    void OnInterstitialPaid(AbstractInterstitial* ad, const AdPaid& adPaid);
    void OnInterstitialImpressionRecorded(AbstractInterstitial* ad);
    void OnInterstitialClicked(AbstractInterstitial* ad);
    void OnInterstitialOpened(AbstractInterstitial* ad);
    void OnInterstitialClosed(AbstractInterstitial* ad);
    void OnInterstitialShowFailed(AbstractInterstitial* ad, std::string_view error);

    void OnRewardedLoaded(AbstractRewarded* ad, int64_t latencyMs);
    void OnRewardedLoadFailed(AbstractRewarded* ad, int64_t latencyMs, std::string_view error);
    void OnRewardedPaid(AbstractRewarded* ad, const AdPaid& adPaid);
    void OnRewardedImpressionRecorded(AbstractRewarded* ad);
    void OnRewardedClicked(AbstractRewarded* ad);
    void OnRewardedOpened(AbstractRewarded* ad);
    // The reward may still be reported for up to 0.5 s of real time after the close.
    void OnRewardedClosed(AbstractRewarded* ad);
    void OnRewardedShowFailed(AbstractRewarded* ad, std::string_view error);

    // The delay before retry `retryAttempt` of a failed load: 2 to the power
    // min(maxRetryAttempts, retryAttempt) seconds.
    static float GetReloadTimeInterval(int32_t retryAttempt, int32_t maxRetryAttempts);

protected:
    // --- Network operations of the binding, called on the main thread. ---

    virtual void LoadNetworkOpenAd(AbstractOpenAd* ad) = 0;
    virtual void ShowNetworkOpenAd(AbstractOpenAd* ad) = 0;
    virtual void LoadNetworkBanner(AbstractBanner* ad) = 0;
    virtual void ShowNetworkBanner(AbstractBanner* ad) = 0;
    virtual void HideNetworkBanner(AbstractBanner* ad) = 0;
    virtual void LoadNetworkInterstitial(AbstractInterstitial* ad) = 0;
    virtual void ShowNetworkInterstitial(AbstractInterstitial* ad) = 0;
    virtual void LoadNetworkRewarded(AbstractRewarded* ad) = 0;
    virtual void ShowNetworkRewarded(AbstractRewarded* ad) = 0;

    // The units per format, in the order the binding added them; the manager owns them.
    std::vector<std::unique_ptr<AbstractOpenAd>> _openAdList;
    std::vector<std::unique_ptr<AbstractBanner>> _bannerAdList;
    std::vector<std::unique_ptr<AbstractBanner>> _mrecAdList;
    std::vector<std::unique_ptr<AbstractInterstitial>> _interAdList;
    std::vector<std::unique_ptr<AbstractRewarded>> _rewardAdList;
    // The banners taken off screen by the three dismiss operations.
    std::vector<AbstractBanner*> _dismissBannerList;
    std::vector<AbstractBanner*> _dismissOpenBannerList;
    std::vector<AbstractBanner*> _dismissNoInternetBannerList;

private:
    // What differs between the full-screen formats (defined with the flows). Each step below is
    // written once for the three formats: ExecuteShowDone<AbstractOpenAd> is the open ad's show-done
    // step, ShowAdImmediately<AbstractInterstitial> the interstitial's immediate show,
    // TriggerOnClosedEvent<AbstractRewarded> the rewarded closed step, and so on.
    template <typename Unit>
    struct Format;
    // Reaches this manager from work posted to the main thread; emptied when the manager goes.
    struct Anchor {
        AbstractNetworkManager* owner = nullptr;
    };

    // The ad debug switch: read on the main thread, kept for the reports of other threads.
    bool IsDebugLog();
    bool IsDebugLogAnyThread() const { return debugLog_.load(std::memory_order_relaxed); }
    // "<network>Manager:<tag>: <message>"
    std::string Line(std::string_view tag, std::string_view message) const;
    // "<network><head><unit name><tail>"
    template <typename Unit>
    std::string UnitLine(const Unit& ad, std::string_view tail) const;
    void PostCompletion();

    template <typename Unit>
    bool Owns(const Unit* ad) const;
    // Runs work(manager, unit) on the main thread if both are still there then.
    template <typename Unit, typename Work>
    void PostForUnit(Unit* ad, Work work);

    template <typename Unit>
    engine::Routine Preload();
    template <typename Unit>
    bool IsReadyByName(std::string_view adName);
    template <typename Unit>
    void LoadByName(std::string_view adName);
    template <typename Unit>
    void LoadUnit(Unit* ad);
    template <typename Unit>
    engine::Routine TryReload(Unit* ad, float delay);

    template <typename Unit>
    void OnLoaded(Unit* ad, int64_t latencyMs);
    template <typename Unit>
    void OnLoadFailed(Unit* ad, int64_t latencyMs, std::string_view error);
    template <typename Unit>
    void OnPaid(Unit* ad, const AdPaid& adPaid);
    template <typename Unit>
    void OnImpressionRecorded(Unit* ad);
    template <typename Unit>
    void OnClicked(Unit* ad);
    template <typename Unit>
    void OnOpened(Unit* ad);
    template <typename Unit>
    void OnClosed(Unit* ad);
    template <typename Unit>
    void OnShowFailed(Unit* ad, std::string_view error);

    template <typename Unit>
    void ShowRequest(std::string_view placement, std::string_view adName, float timeWaitToLoading,
        float timeDelayShow, typename Unit::DoneCallback onAdShowDone);
    template <typename Unit>
    void RunShowRequest(const std::string& placement, const std::string& adName, float timeWaitToLoading,
        float timeDelayShow, const typename Unit::DoneCallback& onAdShowDone);
    template <typename Unit>
    void ExecuteShowDone(const Mavik::Data::AdData& record, std::string_view name, AdShowStatus status,
        const typename Unit::DoneCallback& onAdShowDone);
    template <typename Unit>
    void ShowAdImmediately(Unit* ad, typename Unit::DoneCallback onAdShowDone);
    template <typename Unit>
    engine::Routine WaitLoadToShow(
        Unit* ad, float timeWaitToLoading, typename Unit::DoneCallback onAdShowDone);
    engine::Routine DelayedShowInterstitial(
        AbstractInterstitial* ad, float timeDelayShow, ShowDone onAdShowDone);
    engine::Routine WaitRewardEarned(AbstractRewarded* ad);
    template <typename Unit>
    void TriggerOnClosedEvent(Unit* ad, AdShowStatus status);
    template <typename Unit>
    void ReloadAfterShow(Unit* ad);

    InitializationStatus status_;
    std::shared_ptr<Anchor> anchor_;
    std::atomic<bool> debugLog_{true};
};
