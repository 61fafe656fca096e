#pragma once

#include "engine/core/vector.h"

#include <optional>

namespace Zarvo {

class VectorExtensions {
public:
    // Each given component replaces the vector's.
    static engine::Vector3 With(const engine::Vector3& vector, std::optional<float> x = std::nullopt,
        std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    static engine::Vector3 WithX(const engine::Vector3& vector, float x);
    static engine::Vector3 WithY(const engine::Vector3& vector, float y);
    static engine::Vector3 WithZ(const engine::Vector3& vector, float z);
    // Each given component is added.
    static engine::Vector3 Add(const engine::Vector3& vector, std::optional<float> x = std::nullopt,
        std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    // Maps `value` from [from1, to1] onto [from2, to2], without clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2);
};

} // namespace Zarvo
