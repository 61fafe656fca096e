/*
 * Derives a sorting order from an object's height and writes layers to one object or to its
 * hierarchy.
 */
#include "framework/Utility/LayerUtils.h"

#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/transform.h"

#include <vector>

namespace Zarvo {

int32_t LayerUtils::GetSortingOrder(engine::Vector3 position, int32_t offset, int32_t baseSortingOrder)
{
    // A smaller y gives a larger order. With base 5000, y = 2.3 gives 4997.7 and so 4997, to which
    // the offset is added. Objects less than one unit apart in height can share an order.
    return offset + static_cast<int32_t>(static_cast<float>(baseSortingOrder) - position.y);
}

void LayerUtils::SetLayer(engine::GameObject* object, int32_t layer, bool applyToChildren)
{
    object->SetLayer(layer);
    if (!applyToChildren) {
        return;
    }
    engine::Transform* transform = object->transform();
    for (int32_t i = 0; i < transform->childCount(); ++i) {
        // Passing true makes the child go on to its own children; a childless object ends the
        // recursion.
        SetLayer(transform->GetChild(i)->gameObject(), layer, true);
    }
}

void LayerUtils::SetLayer(engine::GameObject* object, std::string_view nameLayer)
{
    object->SetLayer(engine::LayerMask::NameToLayer(nameLayer));
}

void LayerUtils::SetLayerAllChildren(engine::GameObject* object, std::string_view nameLayer)
{
    for (engine::Transform* transform : object->GetComponentsInChildren<engine::Transform>()) {
        transform->gameObject()->SetLayer(engine::LayerMask::NameToLayer(nameLayer));
    }
}

} // namespace Zarvo
