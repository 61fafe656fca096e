/*
 * Adds a hold on top of the engine button's own press handling, with holdRoutine as the single
 * mark that a hold is running. OnPointerDown starts the routine and OnPointerUp or OnDisable stops
 * it through EndHold, and both put back the scale recorded in Awake.
 */
#include "uikit/Buttons/CustomButton.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Plintra {

// A copy is not held.
CustomButton::CustomButton(const CustomButton& other)
    : Button(other)
    , onPress(other.onPress)
    , onDown(other.onDown)
    , onRelease(other.onRelease)
    , onPlaySound(other.onPlaySound)
    , _holdTransform(other._holdTransform)
    , m_Scale(other.m_Scale)
    , scaleTo(other.scaleTo)
    , enableAudio(other.enableAudio)
{
}

CustomButton::~CustomButton() = default;

void CustomButton::Awake()
{
    Button::Awake();
    m_Scale = HoldTransform()->localScale();
}

void CustomButton::OnDisable()
{
    Button::OnDisable();
    SetHoldScale(m_Scale);
    EndHold();
}

void CustomButton::OnPointerDown(engine::PointerEventData& eventData)
{
    Button::OnPointerDown(eventData);
    if (!IsInteractable()) {
        return;
    }
    // A second finger starts the hold over; the first hold's routine must not run on.
    EndHold();
    holdRoutine = StartRoutine(Hold());
    onDown.Invoke();
    // Computed from the rest scale, not the current one, so a second finger leaves it at 0.9 and
    // not 0.81.
    SetHoldScale(m_Scale * scaleTo);
    if (enableAudio) {
        onPlaySound.Invoke();
    }
}

void CustomButton::OnPointerUp(engine::PointerEventData& eventData)
{
    Button::OnPointerUp(eventData);
    // Read before EndHold clears the handle. A press that was refused left no routine, so its
    // release raises no onRelease.
    const bool held = static_cast<bool>(holdRoutine);
    EndHold();
    if (held) {
        onRelease.Invoke();
    }
    SetHoldScale(m_Scale);
    timeToHold = 0.0f;
}

engine::Transform* CustomButton::HoldTransform()
{
    if (!_holdTransform) {
        _holdTransform = transform();
    }
    return _holdTransform.get();
}

void CustomButton::SetHoldTransform(engine::Transform* holdTransform)
{
    _holdTransform = holdTransform;
}

engine::Routine CustomButton::Hold()
{
    for (;;) {
        // Raised before the time is added, so listeners see the time held up to the previous
        // frame. The loop has no exit of its own; EndHold stops it from outside.
        onPress.Invoke();
        timeToHold += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

void CustomButton::EndHold()
{
    if (holdRoutine) {
        StopRoutine(holdRoutine);
        holdRoutine = {};
    }
}

void CustomButton::SetHoldScale(engine::Vector3 scale)
{
    if (engine::Transform* hold = HoldTransform()) {
        hold->SetLocalScale(scale);
    }
}

} // namespace Plintra
