/*
 * Helpers that assemble UI objects: MakeRect creates a named object under a parent and lays it out
 * through ApplyLayout, and AddLabel puts centred text on an existing rectangle.
 */
#include "platform/ads/ui_parts.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

#include <utility>

namespace platform::ads {

engine::RectTransform* MakeRect(std::string name, engine::Transform* parent, const RectLayout& layout)
{
    auto* rect = engine::GameObject::Create(std::move(name))->AddComponent<engine::RectTransform>();
    // Parented before the layout, because anchors are fractions of the parent's rectangle.
    rect->SetParent(parent, false);
    ApplyLayout(rect, layout);
    return rect;
}

// Overwrites all five layout values, so it can also move a rectangle that was placed before.
void ApplyLayout(engine::RectTransform* rect, const RectLayout& layout)
{
    rect->SetAnchorMin(layout.anchorMin);
    rect->SetAnchorMax(layout.anchorMax);
    rect->SetPivot(layout.pivot);
    rect->SetSizeDelta(layout.sizeDelta);
    rect->SetAnchoredPosition(layout.anchoredPosition);
}

engine::Text* AddLabel(engine::RectTransform* rect, std::string text, int32_t fontSize, engine::Color color)
{
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Keeps the text from taking clicks meant for a button it lies on.
    label->SetRaycastTarget(false);
    return label;
}

} // namespace platform::ads
