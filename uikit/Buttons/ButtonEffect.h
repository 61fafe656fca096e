#pragma once
// A button that shrinks (tilts or shakes, as its setting says) while pressed and snaps back to its
// rest transform on release. OnPointerDownEvent fires when the press animation completes, so a tap
// shorter than it raises only the release; OnPointerUpEvent fires on every release.
//
// A press is ignored while an engine button on the object takes no input; the release is always
// handled and puts the element back. A button switched off while pressed is put back too, so the
// shrunk transform is not taken for its rest when it is switched on again.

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
    // While pressed: stops the press and puts the rest transform back, raising nothing.
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    TweenSetting setting;
    // True between an accepted press and the release.
    bool IsPressed = false;

private:
    void RaisePointerDown();
    void PutRestTransformBack();
};

} // namespace Plintra
