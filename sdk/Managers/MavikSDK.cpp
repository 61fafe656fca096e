/*
 * Runs the SDK's start-up as one routine: consent and tracking requests first, then a bounded wait
 * for their answers, then the services one by one. A service missing from the scene is logged and
 * skipped, and the others still start.
 */
#include "sdk/Managers/MavikSDK.h"

#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/Analytics/FacebookManager.h"
#include "sdk/Managers/Analytics/TiktokManager.h"
#include "sdk/Managers/AppTrackingManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/GoogleUmpManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Utilities/SdkLogger.h"

#include <atomic>
#include <memory>
#include <string>

void MavikSDK::Start()
{
    if (DataSdkManager::IsSdkAutoInit()) {
        InitSDK();
    }
}

void MavikSDK::InitSDK()
{
    StartRoutine(CoInitSDK());
}

bool MavikSDK::Has(const void* service, const char* field) const
{
    if (service == nullptr) {
        SdkLogger::LogError(std::string("MavikSDK: ") + field + " is not set");
        return false;
    }
    return true;
}

engine::Routine MavikSDK::CoInitSDK()
{
    // Shared with the consent callback, which may answer from another thread, and after this
    // routine has ended.
    const auto consentUpdated = std::make_shared<std::atomic<bool>>(false);

    const bool autoUmp = DataSdkManager::IsSdkAutoUmp();
    if (autoUmp && Has(_googleUmpManager.get(), "_googleUmpManager")) {
        _googleUmpManager->UpdateConsentStatus([consentUpdated] { consentUpdated->store(true); });
    }
    // Has comes last, so a missing manager is logged only when a request would really be made.
    if (DataSdkManager::IsSdkAutoAtt() && !AppTrackingManager::IsRequestAuthorized()
        && Has(_appTrackingManager.get(), "_appTrackingManager")) {
        _appTrackingManager->RequestAuthorization();
    }

    if (autoUmp) {
        float budget = kConsentWaitBudget;
        // Both answers must be in, or the budget used up: 5 s in steps of 0.05 s is about 100
        // checks. Without a consent manager the flag stays false and the whole budget is spent.
        // The consent answer comes through MainThreadExecutor, so that must be running too.
        while ((!consentUpdated->load() || !AppTrackingManager::IsRequestAuthorized()) && budget > 0.0f) {
            co_await engine::WaitForSeconds{kConsentWaitStep};
            budget -= kConsentWaitStep;
        }
        if (!AppTrackingManager::IsAttAccepted()) {
            // This sets the kept answer that CanRequestAds reads first, so the consent form below
            // is not loaded in this case.
            GoogleUmpManager::SetCanRequestAds(true);
        }
        if (!GoogleUmpManager::CanRequestAds() && Has(_googleUmpManager.get(), "_googleUmpManager")) {
            // Not waited for: the services below start while the form may still be loading or on
            // screen.
            _googleUmpManager->LoadShowConsent();
        }
    }

    if (Has(_analyticsManager.get(), "_analyticsManager")) {
        _analyticsManager->Initialize();
    }
    if (Has(_remoteConfigManager.get(), "_remoteConfigManager")) {
        _remoteConfigManager->Initialize();
    }
    if (Has(_adsManager.get(), "_adsManager")) {
        _adsManager->Initialize();
    }
    if (Has(_facebookManager.get(), "_facebookManager")) {
        _facebookManager->Initialize();
    }
    if (Has(_tiktokManager.get(), "_tiktokManager")) {
        _tiktokManager->Initialize();
    }
}
