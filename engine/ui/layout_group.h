#pragma once
// The base of layout groups: components that place and size the child rectangles of their object.
//
// A group answers the four layout passes. In the horizontal input pass the base gathers the
// children laid out (active RectTransforms not asking to be ignored, in sibling order);
// a subclass then states the group's own sizes with SetLayoutInputForAxis, and in the layout
// passes places each child with SetChildAlongAxis. A placed child is anchored to the group's
// top-left corner; positions are measured from the left edge rightwards and from the top edge
// downwards.
//
// Groups are laid out automatically before the UI handles input and before it draws, whenever
// something they depend on changed (see LayoutRebuilder).

#include "engine/core/behaviour.h"
#include "engine/core/rect_transform.h"
#include "engine/text/text_generator.h"
#include "engine/ui/layout_element.h"

#include <cstdint>
#include <vector>

namespace engine {

// Space kept free inside the edges of a rectangle.
struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup() = default;
    // A copy has the settings; what it lays out is gathered at its own first pass.
    LayoutGroup(const LayoutGroup& other);
    ~LayoutGroup() override;

    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { SetProperty(padding_, padding); }
    // Where the children sit in the space they leave free.
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

    // Gathers the children to lay out; subclasses call it first.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    void SetLayoutHorizontal() override = 0;
    void SetLayoutVertical() override = 0;

    float minWidth() const override { return GetTotalMinSize(0); }
    float preferredWidth() const override { return GetTotalPreferredSize(0); }
    float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
    float minHeight() const override { return GetTotalMinSize(1); }
    float preferredHeight() const override { return GetTotalPreferredSize(1); }
    float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
    int32_t layoutPriority() const override { return 0; }

    RectTransform* rectTransform() const;

protected:
    // The children laid out, as of the last horizontal input pass.
    const std::vector<Ref<RectTransform>>& rectChildren() const { return rectChildren_; }

    float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // Where content of the given size (padding excluded) starts along the axis, from the left or
    // top edge, so that it sits as childAlignment says within the padded rectangle.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // The alignment as a fraction along the axis: 0 left or top, 0.5 middle, 1 right or bottom.
    float GetAlignmentOnAxis(int axis) const;

    // Puts the child `pos` from the group's left (axis 0) or top (axis 1) edge, keeping its size
    // on that axis, or giving it `size`.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const;

    // No layout group on the parent object lays this one out.
    bool isRootLayoutGroup() const;

    // Asks for a new layout at the next layout pass.
    void SetDirty() { ++version_; }
    template <typename T>
    void SetProperty(T& field, const T& value)
    {
        if (!(field == value)) {
            field = value;
            SetDirty();
        }
    }

    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class LayoutSystem;

    RectOffset padding_{};
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> rectChildren_;
    Vector2 totalMinSize_{};
    Vector2 totalPreferredSize_{};
    Vector2 totalFlexibleSize_{};
    // Grows at every change of a setting; one of the things the layout system compares.
    uint32_t version_ = 0;
    // What the subtree looked like after the last layout, when this group is a root.
    uint64_t signature_ = 0;
    bool laidOut_ = false;
};

} // namespace engine
