/*
 * Polls the connection in one endless routine and shows or hides a single popup to match.
 * Initialize makes the popup's hidden copy and StartInternetCheck launches the loop, which needs
 * that copy. Each pass sets the two reachability flags, the second through PingServer when a
 * request is due, and UpdatePopupStatus then compares them with what is on screen. The popup is
 * switched only through its open and hide methods, because they also switch the ads and the hold
 * on the game's time.
 */
#include "sdk/Managers/InternetChecker.h"

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/net/http_request.h"
#include "sdk/Components/InternetCheckerObject.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Utilities/SdkKeys.h"
#include "sdk/Utilities/SdkLogger.h"
#include "sdk/Utilities/SdkTimeScale.h"
#include "sdk/Utilities/SdkUtils.h"

#include <memory>
#include <string_view>

namespace {

constexpr std::string_view kHostSetting = "net.connectivityHost";
constexpr std::string_view kEndpointPath = "/generate_204";

} // namespace

void InternetChecker::StartCheck(float timeDelay)
{
    if (InternetChecker* instance = Instance()) {
        instance->StartInternetCheck(timeDelay);
    }
}

void InternetChecker::StopCheck()
{
    if (InternetChecker* instance = Instance()) {
        instance->StopInternetCheck();
    }
}

// Only hides the popup: a running loop opens it again on its next pass that finds no connection.
void InternetChecker::ClosePopup()
{
    if (InternetChecker* instance = Instance()) {
        instance->HideNoInternetPopup();
    }
}

// Joins host and path with exactly one slash: "host//" gains the scheme and loses both slashes
// before the path is added. An empty setting gives an empty address, which PingServer counts as
// unreachable.
std::string InternetChecker::EndpointUrl()
{
    std::string origin = engine::Settings::GetString(kHostSetting);
    if (origin.empty()) {
        return {};
    }
    if (origin.find("://") == std::string::npos) {
        origin.insert(0, "https://");
    }
    while (origin.ends_with('/')) {
        origin.pop_back();
    }
    origin += kEndpointPath;
    return origin;
}

bool InternetChecker::IsActive() const
{
    return DataSdkManager::NetworkChecker::IS_ENABLE()
        && RemoteConfigManager::GetBoolean(SdkKeys::RemoteConfig::InternetCheckerActive, true);
}

bool InternetChecker::IsChecking() const
{
    return _coInternetCheck && IsRoutineRunning(_coInternetCheck);
}

bool InternetChecker::IsPopupShown() const
{
    return _popupNoInternet && _popupNoInternet->gameObject()->activeSelf();
}

void InternetChecker::Start()
{
    Initialize();
}

void InternetChecker::Initialize()
{
    // While the check is switched off this returns without marking the set-up as done, so a later
    // StartInternetCheck can still do it. Once marked, a template that was not found is not looked
    // for again.
    if (!IsActive() || _popupNoInternet || _isInitialized) {
        return;
    }
    _isInitialized = true;
    _curTimeScale = -1.0f;
    const std::string& name = DataSdkManager::NetworkChecker::NOTIFY_TEMPLATE();
    const engine::GameObject* found
        = name.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(name);
    const InternetCheckerObject* popupTemplate
        = found != nullptr ? found->GetComponent<InternetCheckerObject>() : nullptr;
    if (popupTemplate != nullptr) {
        InternetCheckerObject* made = engine::Object::Instantiate(popupTemplate, transform());
        made->gameObject()->SetActive(false);
        _popupNoInternet = made;
        _waitCheckLocal = engine::WaitForSecondsRealtime{DataSdkManager::NetworkChecker::INTERVAL_LOCAL()};
    }
    HideNoInternetPopup();
}

void InternetChecker::StartInternetCheck(float timeDelay)
{
    Initialize();
    const bool active = IsActive();
    if (!_popupNoInternet) {
        if (active) {
            SdkLogger::LogError(engine::Boxed("InternetCheck: popupNoInternet is null"));
        }
        return;
    }
    const bool running = IsChecking();
    if (running) {
        // A start while the check runs starts it afresh: the return-to-game routine's end must
        // leave the check running.
        StopInternetCheck();
    }
    // A check switched off since its last start was stopped above and stays stopped.
    if (active) {
        _coInternetCheck = StartRoutine(InternetCheckLoop(timeDelay));
    }
}

void InternetChecker::StopInternetCheck()
{
    if (_coInternetCheck) {
        StopRoutine(_coInternetCheck);
        _coInternetCheck = {};
    }
    // Needed here because no later pass would take the popup down once the loop is gone.
    HideNoInternetPopup();
}

engine::Routine InternetChecker::InternetCheckLoop(float timeDelay)
{
    // This delay runs on game time, unlike the waits between passes; 0 or less starts the first
    // pass at once.
    if (timeDelay > 0.0f) {
        co_await engine::WaitForSeconds{timeDelay};
    }
    const bool serverEnable = DataSdkManager::NetworkChecker::SERVER_ENABLE();
    // Starting at the full remote interval makes the first pass with a network send a request. The
    // counter then grows by the local interval per pass: with 2 and 10, requests go out on passes
    // 1, 6 and 11. Passes without a network count too, so an overdue request goes out as soon as
    // the network is back.
    _timeCheckServer = DataSdkManager::NetworkChecker::INTERVAL_REMOTE();
    for (;;) {
        _isReachable = SdkUtils::IsNetworkReachable();
        // Reset on each pass, so that a pass with no request due is judged by the network alone.
        _isServerReachable = true;
        if (serverEnable) {
            _timeCheckServer += DataSdkManager::NetworkChecker::INTERVAL_LOCAL();
            if (_isReachable && _timeCheckServer >= DataSdkManager::NetworkChecker::INTERVAL_REMOTE()) {
                _timeCheckServer = 0.0f;
                // A routine of its own, so that stopping the loop leaves a request under way to
                // finish.
                co_await StartRoutine(PingServer());
            }
        }
        UpdatePopupStatus();
        // Without a network the loop looks again after the short wait, so the popup goes soon
        // after the connection returns.
        if (_isReachable) {
            co_await _waitCheckLocal;
        } else {
            co_await _waitCheckLocalNoNetwork;
        }
    }
}

engine::Routine InternetChecker::PingServer()
{
    const std::string url = EndpointUrl();
    if (url.empty()) {
        _isServerReachable = false;
        co_return;
    }
    std::shared_ptr<engine::net::HttpRequest> request = engine::net::HttpRequest::Head(url);
    request->SetTimeout(kPingTimeoutSeconds);
    co_await request->Send();
    // Any other code counts as unreachable, such as the 200 of a network's sign-in page.
    _isServerReachable = request->responseCode() == 204;
}

// Acts only when the popup and the flags disagree, so passes with an unchanged result do not
// repeat the hold or the ad calls.
void InternetChecker::UpdatePopupStatus()
{
    const bool reachable = _isReachable && _isServerReachable;
    const bool shown = IsPopupShown();
    if (reachable && shown) {
        HideNoInternetPopup();
    } else if (!reachable && !shown) {
        OpenNoInternetPopup();
    }
}

void InternetChecker::OpenNoInternetPopup()
{
    if (!_popupNoInternet) {
        return;
    }
    AdsManager::DismissInternetBannerMRecs();
    _curTimeScale = SdkTimeScale::Hold(SdkTimeScaleHolder::NoInternetPopup);
    _popupNoInternet->gameObject()->SetActive(true);
}

// Also runs when the popup is already hidden, from Initialize and StopInternetCheck, so the
// restore and release calls can come without an opening before them.
void InternetChecker::HideNoInternetPopup()
{
    if (!_popupNoInternet) {
        return;
    }
    AdsManager::RestoreInternetBannerMRecs();
    SdkTimeScale::Release(SdkTimeScaleHolder::NoInternetPopup);
    _curTimeScale = -1.0f;
    _popupNoInternet->gameObject()->SetActive(false);
}
