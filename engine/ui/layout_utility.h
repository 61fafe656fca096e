#pragma once
// Reads the layout sizes of a rectangle from the layout elements on its object. Axis 0 is
// horizontal, 1 vertical.

#include "engine/ui/layout_element.h"

namespace engine {

class RectTransform;

struct LayoutUtility {
    using Property = float (ILayoutElement::*)() const;

    // The minimum size, 0 when no element sets one.
    static float GetMinSize(const RectTransform* rect, int axis);
    // The preferred size, never below the minimum.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);

    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    // One property over the active layout elements on the rectangle's object: the largest value
    // among those of the highest priority that set it (a negative value is unset), else
    // `defaultValue`. `source`, when given, receives the element the value came from.
    static float GetLayoutProperty(
        const RectTransform* rect, Property property, float defaultValue, ILayoutElement** source = nullptr);

    // A component that counts for layout now: not destroyed and, for a behaviour, active and
    // enabled.
    static bool IsLive(const Component* component);
};

} // namespace engine
