#pragma once
// The user-consent SDK of the phone build, on the desktop. A consent-information update answers on
// the callback thread with the status its file gives; when consent is required, the consent form
// is a modal dialog with Accept and Decline (either choice obtains consent: the user has answered).
//
// Set-up: sim/consent.json, every member optional (the defaults are these):
//   {
//     "mode": "scripted",
//     "update": {"status": "NotRequired", "privacyOptions": "NotRequired", "error": null,
//                "delaySeconds": 0},
//     "form": {"error": null, "delaySeconds": 0, "choice": "user", "choiceDelaySeconds": 0}
//   }
// "status" is what an update finds (Unknown, NotRequired, Required or Obtained), "privacyOptions"
// the privacy-options requirement it finds; an "error" ({"code": 1, "message": "..."}) makes the
// update, or the loading of a form, fail. "choice" is who answers a form that is shown: "user"
// (a click), or "accept" / "decline" by itself after "choiceDelaySeconds". A negative delay never
// answers. Manual mode keeps updates waiting for CompleteUpdate; a form then waits for a click,
// Choose or FailForm.
//
// A debug geography in the update's request overrides the location: the European Economic Area
// requires consent, outside it consent is not required (once obtained, consent stays obtained).

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "platform/common/callback_thread.h"
#include "platform/common/sim_config.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::consent {

enum class ConsentStatus : int32_t {
    Unknown = 0,
    NotRequired = 1,
    Required = 2,
    Obtained = 3,
};
LANESPLIT_ENUM_NAMES(ConsentStatus, Unknown, NotRequired, Required, Obtained)

enum class PrivacyOptionsRequirementStatus : int32_t {
    Unknown = 0,
    NotRequired = 1,
    Required = 2,
};
LANESPLIT_ENUM_NAMES(PrivacyOptionsRequirementStatus, Unknown, NotRequired, Required)

enum class DebugGeography : int32_t {
    Disabled = 0,
    EEA = 1,
    NotEEA = 2,
};

// The answer given on a consent form.
enum class ConsentChoice : int32_t {
    Accept = 1,
    Decline = 2,
};

// "Unknown", "NotRequired", "Required", "Obtained".
std::string_view ToString(ConsentStatus status);
std::optional<ConsentStatus> ParseConsentStatus(std::string_view text);
std::string_view ToString(PrivacyOptionsRequirementStatus status);
std::optional<PrivacyOptionsRequirementStatus> ParsePrivacyOptionsRequirementStatus(std::string_view text);

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> consentDebugSettings;
};

struct FormError {
    // The codes of the errors the stand-in raises itself; configured errors carry their own.
    static constexpr int32_t internalError = 1;
    static constexpr int32_t invalidOperation = 2;

    int32_t errorCode = 0;
    std::string message;
};

// Called once when the operation ends: with nothing, or with the error.
using FormCallback = std::function<void(std::optional<FormError>)>;

struct ConsentInformation {
    static void Update(const ConsentRequestParameters& request, FormCallback onUpdated);
    static ConsentStatus consentStatus();
    // True once consent is obtained or not required.
    static bool CanRequestAds();
    static PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus();
};

struct ConsentForm {
    // Shows the consent form when consent is required; answers at once when it is not.
    static void LoadAndShowConsentFormIfRequired(FormCallback onDismissed);
    // Shows the form again, to change the answer; an error when privacy options are not required.
    static void ShowPrivacyOptionsForm(FormCallback onDismissed);
};

// The stand-in behind the calls above; one per Runtime, made on first use.
class ConsentService : public engine::Subsystem {
public:
    struct UpdateOutcome {
        ConsentStatus status = ConsentStatus::NotRequired;
        PrivacyOptionsRequirementStatus privacyOptions = PrivacyOptionsRequirementStatus::NotRequired;
        std::optional<FormError> error;
    };
    struct Config {
        SimMode mode = SimMode::Scripted;
        UpdateOutcome update;
        double updateDelaySeconds = 0.0;
        std::optional<FormError> formError; // loading a form fails with it
        double formDelaySeconds = 0.0; // until the form shows (or fails)
        std::optional<ConsentChoice> formChoice; // nothing: a person answers
        double choiceDelaySeconds = 0.0;
    };

    // Reads sim/consent.json.
    explicit ConsentService(CallbackThread& callbacks);
    ~ConsentService() override;
    ConsentService(const ConsentService&) = delete;
    ConsentService& operator=(const ConsentService&) = delete;

    // Answers on the Runtime's callback thread.
    static std::unique_ptr<ConsentService> MakeDefault();

    void Update(const ConsentRequestParameters& request, FormCallback onUpdated);
    ConsentStatus consentStatus() const;
    bool CanRequestAds() const;
    PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const;
    void LoadAndShowConsentFormIfRequired(FormCallback onDismissed);
    void ShowPrivacyOptionsForm(FormCallback onDismissed);

    // --- Test API (main thread). ---
    Config config() const;
    void SetConfig(Config config);
    // Manual mode: updates waiting for an answer.
    size_t pendingUpdates() const;
    // Manual mode: answers the oldest waiting update; false when none waits.
    bool CompleteUpdate(const UpdateOutcome& outcome);
    // The request of the last update.
    std::optional<ConsentRequestParameters> lastRequest() const;
    // The form's dialog while one is shown, else nullptr.
    engine::GameObject* form() const { return form_.get(); }
    // Answers the shown form as its buttons do; false when none is shown.
    bool Choose(ConsentChoice choice);
    // Ends the shown form with an error, as a form that failed; false when none is shown.
    bool FailForm(const FormError& error);
    // The last answer given on a form.
    std::optional<ConsentChoice> lastChoice() const;

private:
    enum class FormKind : int32_t {
        Consent = 0,
        PrivacyOptions = 1,
    };

    void AnswerUpdate(const UpdateOutcome& outcome, const FormCallback& onUpdated);
    // Main thread: starts loading a form of `kind` for `onDismissed`.
    void RequestForm(FormKind kind, FormCallback onDismissed);
    // Main thread, once loaded: shows the form, or ends it with the load error.
    void ShowForm(FormKind kind, FormCallback onDismissed);
    // Ends the form step: the dialog goes and `onDismissed` is answered on the callback thread.
    void EndForm(std::optional<FormError> error);
    void Answer(FormCallback onDismissed, std::optional<FormError> error);

    CallbackThread& callbacks_;

    mutable std::mutex mutex_;
    Config config_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacyOptions_ = PrivacyOptionsRequirementStatus::Unknown;
    std::deque<std::function<void(const UpdateOutcome&)>> pendingUpdates_;
    std::optional<ConsentRequestParameters> lastRequest_;
    std::optional<ConsentChoice> lastChoice_;

    // The form step (main thread only).
    bool formBusy_ = false; // loading or shown
    uint64_t formSerial_ = 0;
    FormCallback formCallback_;
    engine::Ref<engine::GameObject> form_;
};

} // namespace platform::consent
