/*
 * Turns each child's index into an angle and projects it onto one axis at a time. CalculateLayout
 * leaves its results in fields that the pass for the other axis overwrites, so each SetLayout call
 * has to follow the calculation for its own axis.
 */
#include "uikit/Element/UICircularLayoutGroupUI.h"

#include "engine/core/mathf.h"
#include "engine/core/rect_transform.h"

#include <cmath>

namespace Plintra {

UICircularLayoutGroupUI::~UICircularLayoutGroupUI() = default;

void UICircularLayoutGroupUI::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateLayout(Axis::X);
}

void UICircularLayoutGroupUI::CalculateLayoutInputVertical()
{
    CalculateLayout(Axis::Y);
}

void UICircularLayoutGroupUI::SetLayoutHorizontal()
{
    SetLayout(Axis::X);
}

void UICircularLayoutGroupUI::SetLayoutVertical()
{
    SetLayout(Axis::Y);
}

void UICircularLayoutGroupUI::CalculateLayout(Axis axis)
{
    const auto count = static_cast<float>(rectChildren().size());
    // No children, nothing to space out.
    angle = count > 0.0f ? 360.0f / count * engine::Mathf::Deg2Rad : 0.0f;
    const engine::RectTransform* own = rectTransform();
    const float size = own != nullptr ? own->rect().size()[static_cast<int>(axis)] : 0.0f;
    containerRadius = 0.5f * size;
    // A width of 200 with the default padding 1 and child radius 30 gives 100 - 1 - 30 = 69.
    radiusPadded = containerRadius - containerPadding - childRadius;
}

void UICircularLayoutGroupUI::SetLayout(Axis axis)
{
    const int index = static_cast<int>(axis);
    const auto& children = rectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        // The quarter turn back puts child 0 at the top instead of the right.
        const float theta = angle * static_cast<float>(i) - engine::Mathf::PI * 0.5f;
        const float f = axis == Axis::X ? std::cos(theta) : std::sin(theta);
        // The position is the child's near edge, hence the subtracted childRadius: with the
        // numbers above, child 0 gets X 70 and, at equal height, Y 1.
        SetChildAlongAxis(
            children[i].get(), index, f * radiusPadded + containerRadius - childRadius, 2.0f * childRadius);
    }
}

} // namespace Plintra
