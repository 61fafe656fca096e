#pragma once
// A box collider: an oriented box around a centre in the object's space.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider()
        : Collider(ShapeKind::Box)
    {
    }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value)
    {
        center_ = value;
        ShapeChanged();
    }
    // Full size along the object's axes, before the object's scale.
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& value)
    {
        size_ = value;
        ShapeChanged();
    }

protected:
    LocalShape localShape() const override
    {
        LocalShape shape;
        shape.center = center_;
        shape.size = size_;
        return shape;
    }

private:
    Vector3 center_ = Vector3::zero;
    Vector3 size_ = Vector3::one;
};

} // namespace engine
