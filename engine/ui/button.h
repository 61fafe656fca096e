#pragma once
// A control that raises its click event when a left press is released over it while it is
// interactable.

#include "engine/core/action.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;
    ~Button() override;

    Event<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    // Raises the click when the button is active and interactable.
    virtual void Press();

private:
    Event<> onClick_;
};

} // namespace engine
