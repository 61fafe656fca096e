#pragma once
// The transform of a UI element. Its layout fields live here; the layout maths come with the UI.

#include "engine/core/rect.h"
#include "engine/core/transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    ~RectTransform() override;

protected:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
};

} // namespace engine
