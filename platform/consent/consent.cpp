/*
 * Simulates the consent flow: an update sets the status and the privacy-options requirement, and a
 * form, opened when one of these calls for it, turns the status to Obtained. The static calls
 * forward to the Runtime's ConsentService. Updates are answered on the callback thread, while
 * forms are built and ended on the main thread. So the mutex guards the settings, the statuses and
 * the request records, and the form fields are used without it. A form goes through RequestForm,
 * ShowForm and EndForm, and formBusy_ admits one at a time.
 */
#include "platform/consent/consent.h"

#include "engine/core/log.h"
#include "platform/consent/consent_dialog.h"

#include <utility>

namespace platform::consent {

namespace {

constexpr std::string_view kFile = "consent.json";

struct ErrorFile {
    // An error that gives only a message keeps code 1.
    int32_t code = FormError::internalError;
    std::string message;
    LANESPLIT_RECORD(ErrorFile, code, message)
};

// The names stay text here, so that ReadConfig can warn about one bad name and still use the rest
// of the file.
struct UpdateFile {
    std::string status = "NotRequired";
    std::string privacyOptions = "NotRequired";
    std::optional<ErrorFile> error;
    double delaySeconds = 0.0;
    LANESPLIT_RECORD(UpdateFile, status, privacyOptions, error, delaySeconds)
};

struct FormFile {
    std::optional<ErrorFile> error;
    double delaySeconds = 0.0;
    std::string choice = "user";
    double choiceDelaySeconds = 0.0;
    LANESPLIT_RECORD(FormFile, error, delaySeconds, choice, choiceDelaySeconds)
};

struct ConsentFile {
    std::string mode = "scripted";
    UpdateFile update;
    FormFile form;
    LANESPLIT_RECORD(ConsentFile, mode, update, form)
};

// No error in the file stays no error, which the callbacks receive as success.
std::optional<FormError> ToFormError(const std::optional<ErrorFile>& error)
{
    if (!error) {
        return std::nullopt;
    }
    return FormError{error->code, error->message};
}

// The two optionals mean different things: an empty outer one is text that does not parse, an
// empty inner one is a form left to a person. "user" gives a filled outer with an empty inner, so
// no warning is logged; "yes" gives an empty outer, so ParseSimValue warns and falls back to a
// person answering.
std::optional<std::optional<ConsentChoice>> ParseChoice(std::string_view text)
{
    if (text == "user") {
        return std::optional<ConsentChoice>();
    }
    if (text == "accept") {
        return ConsentChoice::Accept;
    }
    if (text == "decline") {
        return ConsentChoice::Decline;
    }
    return std::nullopt;
}

// Each name is parsed on its own: a misspelled "form.choice" warns and leaves the form to the
// user, while the update settings from the same file still apply.
ConsentService::Config ReadConfig()
{
    const auto file = ReadSimFile<ConsentFile>(kFile);
    ConsentService::Config config;
    config.mode = ParseSimValue(kFile, "mode", file.mode, SimMode::Scripted, ParseSimMode);
    config.update.status = ParseSimValue(
        kFile, "update.status", file.update.status, ConsentStatus::NotRequired, ParseConsentStatus);
    config.update.privacyOptions = ParseSimValue(kFile, "update.privacyOptions", file.update.privacyOptions,
        PrivacyOptionsRequirementStatus::NotRequired, ParsePrivacyOptionsRequirementStatus);
    config.update.error = ToFormError(file.update.error);
    config.updateDelaySeconds = file.update.delaySeconds;
    config.formError = ToFormError(file.form.error);
    config.formDelaySeconds = file.form.delaySeconds;
    config.formChoice
        = ParseSimValue(kFile, "form.choice", file.form.choice, std::optional<ConsentChoice>(), ParseChoice);
    config.choiceDelaySeconds = file.form.choiceDelaySeconds;
    return config;
}

// The status an update finds: a debug geography stands for the user's location, and consent once
// obtained stays obtained.
ConsentStatus FoundStatus(ConsentStatus current, ConsentStatus configured, DebugGeography geography)
{
    // Obtained wins over the geography from either side. With a current status of Unknown and
    // NotRequired configured, EEA gives Required; with a current status of Obtained, the same
    // request gives Obtained.
    if (current == ConsentStatus::Obtained || configured == ConsentStatus::Obtained) {
        return ConsentStatus::Obtained;
    }
    switch (geography) {
    case DebugGeography::EEA:
        return ConsentStatus::Required;
    case DebugGeography::NotEEA:
        return ConsentStatus::NotRequired;
    case DebugGeography::Disabled:
        break;
    }
    return configured;
}

} // namespace

std::string_view ToString(ConsentStatus status)
{
    return engine::EnumNameOr(status, "Unknown");
}

std::optional<ConsentStatus> ParseConsentStatus(std::string_view text)
{
    return engine::EnumFromName<ConsentStatus>(text);
}

std::string_view ToString(PrivacyOptionsRequirementStatus status)
{
    return engine::EnumNameOr(status, "Unknown");
}

std::optional<PrivacyOptionsRequirementStatus> ParsePrivacyOptionsRequirementStatus(std::string_view text)
{
    return engine::EnumFromName<PrivacyOptionsRequirementStatus>(text);
}

// Without a service the callback is dropped and never runs, whereas the getters below fall back to
// Unknown or false.
void ConsentInformation::Update(const ConsentRequestParameters& request, FormCallback onUpdated)
{
    if (auto* service = engine::GetOrAddSubsystem<ConsentService>()) {
        service->Update(request, std::move(onUpdated));
    }
}

ConsentStatus ConsentInformation::consentStatus()
{
    auto* service = engine::GetOrAddSubsystem<ConsentService>();
    return service != nullptr ? service->consentStatus() : ConsentStatus::Unknown;
}

bool ConsentInformation::CanRequestAds()
{
    auto* service = engine::GetOrAddSubsystem<ConsentService>();
    return service != nullptr && service->CanRequestAds();
}

PrivacyOptionsRequirementStatus ConsentInformation::privacyOptionsRequirementStatus()
{
    auto* service = engine::GetOrAddSubsystem<ConsentService>();
    return service != nullptr ? service->privacyOptionsRequirementStatus()
                              : PrivacyOptionsRequirementStatus::Unknown;
}

void ConsentForm::LoadAndShowConsentFormIfRequired(FormCallback onDismissed)
{
    if (auto* service = engine::GetOrAddSubsystem<ConsentService>()) {
        service->LoadAndShowConsentFormIfRequired(std::move(onDismissed));
    }
}

void ConsentForm::ShowPrivacyOptionsForm(FormCallback onDismissed)
{
    if (auto* service = engine::GetOrAddSubsystem<ConsentService>()) {
        service->ShowPrivacyOptionsForm(std::move(onDismissed));
    }
}

// Posted work captures `this`, so the callback queue must no longer run it once this service is
// destroyed.
ConsentService::ConsentService(CallbackThread& callbacks)
    : callbacks_(callbacks)
    , config_(ReadConfig())
{
}

ConsentService::~ConsentService()
{
    // A dialog still shown would call back into this service.
    if (form_) {
        engine::Object::Destroy(form_.get());
    }
}

std::unique_ptr<ConsentService> ConsentService::MakeDefault()
{
    return std::make_unique<ConsentService>(*engine::GetOrAddSubsystem<CallbackThread>());
}

// Both modes use the same `answer` closure: manual mode queues it for CompleteUpdate, scripted
// mode posts it with a copy of the configured outcome. The geography is fixed when the request is
// made, but the current status is read when the answer runs, so a choice made on a form in between
// counts.
void ConsentService::Update(const ConsentRequestParameters& request, FormCallback onUpdated)
{
    const DebugGeography geography = request.consentDebugSettings
        ? request.consentDebugSettings->debugGeography
        : DebugGeography::Disabled;
    std::lock_guard lock(mutex_);
    lastRequest_ = request;
    auto answer = [this, geography, onUpdated = std::move(onUpdated)](const UpdateOutcome& outcome) {
        UpdateOutcome found = outcome;
        {
            // This lock has to end before AnswerUpdate, which takes the same non-recursive mutex
            // again.
            std::lock_guard answerLock(mutex_);
            found.status = FoundStatus(status_, outcome.status, geography);
        }
        AnswerUpdate(found, onUpdated);
    };
    if (config_.mode == SimMode::Manual) {
        pendingUpdates_.push_back(std::move(answer));
    } else if (config_.updateDelaySeconds >= 0.0) {
        callbacks_.PostAfter(config_.updateDelaySeconds, RunOn::CallbackThread,
            [answer = std::move(answer), outcome = config_.update] { answer(outcome); });
    }
}

// A failed update leaves the status and the privacy requirement as they were. The callback runs
// after the mutex is released, so it can read the new status or start another update without
// deadlock.
void ConsentService::AnswerUpdate(const UpdateOutcome& outcome, const FormCallback& onUpdated)
{
    {
        std::lock_guard lock(mutex_);
        if (!outcome.error) {
            status_ = outcome.status;
            privacyOptions_ = outcome.privacyOptions;
        }
    }
    if (onUpdated) {
        onUpdated(outcome.error);
    }
}

ConsentStatus ConsentService::consentStatus() const
{
    std::lock_guard lock(mutex_);
    return status_;
}

// False until an update succeeds, since status_ starts as Unknown; a Required status also gives
// false until a form is answered.
bool ConsentService::CanRequestAds() const
{
    std::lock_guard lock(mutex_);
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

PrivacyOptionsRequirementStatus ConsentService::privacyOptionsRequirementStatus() const
{
    std::lock_guard lock(mutex_);
    return privacyOptions_;
}

// A call from the callback thread posts itself to the main thread and returns, so the status is
// checked when that post runs, not when the call was made. The lambda is mutable because it moves
// its captured callback on.
void ConsentService::LoadAndShowConsentFormIfRequired(FormCallback onDismissed)
{
    if (callbacks_.IsCallbackThread()) {
        // Forms are scene objects: they are made on the main thread.
        callbacks_.PostAfter(0.0, RunOn::MainThread, [this, onDismissed = std::move(onDismissed)]() mutable {
            LoadAndShowConsentFormIfRequired(std::move(onDismissed));
        });
        return;
    }
    if (consentStatus() != ConsentStatus::Required) {
        Answer(std::move(onDismissed), std::nullopt);
        return;
    }
    RequestForm(FormKind::Consent, std::move(onDismissed));
}

// Looks at the privacy requirement and not at the consent status, so a user whose consent is
// already Obtained can still change the answer.
void ConsentService::ShowPrivacyOptionsForm(FormCallback onDismissed)
{
    if (callbacks_.IsCallbackThread()) {
        callbacks_.PostAfter(0.0, RunOn::MainThread, [this, onDismissed = std::move(onDismissed)]() mutable {
            ShowPrivacyOptionsForm(std::move(onDismissed));
        });
        return;
    }
    if (privacyOptionsRequirementStatus() != PrivacyOptionsRequirementStatus::Required) {
        Answer(std::move(onDismissed),
            FormError{FormError::invalidOperation, "Privacy options are not required."});
        return;
    }
    RequestForm(FormKind::PrivacyOptions, std::move(onDismissed));
}

// formBusy_ is set before the load delay, so a second request made while the first is loading gets
// invalidOperation and cannot replace the first one's callback. A negative delay in scripted mode
// posts nothing, and the form stays in its loading state.
void ConsentService::RequestForm(FormKind kind, FormCallback onDismissed)
{
    if (formBusy_) {
        Answer(std::move(onDismissed),
            FormError{FormError::invalidOperation, "A consent form is already shown."});
        return;
    }
    formBusy_ = true;
    ++formSerial_;
    const Config config = this->config();
    if (config.mode == SimMode::Manual) {
        ShowForm(kind, std::move(onDismissed));
    } else if (config.formDelaySeconds >= 0.0) {
        callbacks_.PostAfter(config.formDelaySeconds, RunOn::MainThread,
            [this, kind, onDismissed = std::move(onDismissed)]() mutable {
                ShowForm(kind, std::move(onDismissed));
            });
    }
}

void ConsentService::ShowForm(FormKind kind, FormCallback onDismissed)
{
    // The settings are read again here, so a SetConfig made while the form was loading decides its
    // error and its choice. Manual mode ignores formError; there a test calls FailForm.
    const Config config = this->config();
    if (config.mode == SimMode::Scripted && config.formError) {
        // No dialog exists yet, so EndForm is not used and the busy flag is cleared here.
        formBusy_ = false;
        Answer(std::move(onDismissed), config.formError);
        return;
    }
    formCallback_ = std::move(onDismissed);
    const bool consent = kind == FormKind::Consent;
    form_ = BuildConsentDialog(
        consent ? "Your privacy (simulated consent form)" : "Privacy options (simulated)",
        consent ? "This game and its advertising partners would like to use your data to show you "
                  "personalised adverts. You can change your answer later in the privacy options."
                : "Choose whether this game and its advertising partners may use your data to show you "
                  "personalised adverts.",
        [this](ConsentChoice choice) { Choose(choice); });
    if (config.mode == SimMode::Scripted && config.formChoice && config.choiceDelaySeconds >= 0.0) {
        callbacks_.PostAfter(config.choiceDelaySeconds, RunOn::MainThread,
            [this, serial = formSerial_, choice = *config.formChoice] {
                // The serial ties the timed choice to its own form. If form 1 has a 5 second
                // choice delay but ends after 2 seconds, and form 2 is open at 5 seconds, the post
                // carries serial 1 against formSerial_ 2 and does nothing.
                if (serial == formSerial_ && form_) {
                    Choose(choice);
                }
            });
    }
}

// Button clicks, the timed choice and tests all end up here. Declining also gives Obtained; only
// lastChoice_ tells the two apart. Once the form has ended form_ is null, so a late second choice
// returns false and answers nobody twice.
bool ConsentService::Choose(ConsentChoice choice)
{
    if (!form_) {
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        status_ = ConsentStatus::Obtained;
        lastChoice_ = choice;
    }
    engine::Debug::Log(choice == ConsentChoice::Accept
            ? "Consent: Accept chosen on the simulated consent form"
            : "Consent: Decline chosen on the simulated consent form");
    EndForm(std::nullopt);
    return true;
}

bool ConsentService::FailForm(const FormError& error)
{
    if (!form_) {
        return false;
    }
    EndForm(error);
    return true;
}

// The form state is cleared before the answer is posted, and the exchange empties formCallback_,
// so each callback is handed on once and the next request finds the form step free.
void ConsentService::EndForm(std::optional<FormError> error)
{
    engine::Object::Destroy(form_.get());
    form_ = nullptr;
    formBusy_ = false;
    Answer(std::exchange(formCallback_, nullptr), std::move(error));
}

// Refusals and forms that were not needed are posted too, so callers get every result the same
// way. An empty callback would throw when called, so it stops here.
void ConsentService::Answer(FormCallback onDismissed, std::optional<FormError> error)
{
    if (!onDismissed) {
        return;
    }
    callbacks_.Post([onDismissed = std::move(onDismissed), error = std::move(error)] { onDismissed(error); });
}

ConsentService::Config ConsentService::config() const
{
    std::lock_guard lock(mutex_);
    return config_;
}

// Updates already posted keep the outcome copied when they were requested; only later ones see the
// new settings.
void ConsentService::SetConfig(Config config)
{
    std::lock_guard lock(mutex_);
    config_ = std::move(config);
}

size_t ConsentService::pendingUpdates() const
{
    std::lock_guard lock(mutex_);
    return pendingUpdates_.size();
}

// The outcome still passes through FoundStatus when the answer runs: completing an EEA request
// with NotRequired makes the status Required, or Obtained if it already was. The answer is taken
// out under the lock but posted after it.
bool ConsentService::CompleteUpdate(const UpdateOutcome& outcome)
{
    std::function<void(const UpdateOutcome&)> answer;
    {
        std::lock_guard lock(mutex_);
        if (pendingUpdates_.empty()) {
            return false;
        }
        answer = std::move(pendingUpdates_.front());
        pendingUpdates_.pop_front();
    }
    callbacks_.Post([answer = std::move(answer), outcome] { answer(outcome); });
    return true;
}

std::optional<ConsentRequestParameters> ConsentService::lastRequest() const
{
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

std::optional<ConsentChoice> ConsentService::lastChoice() const
{
    std::lock_guard lock(mutex_);
    return lastChoice_;
}

} // namespace platform::consent
