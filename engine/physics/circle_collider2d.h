#pragma once
// A 2D circle collider around an offset in the object's x-y plane.

#include "engine/physics/collider2d.h"

namespace engine {

// A circle; its radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float value) { radius_ = value; }

    WorldShape2D worldShape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
