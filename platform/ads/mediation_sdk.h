#pragma once
// The desktop stand-in for the advertising-mediation SDK: start-up, banner and medium-rectangle
// views, interstitial, rewarded and app-open adverts, and the callbacks of each format. No network
// is involved: loads fill or fail as sim/ads.json says (scripted mode), or wait until a test or a
// script command completes or fails them (manual mode). Full-screen adverts are modal overlays
// labelled as simulated advertisements (SimulatedAdOverlay); views are labelled rectangles
// (SimulatedAdView).
//
// Callbacks come through the stand-ins' callback thread (platform::CallbackThread), as a real SDK's
// would from its own thread: each is timed there for the unscaled time at which it is due and runs
// on the main thread at the first drain from then (each frame, or the thread's Drain in tests).
// Every request answers through a callback on a later drain, never inside the call. A test may have
// the callbacks themselves run on the callback thread instead (SetCallbacksOnCallbackThread), as a
// phone SDK's do: the SDK's own state still changes on the main thread, and only the callbacks move.
//
// Every call is made on the main thread. Calls for a unit the SDK does not hold (hiding a view that
// was never created, say) do nothing.

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ads_config.h"
#include "platform/ads/simulated_ad_overlay.h"
#include "platform/ads/simulated_ad_view.h"
#include "platform/common/callback_thread.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform::ads {

// What a unit waits for in manual mode.
enum class PendingRequest : int32_t {
    None = 0,
    Load = 1,
    Show = 2,
};

// The outcome of a simulation control: ok, or why not.
struct ControlResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static ControlResult Refused(std::string why) { return {false, std::move(why)}; }
};

class MediationSdk : public engine::Subsystem {
public:
    // Reads sim/ads.json; needs a Runtime (engine::GetOrAddSubsystem makes it).
    MediationSdk();
    ~MediationSdk() override;
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;
    AdCallbacks& callbacks() { return callbacks_; }

    // Start-up: onSdkInitialized answers with the configuration's country code (after the
    // configured delay, when a test completes it, or never). A second call after the start-up
    // answers again.
    void InitializeSdk();
    // Logs the state of every unit: the desktop has no debugging screen.
    void ShowMediationDebugger();
    // Pixels per density-independent point.
    float GetScreenDensity() const;
    // Height in points of an adaptive banner `width` points wide (the screen's width when 0 or less):
    // width x 50 / 320, rounded, kept within 50 to 90.
    float GetAdaptiveBannerHeight(float width) const;

    // Banner views. Creating a view (again) places it, hidden, and starts loading it; automatic
    // refresh is on. The extra parameter "adaptive_banner" = "true" spans the screen's width.
    void CreateBanner(const std::string& adUnitId, AdViewPosition position);
    void DestroyBanner(const std::string& adUnitId);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void SetBannerExtraParameter(
        const std::string& adUnitId, const std::string& key, const std::string& value);
    void StartBannerAutoRefresh(const std::string& adUnitId);
    void StopBannerAutoRefresh(const std::string& adUnitId);

    // Medium-rectangle views, at a position code or at x, y points from the top-left corner.
    void CreateMRec(const std::string& adUnitId, AdViewPosition position);
    void CreateMRec(const std::string& adUnitId, float x, float y);
    void DestroyMRec(const std::string& adUnitId);
    void ShowMRec(const std::string& adUnitId);
    void HideMRec(const std::string& adUnitId);
    void StartMRecAutoRefresh(const std::string& adUnitId);
    void StopMRecAutoRefresh(const std::string& adUnitId);

    // Full-screen adverts. A load while one runs or while an advert is held does nothing. Showing
    // an advert that is not ready, or while another is on screen, reports a display failure.
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId);
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId);
    void LoadAppOpenAd(const std::string& adUnitId);
    bool IsAppOpenAdReady(const std::string& adUnitId) const;
    void ShowAppOpenAd(const std::string& adUnitId);

    // Simulation controls, for tests and script commands.

    const AdsConfig& config() const { return config_; }
    // Replaces the settings (the mode included) and restarts the fill pattern.
    void SetConfig(AdsConfig config);
    // Reads sim/ads.json again.
    void ReloadConfig();
    SimulationMode mode() const { return config_.mode; }
    void SetMode(SimulationMode mode) { config_.mode = mode; }

    bool initialized() const { return initialized_; }
    // Off by default. When on, each callback is handed to the callback thread at the drain that
    // releases it (Drain waits for it there).
    void SetCallbacksOnCallbackThread(bool value) { callbacksOnCallbackThread_ = value; }
    // Manual mode: answers a pending start-up with `countryCode` (the configured one when empty).
    ControlResult CompleteInitialize(const std::string& countryCode = {});
    // Manual mode: the unit's pending load fills, or its pending show is displayed.
    ControlResult Complete(std::string_view adUnitId);
    // Manual mode: the unit's pending load or show fails with `message` (the configured one when
    // empty).
    ControlResult Fail(std::string_view adUnitId, const std::string& message = {});
    // Presses the close button of the full-screen advert on screen (of that unit, when given);
    // refused while the button is not shown.
    ControlResult Close(std::string_view adUnitId = {});
    // A click on the full-screen advert of the unit, or on its filled view that is shown.
    ControlResult Click(std::string_view adUnitId);
    PendingRequest pendingRequest(std::string_view adUnitId) const;

    // The full-screen overlay on screen, nullptr when none.
    SimulatedAdOverlay* overlay() const;
    // A view of the unit, nullptr when none was created.
    SimulatedAdView* view(AdFormat format, std::string_view adUnitId) const;
    // Where the unit's view was last created, nullptr when none was.
    const AdViewPlacement* viewPlacement(AdFormat format, std::string_view adUnitId) const;
    std::optional<std::string> bannerExtraParameter(std::string_view adUnitId, std::string_view key) const;
    bool IsAutoRefreshing(AdFormat format, std::string_view adUnitId) const;

private:
    enum class UnitState : int32_t {
        Idle,
        Loading,
        Ready, // full-screen: an advert is held
        Showing, // full-screen: from the show until the close or the display failure
    };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string id;
        UnitState state = UnitState::Idle;
        uint64_t token = 0; // of the running request; callbacks of older ones are dropped
        PendingRequest pending = PendingRequest::None;
        engine::Ticks requestedAt = 0;
        int64_t latencyMillis = 0; // of the load that filled the unit
        engine::Ref<SimulatedAdOverlay> overlay;
        // Views.
        AdViewPlacement placement;
        std::map<std::string, std::string, std::less<>> extras;
        bool autoRefresh = true;
        uint64_t refreshToken = 0;
        bool shown = false;
        bool filled = false;
        bool impressionPosted = false; // the revenue of the current fill is on its way
        uint64_t fillToken = 0;
        engine::Ref<SimulatedAdView> view;
    };
    using UnitMap = std::map<std::string, Unit, std::less<>>;

    engine::Ticks now() const;
    const FormatSettings& settings(AdFormat format) const { return config_.format(format); }
    UnitMap& units(AdFormat format) { return units_[static_cast<size_t>(format)]; }
    const UnitMap& units(AdFormat format) const { return units_[static_cast<size_t>(format)]; }
    Unit* FindUnit(AdFormat format, std::string_view id);
    const Unit* FindUnit(AdFormat format, std::string_view id) const;
    AdInfo Info(const Unit& unit) const;
    void Post(engine::Ticks due, std::function<void()> callback)
    {
        thread_.PostAt(due, RunOn::MainThread, std::move(callback));
    }
    bool NextLoadFills(AdFormat format);
    // Runs a callback here, or hands it to the callback thread (SetCallbacksOnCallbackThread).
    template <typename... Args, typename... Values>
    void Answer(engine::Event<Args...>& event, Values&&... values)
    {
        if (!callbacksOnCallbackThread_) {
            event.Invoke(values...);
            return;
        }
        thread_.Post([&event, ... kept = std::decay_t<Values>(std::forward<Values>(values))] {
            event.Invoke(kept...);
        });
    }

    void StartLoad(Unit& unit);
    void DeliverLoaded(AdFormat format, const std::string& id, uint64_t token, int64_t latencyMillis);
    void DeliverLoadFailed(AdFormat format, const std::string& id, uint64_t token, ErrorInfo error);

    void LoadFullScreen(AdFormat format, const std::string& id);
    bool IsReady(AdFormat format, const std::string& id) const;
    void ShowFullScreen(AdFormat format, const std::string& id);
    void PostDisplayFailure(
        AdFormat format, const std::string& id, uint64_t token, const std::string& message);
    void DeliverDisplayed(AdFormat format, const std::string& id, uint64_t token);
    FullScreenAdCallbacks& fullScreenCallbacks(AdFormat format);

    void CreateView(AdFormat format, const std::string& id, const AdViewPlacement& placement);
    void DestroyView(AdFormat format, const std::string& id);
    void SetViewShown(AdFormat format, const std::string& id, bool shown);
    void SetAutoRefresh(AdFormat format, const std::string& id, bool on);
    void ScheduleRefresh(Unit& unit);
    void PostImpression(Unit& unit);
    void PlaceView(Unit& unit);
    AdViewCallbacks& viewCallbacks(AdFormat format);

    Unit* FindPending(std::string_view id);

    engine::Runtime* runtime_ = nullptr;
    CallbackThread& thread_;
    AdsConfig config_;
    AdCallbacks callbacks_;
    std::array<UnitMap, kAdFormatCount> units_;
    std::array<double, kAdFormatCount> fillCredit_{};
    uint64_t lastToken_ = 0;
    bool initRequested_ = false;
    bool initialized_ = false;
    bool callbacksOnCallbackThread_ = false;
    SdkConfiguration sdkConfiguration_;
    engine::Ref<engine::GameObject> viewCanvas_;
};

} // namespace platform::ads
