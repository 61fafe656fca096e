/*
 * Tests an object's layer against a bit mask, and sweeps a collider with a mask built from its own
 * layer's collision settings, copying the hits out of a fixed-size buffer.
 */
#include "framework/Utility/PhysicsUtils.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics2d.h"

#include <array>
#include <span>

namespace Zarvo {

bool PhysicsUtils::IsInLayerMask(const engine::GameObject* object, int32_t layerMask)
{
    const int32_t layer = object->layer();
    // Shifting a 32-bit value by a negative count or by more than 31 is undefined, so such a layer
    // counts as not in the mask.
    if (layer < 0 || layer > 31) {
        return false;
    }
    return ((static_cast<uint32_t>(layerMask) >> layer) & 1U) != 0;
}

std::vector<engine::RaycastHit2D> PhysicsUtils::CheckCollisions(
    const engine::Collider2D* collider, engine::Vector2 direction, float distance)
{
    engine::ContactFilter2D filter;
    filter.useTriggers = false;
    filter.SetLayerMask(
        engine::LayerMask{engine::Physics2D::GetLayerCollisionMask(collider->gameObject()->layer())});
    std::array<engine::RaycastHit2D, kMaxHits> buffer{};
    const int32_t count
        = collider->Cast(direction, filter, std::span<engine::RaycastHit2D>(buffer), distance);
    // Entries from count onwards are still default-made and must not reach the caller.
    return {buffer.begin(), buffer.begin() + count};
}

} // namespace Zarvo
