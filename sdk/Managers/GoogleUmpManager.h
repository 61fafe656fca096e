#pragma once
// User consent, over the user-consent SDK: the consent update at start-up, the consent form when
// the consent SDK requires one, whether ads may be requested, and the privacy-options form. Every
// step is reported to analytics ("ump_update", "ump_loadshow" and their "_success" and "_failed"
// events, with the consent status as its text). The consent SDK answers on another thread; its
// answers are handled on the main thread, through MainThreadExecutor.
//
// Ads may be requested once the consent SDK says so (consent obtained, or not required): that yes
// is kept for the rest of the run. A consent form that fails to load or show is not a yes: ads then
// wait for the consent SDK's own answer.

#include "engine/core/action.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <optional>
#include <string>

class GoogleUmpManager : public SdkSingleton<GoogleUmpManager> {
public:
    // Whether ads may be requested: the kept yes, else the consent SDK's answer (kept when yes).
    static bool CanRequestAds();
    // Sets the kept answer.
    static void SetCanRequestAds(bool canRequestAds);

    // Asks for a consent update (with the debug geography and test devices when the settings ask
    // for them); `onUpdateCompleted` (may be none) runs once on the main thread when it answers,
    // whether it succeeded or not.
    void UpdateConsentStatus(engine::Action<> onUpdateCompleted);
    // Loads and shows the consent form when the consent SDK requires one.
    void LoadShowConsent();
    // Shows the privacy-options form; `onComplete` (may be none) gets the error's message, or
    // nothing when the form closed without error.
    void ShowPrivacyOptionsForm(engine::Action<std::optional<std::string>> onComplete);
    // Whether the consent SDK requires a way to reach the privacy options.
    bool IsNeedEnablePrivacyButton() const;
};
