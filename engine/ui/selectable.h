#pragma once
// The base of UI controls: whether it is interactable (itself and by the canvas groups above), its
// visual state from the pointers over and on it, and the colour tint of its target graphic for
// that state. The pointer handlers are virtual: controls that derive from it call these first and
// add their own; OnEnable and OnDisable are theirs to use (this base does its bookkeeping in the
// engine's activation hooks, so the state is reset even when a control overrides them).

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/ui/execute_events.h"

#include <cstdint>

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    // Every state colour is multiplied by this.
    float colorMultiplier = 1.0f;
    // Seconds, on real time.
    float fadeDuration = 0.1f;

    static const ColorBlock defaultColorBlock;
};

inline const ColorBlock ColorBlock::defaultColorBlock{};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition : int32_t {
        None = 0,
        ColorTint = 1,
    };
    enum class SelectionState : int32_t {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        Disabled = 4,
    };

    Selectable() = default;
    // A copy starts with no pointer on it.
    Selectable(const Selectable& other);
    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and allowed by every canvas group above.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    // The graphic that is tinted; the graphic on the same object when none is set at enable.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic);

    // Disabled when not interactable, else pressed while a left press is held on it, else
    // highlighted while a pointer is over it, else normal.
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // A canvas group above changed; the state is evaluated again.
    void OnCanvasGroupChanged();

protected:
    void OnActivated() override;
    // Forgets the pointers and clears the tint.
    void OnDeactivated() override;
    // Shows the state; by default tints the target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerDown() const { return isPointerDown_; }

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_{};
    Ref<Graphic> targetGraphic_;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
};

} // namespace engine
