/*
 * Plays one animation on press and none on release, where the rest transform is written back
 * directly. OnEnable records that rest, a press moves away from it, and both OnPointerUp and
 * OnDisable return to it; IsPressed tells OnDisable whether there is anything to undo.
 */
#include "uikit/Buttons/ButtonEffect.h"

#include "engine/core/transform.h"

namespace Plintra {

// animationType keeps its default, Scale, so the tilt and shake values here take effect only once
// their flags are added.
ButtonEffect::ButtonEffect()
    : setting(0.1f, false, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f),
        engine::tween::Ease::OutQuad, {0.95f, 0.95f, 1.0f}, {0.0f, 0.0f, 10.0f}, 7.0f, 5)
{
}

// A copy starts released.
ButtonEffect::ButtonEffect(const ButtonEffect& other)
    : BaseButton(other)
    , IPointerDownHandler(other)
    , IPointerUpHandler(other)
    , setting(other.setting)
{
}

ButtonEffect::~ButtonEffect() = default;

void ButtonEffect::OnEnable()
{
    KillTween();
    ApplyTweenReset(setting);
}

void ButtonEffect::OnDisable()
{
    if (!IsPressed) {
        return;
    }
    KillTween();
    PutRestTransformBack();
    IsPressed = false;
}

void ButtonEffect::OnPointerDown(engine::PointerEventData& /*eventData*/)
{
    if (IsBlockedByButton()) {
        return;
    }
    if (playSoundOnClick) {
        PlaySound();
    }
    KillTween();
    ApplyTweenDown(setting, engine::Action<>(this, &ButtonEffect::RaisePointerDown));
    IsPressed = true;
}

void ButtonEffect::OnPointerUp(engine::PointerEventData& /*eventData*/)
{
    // This has to come before ApplyTweenReset, which would otherwise record the pressed scale,
    // such as 0.95, as the new rest.
    PutRestTransformBack();
    OnPointerUpEvent.Invoke();
    KillTween();
    ApplyTweenReset(setting);
    IsPressed = false;
}

void ButtonEffect::PutRestTransformBack()
{
    engine::Transform* own = transform();
    own->SetLocalScale(defaultSize);
    own->SetLocalPosition(defaultPosition);
    own->SetLocalEulerAngles(defaultRotation);
}

void ButtonEffect::RaisePointerDown()
{
    OnPointerDownEvent.Invoke();
}

} // namespace Plintra
