#include "sdk/Managers/GoogleUmpManager.h"

#include "sdk/Patterns/SdkRunStatic.h"

#include <utility>

namespace {

// The kept yes: false at the start of every run, never stored.
using CachedCanRequestAds = SdkRunStatic<GoogleUmpManager, bool>;

} // namespace

bool GoogleUmpManager::CanRequestAds()
{
    bool& cached = CachedCanRequestAds::Get();
    if (cached) {
        return true;
    }
    const GoogleUmpManager* instance = Instance();
    cached = instance == nullptr || instance->consentCanRequestAds;
    return cached;
}

void GoogleUmpManager::SetCanRequestAds(bool canRequestAds)
{
    CachedCanRequestAds::Get() = canRequestAds;
}

void GoogleUmpManager::UpdateConsentStatus(engine::Action<> onUpdateCompleted)
{
    ++updateRequests;
    if (answersUpdateAtOnce) {
        onUpdateCompleted.Invoke();
    } else {
        waitingUpdates_.push_back(std::move(onUpdateCompleted));
    }
}

bool GoogleUmpManager::AnswerUpdate()
{
    if (waitingUpdates_.empty()) {
        return false;
    }
    for (const engine::Action<>& callback : std::exchange(waitingUpdates_, {})) {
        callback.Invoke();
    }
    return true;
}

void GoogleUmpManager::LoadShowConsent()
{
    ++formRequests;
    SetCanRequestAds(true);
}

void GoogleUmpManager::ShowPrivacyOptionsForm(engine::Action<std::optional<std::string>> onComplete)
{
    onComplete.Invoke(std::nullopt);
}

bool GoogleUmpManager::IsNeedEnablePrivacyButton() const
{
    return false;
}
