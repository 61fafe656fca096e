#pragma once
// Layers of objects and a sorting order that puts lower objects in front.

#include "engine/core/vector.h"

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Zarvo {

class LayerUtils {
public:
    static constexpr int32_t sortingOrderDefault = 5000;

    // offset + (baseSortingOrder - y) truncated toward zero.
    static int32_t GetSortingOrder(
        engine::Vector3 position, int32_t offset = 0, int32_t baseSortingOrder = sortingOrderDefault);
    // Sets the layer, and on every descendant (depth first, in child order) when asked.
    static void SetLayer(engine::GameObject* object, int32_t layer, bool applyToChildren = false);
    // The layer of that name (-1 for a name that names none).
    static void SetLayer(engine::GameObject* object, std::string_view nameLayer);
    // The named layer on the object and its active descendants.
    static void SetLayerAllChildren(engine::GameObject* object, std::string_view nameLayer);
};

} // namespace Zarvo
