/*
 * Sweeps one 2D collider along a direction against the registered colliders and keeps the 2D layer
 * matrix. A cast turns each pair into one simpler problem: the target's shape minus the mover's,
 * grown by both radii, so that moving the mover becomes a ray from the origin against a rounded
 * polygon. An overlap test on that polygon comes first, then the ray, then a contact point worked
 * out with the mover at its place of impact. Candidates are narrowed by the given filter and not
 * by the matrix. Hits gather in a member buffer reused between casts, so two casts on one world
 * must not overlap.
 */
#include "engine/physics/physics2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// The largest query distance an infinite one stands for.
constexpr float kMaxCastDistance = 100000.0f;

// Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1. The hull and the inside
// test both depend on this sign.
float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

// A convex polygon of at most 16 points (counter-clockwise) grown by a radius.
struct Rounded {
    // Sixteen is enough because two boxes give 4 x 4 corner differences.
    std::array<Vector2, 16> points{};
    int count = 0;
    float radius = 0.0f;
};

// A core of points plus a radius: a circle is one point with its radius, a box four corners with
// radius 0. Everything after ShapeOf treats both alike.
struct Shape {
    std::array<Vector2, 4> points{};
    int count = 0;
    float radius = 0.0f;
    Vector2 center;
};

Shape ShapeOf(const Collider2D::WorldShape2D& s)
{
    Shape shape;
    shape.center = s.center;
    if (s.circle) {
        shape.points[0] = s.center;
        shape.count = 1;
        shape.radius = s.radius;
        return shape;
    }
    const Vector2 x = s.axisX * s.halfSize.x;
    const Vector2 y = s.axisY * s.halfSize.y;
    // For a centre at the origin, upright axes and half size (1, 2) the corners are (-1, -2), (1,
    // -2), (1, 2) and (-1, 2).
    shape.points = {s.center - x - y, s.center + x - y, s.center + x + y, s.center - x + y};
    shape.count = 4;
    return shape;
}

// Andrew's monotone chain over the differences b - a: the Minkowski difference of the shapes.
Rounded Difference(const Shape& a, const Shape& b)
{
    std::array<Vector2, 16> cloud{};
    int n = 0;
    for (int i = 0; i < b.count; ++i) {
        for (int j = 0; j < a.count; ++j) {
            cloud[static_cast<size_t>(n++)]
                = b.points[static_cast<size_t>(i)] - a.points[static_cast<size_t>(j)];
        }
    }
    // The chain below needs its points from left to right, ties from bottom to top; this order
    // also puts equal points side by side.
    std::sort(cloud.begin(), cloud.begin() + n,
        [](Vector2 p, Vector2 q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
    Rounded hull;
    hull.radius = a.radius + b.radius;
    std::array<Vector2, 32> chain{};
    int k = 0;
    for (int i = 0; i < n; ++i) {
        // Drops the last point while the turn to the new one is clockwise or straight. Repeated
        // and collinear points give 0 and go too, so two boxes with the same axes shrink from 16
        // differences to 4 corners.
        while (k >= 2 && Cross(chain[k - 1] - chain[k - 2], cloud[i] - chain[k - 2]) <= 0.0f) {
            --k;
        }
        chain[static_cast<size_t>(k++)] = cloud[static_cast<size_t>(i)];
    }
    // The way back makes the upper side. The rightmost point is already on the chain, hence n - 2,
    // and the limit in lower keeps this pass from eating into the finished lower side.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(chain[k - 1] - chain[k - 2], cloud[i] - chain[k - 2]) <= 0.0f) {
            --k;
        }
        chain[static_cast<size_t>(k++)] = cloud[static_cast<size_t>(i)];
    }
    // The way back ends on the starting point again, so the last entry is dropped: a square leaves
    // k at 5 and a size of 4. A single point has no such repeat.
    const int size = n == 1 ? 1 : k - 1;
    for (int i = 0; i < size && i < 16; ++i) {
        hull.points[static_cast<size_t>(i)] = chain[static_cast<size_t>(i)];
    }
    hull.count = std::min(size, 16);
    if (hull.count == 0 && n > 0) {
        hull.points[0] = cloud[0];
        hull.count = 1;
    }
    return hull;
}

// Turns the edge a quarter clockwise, which points outward just when the corners run
// counter-clockwise: the edge from (0, 0) to (1, 0) gives (0, -1).
Vector2 OutwardNormal(Vector2 p0, Vector2 p1)
{
    const Vector2 e = p1 - p0;
    return Vector2(e.y, -e.x).normalized();
}

// Distance from the origin to the polygon (0 inside).
float DistanceToOrigin(const Rounded& m)
{
    // The radius is left out of this distance; Cast compares the two.
    if (m.count == 1) {
        return m.points[0].magnitude();
    }
    // A point or a segment has no interior, whatever the edge signs say.
    bool inside = m.count >= 3;
    float best = Mathf::Infinity;
    for (int i = 0; i < m.count; ++i) {
        const Vector2 p0 = m.points[static_cast<size_t>(i)];
        const Vector2 p1 = m.points[static_cast<size_t>((i + 1) % m.count)];
        const Vector2 e = p1 - p0;
        if (Cross(e, -p0) < 0.0f) {
            inside = false;
        }
        const float len2 = Vector2::Dot(e, e);
        // The nearest point on the edge, held between its ends. For (2, -1) to (2, 3) s is 4 / 16
        // = 0.25, the point (2, 0) and the distance 2. An edge without length counts as its first
        // point.
        const float s = len2 > 0.0f ? std::clamp(Vector2::Dot(-p0, e) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (p0 + e * s).magnitude());
    }
    return inside ? 0.0f : best;
}

// Solves |t d - c| = r for a unit d. With d = (1, 0), c = (5, 0) and r = 2, b is -5, cc is 21,
// disc is 4 and the hit is at 5 - 2 = 3. On false t is left as it was.
bool RayCircle(Vector2 d, Vector2 c, float r, float& t)
{
    const float b = -Vector2::Dot(c, d);
    const float cc = Vector2::Dot(c, c) - r * r;
    const float disc = b * b - cc;
    if (disc < 0.0f) {
        return false;
    }
    // The smaller root is the way in. It is negative when the circle lies behind or already holds
    // the origin.
    const float hit = -b - std::sqrt(disc);
    if (hit < 0.0f) {
        return false;
    }
    t = hit;
    return true;
}

// The first t >= 0 at which t d enters the rounded polygon; false when never within maxT.
bool RayRounded(const Rounded& m, Vector2 d, float maxT, float& t, Vector2& normal)
{
    bool found = false;
    // Starting at maxT makes the range limit and the search for the nearest hit one comparison.
    float best = maxT;
    if (m.count >= 2) {
        for (int i = 0; i < m.count; ++i) {
            const Vector2 p0 = m.points[static_cast<size_t>(i)];
            const Vector2 p1 = m.points[static_cast<size_t>((i + 1) % m.count)];
            const Vector2 n = OutwardNormal(p0, p1);
            const float dn = Vector2::Dot(d, n);
            // The ray leaves through such an edge or runs along it; skipping it also keeps the
            // division below from meeting zero.
            if (dn >= 0.0f) {
                continue;
            }
            // The straight side of the rounded outline is the edge pushed out by the radius.
            const Vector2 q0 = p0 + n * m.radius;
            const float hit = Vector2::Dot(q0, n) / dn;
            if (hit < 0.0f || hit > best) {
                continue;
            }
            const Vector2 e = p1 - p0;
            const float len2 = Vector2::Dot(e, e);
            const float s = len2 > 0.0f ? Vector2::Dot(d * hit - q0, e) / len2 : 0.0f;
            // The small slack keeps a ray aimed at a shared corner from slipping between two
            // edges.
            if (s < -1e-6f || s > 1.0f + 1e-6f) {
                continue;
            }
            found = true;
            best = hit;
            normal = n;
        }
    }
    if (m.radius > 0.0f) {
        for (int i = 0; i < m.count; ++i) {
            const Vector2 c = m.points[static_cast<size_t>(i)];
            float hit = 0.0f;
            // On a tie with an edge the edge keeps its normal, yet a corner hit at exactly maxT
            // still counts when nothing was found before.
            if (RayCircle(d, c, m.radius, hit) && hit <= best && (!found || hit < best)) {
                found = true;
                best = hit;
                normal = (d * hit - c).normalized();
            }
        }
    }
    if (found) {
        t = best;
    }
    return found;
}

// The vertices of a shape furthest along a direction (one, or two for a face).
int Feature(const Shape& s, Vector2 direction, std::array<Vector2, 2>& out)
{
    float best = -Mathf::Infinity;
    for (int i = 0; i < s.count; ++i) {
        best = std::max(best, Vector2::Dot(s.points[static_cast<size_t>(i)], direction));
    }
    int n = 0;
    // The tolerance grows with the coordinates, since their rounding error does: 0.0001 near the
    // origin, 0.005 at a reach of 50.
    const float tolerance = 1e-4f * std::max(1.0f, std::fabs(best));
    for (int i = 0; i < s.count && n < 2; ++i) {
        if (Vector2::Dot(s.points[static_cast<size_t>(i)], direction) >= best - tolerance) {
            out[static_cast<size_t>(n++)] = s.points[static_cast<size_t>(i)];
        }
    }
    return n;
}

// The normal points from the target to the mover, and the mover must already stand where it
// touches. A lone vertex on either side fixes the point by itself; the target's is tried first.
Vector2 ContactPoint2D(const Shape& mover, const Shape& target, Vector2 normal)
{
    std::array<Vector2, 2> onTarget{};
    std::array<Vector2, 2> onMover{};
    const int nt = Feature(target, normal, onTarget);
    const int nm = Feature(mover, -normal, onMover);
    if (nt == 1) {
        return onTarget[0] + normal * target.radius;
    }
    if (nm == 1) {
        return onMover[0] - normal * mover.radius;
    }
    // Two faces: the middle of their overlap, on the target's face.
    const Vector2 tangent(-normal.y, normal.x);
    const float t0 = Vector2::Dot(onTarget[0], tangent);
    const float t1 = Vector2::Dot(onTarget[1], tangent);
    const float m0 = Vector2::Dot(onMover[0], tangent);
    const float m1 = Vector2::Dot(onMover[1], tangent);
    const float lo = std::max(std::min(t0, t1), std::min(m0, m1));
    const float hi = std::min(std::max(t0, t1), std::max(m0, m1));
    // Faces spanning 0 to 4 and 3 to 6 overlap from 3 to 4 and meet at 3.5. If rounding leaves no
    // overlap, the middle of the target's face serves.
    const float mid = lo <= hi ? 0.5f * (lo + hi) : 0.5f * (t0 + t1);
    return onTarget[0] + tangent * (mid - t0);
}

} // namespace

void Physics2D::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    if (Physics2DWorld* world = GetOrAddSubsystem<Physics2DWorld>()) {
        world->IgnoreLayerCollision(layer1, layer2, ignore);
    }
}

bool Physics2D::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2)
{
    const Physics2DWorld* world = GetOrAddSubsystem<Physics2DWorld>();
    // Without a world no pair counts as ignored, which agrees with the full mask returned below.
    return world != nullptr && world->GetIgnoreLayerCollision(layer1, layer2);
}

int32_t Physics2D::GetLayerCollisionMask(int32_t layer)
{
    const Physics2DWorld* world = GetOrAddSubsystem<Physics2DWorld>();
    return world != nullptr ? world->LayerCollisionMask(layer) : LayerMask::kEverything;
}

Physics2DWorld::Physics2DWorld()
{
    // A set bit means that the two layers collide, so at first everything does.
    std::fill(std::begin(collide_), std::end(collide_), 0xffffffffu);
    hits_.reserve(16);
}

bool Physics2DWorld::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("Layer numbers must be between 0 and 31.");
        return false;
    }
    return (collide_[layer1] & (1u << layer2)) == 0;
}

void Physics2DWorld::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("Layer numbers must be between 0 and 31.");
        return;
    }
    if (ignore) {
        // Both rows change together to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of
        // row 3 and bit 3 of row 5.
        collide_[layer1] &= ~(1u << layer2);
        collide_[layer2] &= ~(1u << layer1);
    } else {
        collide_[layer1] |= 1u << layer2;
        collide_[layer2] |= 1u << layer1;
    }
}

int32_t Physics2DWorld::LayerCollisionMask(int32_t layer) const
{
    if (layer < 0 || layer > 31) {
        Debug::LogError("Layer numbers must be between 0 and 31.");
        return 0;
    }
    return static_cast<int32_t>(collide_[layer]);
}

void Physics2DWorld::Add(Collider2D* collider)
{
    // A collider listed twice would be reported twice by a cast.
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) {
        colliders_.push_back(collider);
    }
}

void Physics2DWorld::Remove(Collider2D* collider)
{
    std::erase(colliders_, collider);
}

int32_t Physics2DWorld::Cast(const Collider2D& caster, const Vector2& direction,
    const ContactFilter2D& filter, std::span<RaycastHit2D> results, float distance)
{
    const Vector2 d = direction.normalized();
    // Written as a negation so that a NaN distance is refused as well.
    if (d == Vector2::zero || !(distance >= 0.0f) || results.empty()) {
        return 0;
    }
    const float length = std::min(distance, kMaxCastDistance);
    const Shape mover = ShapeOf(caster.worldShape());
    hits_.clear();
    for (Collider2D* other : colliders_) {
        if (other == &caster || other->destroyed()) {
            continue;
        }
        if (other->isTrigger() && !filter.useTriggers) {
            continue;
        }
        if (filter.useLayerMask && !filter.layerMask.Contains(other->gameObject()->layer())) {
            continue;
        }
        const Shape target = ShapeOf(other->worldShape());
        const Rounded m = Difference(mover, target);
        RaycastHit2D hit;
        hit.collider = other;
        // Shapes that already touch or overlap at the start are hits too, with the normal facing
        // back along the motion.
        if (DistanceToOrigin(m) <= m.radius) {
            hit.normal = -d;
            hit.point = mover.center;
            hit.centroid = mover.center;
        } else {
            float t = 0.0f;
            Vector2 normal;
            if (!RayRounded(m, d, length, t, normal)) {
                continue;
            }
            Shape moved = mover;
            for (int i = 0; i < moved.count; ++i) {
                moved.points[static_cast<size_t>(i)] += d * t;
            }
            moved.center += d * t;
            hit.distance = t;
            // A cast of length 0 would divide by zero here.
            hit.fraction = length > 0.0f ? t / length : 0.0f;
            hit.normal = normal;
            hit.centroid = moved.center;
            hit.point = ContactPoint2D(moved, target, normal);
        }
        hits_.push_back(hit);
    }
    std::sort(hits_.begin(), hits_.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // The instance id settles equal distances, so the order does not hang on the registration
        // order.
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    // The cut comes after the sort, so a short span receives the nearest hits.
    const size_t count = std::min(hits_.size(), results.size());
    std::copy_n(hits_.begin(), count, results.begin());
    return static_cast<int32_t>(count);
}

} // namespace engine
