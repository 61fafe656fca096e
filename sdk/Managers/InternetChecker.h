#pragma once
// Watches, while its check runs, whether the device reaches the internet, and puts up a blocking
// no-internet popup when it does not: the game's time stops (SdkTimeScale), the banners and medium
// rectangles go, and they all come back when the popup goes. Each pass reads the platform's
// reachability; every INTERVAL_REMOTE / INTERVAL_LOCAL passes while reachable (and on the first one)
// it also sends a HEAD request to the connectivity endpoint, which must answer 204. The endpoint is
// the setting "net.connectivityHost" (an origin such as "https://host"; a bare host means https)
// followed by "/generate_204".
//
// The check is switched on by the SDK settings and the remote switch "internet_checker_active". It
// runs only between StartCheck and StopCheck, which the return-to-game advert routine calls at its
// end and at its start; StartCheck while the check runs starts it afresh. Passes wait on real time,
// so they go on while the popup holds the time scale at 0.

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <string>

class InternetCheckerObject;

class InternetChecker : public SdkSingleton<InternetChecker> {
public:
    static constexpr float kNoNetworkWaitSeconds = 0.15f;
    static constexpr double kPingTimeoutSeconds = 5.0;

    // Each does nothing when no checker is registered.
    static void StartCheck(float timeDelay);
    static void StopCheck();
    static void ClosePopup();

    // The connectivity endpoint's address.
    static std::string EndpointUrl();

    // The check is switched on (evaluated at each call).
    bool IsActive() const;
    // The last pass found a network and, when a request was due, a 204.
    bool IsNetworkReachable() const { return _isReachable && _isServerReachable; }
    // The check loop runs.
    bool IsChecking() const;
    // The popup's copy, nullptr before the set-up made it.
    InternetCheckerObject* popup() const { return _popupNoInternet.get(); }
    bool IsPopupShown() const;

    void Start() override;

private:
    void Initialize();
    void StartInternetCheck(float timeDelay);
    void StopInternetCheck();
    engine::Routine InternetCheckLoop(float timeDelay);
    engine::Routine PingServer();
    void UpdatePopupStatus();
    void OpenNoInternetPopup();
    void HideNoInternetPopup();

    engine::Ref<InternetCheckerObject> _popupNoInternet;
    engine::WaitForSecondsRealtime _waitCheckLocal;
    engine::WaitForSecondsRealtime _waitCheckLocalNoNetwork{kNoNetworkWaitSeconds};
    bool _isReachable = false;
    bool _isServerReachable = false;
    float _timeCheckServer = 0.0f;
    float _curTimeScale = -1.0f;
    bool _isInitialized = false;
    engine::RoutineHandle _coInternetCheck;
};
