#pragma once
// A scroll view: dragging moves its content rectangle within its viewport (its own rectangle when
// no viewport is set), horizontally, vertically or both.
//
// The content can scroll only where it is larger than the viewport. Movement types: unrestricted;
// elastic, where content dragged past an edge follows the pointer less and less and springs back
// over about `elasticity` seconds when let go; clamped, where it never leaves the edges. With
// inertia the content keeps the drag's velocity when let go, slowing by `decelerationRate` per
// second until it stops. The normalised position is 0 at the left or bottom edge and 1 at the
// right or top. Motion runs in LateUpdate on real time; onValueChanged is raised there, once a
// frame, whenever the content's position or the sizes changed.
//
// The drag handlers are virtual: a subclass may take some drags for itself, or hand them on, and
// call these for the rest.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/execute_events.h"

#include <cstdint>

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType : int32_t {
        Unrestricted = 0,
        Elastic = 1,
        Clamped = 2,
    };

    ScrollRect() = default;
    // A copy starts at rest.
    ScrollRect(const ScrollRect& other);
    ~ScrollRect() override;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content);
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* viewport);
    // The viewport, else the scroll view's own rectangle.
    RectTransform* viewRect() const;

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    // Seconds to spring back, roughly.
    float elasticity() const { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // The fraction of the velocity kept after one second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = value; }

    // Of the content, in the viewport's units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::zero; }

    // Setting a position moves the content there and stops it on that axis. Where the content is
    // not larger than the viewport, the position reads 0, or 1 when the content's lower-left edge
    // lies below or left of the viewport's.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedPositionOnAxis(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPositionOnAxis(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Raised with the normalised position.
    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    bool dragging() const { return dragging_; }

    // A press stops the content.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;

protected:
    // Moves the content, on the axes it scrolls along only.
    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void SetNormalizedPosition(float value, int axis);
    // The viewport's and the content's rectangles, in the viewport's space.
    void UpdateBounds();
    const Bounds& viewBounds() const { return viewBounds_; }
    const Bounds& contentBounds() const { return contentBounds_; }

    void OnActivated() override;
    // Drops a drag in progress and stops the content.
    void OnDeactivated() override;

private:
    // The content's bounds as the view sees them: never smaller than the view, grown away from the
    // content's pivot.
    void ComputeBounds(Bounds& view, Bounds& content) const;
    // How far the content must move to be back inside, after moving it by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedPositionOnAxis(int axis) const;
    void UpdatePrevData();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Event<Vector2> onValueChanged_;

    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_{};
    Vector2 contentStartPosition_{};
    Bounds viewBounds_{};
    Bounds contentBounds_{};
    // As of the last LateUpdate, to tell whether the value changed.
    bool hasPrevData_ = false;
    Vector2 prevPosition_{};
    Bounds prevViewBounds_{};
    Bounds prevContentBounds_{};
};

} // namespace engine
