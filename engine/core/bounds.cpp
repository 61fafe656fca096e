/*
 * Solves where a ray, written as origin plus direction times a distance, meets a box or a plane.
 * The box test narrows one shared interval axis by axis, while the plane test is a single division
 * guarded against a zero divisor.
 */
#include "engine/core/bounds.h"

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    // Slabs: the ray is inside the box for t in [nearT, farT] on every axis at once.
    const Vector3 lo = min();
    const Vector3 hi = max();
    float nearT = Mathf::NegativeInfinity;
    float farT = Mathf::Infinity;
    distance = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // Dividing by zero here could give 0/0, a NaN, when the origin lies on a face, so a
        // parallel axis only checks that the origin is between the faces.
        if (direction == 0.0f) {
            if (origin < lo[axis] || origin > hi[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        // A negative direction meets the high face first; swapping keeps t0 as the entry.
        if (t0 > t1) {
            const float swap = t0;
            t0 = t1;
            t1 = swap;
        }
        nearT = Mathf::Max(nearT, t0);
        farT = Mathf::Min(farT, t1);
        if (nearT > farT) {
            return false;
        }
    }
    if (farT < 0.0f) {
        return false; // behind the origin
    }
    distance = Mathf::Max(nearT, 0.0f);
    return true;
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    const float along = Vector3::Dot(ray.direction, normal);
    if (along == 0.0f) {
        enter = 0.0f;
        return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

} // namespace engine
