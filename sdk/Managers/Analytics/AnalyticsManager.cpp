/*
 * Routes analytics events to two back ends, counts sessions and joins the start-up of both back
 * ends into one status. The event methods end in the first LogEvent overload, which finds the
 * registered instance and applies the routing rule; ad revenue and user properties skip that rule
 * and go straight to FirebaseManager. Awake counts the launch session before Start reports it, so
 * the event carries the new count. Initialize hands UpdateStep to both back ends, and the status
 * finishes on the call that finds both answered.
 */
#include "sdk/Managers/Analytics/AnalyticsManager.h"

#include "engine/core/application.h"
#include "engine/core/saturating.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/io/date_time.h"
#include "engine/io/resources.h"
#include "sdk/Managers/Analytics/AppsflyerManager.h"
#include "sdk/Managers/Analytics/FirebaseManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Utilities/SdkKeys.h"
#include "sdk/Utilities/SdkLogger.h"
#include "sdk/Utilities/SdkUtils.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

using Keys = SdkKeys::Event;
using UserData = DataSdkManager::UserData;

// The routing rule of both back ends.
bool Routes(bool isLogAll, std::optional<bool> isLogBackEnd)
{
    // A flag that is set wins over isLogAll, and an unset one follows it: (true, unset) gives
    // true, (true, false) gives false, (false, unset) gives false and (false, true) gives true.
    return isLogAll ? isLogBackEnd.value_or(true) : isLogBackEnd.value_or(false);
}

// One more session; a damaged stored count at the largest value stays there instead of overflowing.
void CountSession()
{
    UserData::SetSessionCount(engine::OneMore(UserData::SessionCount()));
}

SdkEventParams OneParam(std::string_view paramName, const engine::Boxed& paramValue)
{
    return SdkEventParams{{std::string(paramName), paramValue}};
}

} // namespace

void AnalyticsManager::Awake()
{
    // The base's Awake must come first, because the registration is tested right after it. An
    // instance that is not the registered one stops here, or one launch would count as two
    // sessions.
    SdkSingleton::Awake();
    if (!IsRegisteredInstance()) {
        return;
    }
    _isPausedAtLeastOnce = false;
    _timePaused = DataSdkManager::MinRealtimeFromStart;
    CountSession();
}

void AnalyticsManager::Start()
{
    if (!IsRegisteredInstance()) {
        return;
    }
    // OnDestroy removes this same pair of object and method, so the two must stay matched.
    engine::Application::lowMemory().Add(engine::Action<>(this, &AnalyticsManager::OnLowMemory));
    // The back ends need not be started yet: FirebaseManager queues the event until its own
    // start-up succeeds.
    SendSessionEvent();
}

void AnalyticsManager::OnDestroy()
{
    // Without a current runtime the low-memory event is not touched; with one, the subscription
    // has to go because it points at this object.
    if (engine::Runtime::current() != nullptr) {
        engine::Application::lowMemory().Remove(engine::Action<>(this, &AnalyticsManager::OnLowMemory));
    }
}

void AnalyticsManager::OnApplicationPause(bool paused)
{
    if (!IsRegisteredInstance()) {
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    if (paused) {
        _isPausedAtLeastOnce = true;
        _timePaused = now;
        return;
    }
    // A time of zero or less is no pause, such as the field's initial -99999, which would
    // otherwise look like a very long absence. The absence must be strictly longer than the
    // time-out: were that 30, a pause at 100 and a return at 130 would add nothing, and a return
    // at 131 would add a session.
    if (_timePaused > 0.0f
        && now - _timePaused > static_cast<float>(DataSdkManager::Analytics::SessionTimeOut())) {
        CountSession();
        SendSessionEvent();
    }
}

void AnalyticsManager::SendSessionEvent()
{
    // The network state is read when the event is made, so an event that waits in the queue still
    // tells the state at the session's start.
    const std::string status = SdkUtils::IsNetworkReachable() ? "network_on" : "network_off";
    LogFirebaseEvent(Keys::AppSessionStart,
        {{std::string(Keys::ParamStatus), status},
            {std::string(Keys::ParamCount), UserData::SessionCount()}});
}

void AnalyticsManager::OnLowMemory()
{
    const float since = engine::Time::realtimeSinceStartup();
    // The duration is the time since start-up, not since the last pause, in whole seconds with the
    // fraction dropped: 12.9 goes as 12.
    LogFirebaseEvent(Keys::AppLowMemory,
        {{std::string(Keys::ParamStatus),
             "app_pause_" + std::string(engine::BoolToString(_isPausedAtLeastOnce))},
            {std::string(Keys::ParamDuration), static_cast<int32_t>(std::trunc(since))}});
    // Off unless the remote configuration turns it on; the event above is logged either way.
    if (RemoteConfigManager::GetBoolean(SdkKeys::RemoteConfig::AppUnloadUnusedAssetsOnLowMemory, false)) {
        engine::Resources::UnloadUnusedAssets();
    }
}

void AnalyticsManager::Initialize(engine::Action<> onInitialized)
{
    if (!Status::Get().Begin(std::move(onInitialized))) {
        return;
    }
    SdkLogger::Log("AnalyticsManager: Initializing");
    FirebaseManager* firebase = firebaseManager.get();
    AppsflyerManager* appsflyer = appsflyerManager.get();
    if (firebase == nullptr) {
        SdkLogger::LogError("AnalyticsManager: firebaseManager is not set");
    }
    if (appsflyer == nullptr) {
        SdkLogger::LogError("AnalyticsManager: appsflyerManager is not set");
    }
    const engine::Action<> update(this, &AnalyticsManager::UpdateStep);
    if (firebase != nullptr) {
        // Added before Initialize is called, so that the completion cannot come before the
        // properties have their callback.
        firebase->OnInitialized().Add(engine::Action<>(this, &AnalyticsManager::SetSessionUserProperties));
        firebase->Initialize(update);
    }
    if (appsflyer != nullptr) {
        appsflyer->Initialize(update);
    }
    // A back end that is not set never calls back. This call finishes the status when both are
    // missing or when the one present has already answered; otherwise it returns without effect
    // and the later callback finishes the job.
    if (firebase == nullptr || appsflyer == nullptr) {
        UpdateStep();
    }
}

void AnalyticsManager::UpdateStep()
{
    // A back end the scene left out counts as one that failed.
    const FirebaseManager* firebase = firebaseManager.get();
    const AppsflyerManager* appsflyer = appsflyerManager.get();
    const std::optional<bool> analytics = firebase != nullptr ? firebase->IsInitialized() : false;
    const std::optional<bool> attribution = appsflyer != nullptr ? appsflyer->IsInitialized() : false;
    // An empty value means no answer yet, while false is an answer, so two failed back ends still
    // complete the start-up. The last test keeps a later call from finishing the status again.
    if (!analytics || !attribution || IsInitialized() == true) {
        return;
    }
    Status::Get().Finish(true);
    SdkLogger::Log(std::string("AnalyticsManager: Initialized - ")
        + std::string(engine::BoolToString(*analytics)) + " "
        + std::string(engine::BoolToString(*attribution)));
}

void AnalyticsManager::SetSessionUserProperties()
{
    // The date is taken in UTC, so it can differ from the player's local day.
    if (DataSdkManager::IsFirstOpen()) {
        SetFirebaseProperty(
            SdkKeys::UserProperty::FirstOpenDate, engine::DateTime::UtcNow().ToString("yyyyMMdd"));
        SetFirebaseProperty(SdkKeys::UserProperty::FirstOpenVersion, engine::Application::version());
    }
    SetFirebaseProperty(SdkKeys::UserProperty::SessionCount, std::to_string(UserData::SessionCount()));
}

FirebaseManager* AnalyticsManager::Firebase()
{
    const AnalyticsManager* instance = Instance();
    return instance != nullptr ? instance->firebaseManager.get() : nullptr;
}

void AnalyticsManager::LogEvent(std::string_view eventName, const SdkEventParams& paramValues, bool isLogAll,
    std::optional<bool> isLogFirebase, std::optional<bool> isLogAppsflyer, bool isParamHasNumber)
{
    // Without an instance the event is dropped, not queued; the warning is its only trace.
    const AnalyticsManager* instance = Instance();
    if (instance == nullptr) {
        SdkLogger::LogWarning(
            "AnalyticsManager: no analytics in the scene; not sent: " + std::string(eventName));
        return;
    }
    if (Routes(isLogAll, isLogFirebase)) {
        // A back end that is not set is passed over without a message here; Initialize logs that
        // error.
        if (FirebaseManager* firebase = instance->firebaseManager.get()) {
            firebase->LogEvent(eventName, paramValues, isParamHasNumber);
        }
    }
    if (Routes(isLogAll, isLogAppsflyer)) {
        if (AppsflyerManager* appsflyer = instance->appsflyerManager.get()) {
            appsflyer->LogEvent(eventName, paramValues);
        }
    }
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::string_view paramName,
    const engine::Boxed& paramValue, bool isLogAll, std::optional<bool> isLogFirebase,
    std::optional<bool> isLogAppsflyer, bool isParamHasNumber)
{
    LogEvent(eventName, OneParam(paramName, paramValue), isLogAll, isLogFirebase, isLogAppsflyer,
        isParamHasNumber);
}

void AnalyticsManager::LogFirebaseEvent(
    std::string_view eventName, const SdkEventParams& paramValues, bool isParamHasNumber)
{
    // With isLogAll false, the set flag lets the analytics back end through and the unset one
    // keeps the attribution back end out.
    LogEvent(eventName, paramValues, false, true, std::nullopt, isParamHasNumber);
}

void AnalyticsManager::LogFirebaseEvent(std::string_view eventName, std::string_view paramName,
    const engine::Boxed& paramValue, bool isParamHasNumber)
{
    LogFirebaseEvent(eventName, OneParam(paramName, paramValue), isParamHasNumber);
}

void AnalyticsManager::LogAdEvent(
    std::string_view eventName, const SdkEventParams& paramValues, bool isParamHasNumber)
{
    LogFirebaseEvent(eventName, paramValues, isParamHasNumber);
}

void AnalyticsManager::LogAdRevenue(double revenue, std::string_view currency,
    Mavik::Data::AdNetwork adPlatform, std::string_view adSource, std::string_view adUnit,
    std::string_view adFormat, std::string_view /*placement*/, std::string_view /*countryCode*/,
    bool isLogFirebase, bool /*isLogAppsflyer*/)
{
    // isLogFirebase alone decides here, without the routing rule. With no instance or no back end
    // the revenue is dropped without a warning, unlike an event in LogEvent.
    if (!isLogFirebase) {
        return;
    }
    if (FirebaseManager* firebase = Firebase()) {
        firebase->LogAdRevenue(revenue, currency, adPlatform, adSource, adUnit, adFormat);
    }
}

void AnalyticsManager::SetFirebaseProperty(std::string_view key, std::string_view value)
{
    if (FirebaseManager* firebase = Firebase()) {
        firebase->SetUserProperty(key, value);
    }
}
