#pragma once
// The 2D physics settings and the registry of active 2D colliders: its own layer collision matrix,
// separate from the 3D one.

#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"

#include <cstdint>
#include <vector>

namespace engine {

class Physics2D {
public:
    // Layers outside 0-31 are refused with an error line.
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
    // The mask of the layers that a collider on `layer` collides with.
    static int32_t GetLayerCollisionMask(int32_t layer);
};

// Created on first use, like the 3D world.
class Physics2DWorld final : public Subsystem {
public:
    Physics2DWorld();

    bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const;
    void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore);
    int32_t LayerCollisionMask(int32_t layer) const;

    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    int32_t Cast(const Collider2D& caster, const Vector2& direction, const ContactFilter2D& filter,
        std::span<RaycastHit2D> results, float distance);

private:
    uint32_t collide_[32];
    std::vector<Collider2D*> colliders_; // active ones, in activation order
    std::vector<RaycastHit2D> hits_;
};

} // namespace engine
