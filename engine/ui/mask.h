#pragma once
// Limits what is drawn below it to the shape of the graphic on its object (the renderer clips with
// the stencil), and what raycasts can hit below it to its rectangle. The mask's own graphic is drawn
// only when showMaskGraphic is set.

#include "engine/core/behaviour.h"
#include "engine/ui/graphic.h"

namespace engine {

class Mask : public Behaviour, public ICanvasRaycastFilter {
public:
    Mask() = default;
    Mask(const Mask&) = default;
    ~Mask() override;

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show);
    // The graphic on the same object that gives the shape.
    Graphic* graphic() const;
    RectTransform* rectTransform() const;
    // Enabled and with a graphic to mask by.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // The graphics below draw differently with or without the mask.
    void MarkSubtreeDirty() const;

    bool showMaskGraphic_ = true;
};

} // namespace engine
