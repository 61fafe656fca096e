#include "engine/physics/shape_overlap.h"

#include "engine/physics/physics_world_impl.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::physics_detail {

namespace {

using Kind = Collider::ShapeKind;

// Squared distance from p to the box [-h, h].
float PointBoxDistanceSquared(const btVector3& p, const btVector3& h)
{
    const btVector3 closest(
        std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z()));
    return (p - closest).length2();
}

// Squared distance from the segment p0-p1 to the box [-h, h]. Along the segment it is convex and
// quadratic between the points where the segment crosses a face plane, so its least value is at
// one of those points, an end, or the vertex of one of the pieces.
float SegmentBoxDistanceSquared(const btVector3& p0, const btVector3& p1, const btVector3& h)
{
    const btVector3 d = p1 - p0;
    // 0, the crossings of face planes in order, 1.
    std::array<float, 8> ts{0.0f, 1.0f};
    size_t count = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            continue;
        }
        for (const float plane : {-h[i], h[i]}) {
            const float t = (plane - p0[i]) / d[i];
            if (t > 0.0f && t < 1.0f) {
                // Kept in order; there are at most six.
                size_t at = count++;
                for (; at > 1 && ts[at - 1] > t; --at) {
                    ts[at] = ts[at - 1];
                }
                ts[at] = t;
            }
        }
    }
    float best = PointBoxDistanceSquared(p0, h);
    for (size_t k = 1; k < count; ++k) {
        best = std::min(best, PointBoxDistanceSquared(p0 + d * ts[k], h));
        const float t0 = ts[k - 1];
        const float t1 = ts[k];
        if (!(t1 > t0)) {
            continue;
        }
        // On this piece every coordinate is below, inside or above its slab throughout.
        const btVector3 mid = p0 + d * (0.5f * (t0 + t1));
        float a = 0.0f;
        float b = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (mid[i] > h[i] || mid[i] < -h[i]) {
                const float excess = p0[i] - (mid[i] > h[i] ? h[i] : -h[i]);
                a += d[i] * d[i];
                b += excess * d[i];
            }
        }
        if (a > 0.0f) {
            const float t = -b / a;
            if (t > t0 && t < t1) {
                best = std::min(best, PointBoxDistanceSquared(p0 + d * t, h));
            }
        }
    }
    return best;
}

// Squared distance between the segments p0-p1 and q0-q1 (either may be a point).
float SegmentSegmentDistanceSquared(
    const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1)
{
    constexpr float kTiny = 1e-12f;
    const btVector3 d1 = p1 - p0;
    const btVector3 d2 = q1 - q0;
    const btVector3 r = p0 - q0;
    const float a = d1.length2();
    const float e = d2.length2();
    const float f = d2.dot(r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        return r.length2();
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = d1.dot(d2);
            const float denominator = a * e - b * b;
            s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// The core of a sphere or capsule in the world: its end points (the same for a sphere).
void RoundCore(const ColliderRecord& rec, btVector3& from, btVector3& to)
{
    const btVector3& center = rec.world.getOrigin();
    if (rec.shape.kind != Kind::Capsule) {
        from = center;
        to = center;
        return;
    }
    const btVector3 along = rec.world.getBasis().getColumn(rec.shape.axis) * rec.shape.halfHeight;
    from = center - along;
    to = center + along;
}

// Separating axes of two oriented boxes: their face normals and the nine edge crossings. The
// small term added to the rotation's magnitudes keeps near-parallel edges from making an axis of
// no length look separating.
bool BoxesOverlap(const ColliderRecord& a, const ColliderRecord& b)
{
    constexpr float kParallel = 1e-6f;
    const btMatrix3x3& ba = a.world.getBasis();
    const btMatrix3x3& bb = b.world.getBasis();
    const btVector3 ea = ToBt(a.shape.halfExtents);
    const btVector3 eb = ToBt(b.shape.halfExtents);
    float r[3][3];
    float ar[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ba.getColumn(i).dot(bb.getColumn(j));
            ar[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    }
    const btVector3 between = b.world.getOrigin() - a.world.getOrigin();
    const float t[3]
        = {between.dot(ba.getColumn(0)), between.dot(ba.getColumn(1)), between.dot(ba.getColumn(2))};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(t[i]) > ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2]) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(along) > ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            const float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

float SegmentDistanceSquared(const btVector3& p, int axis, float halfHeight)
{
    btVector3 closest(0, 0, 0);
    closest[axis] = std::clamp(p[axis], -halfHeight, halfHeight);
    return (p - closest).length2();
}

float CoreRadius(const ColliderRecord& rec)
{
    return rec.shape.kind == Kind::Sphere || rec.shape.kind == Kind::Capsule ? rec.shape.radius : 0.0f;
}

float CoreDistanceSquared(const ColliderRecord& rec, const btVector3& point)
{
    const btVector3 local = rec.world.invXform(point);
    switch (rec.shape.kind) {
    case Kind::Box:
        return PointBoxDistanceSquared(local, ToBt(rec.shape.halfExtents));
    case Kind::Sphere:
        return local.length2();
    case Kind::Capsule:
        return SegmentDistanceSquared(local, rec.shape.axis, rec.shape.halfHeight);
    case Kind::Wheel:
        break;
    }
    return BT_LARGE_FLOAT;
}

bool ShapesOverlap(const ColliderRecord& a, const ColliderRecord& b)
{
    if (a.shape.kind == Kind::Wheel || b.shape.kind == Kind::Wheel) {
        return false;
    }
    const bool boxA = a.shape.kind == Kind::Box;
    const bool boxB = b.shape.kind == Kind::Box;
    if (boxA && boxB) {
        return BoxesOverlap(a, b);
    }
    if (boxA || boxB) {
        const ColliderRecord& box = boxA ? a : b;
        const ColliderRecord& round = boxA ? b : a;
        btVector3 from;
        btVector3 to;
        RoundCore(round, from, to);
        const float radius = round.shape.radius;
        return SegmentBoxDistanceSquared(
                   box.world.invXform(from), box.world.invXform(to), ToBt(box.shape.halfExtents))
            <= radius * radius;
    }
    btVector3 a0;
    btVector3 a1;
    btVector3 b0;
    btVector3 b1;
    RoundCore(a, a0, a1);
    RoundCore(b, b0, b1);
    const float radius = a.shape.radius + b.shape.radius;
    return SegmentSegmentDistanceSquared(a0, a1, b0, b1) <= radius * radius;
}

} // namespace engine::physics_detail
