#pragma once
// The one door for analytics events, the game's and the SDK's own: it routes each event to the
// analytics back end (FirebaseManager) and, by the same rule, to the attribution back end
// (AppsflyerManager, which sends nothing). It also counts sessions (one per launch, one more on a
// return after an absence longer than the session time-out), sets the session user properties once
// the analytics back end has started, and reports low-memory warnings.
//
// Its status is one per run: true once both back ends have reported, whatever their outcome.

#include "engine/core/action.h"
#include "engine/core/boxed.h"
#include "sdk/Data/AdNetwork.h"
#include "sdk/Patterns/SdkSingleton.h"
#include "sdk/Patterns/SdkStaticStatus.h"
#include "sdk/Utilities/SdkEventUtils.h"

#include <optional>
#include <string_view>

class AppsflyerManager;
class FirebaseManager;

class AnalyticsManager : public SdkSingleton<AnalyticsManager> {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    static std::optional<bool> IsInitialized() { return Status::IsInitialized(); }
    static engine::Event<>& OnInitialized() { return Status::OnInitialized(); }
    // Starts both back ends; `onInitialized` (may be none) runs once both have reported.
    void Initialize(engine::Action<> onInitialized = nullptr);

    // The analytics back end gets the event when isLogAll is true and isLogFirebase is unset or
    // true, or when isLogAll is false and isLogFirebase is true; the attribution back end by the
    // same rule with isLogAppsflyer. The game passes isLogAll true and leaves the flags unset.
    static void LogEvent(std::string_view eventName, const SdkEventParams& paramValues, bool isLogAll = true,
        std::optional<bool> isLogFirebase = std::nullopt, std::optional<bool> isLogAppsflyer = std::nullopt,
        bool isParamHasNumber = false);
    static void LogEvent(std::string_view eventName, std::string_view paramName,
        const engine::Boxed& paramValue, bool isLogAll = true,
        std::optional<bool> isLogFirebase = std::nullopt, std::optional<bool> isLogAppsflyer = std::nullopt,
        bool isParamHasNumber = false);
    // The analytics back end only.
    static void LogFirebaseEvent(
        std::string_view eventName, const SdkEventParams& paramValues = {}, bool isParamHasNumber = false);
    static void LogFirebaseEvent(std::string_view eventName, std::string_view paramName,
        const engine::Boxed& paramValue, bool isParamHasNumber = false);
    // The ad life-cycle events: the analytics back end only.
    static void LogAdEvent(
        std::string_view eventName, const SdkEventParams& paramValues, bool isParamHasNumber = false);
    // "ad_impression" through the analytics back end when isLogFirebase; placement and country are
    // not sent, and the attribution side does nothing.
    static void LogAdRevenue(double revenue, std::string_view currency, Mavik::Data::AdNetwork adPlatform,
        std::string_view adSource, std::string_view adUnit, std::string_view adFormat,
        std::string_view placement, std::string_view countryCode, bool isLogFirebase = true,
        bool isLogAppsflyer = true);
    static void SetFirebaseProperty(std::string_view key, std::string_view value);

    // Set in the scene.
    engine::Ref<FirebaseManager> firebaseManager;
    engine::Ref<AppsflyerManager> appsflyerManager;

private:
    using Status = SdkStaticStatus<AnalyticsManager>;

    // The analytics back end of the registered instance, or nullptr.
    static FirebaseManager* Firebase();
    // After each back end reports: once both have, the status turns true.
    void UpdateStep();
    // On the analytics back end's completion: the first-open and session user properties.
    void SetSessionUserProperties();
    void SendSessionEvent();
    void OnLowMemory();

    bool _isPausedAtLeastOnce = false;
    float _timePaused = -99999.0f;
};
