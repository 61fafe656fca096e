/*
 * Reads minimum, preferred and flexible sizes off the live layout elements of one object. The size
 * getters choose a member function by axis and hand it to GetLayoutProperty, which holds the whole
 * selection rule. IsLive is shared with the layout passes, so both agree on which components
 * count.
 */
#include "engine/ui/layout_utility.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/rect_transform.h"

#include <limits>

namespace engine {

bool LayoutUtility::IsLive(const Component* component)
{
    if (component == nullptr || component->destroyed()) {
        return false;
    }
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    // A component that is not a Behaviour has no enabled state and counts until it is destroyed.
    return behaviour == nullptr || behaviour->isActiveAndEnabled();
}

float LayoutUtility::GetLayoutProperty(
    const RectTransform* rect, Property property, float defaultValue, ILayoutElement** source)
{
    if (source != nullptr) {
        *source = nullptr;
    }
    if (rect == nullptr || rect->gameObject() == nullptr) {
        return defaultValue;
    }
    const GameObject* object = rect->gameObject();
    float value = defaultValue;
    // Starts at the lowest value so that elements with a negative priority can still supply the
    // size.
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        Component* component = object->GetComponentAtIndex(i);
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (element == nullptr || !IsLive(component)) {
            continue;
        }
        const int32_t priority = element->layoutPriority();
        if (priority < bestPriority) {
            continue;
        }
        const float candidate = (element->*property)();
        // Skipped before bestPriority is raised, so an unset element does not block lower
        // priorities. With priority 2 returning -1 and two elements of priority 1 returning 30 and
        // 50, the result is 50.
        if (candidate < 0.0f) {
            continue;
        }
        if (priority > bestPriority) {
            // A higher priority replaces the value even with a smaller one; size is compared only
            // between equals.
            value = candidate;
            bestPriority = priority;
        } else if (candidate > value) {
            value = candidate;
        } else {
            continue;
        }
        if (source != nullptr) {
            *source = element;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis)
{
    return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis)
{
    // A minimum of 80 with a preferred size of 50 gives 80.
    return Mathf::Max(GetMinSize(rect, axis),
        GetLayoutProperty(
            rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis)
{
    return GetLayoutProperty(
        rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

} // namespace engine
