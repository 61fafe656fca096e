/*
 * Tells the affected graphics to refresh their materials when masking changes, and filters
 * raycasts by the mask's rectangle. Activation and deactivation mark the whole subtree through
 * MarkSubtreeDirty.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

Mask::~Mask() = default;

void Mask::SetShowMaskGraphic(bool show)
{
    if (showMaskGraphic_ != show) {
        showMaskGraphic_ = show;
        // Only the mask's own graphic depends on this setting, so the subtree is left alone.
        if (Graphic* shape = graphic()) {
            shape->SetMaterialDirty();
        }
    }
}

Graphic* Mask::graphic() const
{
    return GetComponent<Graphic>();
}

RectTransform* Mask::rectTransform() const
{
    return dynamic_cast<RectTransform*>(transform());
}

bool Mask::MaskEnabled() const
{
    return isActiveAndEnabled() && graphic() != nullptr;
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const
{
    const RectTransform* rt = rectTransform();
    // A disabled mask, or one without a rectangle, blocks no hits. The graphic plays no part here,
    // unlike in MaskEnabled.
    return !isActiveAndEnabled() || rt == nullptr
        || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

void Mask::OnActivated()
{
    gameObject()->AddComponent<RectTransform>();
    MarkSubtreeDirty();
}

void Mask::OnDeactivated()
{
    MarkSubtreeDirty();
}

void Mask::MarkSubtreeDirty() const
{
    // Nothing is marked below an inactive object; OnActivated marks the subtree when the mask
    // comes back.
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        return;
    }
    for (Graphic* below : gameObject()->GetComponentsInChildren<Graphic>()) {
        below->SetMaterialDirty();
    }
}

} // namespace engine
