/*
 * Answers from the object's own RectTransform where the mask lies in the world and whether a
 * screen point may hit what is below it, leaving the point test to RectTransformUtility.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

RectMask2D::~RectMask2D() = default;

RectTransform* RectMask2D::rectTransform() const
{
    return dynamic_cast<RectTransform*>(transform());
}

std::array<Vector3, 4> RectMask2D::GetWorldCorners() const
{
    const RectTransform* rt = rectTransform();
    return rt != nullptr ? rt->GetWorldCorners() : std::array<Vector3, 4>{};
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const
{
    const RectTransform* rt = rectTransform();
    // With the mask inactive or no rectangle to test, nothing is filtered out.
    return !isActiveAndEnabled() || rt == nullptr
        || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

void RectMask2D::OnActivated()
{
    gameObject()->AddComponent<RectTransform>();
}

} // namespace engine
