#pragma once
// A rigid body: puts its object under the physics world's control. A dynamic body moves by gravity,
// forces and contacts and writes its pose to its object after every physics step; a kinematic one
// follows its object (or MovePosition / MoveRotation) and pushes dynamic bodies aside. The
// colliders of the object and of its descendants (down to another rigid body) move with it.

#include "engine/core/component.h"
#include "engine/core/quaternion.h"

#include <cstdint>
#include <optional>

namespace engine {

namespace physics_detail {
struct BodyRecord;
} // namespace physics_detail

enum class ForceMode : int32_t {
    Force = 0, // continuous, scaled by the step and the mass
    Impulse = 1, // instant, scaled by the mass
    VelocityChange = 2, // instant, ignoring the mass
    Acceleration = 5, // continuous, ignoring the mass
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    // A copy is not yet in any world.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Values below 1e-7 become 1e-7.
    void SetMass(float value);
    // Linear damping: each step the velocity is divided by (1 + drag × step).
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    // Radians per second; the angular velocity is held to this length.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float value);

    // World units per second. Setting it on a kinematic body has no effect on its motion.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    // Radians per second about the world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    // In the object's local space. Unless set, it is the volume centre of the colliders.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& value);
    Vector3 worldCenterOfMass() const;

    // The body's pose as the physics world holds it (the object's, between steps).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // The force acts at a world point, adding the torque (point - centre of mass) × force.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Impulse and VelocityChange change the angular velocity at once (VelocityChange by the
    // torque vector itself); Force and Acceleration act over the next step.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to the pose during the next physics step: a kinematic body sweeps there and
    // carries its object; a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class PhysicsWorld;

    void SettingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::optional<Vector3> centerOfMass_{};
    // Held while the body is not in a world.
    Vector3 velocity_ = Vector3::zero;
    Vector3 angularVelocity_ = Vector3::zero;
    std::optional<Vector3> movePosition_{};
    std::optional<Quaternion> moveRotation_{};
    physics_detail::BodyRecord* record_ = nullptr;
};

} // namespace engine
