#pragma once
// Editor data: a material with a 4-vector property value. No game code reads it.

#include "engine/core/vector.h"

#include <memory>

namespace engine {
class Material;
}

struct EchoLoginMaterial {
    std::shared_ptr<engine::Material> material;
    engine::Vector4 value{1.0f, 1.0f, 1.0f, 1.0f};
};
