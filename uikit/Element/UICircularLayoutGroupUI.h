#pragma once
// A layout group that places its children around a circle: child 0 at the top centre, the others
// clockwise at equal angles, each 2 x childRadius square, the ring containerPadding inside the
// edges. X placement uses the container's width and Y its height, so in a container that is not
// square the centres lie on an ellipse. The group's own padding and child alignment are not used.

#include "engine/core/enum_names.h"
#include "engine/ui/layout_group.h"

#include <cstdint>

namespace Plintra {

class UICircularLayoutGroupUI : public engine::LayoutGroup {
public:
    enum class Axis : int32_t {
        X = 0,
        Y = 1,
    };

    UICircularLayoutGroupUI() = default;
    UICircularLayoutGroupUI(const UICircularLayoutGroupUI&) = default;
    ~UICircularLayoutGroupUI() override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Half the size given to every child, on both axes.
    float childRadius = 30.0f;
    // Between the ring of children and the container's edge.
    float containerPadding = 1.0f;
    // Computed by the input passes: radians between neighbours, half the container's size along the
    // axis last measured, and the radius of the children's centres along it.
    float angle = 0.0f;
    float containerRadius = 0.0f;
    float radiusPadded = 0.0f;

private:
    void CalculateLayout(Axis axis);
    void SetLayout(Axis axis);
};

LANESPLIT_ENUM_NAMES(UICircularLayoutGroupUI::Axis, X, Y)

} // namespace Plintra
