/*
 * Holds a boolean that clicks and setters change through Set(), which fades the graphic to match
 * and then tells listeners if asked. Activation and a new graphic skip the fade, since no change
 * of state is being shown.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

Toggle::~Toggle() = default;

void Toggle::SetGraphic(Graphic* graphic)
{
    graphic_ = graphic;
    PlayEffect(true);
}

void Toggle::OnActivated()
{
    Selectable::OnActivated();
    PlayEffect(true);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!isOn_);
}

void Toggle::Set(bool value, bool sendCallback)
{
    if (isOn_ == value) {
        return;
    }
    isOn_ = value;
    // Runs before the callback, so a listener that flips the toggle again starts its own fade
    // last.
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    if (sendCallback) {
        // A copy: a listener may destroy the toggle.
        const Event<bool> changed = onValueChanged_;
        changed.Invoke(isOn_);
    }
}

void Toggle::PlayEffect(bool instant)
{
    if (Graphic* shown = graphic_.get()) {
        shown->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
    }
}

} // namespace engine
