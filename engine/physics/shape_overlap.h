#pragma once
// Exact overlap of the shapes the physics world holds (internal to engine/physics). Each shape is
// a core grown by a radius: a box by nothing, a sphere's centre or a capsule's segment by its
// radius. Touching counts as overlapping.

#include <LinearMath/btVector3.h>

namespace engine::physics_detail {

struct ColliderRecord;

// Squared distance from p, in a capsule's own frame, to its segment along `axis`.
float SegmentDistanceSquared(const btVector3& p, int axis, float halfHeight);
// What a collider's core is grown by: a sphere's or a capsule's radius, nothing for a box.
float CoreRadius(const ColliderRecord& rec);
// Squared distance from a world point to the core of a collider at its world pose.
float CoreDistanceSquared(const ColliderRecord& rec, const btVector3& point);
// Whether two colliders overlap or touch at their world poses. Wheels overlap nothing.
bool ShapesOverlap(const ColliderRecord& a, const ColliderRecord& b);

} // namespace engine::physics_detail
