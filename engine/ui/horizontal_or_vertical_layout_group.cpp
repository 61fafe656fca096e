/*
 * Measures the children on one axis, then places them on it, with one code path for rows and
 * columns. CalcAlongAxis sums or maximises the child sizes and stores the totals through
 * SetLayoutInputForAxis; SetChildrenAlongAxis reads those totals back, so the measuring pass has
 * to run first on the same axis. Both passes take each child's sizes from GetChildSizes, which
 * keeps the stored totals consistent with the sizes later handed out.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include "engine/core/mathf.h"
#include "engine/ui/layout_utility.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() = default;

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
    bool forceExpand, float& min, float& preferred, float& flexible) const
{
    // An uncontrolled child reports its current sizeDelta as both minimum and preferred, so
    // interpolating between the two always gives its own size back.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This also applies to uncontrolled children: their cell grows while they keep their size, and
    // the placing code aligns them inside the larger cell.
    if (forceExpand) {
        flexible = Mathf::Max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const auto combinedPadding
        = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis being handled is not the one the children run along. A row (isVertical
    // false) gives false for axis 0 and true for axis 1; a column gives the reverse.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const Ref<RectTransform>& ref : rectChildren()) {
        const RectTransform* child = ref.get();
        if (child == nullptr) {
            continue;
        }
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the row children overlap in extent, so the largest one decides. Padding is
            // added before comparing because the totals start out as the padding alone.
            totalMin = Mathf::Max(min + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(preferred + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after each child, so the last gap is taken off. Three children with
    // spacing 10 add 30 and keep 20.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may report a preferred size below its minimum; the total must not, since the placing
    // pass interpolates from minimum up to preferred.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const RectTransform* own = rectTransform();
    if (own == nullptr) {
        return;
    }
    const float size = own->rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const auto combinedPadding
        = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool alongOtherAxis = isVertical != (axis == 1);

    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (const Ref<RectTransform>& ref : rectChildren()) {
            RectTransform* child = ref.get();
            if (child == nullptr) {
                continue;
            }
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With size 100 and padding 10 on both sides, innerSize is 80. A child with minimum 20
            // and preferred 50 gets 50, or 80 if it is flexible.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // Only the position is set here, so the child is shifted within its cell. A 50
                // wide child in an 80 wide cell with alignment 0.5 moves by 15.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0.0f;
    const float totalMin = GetTotalMinSize(axis);
    const float totalPreferred = GetTotalPreferredSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    // The stored totals include padding and spacing, so they compare directly with the full size.
    // Size 300 against preferred 200 and total flexible 2 gives 50 extra units per unit of
    // flexible size.
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) {
            // The totals include padding, but the offset is asked for the content alone, as in the
            // branch above.
            pos = GetStartOffset(axis, totalPreferred - combinedPadding);
        } else if (totalFlexible > 0.0f) {
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minToPreferred = 0.0f;
    // The test avoids dividing by zero. With totals 100 and 200 and a size of 150 the factor is
    // 0.5, so a child between 20 and 60 gets 40. Below the total minimum it clamps to 0 and the
    // row overflows.
    if (totalMin != totalPreferred) {
        minToPreferred = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    }
    for (const Ref<RectTransform>& ref : rectChildren()) {
        RectTransform* child = ref.get();
        if (child == nullptr) {
            continue;
        }
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // The flexible share is non-zero only when the size exceeds the total preferred size, so
        // growth starts from the preferred sizes, not from a shrunken row.
        const float childSize = Mathf::Lerp(min, preferred, minToPreferred) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

} // namespace engine
