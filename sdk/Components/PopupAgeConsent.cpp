/*
 * Drives a timed age picker. Show resets the state and starts a one-second wait, after which
 * Update counts down. The step buttons refill the time, while the submit button and the end of the
 * countdown both lead to SubmitAge, which invokes the callback given to Show. _isStartCount is the
 * gate between the waiting routine and Update. Awake has to run before Show, because it saves the
 * anchors and the text format that Show works from.
 */
#include "sdk/Components/PopupAgeConsent.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/io/format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Utilities/SdkScreenUtils.h"

#include <algorithm>
#include <cmath>

namespace {

void LogCount(std::string_view eventName, int32_t count)
{
    AnalyticsManager::LogEvent(eventName, "count", count, true, std::nullopt, std::nullopt, false);
}

} // namespace

void PopupAgeConsent::Awake()
{
    if (_canvasScaler) {
        const float match = SdkScreenUtils::IsTablet() ? matchSizeTablet : matchSizePhone;
        if (match >= 0.0f) {
            _canvasScaler->SetMatchWidthOrHeight(match);
        }
    }
    if (_buttonSubmit) {
        _buttonSubmit->onClick().Add(engine::Action<>(this, &PopupAgeConsent::OnSubmitClick));
    }
    if (_buttonNext) {
        _buttonNext->onClick().Add(engine::Action<>(this, &PopupAgeConsent::OnNextAgeClick));
    }
    if (_buttonPrev) {
        _buttonPrev->onClick().Add(engine::Action<>(this, &PopupAgeConsent::OnPrevAgeClick));
    }
    if (_rectBoxContent) {
        _anchorMinOrg = _rectBoxContent->anchorMin();
        _anchorMaxOrg = _rectBoxContent->anchorMax();
    }
    if (_textCountDown) {
        // UpdateCountDown overwrites the label, so the format has to be kept apart from it.
        _strAutoCloseText = _textCountDown->text();
    }
}

void PopupAgeConsent::Show(engine::Action<> onDismissed)
{
    LogCount("age_popup_show", DataSdkManager::UserData::SessionCount());
    gameObject()->SetActive(true);
    if (_rectBoxContent) {
        // Both anchors return to the saved values first, so a shift from an earlier showing does
        // not remain once banners are back.
        _rectBoxContent->SetAnchorMin(_anchorMinOrg);
        _rectBoxContent->SetAnchorMax(_anchorMaxOrg);
        if (DataSdkManager::IsRemoveBanner()) {
            const bool portrait = SdkScreenUtils::IsPortrait();
            // A positive value moves the lower edge in portrait or the left edge in landscape.
            // With 0.1 in portrait, the minimum anchor becomes (its saved x, 0.1).
            if (_minAnchorLeftBottom > 0.0f) {
                _rectBoxContent->SetAnchorMin(portrait
                        ? engine::Vector2(_anchorMinOrg.x, _minAnchorLeftBottom)
                        : engine::Vector2(_minAnchorLeftBottom, _anchorMinOrg.y));
            } else {
                _rectBoxContent->SetAnchorMax(portrait
                        ? engine::Vector2(_anchorMaxOrg.x, _minAnchorRightTop)
                        : engine::Vector2(_minAnchorRightTop, _anchorMaxOrg.y));
            }
        }
    }
    _onDismissed = std::move(onDismissed);
    _isStartCount = false;
    // A wait left from an earlier showing would open the gate before this showing's own second is
    // over.
    StopRoutine(_startCount);
    // A showing after a dismissal lets the submit button come back.
    StopRoutine(_showSubmit);
    _isCoShowSubmitButtonStarted = false;
    if (_buttonSubmit) {
        _buttonSubmit->SetInteractable(true);
    }
    _timeCountDown = _timeAutoClose;
    UpdateCountDown();
    SetSubmitShown(false);
    _timeNextUpdate = TimeInterval;
    _ageUser = StartAge;
    UpdateAge();
    _startCount = StartRoutine(CoStartCount());
}

// Does not run the dismissal callback; that is left to SubmitAge.
void PopupAgeConsent::Hide()
{
    LogCount("age_popup_hide", DataSdkManager::UserData::SessionCount());
    if (_isAutoHideAndDestroy && gameObject() != nullptr) {
        gameObject()->SetActive(false);
        engine::Object::Destroy(gameObject());
    }
}

engine::Routine PopupAgeConsent::CoStartCount()
{
    co_await engine::WaitForSeconds{1.0f};
    _isStartCount = true;
}

void PopupAgeConsent::Update()
{
    if (!_isStartCount) {
        return;
    }
    const float delta = engine::Time::deltaTime();
    _timeCountDown -= delta;
    _timeNextUpdate -= delta;
    // The end is noticed only on these ticks, so it can come up to about one interval after the
    // time has run out.
    if (_timeNextUpdate <= 0.0f) {
        UpdateCountDown();
        _timeNextUpdate = TimeInterval;
        if (_timeCountDown <= 0.0f) {
            _isStartCount = false;
            SubmitAge(false);
        }
    }
}

void PopupAgeConsent::UpdateCountDown()
{
    _timeCountDown = std::max(_timeCountDown, 0.0f);
    if (_textCountDown) {
        // Rounding up shows 4.5 s left as 5 and keeps 1 on display until nothing is left.
        _textCountDown->SetText(
            engine::Format(_strAutoCloseText, {static_cast<int32_t>(std::ceil(_timeCountDown))}));
    }
}

void PopupAgeConsent::UpdateAge()
{
    if (!_textAge) {
        return;
    }
    if (_ageUser > MaxAge) {
        _textAge->SetText(engine::Format(">{0}", {MaxAge}));
    } else if (_ageUser < MinAge) {
        _textAge->SetText(engine::Format("<{0}", {MinAge}));
    } else {
        _textAge->SetText(std::to_string(_ageUser));
    }
}

// Leaves _isStartCount alone: a step during the first second refills the time but does not start
// the count early.
void PopupAgeConsent::RestartCountDown()
{
    _timeCountDown = _timeAutoClose;
    _timeNextUpdate = TimeInterval;
    UpdateCountDown();
}

void PopupAgeConsent::OnNextAgeClick()
{
    ShowSubmitButton();
    RestartCountDown();
    // At 36 a further click gives min(37, 36), so the value and its text stay.
    _ageUser = std::min(_ageUser + 1, MaxAge + 1);
    UpdateAge();
}

void PopupAgeConsent::OnPrevAgeClick()
{
    ShowSubmitButton();
    RestartCountDown();
    _ageUser = std::max(_ageUser - 1, MinAge - 1);
    UpdateAge();
}

void PopupAgeConsent::SetSubmitShown(bool shown)
{
    if (_buttonSubmit) {
        _buttonSubmit->gameObject()->SetActive(shown);
    }
}

void PopupAgeConsent::ShowSubmitButton()
{
    // One start per showing: further steps neither restart nor prolong the delay.
    if (_isCoShowSubmitButtonStarted) {
        return;
    }
    _isCoShowSubmitButtonStarted = true;
    _showSubmit = StartRoutine(CoShowSubmitButton());
}

engine::Routine PopupAgeConsent::CoShowSubmitButton()
{
    // The default of -1 and any negative remote value select the editor's delay. A remote 0 is a
    // real choice and shows the button on the next frame.
    float delay = static_cast<float>(RemoteConfigManager::GetDouble(kSubmitDelayKey, -1.0));
    if (delay < 0.0f) {
        delay = _timeStartShowSubmit;
    }
    if (delay > 0.0f) {
        co_await engine::WaitForSeconds{delay};
    } else {
        co_await engine::NextFrame{};
    }
    SetSubmitShown(true);
}

void PopupAgeConsent::OnSubmitClick()
{
    SubmitAge(true);
}

// With false, at the end of the countdown, no flag is stored and no age is logged; only the
// callback runs.
void PopupAgeConsent::SubmitAge(bool isSubmited)
{
    _isStartCount = false;
    // A submit before the countdown has started must not leave it to start afterwards: the
    // dismissal comes once per showing.
    StopRoutine(_startCount);
    if (_buttonSubmit) {
        _buttonSubmit->SetInteractable(false);
    }
    if (isSubmited) {
        DataSdkManager::UserData::SetIsAgeConsentSubmited(true);
        LogCount("age_popup_submit", _ageUser);
    }
    // Comes last because the host may call Hide from it, which can destroy the popup's object.
    _onDismissed.Invoke();
}
