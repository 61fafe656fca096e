#pragma once
// A minimal ray-suspension wheel. Each physics step it casts a ray from its centre along its
// object's down axis, as long as the suspension travel plus the radius; on ground it pushes its
// rigid body up with a spring and damper, resists sliding sideways, and drives it forward with
// the motor torque. It has no shape: queries and contacts do not see it.

#include "engine/physics/collider.h"

namespace engine {

// A spring of the suspension: force per unit of compression, force per unit of compression speed,
// and the rest point along the travel (0 fully extended, 1 fully compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

class WheelCollider : public Collider {
public:
    WheelCollider()
        : Collider(ShapeKind::Wheel)
    {
    }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value)
    {
        center_ = value;
        ShapeChanged();
    }
    float radius() const { return radius_; }
    void SetRadius(float value)
    {
        radius_ = value;
        ShapeChanged();
    }
    float suspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float value) { suspensionDistance_ = value; }
    const JointSpring& suspensionSpring() const { return suspensionSpring_; }
    void SetSuspensionSpring(const JointSpring& value) { suspensionSpring_ = value; }
    // Newton metres about the axle; positive drives along the object's forward axis.
    float motorTorque() const { return motorTorque_; }
    void SetMotorTorque(float value) { motorTorque_ = value; }

    // The suspension's axes in the world: up is the object's up axis, down its opposite.
    Vector3 up() const;
    Vector3 down() const;
    // The wheel touched the ground in the last physics step.
    bool isGrounded() const { return grounded_; }

protected:
    LocalShape localShape() const override
    {
        LocalShape shape;
        shape.center = center_;
        shape.radius = radius_;
        return shape;
    }

private:
    friend class PhysicsWorld;

    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring suspensionSpring_{};
    float motorTorque_ = 0.0f;
    bool grounded_ = false;
};

} // namespace engine
