#pragma once
// What the stand-ins' on-screen overlays are built from (the advert overlay and views, the consent
// form, the developer console): one table of their canvases' sorting orders, a canvas of their own
// kept across scene loads, laid-out rectangles, labels and buttons.

#include "engine/core/color.h"
#include "engine/core/rect_transform.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Canvas;
class Text;
} // namespace engine

namespace platform {

// The sorting orders of the overlays' canvases, from the back to the front; every one lies above the
// game's own canvases.
struct OverlayOrder {
    static constexpr int32_t consentForm = 30000;
    static constexpr int32_t console = 32000;
    static constexpr int32_t adViews = 32766;
    static constexpr int32_t adOverlay = 32767;
};

struct RectLayout {
    engine::Vector2 anchorMin;
    engine::Vector2 anchorMax;
    engine::Vector2 pivot;
    engine::Vector2 anchoredPosition;
    engine::Vector2 sizeDelta;

    // Over the whole parent.
    static RectLayout Stretched();
    // Anchored at the parent's centre, `size` large, its centre `offset` from there.
    static RectLayout Centered(engine::Vector2 offset, engine::Vector2 size);
};

// A root object `name` with a canvas at `sortingOrder`, kept across scene loads; with a raycaster
// when the overlay takes clicks.
engine::Canvas* CreateOverlayCanvas(std::string name, int32_t sortingOrder, bool takesClicks);
// A new UI object under `parent`, laid out as given.
engine::RectTransform* MakeRect(std::string name, engine::Transform* parent, const RectLayout& layout);
void ApplyLayout(engine::RectTransform* rect, const RectLayout& layout);
// Centred text on `rect`'s object; it takes no clicks.
engine::Text* AddLabel(engine::RectTransform* rect, std::string text, int32_t fontSize, engine::Color color);
// An image of `color` and a button on `rect`'s object, with a child "Label" over all of it.
engine::Button* AddButton(engine::RectTransform* rect, engine::Color color, std::string label,
    int32_t fontSize, engine::Color labelColor);

} // namespace platform
