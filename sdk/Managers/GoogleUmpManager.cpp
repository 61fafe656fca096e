#include "sdk/Managers/GoogleUmpManager.h"

#include "platform/consent/consent.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/Patterns/SdkRunStatic.h"
#include "sdk/Utilities/SdkKeys.h"

#include <memory>
#include <utility>

namespace {

using Keys = SdkKeys::Event;
namespace consent = platform::consent;

// The kept yes: false at the start of every run, never stored.
using CachedCanRequestAds = SdkRunStatic<GoogleUmpManager, bool>;

std::string StatusText()
{
    return std::string(consent::ToString(consent::ConsentInformation::consentStatus()));
}

// Main thread: the step's outcome event, "status" the consent status now.
void SendOutcome(
    std::string_view succeeded, std::string_view failed, const std::optional<consent::FormError>& error)
{
    if (error) {
        AnalyticsManager::LogFirebaseEvent(failed,
            {{std::string(Keys::ParamStatus), StatusText()},
                {std::string(Keys::ParamMessage), error->message}});
    } else {
        AnalyticsManager::LogFirebaseEvent(succeeded, {{std::string(Keys::ParamStatus), StatusText()}});
    }
}

// The consent SDK's answer, handled on the main thread. The handler (which may hold the caller's
// action) is made and shared here, so the consent SDK's thread copies nothing but the pointer.
template <typename Handler>
consent::FormCallback OnMainThread(Handler handler)
{
    auto shared = std::make_shared<const Handler>(std::move(handler));
    return [shared](std::optional<consent::FormError> error) {
        MainThreadExecutor::Execute([shared, error = std::move(error)] { (*shared)(error); });
    };
}

} // namespace

bool GoogleUmpManager::CanRequestAds()
{
    bool& cached = CachedCanRequestAds::Get();
    if (cached) {
        return true;
    }
    cached = consent::ConsentInformation::CanRequestAds();
    return cached;
}

void GoogleUmpManager::SetCanRequestAds(bool canRequestAds)
{
    CachedCanRequestAds::Get() = canRequestAds;
}

void GoogleUmpManager::UpdateConsentStatus(engine::Action<> onUpdateCompleted)
{
    AnalyticsManager::LogFirebaseEvent(Keys::UmpUpdate);
    consent::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    if (DataSdkManager::UmpSettings::IsEnableDebugGeo()) {
        request.consentDebugSettings = consent::ConsentDebugSettings{
            consent::DebugGeography::EEA, DataSdkManager::UmpSettings::TestDevices()};
    }
    consent::ConsentInformation::Update(request,
        OnMainThread([onUpdateCompleted = std::move(onUpdateCompleted)](
                         const std::optional<consent::FormError>& error) {
            onUpdateCompleted.Invoke();
            SendOutcome(Keys::UmpUpdateSuccess, Keys::UmpUpdateFailed, error);
        }));
}

void GoogleUmpManager::LoadShowConsent()
{
    AnalyticsManager::LogFirebaseEvent(Keys::UmpLoadShow);
    consent::ConsentForm::LoadAndShowConsentFormIfRequired(
        OnMainThread([](const std::optional<consent::FormError>& error) {
            // Only a form that ended without error counts; ads then follow the consent SDK's answer.
            if (!error) {
                CanRequestAds();
            }
            SendOutcome(Keys::UmpLoadShowSuccess, Keys::UmpLoadShowFailed, error);
        }));
}

void GoogleUmpManager::ShowPrivacyOptionsForm(engine::Action<std::optional<std::string>> onComplete)
{
    consent::ConsentForm::ShowPrivacyOptionsForm(
        OnMainThread([onComplete = std::move(onComplete)](const std::optional<consent::FormError>& error) {
            onComplete.Invoke(error ? std::optional<std::string>(error->message) : std::nullopt);
        }));
}

bool GoogleUmpManager::IsNeedEnablePrivacyButton() const
{
    return consent::ConsentInformation::privacyOptionsRequirementStatus()
        == consent::PrivacyOptionsRequirementStatus::Required;
}
