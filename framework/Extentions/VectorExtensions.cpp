/*
 * Builds changed copies of a vector and rescales numbers between ranges; the input vector is never
 * modified.
 */
#include "framework/Extentions/VectorExtensions.h"

namespace Zarvo {

engine::Vector3 VectorExtensions::With(
    const engine::Vector3& vector, std::optional<float> x, std::optional<float> y, std::optional<float> z)
{
    // A component given as 0 still counts as given and replaces the old value; only an absent one
    // keeps it.
    return {x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z)};
}

engine::Vector3 VectorExtensions::WithX(const engine::Vector3& vector, float x)
{
    return {x, vector.y, vector.z};
}

engine::Vector3 VectorExtensions::WithY(const engine::Vector3& vector, float y)
{
    return {vector.x, y, vector.z};
}

engine::Vector3 VectorExtensions::WithZ(const engine::Vector3& vector, float z)
{
    return {vector.x, vector.y, z};
}

engine::Vector3 VectorExtensions::Add(
    const engine::Vector3& vector, std::optional<float> x, std::optional<float> y, std::optional<float> z)
{
    return {vector.x + x.value_or(0.0f), vector.y + y.value_or(0.0f), vector.z + z.value_or(0.0f)};
}

float VectorExtensions::Remap(float value, float from1, float to1, float from2, float to2)
{
    // Remapping 5 from [0, 10] to [100, 200] gives 0.5 * 100 + 100 = 150, and 15 gives 250. from1
    // and to1 must differ, because their difference is the divisor.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

} // namespace Zarvo
