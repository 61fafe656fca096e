#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's rectangle by anchors,
// a pivot, an anchored position and a size delta.
//
// Anchors are fractions of the parent's rectangle. The anchored position is where the pivot sits
// relative to the anchor reference point (the anchors' rectangle interpolated by the pivot), and
// the size is the anchors' span plus the size delta. A parent that is not a RectTransform counts as
// a rectangle of size zero at its origin. The local position's x and y are kept in step with these:
// changing a rectangle moves its children so that their anchored positions stay, and a local or
// world position written directly (by a tween, say) is read back as the new anchored position.

#include "engine/core/rect.h"
#include "engine/core/transform.h"

#include <array>
#include <cstdint>

namespace engine {

class RectTransform : public Transform {
public:
    enum class Edge : int32_t {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3,
    };
    enum class Axis : int32_t {
        Horizontal = 0,
        Vertical = 1,
    };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The anchored position with the local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);

    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space: the pivot is the origin.
    Rect rect() const { return RectIn(ParentRect()); }

    // Makes the size along one axis `size` without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one edge of the parent: both anchors on that edge, `inset` from it and
    // `size` long along the edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The corners bottom-left, top-left, top-right, bottom-right, in local or world space.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Grows by one whenever the rectangle's size or its place around the pivot changes; UI
    // graphics compare it to know when their mesh is stale.
    uint32_t rectVersion() const { return rectVersion_; }

protected:
    void OnParentChanged(bool worldPositionStays) override;

private:
    Rect ParentRect() const;
    Rect RectIn(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Reads a local position written from outside back into the anchored position.
    void Absorb(const Rect& parentRect);
    // Puts the local position where the anchored position says.
    void Place(const Rect& parentRect);
    // After a change of this rectangle from `before`, keeps every child's anchored position.
    void RectChanged(const Rect& before);
    void ParentRectChanged(const Rect& before, const Rect& after);
    template <typename Change>
    void ChangeLayout(Change change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    // The local x and y as last placed; a difference means someone moved the transform directly.
    Vector2 placedLocal_{0.0f, 0.0f};
    // The rectangle as of the last placement: what the children were laid out against.
    Rect placedRect_{-50.0f, -50.0f, 100.0f, 100.0f};
    uint32_t rectVersion_ = 0;
};

} // namespace engine
