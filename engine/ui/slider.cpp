/*
 * Turns presses and drags into a clamped number and shows it through the anchors of a fill and a
 * handle. A pointer event passes MayDrag(), becomes a fraction of the track in UpdateDrag() and
 * reaches Set(), the one place that writes value_. UpdateVisuals() goes the other way, from value_
 * to anchors, with the same axis() and reverseValue(). Both need the parent rectangles that
 * UpdateCachedReferences() stores, and do nothing for a part without one.
 */
#include "engine/ui/slider.h"

#include "engine/core/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

Slider::~Slider() = default;

int Slider::axis() const
{
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reverseValue() const
{
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::SetFillRect(RectTransform* rect)
{
    fillRect_ = rect;
    UpdateCachedReferences();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    handleRect_ = rect;
    UpdateCachedReferences();
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction)
{
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float value)
{
    if (minValue_ != value) {
        minValue_ = value;
        Set(value_, true);
        UpdateVisuals();
    }
}

void Slider::SetMaxValue(float value)
{
    if (maxValue_ != value) {
        maxValue_ = value;
        Set(value_, true);
        // Needed even when Set() returns early: with a minimum of 0, value 5 stays 5 as the
        // maximum goes from 10 to 20, but the fraction shown drops from 0.5 to 0.25.
        UpdateVisuals();
    }
}

void Slider::SetWholeNumbers(bool value)
{
    if (wholeNumbers_ != value) {
        wholeNumbers_ = value;
        Set(value_, true);
        UpdateVisuals();
    }
}

float Slider::value() const
{
    return wholeNumbers_ ? Mathf::Round(value_) : value_;
}

float Slider::normalizedValue() const
{
    if (Mathf::Approximately(minValue_, maxValue_)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

float Slider::ClampValue(float input) const
{
    float clamped = Mathf::Clamp(input, minValue_, maxValue_);
    if (wholeNumbers_) {
        clamped = Mathf::Round(clamped);
    }
    return clamped;
}

void Slider::Set(float input, bool sendCallback)
{
    // Clamped before the comparison: at 1 in a range of 0 to 1, an input of 1.4 becomes 1 again
    // and raises nothing.
    const float next = ClampValue(input);
    if (value_ == next) {
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (sendCallback) {
        // A copy: a listener may destroy the slider.
        const Event<float> changed = onValueChanged_;
        changed.Invoke(next);
    }
}

void Slider::OnActivated()
{
    Selectable::OnActivated();
    UpdateCachedReferences();
    // Brings the value into range without telling listeners. It returns early when nothing
    // changes, hence the separate UpdateVisuals().
    Set(value_, false);
    UpdateVisuals();
}

// Parents are looked up only here, so a fill or handle moved to another parent is not followed
// until the next SetFillRect(), SetHandleRect() or activation.
void Slider::UpdateCachedReferences()
{
    // A fill or handle on the slider's own rectangle has nothing to move within.
    const Transform* own = transform();
    // Cleared first, so that a rectangle that is unset or the slider's own ends up with no
    // container.
    fillImage_ = nullptr;
    fillContainerRect_ = nullptr;
    if (RectTransform* fill = fillRect_.get(); fill != nullptr && fill != own) {
        fillImage_ = fill->GetComponent<Image>();
        fillContainerRect_ = dynamic_cast<RectTransform*>(fill->parent());
    }
    handleContainerRect_ = nullptr;
    if (RectTransform* handle = handleRect_.get(); handle != nullptr && handle != own) {
        handleContainerRect_ = dynamic_cast<RectTransform*>(handle->parent());
    }
}

void Slider::UpdateVisuals()
{
    const int a = axis();
    const float shown = normalizedValue();
    if (RectTransform* fill = fillRect_.get(); fill != nullptr && fillContainerRect_) {
        // Starts fully stretched, then at most one anchor moves. At 0.25 a left-to-right fill
        // spans 0 to 0.25 and a right-to-left one 0.75 to 1; a filled image keeps the full span.
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        Image* image = fillImage_.get();
        if (image != nullptr && image->type() == Image::Type::Filled) {
            image->SetFillAmount(shown);
        } else if (reverseValue()) {
            anchorMin[a] = 1.0f - shown;
        } else {
            anchorMax[a] = shown;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect_.get(); handle != nullptr && handleContainerRect_) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        // Both anchors meet at one point along the axis, while the handle stays stretched across
        // it.
        anchorMin[a] = anchorMax[a] = reverseValue() ? 1.0f - shown : shown;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const
{
    return isActiveAndEnabled() && IsInteractable()
        && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    if (!MayDrag(eventData)) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    // An offset left from an earlier grab would shift the value picked by a press elsewhere.
    offset_ = Vector2::zero;
    const Vector2 pressAt = eventData.pointerPressRaycast.screenPosition;
    RectTransform* handle = handleRect_.get();
    if (handleContainerRect_ && handle != nullptr
        && RectTransformUtility::RectangleContainsScreenPoint(
            *handle, pressAt, eventData.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handle, pressAt, eventData.pressEventCamera(), local)) {
            offset_ = local;
        }
    } else {
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (!MayDrag(eventData)) {
        return;
    }
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData)
{
    eventData.useDragThreshold = false;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera)
{
    RectTransform* clickRect = handleContainerRect_ ? handleContainerRect_.get() : fillContainerRect_.get();
    const int a = axis();
    if (clickRect == nullptr || clickRect->rect().size()[a] <= 0.0f) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *clickRect, eventData.position, camera, local)) {
        return;
    }
    const Rect area = clickRect->rect();
    // Measures from the rectangle's corner instead of its local origin. For an area starting at x
    // -100 and 200 wide, local x -40 becomes 60; a grab offset of 10 leaves 50, and 50 / 200 gives
    // 0.25, or 0.75 when reversed.
    local -= area.position();
    const float fraction = Mathf::Clamp01((local - offset_)[a] / area.size()[a]);
    SetNormalizedValue(reverseValue() ? 1.0f - fraction : fraction);
}

} // namespace engine
