/*
 * Turns left clicks into the click event, unless the button is inactive or not interactable.
 */
#include "engine/ui/button.h"

namespace engine {

Button::~Button() = default;

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    Press();
}

void Button::Press()
{
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Invokes a copy, so a handler may change onClick_ or destroy the button during the call.
    const Event<> click = onClick_;
    click.Invoke();
}

} // namespace engine
