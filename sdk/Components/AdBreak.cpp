/*
 * Runs the ad break as one routine: Start copies the overlay from its template and may begin the
 * cycle, and CoMain then repeats the wait, the checks, the countdown, the interstitial and the
 * release until it is stopped. StartAutoAd needs the overlay and refuses to begin without it. The
 * interstitial's answer reaches the routine through _isInterDone, which the callback sets and the
 * routine polls. The time scale is held from before the countdown until the answer or the time
 * limit, so the waits in between count real time.
 */
#include "sdk/Components/AdBreak.h"

#include "engine/core/game_object.h"
#include "engine/io/format.h"
#include "engine/io/resources.h"
#include "sdk/Components/AdBreakObject.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Utilities/SdkLogger.h"
#include "sdk/Utilities/SdkTimeScale.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kPlacement = "ad_break";
constexpr std::string_view kKeyActive = "ad_break_active";
constexpr std::string_view kKeyTimeShow = "ad_break_time_show";
constexpr std::string_view kCounts[] = {"3", "2", "1", "0"};

using IaaSettings = DataSdkManager::IaaSettings;

void DebugLog(const std::string& line)
{
    if (IaaSettings::IsDebugLogEnabled()) {
        SdkLogger::Log(engine::Boxed(line));
    }
}

} // namespace

bool AdBreak::IsActive()
{
    return IaaSettings::AdBreakEnable() && RemoteConfigManager::GetBoolean(kKeyActive, true)
        && !DataSdkManager::IsRemoveInters();
}

// A remote value below 1 gives way to the setting, and so does the fallback of -1: 0.5 yields the
// setting, 45 yields 45.
float AdBreak::Interval()
{
    const auto remote = static_cast<float>(RemoteConfigManager::GetDouble(kKeyTimeShow, -1.0));
    return remote < 1.0f ? IaaSettings::AdBreakTimeShow() : remote;
}

// The handle stays set when CoMain returns by itself, so the state of the routine is asked as
// well.
bool AdBreak::IsRunning() const
{
    return _coMain && IsRoutineRunning(_coMain);
}

void AdBreak::Start()
{
    // While the break is inactive no overlay is made, and a later StartAutoAd then does nothing
    // for want of one.
    if (!IsActive()) {
        return;
    }
    const std::string& name = IaaSettings::AdBreakTemplate();
    const engine::GameObject* found
        = name.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(name);
    const AdBreakObject* overlayTemplate = found != nullptr ? found->GetComponent<AdBreakObject>() : nullptr;
    if (overlayTemplate != nullptr) {
        AdBreakObject* made = engine::Object::Instantiate(overlayTemplate, transform());
        made->gameObject()->SetActive(false);
        _adBreak = made;
    }
    if (IaaSettings::AdBreakAutoStart()) {
        StartAutoAd();
    }
}

void AdBreak::StartAutoAd()
{
    if (IsRunning() || !_adBreak) {
        return;
    }
    IsPaused = false;
    _coMain = StartRoutine(CoMain());
}

void AdBreak::StopAutoAd()
{
    StopAllRoutines();
    _coMain = {};
    if (_adBreak) {
        _adBreak->gameObject()->SetActive(false);
    }
    // A break stopped during its countdown or its wait lets the game run again.
    SdkTimeScale::Release(SdkTimeScaleHolder::AdBreak);
    DebugLog("AdBreak: Stop");
}

engine::Routine AdBreak::CoMain()
{
    DebugLog("AdBreak: Start");
    const std::string& adName = IaaSettings::AdBreakAdInterName();
    if (AdsManager::GetInterstitialByName(adName) == nullptr || !_adBreak) {
        DebugLog(engine::Format("AdBreak: Stop [Inter {0}] [AdBreakObject {1}]",
            {AdsManager::GetInterstitialByName(adName) == nullptr, !_adBreak}));
        co_return;
    }
    // Read once per run: a remote value that changes later counts only after the cycle is started
    // again.
    const float interval = Interval();
    for (;;) {
        co_await engine::WaitForSeconds{interval};
        if (IsPaused) {
            continue;
        }
        // Looked up each turn: the unit list may change with a reload.
        const auto* unit = AdsManager::GetInterstitialByName(adName);
        std::string checkList;
        const bool passes = AdsManager::IsCanShowInterstitial(kPlacement, checkList);
        const bool ready = unit != nullptr && unit->IsReadyToShow();
        if (!passes || !ready) {
            DebugLog(engine::Format("AdBreak: [Loaded {0}] {1}", {ready, checkList}));
            continue;
        }
        AdsManager::BannerCollapsibleDeactive();
        SdkTimeScale::Hold(SdkTimeScaleHolder::AdBreak);
        for (size_t i = 0; i < std::size(kCounts); ++i) {
            _adBreak->SetCountText(kCounts[i]);
            // The text is set before the overlay appears, so a new break does not open on the "0"
            // left by the last one.
            if (i == 0) {
                _adBreak->gameObject()->SetActive(true);
            }
            // "3", "2" and "1" stay for one second each, 3 s in all; "0" has no wait of its own
            // and stays up while the interstitial is asked for.
            if (i + 1 < std::size(kCounts)) {
                co_await engine::WaitForSecondsRealtime{kCountStepSeconds};
            }
        }
        // Cleared before the request, since clearing it afterwards would lose an answer given
        // during the call.
        _isInterDone = false;
        AdsManager::ShowInterstitial(
            kPlacement, nullptr, 0.0f, [self = engine::Ref<AdBreak>(this)](Mavik::Data::AdShowStatus) {
                // The component may be gone by the time the answer comes.
                if (self) {
                    self->_isInterDone = true;
                }
            });
        // Twelve steps of 0.25 s make the 3 s limit; an answer at 0.6 s is noticed at 0.75 s.
        for (int i = 0; i < kAnswerSteps && !_isInterDone; ++i) {
            co_await engine::WaitForSecondsRealtime{kAnswerStepSeconds};
        }
        SdkTimeScale::Release(SdkTimeScaleHolder::AdBreak);
        _adBreak->gameObject()->SetActive(false);
        AdsManager::BannerCollapsibleActive(IaaSettings::BannerCollTimeShow());
    }
}
