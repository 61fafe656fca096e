/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position,
 * and keeps the two in step. Rectangles are computed on demand from the parent's, while
 * placedLocal_ and placedRect_ remember the last placement. Setters that can alter the rectangle
 * go through ChangeLayout, which takes in outside moves, applies the edit, places the element and
 * passes a changed rectangle down to its children. That descent stops wherever a rectangle comes
 * out the same.
 */
#include "engine/core/rect_transform.h"

namespace engine {

namespace {

Vector2 Multiply(Vector2 a, Vector2 b)
{
    return {a.x * b.x, a.y * b.y};
}

} // namespace

RectTransform::~RectTransform() = default;

// Recurses upwards through rect() until a parent is missing or is not a RectTransform; the zero
// rectangle then leaves sizeDelta_ as the whole size.
Rect RectTransform::ParentRect() const
{
    if (const auto* parentRect = dynamic_cast<const RectTransform*>(parent())) {
        return parentRect->rect();
    }
    return Rect::zero;
}

Rect RectTransform::RectIn(const Rect& parentRect) const
{
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 120; a
    // pivot of 0.5 then puts x at -60.
    const Vector2 size(parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
        parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const
{
    const Vector2 anchor = anchorMin_ + Multiply(anchorMax_ - anchorMin_, pivot_);
    return {parentRect.x + anchor.x * parentRect.width, parentRect.y + anchor.y * parentRect.height};
}

void RectTransform::Absorb(const Rect& parentRect)
{
    // parentRect must be the one the position was written against, so callers absorb before
    // switching to a new parent rectangle or new anchors.
    const Vector3 local = localPosition();
    if (local.x != placedLocal_.x || local.y != placedLocal_.y) {
        anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(parentRect);
        placedLocal_ = Vector2(local.x, local.y);
    }
}

void RectTransform::Place(const Rect& parentRect)
{
    const Vector2 at = AnchorReference(parentRect) + anchoredPosition_;
    const Vector3 local = localPosition();
    if (local.x != at.x || local.y != at.y) {
        SetLocalPosition(Vector3(at.x, at.y, local.z));
    }
    // Recorded so that the next Absorb does not take this placement for an outside move.
    placedLocal_ = at;
    placedRect_ = RectIn(parentRect);
}

void RectTransform::RectChanged(const Rect& before)
{
    const Rect after = rect();
    if (after == before) {
        return;
    }
    ++rectVersion_;
    for (int32_t i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) {
            child->ParentRectChanged(before, after);
        }
    }
}

void RectTransform::ParentRectChanged(const Rect& before, const Rect& after)
{
    Absorb(before);
    const Rect ownBefore = RectIn(before);
    Place(after);
    const Rect ownAfter = RectIn(after);
    // With both anchors at one point the size ignores the parent, so the element may move but its
    // children, laid out around its pivot, need nothing.
    if (ownAfter == ownBefore) {
        return;
    }
    ++rectVersion_;
    for (int32_t i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) {
            child->ParentRectChanged(ownBefore, ownAfter);
        }
    }
}

// Absorb runs before the edit because the reference point depends on the anchors and pivot being
// edited.
template <typename Change>
void RectTransform::ChangeLayout(Change change)
{
    const Rect parentRect = ParentRect();
    Absorb(parentRect);
    const Rect before = RectIn(parentRect);
    change(parentRect);
    Place(parentRect);
    RectChanged(before);
}

// rect() already measures against the new parent here, so the old rectangle comes from
// placedRect_, copied before either branch overwrites it.
void RectTransform::OnParentChanged(bool worldPositionStays)
{
    // Without the world position kept, the anchored position stays; with it, the new local
    // position is read back as the anchored position.
    const Rect before = placedRect_;
    const Rect parentRect = ParentRect();
    const Vector3 local = localPosition();
    if (!worldPositionStays) {
        Place(parentRect);
    } else {
        // Unlike Absorb this does not test for a move: the reference point can differ under the
        // new parent even when local x and y are equal.
        anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(parentRect);
        placedLocal_ = Vector2(local.x, local.y);
        placedRect_ = RectIn(parentRect);
    }
    ++rectVersion_;
    RectChanged(before);
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    ChangeLayout([&](const Rect&) { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    ChangeLayout([&](const Rect&) { anchorMax_ = value; });
}

Vector2 RectTransform::anchoredPosition() const
{
    const Vector3 local = localPosition();
    if (local.x == placedLocal_.x && local.y == placedLocal_.y) {
        return anchoredPosition_;
    }
    return Vector2(local.x, local.y) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    // Overrides any outside move, so no Absorb is needed, and the rectangle does not depend on
    // position, so children are left alone.
    anchoredPosition_ = value;
    Place(ParentRect());
}

Vector3 RectTransform::anchoredPosition3D() const
{
    const Vector2 at = anchoredPosition();
    return {at.x, at.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value)
{
    // z goes first because Place keeps whatever local z it finds.
    const Vector3 local = localPosition();
    if (local.z != value.z) {
        SetLocalPosition(Vector3(local.x, local.y, value.z));
    }
    SetAnchoredPosition(Vector2(value.x, value.y));
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    ChangeLayout([&](const Rect&) { sizeDelta_ = value; });
}

void RectTransform::SetPivot(Vector2 value)
{
    ChangeLayout([&](const Rect&) { pivot_ = value; });
}

Vector2 RectTransform::offsetMin() const
{
    return anchoredPosition() - Multiply(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    ChangeLayout([&](const Rect&) {
        const Vector2 offset = value - (anchoredPosition_ - Multiply(sizeDelta_, pivot_));
        // The opposite corner stays put: with pivot 0.5, an offset of 10 takes 10 off the size and
        // moves the pivot by 5, leaving offsetMax unchanged.
        sizeDelta_ -= offset;
        anchoredPosition_ += Multiply(offset, Vector2::one - pivot_);
    });
}

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Multiply(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    ChangeLayout([&](const Rect&) {
        const Vector2 offset = value - (anchoredPosition_ + Multiply(sizeDelta_, Vector2::one - pivot_));
        sizeDelta_ += offset;
        anchoredPosition_ += Multiply(offset, pivot_);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = static_cast<int>(axis);
    ChangeLayout([&](const Rect& parentRect) {
        // For a parent 200 wide with anchors 0 and 1, asking for 150 stores -50.
        sizeDelta_[i] = size - parentRect.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int i = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    ChangeLayout([&](const Rect&) {
        const float anchor = farEdge ? 1.0f : 0.0f;
        anchorMin_[i] = anchor;
        anchorMax_[i] = anchor;
        sizeDelta_[i] = size;
        // Gives the pivot's distance from the edge, negative from the far one: inset 10, size 100
        // and pivot 0.5 yield -60 at the right and 60 at the left.
        anchoredPosition_[i] = farEdge ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
        Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

// The order follows local space, so the first corner is the local bottom-left even when the
// element is rotated.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 toWorld = localToWorldMatrix();
    for (Vector3& corner : corners) {
        corner = toWorld.MultiplyPoint3x4(corner);
    }
    return corners;
}

} // namespace engine
