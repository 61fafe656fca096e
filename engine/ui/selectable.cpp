/*
 * Keeps two pointer flags and an interactable setting, derives one visual state from them and
 * fades the target graphic to that state's colour. Handlers and setters change their field first
 * and then call EvaluateAndTransition, which works out the state afresh and hands it to
 * DoStateTransition. Setters of appearance apply at once, while pointer and interactability
 * changes fade.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

// The pointer flags and shown state are left to their defaults; a new setting has to be listed
// here to be copied.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other)
    , interactable_(other.interactable_)
    , transition_(other.transition_)
    , colors_(other.colors_)
    , targetGraphic_(other.targetGraphic_)
{
}

Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool interactable)
{
    if (interactable_ != interactable) {
        interactable_ = interactable;
        EvaluateAndTransition();
    }
}

bool Selectable::IsInteractable() const
{
    return interactable_ && CanvasGroup::AllowsInteraction(transform());
}

void Selectable::SetTransition(Transition transition)
{
    transition_ = transition;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors)
{
    colors_ = colors;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    targetGraphic_ = graphic;
    EvaluateAndTransition(true);
}

Selectable::SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    // Tested before the hover flag, so a control stays pressed when the pointer slides off it with
    // the button held.
    if (isPointerDown_) {
        return SelectionState::Pressed;
    }
    if (isPointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    // Set even when the control is not interactable, so one that becomes interactable during the
    // press shows as pressed.
    isPointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    isPointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/)
{
    isPointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/)
{
    isPointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnDeactivated()
{
    isPointerDown_ = false;
    isPointerInside_ = false;
    // The tint is cleared directly, because EvaluateAndTransition does nothing on an inactive
    // control.
    shownState_ = SelectionState::Normal;
    if (transition_ == Transition::ColorTint) {
        if (Graphic* graphic = targetGraphic_.get()) {
            graphic->CrossFadeColor(Color::white, 0.0f, true, true);
        }
    }
}

void Selectable::OnCanvasGroupChanged()
{
    EvaluateAndTransition();
}

void Selectable::OnActivated()
{
    // Must come before the transition, which has nothing to tint without a graphic. One already
    // set is kept.
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
    EvaluateAndTransition(true);
}

void Selectable::EvaluateAndTransition(bool instant)
{
    // Changes made while inactive are only stored; OnActivated shows them later.
    if (!isActiveAndEnabled()) {
        return;
    }
    shownState_ = currentSelectionState();
    DoStateTransition(shownState_, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    if (transition_ != Transition::ColorTint) {
        return;
    }
    Graphic* graphic = targetGraphic_.get();
    if (graphic == nullptr) {
        return;
    }
    Color tint = colors_.normalColor;
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        tint = colors_.highlightedColor;
        break;
    case SelectionState::Pressed:
        tint = colors_.pressedColor;
        break;
    case SelectionState::Disabled:
        tint = colors_.disabledColor;
        break;
    }
    graphic->CrossFadeColor(
        tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
}

} // namespace engine
