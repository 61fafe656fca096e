#pragma once
// A sphere collider. Its radius scales with the largest axis of the object's scale.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider()
        : Collider(ShapeKind::Sphere)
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

protected:
    LocalShape localShape() const override
    {
        LocalShape shape;
        shape.center = center_;
        shape.radius = radius_;
        return shape;
    }

private:
    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
};

} // namespace engine
