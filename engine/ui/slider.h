#pragma once
// A value between minValue and maxValue chosen by pressing or dragging along the slider.
//
// The fill rectangle stretches from the slider's start to the value (or, when it is a filled
// image, shows the value as its fill amount) and the handle rectangle is anchored at the value,
// both within their parent rectangles. A press on the handle keeps the grab point under the
// pointer while dragging; a press elsewhere jumps the value to the pointer first. Values are
// clamped, and rounded to whole numbers when asked; onValueChanged is raised once for each change.

#include "engine/core/action.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/selectable.h"

#include <cstdint>

namespace engine {

class Camera;
class Image;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction : int32_t {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };

    Slider() = default;
    Slider(const Slider&) = default;
    ~Slider() override;

    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    float value() const;
    // Raises onValueChanged when the clamped value differs from the current one.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction from minValue to maxValue; 0 when they are equal.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    // A slider moves from the first pixel: no drag threshold.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnActivated() override;
    virtual void Set(float input, bool sendCallback);

private:
    int axis() const;
    bool reverseValue() const;
    float ClampValue(float input) const;
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Event<float> onValueChanged_;

    Ref<Image> fillImage_;
    Ref<RectTransform> fillContainerRect_;
    Ref<RectTransform> handleContainerRect_;
    // Where on the handle it was grabbed, in the handle's local space.
    Vector2 offset_{};
};

} // namespace engine
