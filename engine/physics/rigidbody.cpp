/*
 * Holds a body's settings and passes changes, forces and velocities on to the PhysicsWorld
 * subsystem. record_ marks whether the body is in a world: while it is set, live values come from
 * the world, otherwise from the component's fields or its transform. This class never assigns
 * record_ itself; activation and deactivation ask the world to add or remove the body. Requested
 * moves are only stored here, for the world to read as a friend.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

#include <algorithm>

namespace engine {

// record_ and any pending move keep their empty defaults. The velocities come from the stored
// fields, not from the other body's world.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other)
    , mass_(other.mass_)
    , drag_(other.drag_)
    , angularDrag_(other.angularDrag_)
    , maxAngularVelocity_(other.maxAngularVelocity_)
    , useGravity_(other.useGravity_)
    , isKinematic_(other.isKinematic_)
    , centerOfMass_(other.centerOfMass_)
    , velocity_(other.velocity_)
    , angularVelocity_(other.angularVelocity_)
{
}

Rigidbody::~Rigidbody() = default;

// Outside a world the new value simply stays in its field.
void Rigidbody::SettingsChanged()
{
    if (record_ != nullptr) {
        if (PhysicsWorld* world = FindSubsystem<PhysicsWorld>()) {
            world->RigidbodyChanged(this);
        }
    }
}

void Rigidbody::SetMass(float value)
{
    // The floor keeps zero and negative masses out.
    mass_ = std::max(value, 1e-7f);
    SettingsChanged();
}

void Rigidbody::SetDrag(float value)
{
    drag_ = std::max(value, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float value)
{
    angularDrag_ = std::max(value, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool value)
{
    useGravity_ = value;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool value)
{
    // Setting the same value again does not disturb the world.
    if (isKinematic_ == value) {
        return;
    }
    isKinematic_ = value;
    SettingsChanged();
}

void Rigidbody::SetMaxAngularVelocity(float value)
{
    maxAngularVelocity_ = std::max(value, 0.0f);
}

void Rigidbody::SetCenterOfMass(const Vector3& value)
{
    centerOfMass_ = value;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const
{
    const PhysicsWorld* world = record_ != nullptr ? FindSubsystem<PhysicsWorld>() : nullptr;
    return world != nullptr ? world->Velocity(this) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value)
{
    // Stored even when a world takes the value, so the field also serves while there is none.
    velocity_ = value;
    if (PhysicsWorld* world = record_ != nullptr ? FindSubsystem<PhysicsWorld>() : nullptr) {
        world->SetVelocity(this, value);
    }
}

Vector3 Rigidbody::angularVelocity() const
{
    const PhysicsWorld* world = record_ != nullptr ? FindSubsystem<PhysicsWorld>() : nullptr;
    return world != nullptr ? world->AngularVelocity(this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value)
{
    angularVelocity_ = value;
    if (PhysicsWorld* world = record_ != nullptr ? FindSubsystem<PhysicsWorld>() : nullptr) {
        world->SetAngularVelocity(this, value);
    }
}

Vector3 Rigidbody::centerOfMass() const
{
    const PhysicsWorld* world = record_ != nullptr ? FindSubsystem<PhysicsWorld>() : nullptr;
    if (world != nullptr) {
        return world->CenterOfMass(this);
    }
    // With no world to work out the colliders' centre, an unset value reads as the object's
    // origin.
    return centerOfMass_.value_or(Vector3::zero);
}

Vector3 Rigidbody::worldCenterOfMass() const
{
    // Goes through the object's transform, not the pose held by the world.
    return transform()->TransformPoint(centerOfMass());
}

Vector3 Rigidbody::position() const
{
    const PhysicsWorld* world = record_ != nullptr ? FindSubsystem<PhysicsWorld>() : nullptr;
    if (world == nullptr) {
        return transform()->position();
    }
    Vector3 p;
    Quaternion q;
    // BodyPose gives both parts of the pose; the rotation is not needed here.
    world->BodyPose(this, p, q);
    return p;
}

Quaternion Rigidbody::rotation() const
{
    const PhysicsWorld* world = record_ != nullptr ? FindSubsystem<PhysicsWorld>() : nullptr;
    if (world == nullptr) {
        return transform()->rotation();
    }
    Vector3 p;
    Quaternion q;
    world->BodyPose(this, p, q);
    return q;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    // Unlike a velocity, a force applied outside a world is dropped, not kept for later.
    if (PhysicsWorld* world = record_ != nullptr ? FindSubsystem<PhysicsWorld>() : nullptr) {
        world->ApplyForce(this, force, mode, nullptr);
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    if (PhysicsWorld* world = record_ != nullptr ? FindSubsystem<PhysicsWorld>() : nullptr) {
        world->ApplyForce(this, force, mode, &position);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (PhysicsWorld* world = record_ != nullptr ? FindSubsystem<PhysicsWorld>() : nullptr) {
        world->ApplyTorque(this, torque, mode);
    }
}

void Rigidbody::MovePosition(const Vector3& position)
{
    // A second call before the move is taken up replaces the first. Neither this nor MoveRotation
    // needs a world at the time of the call.
    movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    // Normalized so that the stored rotation does not carry the caller's scale.
    moveRotation_ = Quaternion::Normalize(rotation);
}

void Rigidbody::OnActivated()
{
    // Creates the physics world if there is none yet.
    if (PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>()) {
        world->AddRigidbody(this);
    }
}

void Rigidbody::OnDeactivated()
{
    // Only looks the world up, so deactivation never creates one.
    if (PhysicsWorld* world = FindSubsystem<PhysicsWorld>()) {
        world->RemoveRigidbody(this);
    }
}

} // namespace engine
