#pragma once
// The physics world of a Runtime: one Bullet world, stepped once per fixed step, and our contact
// semantics on top (trigger and collision callbacks, layers, queries, wheels). Created on first use;
// components and the Physics facade reach it through Get().

#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

#include <memory>

namespace engine {

class Collider;
class Rigidbody;
enum class ForceMode : int32_t;

class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics step of Time::fixedDeltaTime(), then the callbacks. The fixed-step hook calls it.
    void Step();
    void SyncTransforms();

    Vector3 gravity() const;
    void SetGravity(const Vector3& value);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
    bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const;
    void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore);
    // The layers that a collider on `layer` touches, as a mask.
    int32_t LayerCollisionMask(int32_t layer) const;

    // Queries; the direction need not be unit length.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
        QueryTriggerInteraction triggers, RaycastHit* hit);
    // Every hit, nearest first, into an internal buffer that stays valid until the next query.
    std::span<const RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
        int32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
        int32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
    std::span<const RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
        float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers);

    // Called by the components.
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void ColliderChanged(Collider* collider);
    void AddRigidbody(Rigidbody* body);
    void RemoveRigidbody(Rigidbody* body);
    void RigidbodyChanged(Rigidbody* body);
    Rigidbody* AttachedRigidbody(const Collider* collider) const;
    Vector3 Velocity(const Rigidbody* body) const;
    void SetVelocity(Rigidbody* body, const Vector3& value);
    Vector3 AngularVelocity(const Rigidbody* body) const;
    void SetAngularVelocity(Rigidbody* body, const Vector3& value);
    void BodyPose(const Rigidbody* body, Vector3& position, Quaternion& rotation) const;
    Vector3 CenterOfMass(const Rigidbody* body) const;
    void ApplyForce(Rigidbody* body, const Vector3& force, ForceMode mode, const Vector3* atPosition);
    void ApplyTorque(Rigidbody* body, const Vector3& torque, ForceMode mode);

    struct Impl;

private:
    Runtime* runtime_ = nullptr;
    int hookId_ = 0;
    bool queriesHitTriggers_ = true;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
