#pragma once

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

#include <span>

namespace Zarvo {

class TransformExtensions {
public:
    // Sets the parent (world position kept) only when it differs from the current one.
    static void SetParent(engine::Transform* transform, engine::Transform* parent);
    // The anchored position of a rect transform; nothing for another transform.
    static void SetPosRect(engine::Transform* rectTransform, const engine::Vector3& pos);
    static engine::RectTransform* GetRectTransform(engine::Transform* transform);
    // Drawn last / first among its siblings, or at `index`.
    static void SetTopSibling(engine::Transform* transform);
    static void SetBottomSibling(engine::Transform* transform);
    static void SetSiblingIndex(engine::Transform* transform, int32_t index);
    // One coordinate of the world position.
    static void SetX(engine::Transform* transform, float value);
    static void SetY(engine::Transform* transform, float value);
    static void SetZ(engine::Transform* transform, float value);
    // World space: position zero and no rotation; local space: the same locally. Local scale 1.
    static void Reset(engine::Transform* transform, engine::Space space);
    // The transform nearest to `position`; the first of equals; nullptr for none.
    static engine::Transform* GetClosest(
        const engine::Vector3& position, std::span<engine::Transform* const> otherPositions);
    // Destroys every child's object at the end of the frame, last child first.
    static void DestroyAllChildren(engine::Transform* transform);
    static void DestroyAllChildren(engine::GameObject* object);
    static void DeActiveAllObjects(std::span<engine::GameObject* const> objects);
};

} // namespace Zarvo
