/*
 * Turns a collider's local settings and its object's transform into a world-space shape and
 * bounds, and keeps PhysicsWorld informed. Activation adds the collider there and deactivation
 * removes it; in between, changed settings are reported through ShapeChanged. The shape is worked
 * out anew on each call, and the bounds are built from it, so neither is cached here.
 */
#include "engine/physics/collider.h"

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

Transform* Collision::transform() const
{
    return collider != nullptr ? collider->transform() : nullptr;
}

// The limit is contactCount, not the size of `contacts`; a negative index throws too.
const ContactPoint& Collision::GetContact(int32_t index) const
{
    if (index < 0 || index >= contactCount) {
        throw std::out_of_range("Collision::GetContact: index outside the contacts");
    }
    return contacts[static_cast<size_t>(index)];
}

// Does not take over record_, which belongs to the other collider's place in the physics world.
Collider::Collider(const Collider& other)
    : Behaviour(other)
    , kind_(other.kind_)
    , isTrigger_(other.isTrigger_)
{
}

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool value)
{
    // Setting the same value again does not trouble the physics world.
    if (isTrigger_ == value) {
        return;
    }
    isTrigger_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const
{
    const PhysicsWorld* world = FindSubsystem<PhysicsWorld>();
    return world != nullptr ? world->AttachedRigidbody(this) : nullptr;
}

void Collider::OnActivated()
{
    if (PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>()) {
        world->AddCollider(this);
    }
}

void Collider::OnDeactivated()
{
    if (PhysicsWorld* world = FindSubsystem<PhysicsWorld>()) {
        world->RemoveCollider(this);
    }
}

void Collider::ShapeChanged()
{
    // Without a record there is nothing to update; the new settings are read when worldShape is
    // next called.
    if (record_ != nullptr) {
        if (PhysicsWorld* world = FindSubsystem<PhysicsWorld>()) {
            world->ColliderChanged(this);
        }
    }
}

Collider::WorldShape Collider::worldShape() const
{
    WorldShape shape;
    shape.kind = kind_;
    const Transform* t = transform();
    const LocalShape local = localShape();
    if (t == nullptr) {
        shape.center = local.center;
        shape.halfExtents = local.size * 0.5f;
        shape.radius = local.radius;
        shape.halfHeight = std::max(0.0f, local.height * 0.5f - local.radius);
        shape.axis = local.direction;
        return shape;
    }
    const Vector3 s = t->lossyScale();
    // A mirrored object has negative scale, but sizes must stay positive.
    const Vector3 scale(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    shape.center = t->TransformPoint(local.center);
    shape.rotation = t->rotation();
    switch (kind_) {
    case ShapeKind::Box:
        shape.halfExtents = Vector3::Scale(local.size, scale) * 0.5f;
        // The scale is already positive; this handles a negative size set on the collider.
        shape.halfExtents = Vector3(
            std::fabs(shape.halfExtents.x), std::fabs(shape.halfExtents.y), std::fabs(shape.halfExtents.z));
        break;
    case ShapeKind::Sphere:
        // A sphere cannot stretch into an ellipsoid, so the largest scale wins and the shape
        // covers the object on every axis.
        shape.radius = std::fabs(local.radius) * std::max({scale.x, scale.y, scale.z});
        break;
    case ShapeKind::Capsule: {
        const int32_t axis = local.direction;
        const float along = scale[axis];
        // The two axes other than the capsule's own, wrapping past z. With direction 1, radius
        // 0.5, height 2 and scale (1, 2, 3), across is 3, the radius 1.5 and halfHeight 2 * 2 *
        // 0.5 - 1.5 = 0.5.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        shape.axis = axis;
        shape.radius = std::fabs(local.radius) * across;
        // Half the length of the straight part, without the round ends; zero leaves a sphere.
        shape.halfHeight = std::max(0.0f, std::fabs(local.height) * along * 0.5f - shape.radius);
        break;
    }
    case ShapeKind::Wheel:
        shape.radius = std::fabs(local.radius) * scale.y;
        break;
    }
    return shape;
}

Bounds Collider::bounds() const
{
    const WorldShape shape = worldShape();
    Vector3 extents;
    switch (shape.kind) {
    case ShapeKind::Box: {
        // Each world axis gathers the box's half sizes along the rotated local axes.
        const Vector3 ax = shape.rotation * Vector3(shape.halfExtents.x, 0.0f, 0.0f);
        const Vector3 ay = shape.rotation * Vector3(0.0f, shape.halfExtents.y, 0.0f);
        const Vector3 az = shape.rotation * Vector3(0.0f, 0.0f, shape.halfExtents.z);
        // Absolute values make each corner count whichever way it points. A box with half sizes of
        // 1, turned 45 degrees about y, gets about 1.41 in x and z and 1 in y.
        extents = Vector3(std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
            std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z));
        break;
    }
    case ShapeKind::Sphere:
    case ShapeKind::Wheel:
        extents = Vector3(shape.radius, shape.radius, shape.radius);
        break;
    case ShapeKind::Capsule: {
        Vector3 axis;
        axis[shape.axis] = shape.halfHeight;
        // Turns the half segment between the end centres into world space; the radius then widens
        // it equally on each axis. Upright, with halfHeight 0.5 and radius 0.5, the extents are
        // (0.5, 1, 0.5).
        const Vector3 a = shape.rotation * axis;
        extents = Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z))
            + Vector3(shape.radius, shape.radius, shape.radius);
        break;
    }
    }
    Bounds result;
    result.center = shape.center;
    result.extents = extents;
    return result;
}

// Needs a transform, unlike worldShape, which also works without one.
Vector3 WheelCollider::up() const
{
    return transform()->up();
}

Vector3 WheelCollider::down() const
{
    return -transform()->up();
}

} // namespace engine
