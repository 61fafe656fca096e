#pragma once
// A 2D box collider: a rectangle around an offset in the object's x-y plane.

#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    // Full size along the object's x and y axes, before the object's scale.
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& value) { size_ = value; }

    WorldShape2D worldShape() const override;

private:
    Vector2 size_ = Vector2::one;
};

} // namespace engine
