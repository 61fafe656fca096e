#pragma once
// Rays, axis-aligned boxes and planes in world space.

#include "engine/core/vector.h"

namespace engine {

// A half-line from origin; the direction is normalised on construction.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_)
        : origin(origin_)
        , direction(direction_.normalized())
    {
    }

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box kept as its centre and half-size. Its faces count as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size)
        : center(center_)
        , extents(size * 0.5f)
    {
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetSize(Vector3 value) { extents = value * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 min, Vector3 max)
    {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    constexpr bool Contains(Vector3 point) const
    {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z
            && point.z <= hi.z;
    }
    // Grows the box just enough to hold the point or the other box.
    constexpr void Encapsulate(Vector3 point)
    {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    constexpr void Encapsulate(const Bounds& other)
    {
        SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }
    // Grows the size (not the extents) by amount on every axis, keeping the centre.
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }
    // True when the boxes share at least a point; touching faces count.
    constexpr bool Intersects(const Bounds& other) const
    {
        const Vector3 lo = min();
        const Vector3 hi = max();
        const Vector3 otherLo = other.min();
        const Vector3 otherHi = other.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y
            && lo.z <= otherHi.z && hi.z >= otherLo.z;
    }
    // The point of the box nearest to point: point itself when inside.
    constexpr Vector3 ClosestPoint(Vector3 point) const
    {
        return Vector3::Max(min(), Vector3::Min(point, max()));
    }
    // Squared distance from point to the box; 0 inside.
    constexpr float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
    // On a hit, distance is how far along the ray the box starts: 0 when the ray starts inside.
    // On a miss it is 0 and the result false.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

// The points p with Dot(normal, p) + distance == 0. The normal points to the positive side.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized())
        , distance(-Vector3::Dot(normal, inPoint))
    {
    }
    // Through three points; seen from the side the normal points to, a -> b -> c runs clockwise.
    Plane(Vector3 a, Vector3 b, Vector3 c)
        : normal(Vector3::Cross(b - a, c - a).normalized())
        , distance(-Vector3::Dot(normal, a))
    {
    }

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const
    {
        return point - normal * GetDistanceToPoint(point);
    }
    // enter is the signed distance along the ray to the plane; the result is true when that lies
    // ahead (enter > 0). A ray parallel to the plane gives false and enter = 0.
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace engine
