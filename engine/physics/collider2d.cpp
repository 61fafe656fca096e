/*
 * Registers 2D colliders with the 2D physics world as they become active or inactive, passes casts
 * on to it, and works out each shape in world space. The base supplies centre and axes; the box
 * and circle versions then add their scaled extent.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider2D::~Collider2D() = default;

void Collider2D::OnActivated()
{
    if (Physics2DWorld* world = engine::GetOrAddSubsystem<Physics2DWorld>()) {
        world->Add(this);
    }
}

void Collider2D::OnDeactivated()
{
    // Only looks for a world here, since leaving one is no reason to create it.
    if (Physics2DWorld* world = engine::FindSubsystem<Physics2DWorld>()) {
        world->Remove(this);
    }
}

int32_t Collider2D::Cast(const Vector2& direction, const ContactFilter2D& filter,
    std::span<RaycastHit2D> results, float distance) const
{
    Physics2DWorld* world = engine::GetOrAddSubsystem<Physics2DWorld>();
    if (world == nullptr || !isActiveAndEnabled()) {
        return 0;
    }
    return world->Cast(*this, direction, filter, results, distance);
}

Collider2D::WorldShape2D Collider2D::BaseWorldShape() const
{
    Collider2D::WorldShape2D shape;
    const Transform* t = transform();
    const Vector3 right = t->rotation() * Vector3::right;
    const Vector3 up = t->rotation() * Vector3::up;
    // The offset goes through the full transform, so scale and rotation move the centre too.
    shape.center = Vector2(t->TransformPoint(Vector3(offset_)));
    // Dropping z shortens a tilted axis, hence the renormalizing: (0.5, 0) becomes (1, 0).
    shape.axisX = Vector2(right.x, right.y).normalized();
    shape.axisY = Vector2(up.x, up.y).normalized();
    return shape;
}

Collider2D::WorldShape2D BoxCollider2D::worldShape() const
{
    WorldShape2D shape = BaseWorldShape();
    const Vector3 scale = transform()->lossyScale();
    // Absolute values keep mirrored objects positive: size (2, 1) at scale (-3, 1) gives (3, 0.5).
    shape.halfSize = Vector2(std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y)) * 0.5f;
    return shape;
}

Collider2D::WorldShape2D CircleCollider2D::worldShape() const
{
    WorldShape2D shape = BaseWorldShape();
    const Vector3 scale = transform()->lossyScale();
    shape.circle = true;
    // The larger scale wins, so the shape stays a circle: radius 0.5 at scale (2, -3) gives 1.5.
    shape.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

} // namespace engine
