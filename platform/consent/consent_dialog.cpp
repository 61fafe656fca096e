/*
 * Builds the consent form as a tree of overlay objects: a shade, a panel with title and message,
 * and two buttons that report Accept or Decline through one shared callback. It keeps no state and
 * never closes the dialog; the caller owns that step.
 */
#include "platform/consent/consent_dialog.h"

#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "platform/common/overlay_parts.h"

#include <memory>
#include <string>

namespace platform::consent {

namespace {

void AddChoice(engine::Transform* panel, std::string name, engine::Vector2 offset, engine::Color color,
    std::function<void()> onClick)
{
    // `name` is copied here and moved into the label on the next line, so the rectangle has to be
    // made first.
    engine::RectTransform* rect = MakeRect(name, panel, RectLayout::Centered(offset, {200.0f, 56.0f}));
    AddButton(rect, color, std::move(name), 22, engine::Color::white)->onClick().Add(std::move(onClick));
}

} // namespace

engine::GameObject* BuildConsentDialog(
    std::string_view title, std::string_view message, std::function<void(ConsentChoice)> onChoice)
{
    engine::GameObject* root
        = CreateOverlayCanvas("ConsentForm", OverlayOrder::consentForm, true)->gameObject();

    engine::RectTransform* shade = MakeRect("Shade", root->transform(), RectLayout::Stretched());
    shade->gameObject()->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});

    engine::RectTransform* panel
        = MakeRect("Panel", root->transform(), RectLayout::Centered({0.0f, 0.0f}, {560.0f, 320.0f}));
    panel->gameObject()->AddComponent<engine::Image>()->SetColor({0.95f, 0.95f, 0.95f, 1.0f});
    const engine::Color ink{0.1f, 0.1f, 0.1f, 1.0f};
    AddLabel(MakeRect("Title", panel, RectLayout::Centered({0.0f, 120.0f}, {520.0f, 40.0f})),
        std::string(title), 24, ink);
    AddLabel(MakeRect("Message", panel, RectLayout::Centered({0.0f, 30.0f}, {520.0f, 120.0f})),
        std::string(message), 18, ink);

    // Both buttons need the one callback, so their handlers share it, and it lives as long as
    // either handler does.
    auto choose = std::make_shared<std::function<void(ConsentChoice)>>(std::move(onChoice));
    // With 200 wide buttons centred at -130 and 130, Decline spans -230 to -30 and Accept 30 to
    // 230, inside the panel's -280 to 280.
    AddChoice(panel, "Decline", {-130.0f, -110.0f}, {0.55f, 0.55f, 0.55f, 1.0f},
        [choose] { (*choose)(ConsentChoice::Decline); });
    AddChoice(panel, "Accept", {130.0f, -110.0f}, {0.15f, 0.55f, 0.25f, 1.0f},
        [choose] { (*choose)(ConsentChoice::Accept); });
    return root;
}

} // namespace platform::consent
