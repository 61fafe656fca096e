#pragma once
// User consent. Until the consent SDK is bound, this service stands in for it: an update answers as
// the object's fields say (at once, or when AnswerUpdate is called), the consent SDK's "may ads be
// requested" is `consentCanRequestAds`, and a consent form ends at once. Once ads may be requested
// the answer is kept for the rest of the run.

#include "engine/core/action.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GoogleUmpManager : public SdkSingleton<GoogleUmpManager> {
public:
    // Whether ads may be requested: the kept yes, else the consent SDK's answer (kept when yes).
    static bool CanRequestAds();
    // Sets the kept answer.
    static void SetCanRequestAds(bool canRequestAds);

    // Asks for a consent update; `onUpdateCompleted` (may be none) runs once when it answers,
    // whether it succeeded or not.
    void UpdateConsentStatus(engine::Action<> onUpdateCompleted);
    // Loads and shows the consent form when one is required; ads may be requested once it ends.
    void LoadShowConsent();
    // Shows the privacy-options form; `onComplete` gets the error's message, or nothing.
    void ShowPrivacyOptionsForm(engine::Action<std::optional<std::string>> onComplete);
    bool IsNeedEnablePrivacyButton() const;

    // --- The stand-in's answers and what it was asked. ---
    bool answersUpdateAtOnce = true;
    bool consentCanRequestAds = true;
    int32_t updateRequests = 0;
    int32_t formRequests = 0;
    // Answers the updates still waiting; false when none waits.
    bool AnswerUpdate();

private:
    std::vector<engine::Action<>> waitingUpdates_;
};
