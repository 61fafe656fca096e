#pragma once
// The SDK root: on its first frame, when the settings ask for automatic start-up, it obtains the
// user's consent (waiting at most 5 s of game time) and then starts the services, in order and
// without waiting for one another; each service reports its own end through IsInitialized and
// OnInitialized.

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "sdk/Patterns/SdkSingleton.h"

class AdsManager;
class AnalyticsManager;
class AppTrackingManager;
class FacebookManager;
class GoogleUmpManager;
class RemoteConfigManager;
class TiktokManager;

class MavikSDK : public SdkSingleton<MavikSDK> {
public:
    // The consent wait: its budget and its step, in seconds of game time.
    static constexpr float kConsentWaitBudget = 5.0f;
    static constexpr float kConsentWaitStep = 0.05f;

    void Start() override;

    // Starts the start-up routine: the entry for a host that turns automatic start-up off.
    void InitSDK();
    // The start-up routine.
    engine::Routine CoInitSDK();

    // The services, set in the scene; all are required.
    engine::Ref<AnalyticsManager> _analyticsManager;
    engine::Ref<AdsManager> _adsManager;
    engine::Ref<AppTrackingManager> _appTrackingManager;
    engine::Ref<GoogleUmpManager> _googleUmpManager;
    engine::Ref<RemoteConfigManager> _remoteConfigManager;
    engine::Ref<FacebookManager> _facebookManager;
    engine::Ref<TiktokManager> _tiktokManager;

private:
    // False (with an error line) when the scene left the reference empty.
    bool Has(const void* service, const char* field) const;
};
