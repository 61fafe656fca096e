#pragma once
// Building blocks of the simulated adverts' UI trees.

#include "engine/core/color.h"
#include "engine/core/rect_transform.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

namespace platform::ads {

struct RectLayout {
    engine::Vector2 anchorMin;
    engine::Vector2 anchorMax;
    engine::Vector2 pivot;
    engine::Vector2 anchoredPosition;
    engine::Vector2 sizeDelta;
};

// A new UI object under `parent`, laid out as given.
engine::RectTransform* MakeRect(std::string name, engine::Transform* parent, const RectLayout& layout);
void ApplyLayout(engine::RectTransform* rect, const RectLayout& layout);
// Centred text on `rect`'s object; it takes no clicks.
engine::Text* AddLabel(engine::RectTransform* rect, std::string text, int32_t fontSize, engine::Color color);

} // namespace platform::ads
