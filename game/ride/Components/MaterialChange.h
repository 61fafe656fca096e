#pragma once
// Editor data: an object and the material it swaps for another. No game code reads it.

#include "engine/core/object.h"

#include <memory>

namespace engine {
class GameObject;
class Material;
} // namespace engine

struct MaterialChange {
    engine::Ref<engine::GameObject> objToBeChanged;
    std::shared_ptr<engine::Material> oldMaterial;
    std::shared_ptr<engine::Material> newMaterial;
};
