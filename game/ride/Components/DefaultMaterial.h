#pragma once
// Editor data: a material with the colour it is reset to. No game code reads it.

#include "engine/core/color.h"

#include <memory>

namespace engine {
class Material;
}

struct DefaultMaterial {
    std::shared_ptr<engine::Material> material;
    engine::Color value{1.0f, 1.0f, 1.0f, 1.0f};
};
