#pragma once
// A capsule collider: a cylinder with half-sphere ends along one of the object's axes
// (0 x, 1 y, 2 z). The height counts the ends; a height below twice the radius gives a sphere.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider()
        : Collider(ShapeKind::Capsule)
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
    float height() const { return height_; }
    void SetHeight(float value)
    {
        height_ = value;
        ShapeChanged();
    }
    // 0, 1 or 2 for the x, y or z axis; other values are ignored.
    int32_t direction() const { return direction_; }
    void SetDirection(int32_t value)
    {
        if (value >= 0 && value <= 2) {
            direction_ = value;
            ShapeChanged();
        }
    }

protected:
    LocalShape localShape() const override
    {
        LocalShape shape;
        shape.center = center_;
        shape.radius = radius_;
        shape.height = height_;
        shape.direction = direction_;
        return shape;
    }

private:
    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};

} // namespace engine
