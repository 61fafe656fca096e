#pragma once
// The SDK's age question. The player steps an age from 20 up or down between "<12" (11) and ">35"
// (36) and confirms it with a submit button that shows after the first step and a delay (the
// remote value "app_age_consent_time_show_submit_btn", else _timeStartShowSubmit). One second
// after Show a countdown of _timeAutoClose seconds starts; every step puts it back to its full
// length, and when it runs out the popup dismisses itself. The countdown text is refreshed every
// 0.5 s. All of it runs on game time: at a time scale of 0 nothing advances.
//
// A submit stores "app_age_consent_submited" = 1 (not flushed) and sends "age_popup_submit" with
// the age; Show and Hide send "age_popup_show" and "age_popup_hide" with the session count. The
// host passes a dismissal callback to Show, which runs exactly once per showing (submit or
// countdown end), and hides the popup from it.
//
// The layout follows the device: the canvas matches width or height by phone or tablet, and when
// banners are switched off remotely the content box takes the room the banner would have used.
//
// A later Show of the same popup object starts afresh: the submit button shows again after the
// first step and is interactable.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class CanvasScaler;
class RectTransform;
class Text;
} // namespace engine

class PopupAgeConsent : public engine::Behaviour {
public:
    static constexpr int32_t StartAge = 20;
    static constexpr int32_t MinAge = 12;
    static constexpr int32_t MaxAge = 35;
    static constexpr float TimeInterval = 0.5f;
    static constexpr std::string_view kSubmitDelayKey = "app_age_consent_time_show_submit_btn";

    // The canvas match, the button bindings, the content box's anchors and the countdown format
    // (set the editor fields first, on an inactive object).
    void Awake() override;
    // The countdown.
    void Update() override;

    // Shows the popup and starts the countdown; onDismissed runs when the player submits or the
    // countdown ends.
    void Show(engine::Action<> onDismissed);
    // Logs "age_popup_hide"; hides and destroys the popup's object when _isAutoHideAndDestroy.
    void Hide();

    // Set in the editor.
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<engine::Button> _buttonSubmit;
    float _timeAutoClose = 5.0f;
    float _timeStartShowSubmit = 0.0f;
    // Its editor text is the countdown's format, with {0} for the seconds left.
    engine::Ref<engine::Text> _textCountDown;
    engine::Ref<engine::Button> _buttonNext;
    engine::Ref<engine::Button> _buttonPrev;
    engine::Ref<engine::Text> _textAge;
    bool _isAutoHideAndDestroy = false;
    engine::Ref<engine::RectTransform> _rectBoxContent;
    float _minAnchorLeftBottom = 0.1f;
    float _minAnchorRightTop = -1.0f;
    // Negative leaves the scaler alone.
    float matchSizePhone = 0.0f;
    float matchSizeTablet = 1.0f;

private:
    void OnSubmitClick();
    void OnNextAgeClick();
    void OnPrevAgeClick();
    void SubmitAge(bool isSubmited);
    void UpdateAge();
    void UpdateCountDown();
    // Back to the full countdown.
    void RestartCountDown();
    void ShowSubmitButton();
    void SetSubmitShown(bool shown);
    engine::Routine CoShowSubmitButton();
    engine::Routine CoStartCount();

    engine::Action<> _onDismissed;
    float _timeCountDown = 0.0f;
    float _timeNextUpdate = 0.0f;
    int32_t _ageUser = StartAge;
    bool _isStartCount = false;
    bool _isCoShowSubmitButtonStarted = false;
    engine::Vector2 _anchorMinOrg;
    engine::Vector2 _anchorMaxOrg;
    std::string _strAutoCloseText;
    engine::RoutineHandle _startCount;
    engine::RoutineHandle _showSubmit;
};
