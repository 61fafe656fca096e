#pragma once
// Clips what is drawn below it to its rectangle (the renderer clips by rectangle, no stencil), and
// what raycasts can hit below it likewise.

#include "engine/core/behaviour.h"
#include "engine/ui/graphic.h"

namespace engine {

class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
    ~RectMask2D() override;

    RectTransform* rectTransform() const;
    // The clipping rectangle's corners in world space: bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

protected:
    void OnActivated() override;
};

} // namespace engine
