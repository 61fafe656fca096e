#pragma once
// An on/off control: a click while it is interactable flips isOn and raises onValueChanged with the
// new value. Its graphic (a check mark) is shown while on and hidden while off, fading over 0.1 s
// of real time, or at once without the fade transition.

#include "engine/core/action.h"
#include "engine/ui/selectable.h"

#include <cstdint>

namespace engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition : int32_t {
        None = 0,
        Fade = 1,
    };

    Toggle() = default;
    Toggle(const Toggle&) = default;
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Event<bool>& onValueChanged() { return onValueChanged_; }

    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);
    ToggleTransition toggleTransition() const { return toggleTransition_; }
    void SetToggleTransition(ToggleTransition transition) { toggleTransition_ = transition; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnActivated() override;

private:
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);

    bool isOn_ = false;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    Ref<Graphic> graphic_;
    Event<bool> onValueChanged_;
};

} // namespace engine
