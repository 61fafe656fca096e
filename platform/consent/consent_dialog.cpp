#include "platform/consent/consent_dialog.h"

#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <memory>
#include <string>

namespace platform::consent {

namespace {

// Above the game's own canvases.
constexpr int32_t kSortingOrder = 30000;

engine::RectTransform* AddChild(engine::Transform* parent, std::string name)
{
    engine::GameObject* object = engine::GameObject::Create(std::move(name));
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(parent, false);
    return rect;
}

// Anchored at the parent's centre, `size` large, its centre at `offset` from there.
engine::RectTransform* AddBox(
    engine::Transform* parent, std::string name, engine::Vector2 offset, engine::Vector2 size)
{
    engine::RectTransform* rect = AddChild(parent, std::move(name));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

void AddLabel(engine::RectTransform* rect, std::string_view text, int32_t fontSize, engine::Color color)
{
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(std::string(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
}

void AddButton(engine::Transform* panel, std::string name, engine::Vector2 offset, engine::Color color,
    std::function<void()> onClick)
{
    engine::RectTransform* rect = AddBox(panel, name, offset, {200.0f, 56.0f});
    rect->gameObject()->AddComponent<engine::Image>()->SetColor(color);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->onClick().Add(std::move(onClick));
    engine::RectTransform* label = AddChild(rect, "Label");
    label->SetAnchorMin({0.0f, 0.0f});
    label->SetAnchorMax({1.0f, 1.0f});
    label->SetSizeDelta({0.0f, 0.0f});
    AddLabel(label, name, 22, engine::Color::white);
}

} // namespace

engine::GameObject* BuildConsentDialog(
    std::string_view title, std::string_view message, std::function<void(ConsentChoice)> onChoice)
{
    engine::GameObject* root = engine::GameObject::Create("ConsentForm");
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    root->AddComponent<engine::GraphicRaycaster>();
    engine::SceneManager::DontDestroyOnLoad(root);

    engine::RectTransform* shade = AddChild(root->transform(), "Shade");
    shade->SetAnchorMin({0.0f, 0.0f});
    shade->SetAnchorMax({1.0f, 1.0f});
    shade->SetSizeDelta({0.0f, 0.0f});
    shade->gameObject()->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});

    engine::RectTransform* panel = AddBox(root->transform(), "Panel", {0.0f, 0.0f}, {560.0f, 320.0f});
    panel->gameObject()->AddComponent<engine::Image>()->SetColor({0.95f, 0.95f, 0.95f, 1.0f});
    const engine::Color ink{0.1f, 0.1f, 0.1f, 1.0f};
    AddLabel(AddBox(panel, "Title", {0.0f, 120.0f}, {520.0f, 40.0f}), title, 24, ink);
    AddLabel(AddBox(panel, "Message", {0.0f, 30.0f}, {520.0f, 120.0f}), message, 18, ink);

    auto choose = std::make_shared<std::function<void(ConsentChoice)>>(std::move(onChoice));
    AddButton(panel, "Decline", {-130.0f, -110.0f}, {0.55f, 0.55f, 0.55f, 1.0f},
        [choose] { (*choose)(ConsentChoice::Decline); });
    AddButton(panel, "Accept", {130.0f, -110.0f}, {0.15f, 0.55f, 0.25f, 1.0f},
        [choose] { (*choose)(ConsentChoice::Accept); });
    return root;
}

} // namespace platform::consent
