/*
 * Builds the overlays' UI objects in code: a root canvas that survives scene loads, and the
 * rectangles, labels and buttons placed under it. MakeRect creates an object and lays it out
 * through ApplyLayout, while AddLabel and AddButton add components to an object that already has
 * its rectangle.
 */
#include "platform/common/overlay_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <utility>

namespace platform {

namespace {

constexpr engine::Vector2 kMiddle{0.5f, 0.5f};

} // namespace

RectLayout RectLayout::Stretched()
{
    // With the anchors in opposite corners, sizeDelta is what is added to the parent's size, so
    // zero matches it: an 800 by 600 parent gives 800 by 600.
    return {
        engine::Vector2::zero, engine::Vector2::one, kMiddle, engine::Vector2::zero, engine::Vector2::zero};
}

RectLayout RectLayout::Centered(engine::Vector2 offset, engine::Vector2 size)
{
    // Both anchors are the same point, so sizeDelta is the size itself: (400, 80) gives a
    // rectangle 400 wide and 80 high, whatever the parent's size.
    return {kMiddle, kMiddle, kMiddle, offset, size};
}

engine::Canvas* CreateOverlayCanvas(std::string name, int32_t sortingOrder, bool takesClicks)
{
    engine::GameObject* root = engine::GameObject::Create(std::move(name));
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    if (takesClicks) {
        root->AddComponent<engine::GraphicRaycaster>();
    }
    engine::SceneManager::DontDestroyOnLoad(root);
    return canvas;
}

engine::RectTransform* MakeRect(std::string name, engine::Transform* parent, const RectLayout& layout)
{
    auto* rect = engine::GameObject::Create(std::move(name))->AddComponent<engine::RectTransform>();
    rect->SetParent(parent, false);
    // Laid out after parenting, because the anchors are fractions of the parent's rectangle.
    ApplyLayout(rect, layout);
    return rect;
}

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
    // AddButton stretches a label over the whole button; if the text took clicks, it would lie in
    // front of the button's image.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* AddButton(engine::RectTransform* rect, engine::Color color, std::string label,
    int32_t fontSize, engine::Color labelColor)
{
    rect->gameObject()->AddComponent<engine::Image>()->SetColor(color);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    // The text gets a child object because `rect` already carries the image; stretched, it follows
    // the button's size.
    AddLabel(MakeRect("Label", rect, RectLayout::Stretched()), std::move(label), fontSize, labelColor);
    return button;
}

} // namespace platform
