#pragma once
// Lays children out in a row or a column with `spacing` between them, inside the padding.
//
// Along the row, each child gets its preferred size when there is room (its minimum when there is
// not, and sizes between the two in between); space left over goes to flexible children in
// proportion to their flexible sizes, or, when no child is flexible, the row as a whole is placed
// by the child alignment. Across the row each child fills the padded space when flexible, else
// takes its preferred size (never below its minimum), and is placed by the alignment. A child
// whose size the group does not control keeps its own size and counts it as its minimum and
// preferred size, with no flexible size. Forcing expansion gives every child a flexible size of at
// least 1.

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    ~HorizontalOrVerticalLayoutGroup() override;

    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool value) { SetProperty(childForceExpandWidth_, value); }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool value) { SetProperty(childForceExpandHeight_, value); }
    // Whether the group sets its children's widths and heights, or only places them.
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool value) { SetProperty(childControlWidth_, value); }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool value) { SetProperty(childControlHeight_, value); }

protected:
    // The group's sizes on one axis; `isVertical` says whether children run along y.
    void CalcAlongAxis(int axis, bool isVertical);
    // Places and sizes the children on one axis.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
        float& preferred, float& flexible) const;

    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
};

} // namespace engine
