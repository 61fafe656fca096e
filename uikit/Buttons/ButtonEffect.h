#pragma once
// A button that shrinks (tilts or shakes, as its setting says) while pressed and snaps back to its
// rest transform on release. OnPointerDownEvent fires when the press animation completes, so a tap
// shorter than it raises only the release; OnPointerUpEvent fires on every release.
//
// A press is ignored while an engine button on the object takes no input; the release is always
// handled and puts the element back.

#include "engine/ui/execute_events.h"
#include "uikit/Buttons/BaseButton.h"

namespace Plintra {

class ButtonEffect : public BaseButton, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    ButtonEffect();
    ButtonEffect(const ButtonEffect& other);
    ~ButtonEffect() override;

    // Stops what ran and records the rest transform.
    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    TweenSetting setting;
    // True between an accepted press and the release.
    bool IsPressed = false;

private:
    void RaisePointerDown();
};

} // namespace Plintra
