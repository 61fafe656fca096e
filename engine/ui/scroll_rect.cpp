/*
 * Moves a content rectangle inside a view by pointer drags, by velocity or by a normalised
 * position. The drag handlers record a starting point and place the content relative to it;
 * LateUpdate then springs, coasts or clamps it, derives a velocity from the drag and reports
 * changes. These steps share bounds cached in the view's local space, so UpdateBounds must run
 * after a move and before CalculateOffset reads them. The recorded previous position serves both
 * the drag velocity and the change test.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform_utility.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

bool SameBounds(const Bounds& a, const Bounds& b)
{
    return a.center == b.center && a.extents == b.extents;
}

// How far content dragged `overStretching` past an edge shows: less and less as it goes on,
// never beyond the view's size.
float RubberDelta(float overStretching, float viewSize)
{
    // For 100 past the edge of a 200 wide view, 100 * 0.55 / 200 is 0.275, and (1 - 1 / 1.275) *
    // 200 shows about 43. The sign is put back last, so one formula serves both edges.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize
        * Mathf::Sign(overStretching);
}

// Content smaller than the view counts as the view's size, grown away from its pivot.
void AdjustBounds(const Bounds& view, Vector2 contentPivot, Vector3& contentSize, Vector3& contentPosition)
{
    // The pivot point stays where it is while the size grows. With a view 100 wide and content
    // from -50 to 10 with pivot 0, the excess is 40, the centre moves from -20 to 0, and the
    // content then counts as -50 to 50.
    const Vector3 excess = view.size() - contentSize;
    if (excess.x > 0.0f) {
        contentPosition.x -= excess.x * (contentPivot.x - 0.5f);
        contentSize.x = view.size().x;
    }
    if (excess.y > 0.0f) {
        contentPosition.y -= excess.y * (contentPivot.y - 0.5f);
        contentSize.y = view.size().y;
    }
}

} // namespace

// Members left out of this list, such as the velocity, the drag flag and the recorded bounds, take
// their defaults. A new setting must be added here, or copies lose it.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other)
    , IInitializePotentialDragHandler(other)
    , IBeginDragHandler(other)
    , IDragHandler(other)
    , IEndDragHandler(other)
    , content_(other.content_)
    , viewport_(other.viewport_)
    , horizontal_(other.horizontal_)
    , vertical_(other.vertical_)
    , movementType_(other.movementType_)
    , elasticity_(other.elasticity_)
    , inertia_(other.inertia_)
    , decelerationRate_(other.decelerationRate_)
    , onValueChanged_(other.onValueChanged_)
{
}

ScrollRect::~ScrollRect() = default;

void ScrollRect::SetContent(RectTransform* content)
{
    content_ = content;
    // Makes the next LateUpdate record afresh, so the jump from the old content to the new is
    // neither raised as a change nor taken for drag velocity.
    hasPrevData_ = false;
}

void ScrollRect::SetViewport(RectTransform* viewport)
{
    viewport_ = viewport;
    hasPrevData_ = false;
}

RectTransform* ScrollRect::viewRect() const
{
    if (RectTransform* view = viewport_.get()) {
        return view;
    }
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::OnActivated()
{
    Behaviour::OnActivated();
    hasPrevData_ = false;
}

void ScrollRect::OnDeactivated()
{
    // Without this, a drag cut off by deactivation would still count as held afterwards, and
    // LateUpdate would neither spring nor coast.
    dragging_ = false;
    velocity_ = Vector2::zero;
    Behaviour::OnDeactivated();
}

void ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const
{
    const RectTransform* viewTransform = viewRect();
    view = Bounds();
    content = Bounds();
    if (viewTransform == nullptr) {
        return;
    }
    const Rect viewArea = viewTransform->rect();
    view = Bounds(Vector3(viewArea.center().x, viewArea.center().y, 0.0f),
        Vector3(viewArea.width, viewArea.height, 0.0f));
    const RectTransform* contentTransform = content_.get();
    if (contentTransform == nullptr) {
        return;
    }
    // The corners go through world space into the view's space, so scale or rotation between the
    // two is accounted for. Rotated content is represented by the upright box around its corners.
    const Matrix4x4 toView = viewTransform->worldToLocalMatrix();
    const auto corners = contentTransform->GetWorldCorners();
    constexpr float kBig = std::numeric_limits<float>::max();
    Vector3 lo(kBig, kBig, kBig);
    Vector3 hi(-kBig, -kBig, -kBig);
    for (const Vector3& corner : corners) {
        const Vector3 local = toView.MultiplyPoint3x4(corner);
        lo = Vector3::Min(lo, local);
        hi = Vector3::Max(hi, local);
    }
    content.SetMinMax(lo, hi);

    Vector3 size = content.size();
    Vector3 position = content.center;
    const Vector2 pivot = contentTransform->pivot();
    AdjustBounds(view, pivot, size, position);
    content.SetSize(size);
    content.center = position;
}

void ScrollRect::UpdateBounds()
{
    ComputeBounds(viewBounds_, contentBounds_);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset = Vector2::zero;
    if (movementType_ == MovementType::Unrestricted) {
        return offset;
    }
    // Works on shifted copies of the edges, so a move can be tested before it is made. With the
    // view at 0 to 100 and content at 0 to 300, a delta of 20 puts the left edge at 20 and gives
    // an offset of -20. The 0.001 tolerance keeps rounding noise from counting as an overshoot.
    Vector2 lo = contentBounds_.min();
    Vector2 hi = contentBounds_.max();
    if (horizontal_) {
        lo.x += delta.x;
        hi.x += delta.x;
        const float maxOffset = viewBounds_.max().x - hi.x;
        const float minOffset = viewBounds_.min().x - lo.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical_) {
        lo.y += delta.y;
        hi.y += delta.y;
        const float maxOffset = viewBounds_.max().y - hi.y;
        const float minOffset = viewBounds_.min().y - lo.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::NormalizedPositionOnAxis(int axis) const
{
    Bounds view;
    Bounds content;
    ComputeBounds(view, content);
    const float contentSize = content.size()[axis];
    const float viewSize = view.size()[axis];
    // Nothing is hidden here, so the division below would be by zero or by a tiny number. The
    // result is one end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) {
        return view.min()[axis] > content.min()[axis] ? 1.0f : 0.0f;
    }
    // With the view at 0 to 100 and content 300 wide starting at -50, this is 50 / 200, or 0.25.
    return (view.min()[axis] - content.min()[axis]) / (contentSize - viewSize);
}

Vector2 ScrollRect::normalizedPosition() const
{
    return {NormalizedPositionOnAxis(0), NormalizedPositionOnAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* contentTransform = content_.get();
    if (contentTransform == nullptr) {
        return;
    }
    UpdateBounds();
    // The inverse of NormalizedPositionOnAxis: a value of 0.25 with 200 hidden puts the content's
    // lower edge 50 below the view's. The value is not limited to 0 to 1, and horizontal_ and
    // vertical_ are not consulted.
    const float hiddenLength = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // Where the content's lower-left edge must be, in the view's space.
    const float contentMin = viewBounds_.min()[axis] - value * hiddenLength;
    Vector2 anchored = contentTransform->anchoredPosition();
    const float target = anchored[axis] + contentMin - contentBounds_.min()[axis];
    // A shift of 0.01 or less is skipped, and then the velocity stays as it was.
    if (std::fabs(anchored[axis] - target) > 0.01f) {
        anchored[axis] = target;
        contentTransform->SetAnchoredPosition(anchored);
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* contentTransform = content_.get();
    if (contentTransform == nullptr) {
        return;
    }
    const Vector2 current = contentTransform->anchoredPosition();
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    // The bounds are refreshed only after a real move, so that LateUpdate compares and reports the
    // new place.
    if (position.x != current.x || position.y != current.y) {
        contentTransform->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) {
        return;
    }
    UpdateBounds();
    // Stays zero if the pointer's ray misses the view's plane.
    pointerStartLocalCursor_ = Vector2::zero;
    if (const RectTransform* view = viewRect()) {
        RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *view, eventData.position, eventData.pressEventCamera(), pointerStartLocalCursor_);
    }
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()
        || !content_) {
        return;
    }
    const RectTransform* view = viewRect();
    Vector2 localCursor;
    if (view == nullptr
        || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *view, eventData.position, eventData.pressEventCamera(), localCursor)) {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so rounding does not
    // build up, and content held at an edge moves again only once the pointer has come back far
    // enough.
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    // Keep the content inside the view, or let it stretch past the edges a little.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // Puts the content exactly at the edge; the elastic case below then lets part of the overshoot
    // back in.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0.0f) {
            // The offset points back inside, so subtracting its damped form moves outward again:
            // an offset of -100 in a 200 wide view leaves the content about 43 past the edge.
            position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        }
        if (offset.y != 0.0f) {
            position.y -= RubberDelta(offset.y, viewBounds_.size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate()
{
    RectTransform* contentTransform = content_.get();
    if (contentTransform == nullptr) {
        return;
    }
    UpdateBounds();
    if (!hasPrevData_) {
        // The first frame only records where things are.
        UpdatePrevData();
        return;
    }
    const float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero);
    // Content outside its edges needs moving even at zero velocity. While a drag is held, OnDrag
    // alone places the content.
    if (deltaTime > 0.0f && !dragging_ && (offset != Vector2::zero || velocity_ != Vector2::zero)) {
        Vector2 position = contentTransform->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Decided per axis, so one axis can spring back while the other coasts.
            if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                // Spring back towards the edge.
                float speed = velocity_[axis];
                // The spring starts from the velocity the axis already has, so a fast release
                // flows into the return without a jerk. Below 1 unit per second the speed is cut
                // to zero, so the motion ends.
                const float current = contentTransform->anchoredPosition()[axis];
                position[axis] = Mathf::SmoothDamp(current, current + offset[axis], speed, elasticity_,
                    std::numeric_limits<float>::infinity(), deltaTime);
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                velocity_[axis] = speed;
            } else if (inertia_) {
                // Raising the rate to the frame's time makes the slowing independent of frame
                // rate: at 0.135, a velocity of 1000 falls to 135 after one second, however many
                // frames that takes.
                velocity_[axis] *= Mathf::Pow(decelerationRate_, deltaTime);
                if (std::fabs(velocity_[axis]) < 1.0f) {
                    velocity_[axis] = 0.0f;
                }
                position[axis] += velocity_[axis] * deltaTime;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        // Checked against the position about to be set, so content never shows past the edge even
        // for one frame.
        if (movementType_ == MovementType::Clamped) {
            offset = CalculateOffset(position - contentTransform->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && deltaTime > 0.0f) {
        // The velocity follows the drag, smoothed over about a tenth of a second.
        const Vector2 dragVelocity = (contentTransform->anchoredPosition() - prevPosition_) / deltaTime;
        // A frame of 0.02 seconds moves the velocity a fifth of the way to the drag's, which evens
        // out jumpy pointer input.
        velocity_ = Vector2::Lerp(velocity_, dragVelocity, deltaTime * 10.0f);
    }
    if (!SameBounds(viewBounds_, prevViewBounds_) || !SameBounds(contentBounds_, prevContentBounds_)
        || contentTransform->anchoredPosition() != prevPosition_) {
        // Recorded before the listeners run, so a move made by a listener is noticed and raised in
        // the next LateUpdate. No member may be touched after the call below.
        UpdatePrevData();
        // A copy: a listener may destroy the scroll view.
        const Event<Vector2> changed = onValueChanged_;
        changed.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData()
{
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2::zero;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

} // namespace engine
