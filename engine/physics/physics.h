#pragma once
// The static physics facade: gravity, the layer collision matrix, and ray and sphere queries
// against the colliders of the current Runtime's physics world. Queries see the poses of the last
// physics step (and colliders added since); SyncTransforms pushes the objects' current poses first.

#include "engine/core/bounds.h"
#include "engine/core/mathf.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders: by the global setting, never, or always.
enum class QueryTriggerInteraction : int32_t {
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's attached body, when it has one

    Transform* transform() const;
};

class Physics {
public:
    static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
    static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int32_t AllLayers = -1;

    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    // The default for queries asked with QueryTriggerInteraction::UseGlobal (true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // The layer collision matrix: colliders on two ignoring layers neither touch nor raise
    // callbacks. Layers outside 0-31 are refused with an error line.
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);

    // A ray from origin along direction (any length; zero finds nothing). An infinite distance
    // reaches 100 km. A collider that contains the origin is not hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
        float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
        int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
        float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's buffer: the nearest hits that fit; returns how many were written.
    static int32_t RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
        std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
        int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A sphere swept from origin along direction. SphereCast skips colliders the sphere already
    // overlaps at the start; SphereCastAll reports them first, at distance 0 with a zero point and
    // the normal opposite to the direction.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
        float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius,
        const Vector3& direction, float maxDistance = Mathf::Infinity,
        int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int32_t SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
        std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
        int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes the current poses of every collider and kinematic body to the world now.
    static void SyncTransforms();
};

} // namespace engine
