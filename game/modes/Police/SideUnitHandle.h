#pragma once
// The ray sensor of a police chase bike: two rays a side along world ±x, and two forward along +z,
// from offsets taken along the world axes, against the target layers. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/vector.h"
#include "engine/physics/physics.h"

#include <cstdint>

namespace engine {
class Transform;
}

// What one side check found.
struct SideHits {
    bool left = false;
    bool right = false;
    engine::Transform* tfLeft = nullptr;
    engine::Transform* tfRight = nullptr;
};

class SideUnitHandle : public engine::Behaviour {
public:
    SideUnitHandle() = default;
    SideUnitHandle(const SideUnitHandle&) = default;
    ~SideUnitHandle() override = default;

    // Rays of length `rayDistance`: which side hit, and the collider's transform on each side (the
    // first ray's when both hit), nullptr where nothing was hit.
    void CheckHitSideUnit(float rayDistance, bool& left, bool& right, engine::Transform*& tfLeft,
        engine::Transform*& tfRight) const;
    void CheckHitForwardUnit(float rayDistance, bool& hitForward1, bool& hitForward2,
        engine::Transform*& tfForward1, engine::Transform*& tfForward2) const;
    // The side check of `sensor`, or nothing found without one.
    static SideHits Sense(const SideUnitHandle* sensor, float rayDistance);
    // Rolls a bike's body model a step (0.15 of the way) toward -degrees x tilt about z.
    static void RollBody(engine::Transform* body, float degrees, float tilt);

    // One ray from this sensor's position plus `pos` along `dir` (normalised), `dis` long: its
    // first hit, or a hit with no collider.
    engine::RaycastHit RayHit(engine::Vector3 pos, float dis, engine::Vector3 dir) const;
    engine::RaycastHit RayHitForWard(engine::Vector3 pos, float dis, engine::Vector3 dir) const
    {
        return RayHit(pos, dis, dir);
    }

    int32_t layerTarget = 0;
    float offsetX = 0.2f, offsetY = 1.0f, offsetZ = -1.0f;
    float forwardOffsetX = 0.2f, forwardOffsetY = 1.0f, forwardOffsetZ = -1.0f;
    bool isShowGizmos = false;

private:
    // The transform of the collider of the first ray that hit, or nullptr.
    static engine::Transform* FirstHit(const engine::RaycastHit& first, const engine::RaycastHit& second);
};
