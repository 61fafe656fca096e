#pragma once
// Colliders: the shapes the physics world detects contacts with and answers queries against, and
// what a contact callback is told about the other side.

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/core/quaternion.h"

#include <array>
#include <cstdint>

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
} // namespace physics_detail

// One point of a collision, seen from `thisCollider`: the normal points from the other collider
// towards this one; a negative separation is a penetration.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter, Stay and Exit are told: the other collider, its object and rigid body, the
// contact points (none on exit) and the other body's velocity relative to this one's.
struct Collision {
    static constexpr int32_t kMaxContacts = 4;

    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 relativeVelocity;
    int32_t contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    Transform* transform() const;
    // Throws std::out_of_range outside [0, contactCount).
    const ContactPoint& GetContact(int32_t index) const;
};

class Collider : public Behaviour {
public:
    enum class ShapeKind : uint8_t {
        Box,
        Sphere,
        Capsule,
        Wheel,
    };
    // The shape in world units: centre and rotation in the world, sizes scaled by the object's
    // scale. A capsule's halfHeight is half the distance between its two sphere centres.
    struct WorldShape {
        ShapeKind kind = ShapeKind::Box;
        Vector3 center;
        Quaternion rotation;
        Vector3 halfExtents;
        float radius = 0.0f;
        float halfHeight = 0.0f;
        int32_t axis = 1;
    };

    Collider() = default;
    // A copy is not yet in any world.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // The rigid body this collider moves with (on its object or an ancestor); nullptr for a static
    // collider or one that is not active.
    Rigidbody* attachedRigidbody() const;
    // The world box around the shape at the object's current pose.
    Bounds bounds() const;

    ShapeKind shapeKind() const { return kind_; }
    WorldShape worldShape() const;

protected:
    explicit Collider(ShapeKind kind)
        : kind_(kind)
    {
    }
    void OnActivated() override;
    void OnDeactivated() override;
    // Subclasses call this when a size or the centre changes.
    void ShapeChanged();

    // The shape in the object's own space, unscaled.
    struct LocalShape {
        Vector3 center;
        Vector3 size;
        float radius = 0.0f;
        float height = 0.0f;
        int32_t direction = 1;
    };
    virtual LocalShape localShape() const = 0;

private:
    friend class PhysicsWorld;

    ShapeKind kind_ = ShapeKind::Box;
    bool isTrigger_ = false;
    physics_detail::ColliderRecord* record_ = nullptr;
};

} // namespace engine
