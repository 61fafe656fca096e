#pragma once
// Layer-mask tests and 2D casts of a collider against the layers its layer collides with.

#include "engine/core/vector.h"
#include "engine/physics/collider2d.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace Zarvo {

class PhysicsUtils {
public:
    // At most this many hits come back from CheckCollisions.
    static constexpr size_t kMaxHits = 10;

    // The bit of the object's layer is set in the mask.
    static bool IsInLayerMask(const engine::GameObject* object, int32_t layerMask);
    // The collider swept along the direction up to the distance against the non-trigger colliders
    // of the layers its layer collides with in the 2D settings; the nearest hits, at most kMaxHits.
    static std::vector<engine::RaycastHit2D> CheckCollisions(
        const engine::Collider2D* collider, engine::Vector2 direction, float distance);
};

} // namespace Zarvo
