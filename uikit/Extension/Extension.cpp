#include "uikit/Extension/Extension.h"

#include "engine/core/random.h"

namespace {

// The upper bound of every draw is raised by this much.
constexpr float kUpperMargin = 0.0001f;

} // namespace

engine::Vector3 Extension::RandomVector3(const engine::Vector3& min, const engine::Vector3& max)
{
    const float x = engine::Random::Range(min.x, max.x + kUpperMargin);
    const float y = engine::Random::Range(min.y, max.y + kUpperMargin);
    const float z = engine::Random::Range(min.z, max.z + kUpperMargin);
    return {x, y, z};
}

engine::Vector3 Extension::WithY(const engine::Vector3& vector, float y)
{
    return {vector.x, y, vector.z};
}
