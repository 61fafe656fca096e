// Queries: rays and sphere casts (first hit, or all sorted by distance) and the overlaps at a
// sphere cast's start, each candidate of the broadphase tested exactly in its own frame.
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// An infinite query distance reaches this far.
constexpr float kMaxQueryDistance = 100000.0f;

// Ray against a shape in its own frame (o, d unit). False when missed, beyond maxT, or when the
// origin is inside.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, float maxT, float& t, btVector3& n)
{
    // Clips the ray against the three pairs of faces in turn: [tMin, tMax] is the stretch inside
    // every slab seen so far, while axis and sign remember the face that gave tMin. With o =
    // (-3,0,0), d = (1,0,0), h = (1,1,1), the x axis gives t1 = 2 and t2 = 4, the other axes set
    // no limit, and the result is t = 2 with normal (-1,0,0).
    float tMin = -BT_LARGE_FLOAT;
    float tMax = BT_LARGE_FLOAT;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, the division below would blow up. Such a ray either
        // stays outside the slab for good or is not limited by this axis.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        // A ray going up the axis enters through the -h face, whose normal points down the axis;
        // one going down it has t1 and t2 swapped and enters through +h.
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        // The strict comparison lets the lower axis keep the normal when the ray enters exactly at
        // an edge or corner.
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
    }
    // tMin > tMax means one slab was left before another was entered; a negative tMin means the
    // box is behind or around the origin. An origin on a face, heading inwards, gives tMin = 0 and
    // is a hit.
    if (axis < 0 || tMin > tMax || tMin < 0.0f || tMin > maxT) {
        return false;
    }
    t = tMin;
    n.setValue(0, 0, 0);
    n[axis] = sign;
    return true;
}

bool RaySphere(
    const btVector3& o, const btVector3& d, const btVector3& c, float r, float maxT, float& t, btVector3& n)
{
    // Solves |oc + d * t| = r. The quadratic has leading coefficient 1 only because d is unit, so
    // callers must keep it so. With oc = (-5,0,0), d = (1,0,0), r = 2: b = -5, cc = 21, disc = 4,
    // hit = 5 - 2 = 3, normal (-1,0,0).
    const btVector3 oc = o - c;
    const float b = oc.dot(d);
    const float cc = oc.length2() - r * r;
    // An origin exactly on the surface counts as inside. Past this test both roots have the same
    // sign, so checking the nearer one is enough to reject a sphere behind the ray.
    if (cc <= 0.0f) {
        return false;
    }
    const float disc = b * b - cc;
    if (disc < 0.0f) {
        return false;
    }
    const float hit = -b - std::sqrt(disc);
    if (hit < 0.0f || hit > maxT) {
        return false;
    }
    t = hit;
    n = (oc + d * hit) / r;
    return true;
}

bool RayCapsule(
    const btVector3& o, const btVector3& d, int axis, float r, float hh, float maxT, float& t, btVector3& n)
{
    // The whole capsule must be ruled out first, as the parts are tested one by one below. With r
    // = 0.5 and hh = 2, a ray from the centre along the axis would otherwise report entering the
    // end sphere at 1.5.
    if (physics_detail::SegmentDistanceSquared(o, axis, hh) <= r * r) {
        return false;
    }
    bool found = false;
    float best = maxT;
    btVector3 bestNormal;
    // The side of the cylinder.
    btVector3 op = o;
    // Dropping the axis component turns the infinite cylinder into a circle in the plane. dp is no
    // longer unit, so its squared length a stays in the quadratic; near zero, the ray runs along
    // the axis and only the end spheres can be hit.
    btVector3 dp = d;
    op[axis] = 0.0f;
    dp[axis] = 0.0f;
    const float a = dp.length2();
    if (a > 1e-12f) {
        const float b = op.dot(dp);
        const float c = op.length2() - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float hit = (-b - std::sqrt(disc)) / a;
            // The hit on the infinite cylinder counts only between the two segment ends; beyond
            // them the end spheres take over.
            const float along = o[axis] + d[axis] * hit;
            if (hit >= 0.0f && hit <= best && along >= -hh && along <= hh) {
                found = true;
                best = hit;
                bestNormal = (op + dp * hit) / r;
            }
        }
    }
    // Whole spheres are tested, not half ones. Their inner halves lie within the cylinder, so a
    // ray from outside reaches the side before them and the nearer hit wins.
    for (float end : {-hh, hh}) {
        btVector3 c(0, 0, 0);
        c[axis] = end;
        float hit = 0.0f;
        btVector3 normal;
        // Passing best as the limit lets a sphere only shorten the result, and on a tie the side's
        // normal stays.
        if (RaySphere(o, d, c, r, best, hit, normal) && (!found || hit < best)) {
            found = true;
            best = hit;
            bestNormal = normal;
        }
    }
    if (found) {
        t = best;
        n = bestNormal;
    }
    return found;
}

// Shape-local ray test of a collider at its world pose.
bool RayCollider(const ColliderRecord& rec, const btVector3& origin, const btVector3& dir, float maxT,
    float& t, btVector3& normal)
{
    const btVector3 o = rec.world.invXform(origin);
    // The transpose of a rotation is its inverse, so d stays unit as the shape tests need, and the
    // t they find is also the world distance.
    const btVector3 d = rec.world.getBasis().transpose() * dir;
    btVector3 n;
    bool hit = false;
    switch (rec.shape.kind) {
    case Collider::ShapeKind::Box:
        hit = RayBox(o, d, ToBt(rec.shape.halfExtents), maxT, t, n);
        break;
    case Collider::ShapeKind::Sphere:
        hit = RaySphere(o, d, btVector3(0, 0, 0), rec.shape.radius, maxT, t, n);
        break;
    case Collider::ShapeKind::Capsule:
        hit = RayCapsule(o, d, rec.shape.axis, rec.shape.radius, rec.shape.halfHeight, maxT, t, n);
        break;
    // Wheels are never hit by rays; Visible turns them away earlier as well.
    case Collider::ShapeKind::Wheel:
        break;
    }
    if (hit) {
        normal = (rec.world.getBasis() * n).normalized();
    }
    return hit;
}

// Whether a sphere overlaps a collider (touching is not enough).
bool SphereOverlaps(const ColliderRecord& rec, const btVector3& center, float radius)
{
    // The shape is taken as a core grown by its own radius, so the test becomes the distance from
    // the centre to that core against the sum of both radii, compared as squares.
    const float r = physics_detail::CoreRadius(rec) + radius;
    return physics_detail::CoreDistanceSquared(rec, center) < r * r;
}

// Candidates of a ray from the broadphase; each is tested exactly in its own frame.
class RayCandidates final : public btBroadphaseRayCallback {
public:
    // Fills the fields of the Bullet base class that the broadphase reads for its box tests:
    // inverse direction, signs and ray length. A zero component gets a huge inverse instead of a
    // division by zero.
    RayCandidates(PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to)
        : impl_(impl)
    {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        }
        m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
        m_lambda_max = dir.dot(to - from);
    }
    // m_lambda_max is not shortened after a hit, so farther candidates still arrive and CastRay
    // can gather them all.
    bool process(const btBroadphaseProxy* proxy) override
    {
        impl_.RayCandidate(proxy);
        return true;
    }

private:
    PhysicsWorld::Impl& impl_;
};

class BoxCandidates final : public btBroadphaseAabbCallback {
public:
    explicit BoxCandidates(PhysicsWorld::Impl& impl)
        : impl_(impl)
    {
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        impl_.OverlapCandidate(proxy);
        return true;
    }

private:
    PhysicsWorld::Impl& impl_;
};

} // namespace

// The filter shared by rays, start overlaps and sweeps. It reads the query fields, so BeginQuery
// must have run first.
bool PhysicsWorld::Impl::Visible(const ColliderRecord* rec) const
{
    if (rec == nullptr || rec->removed || rec->placement == Placement::None
        || rec->placement == Placement::Wheel || Hidden(*rec)) {
        return false;
    }
    if (queryExclude != nullptr && rec->body == queryExclude) {
        return false;
    }
    // Each layer is one bit of the mask: layer 3 tests bit value 8. The & 31 keeps the shift
    // within the 32 bits.
    if ((queryMask & (1 << (rec->layer & 31))) == 0) {
        return false;
    }
    return queryTriggers || !rec->isTrigger;
}

// Keeps the record's id beside the hit so that equal distances can be ordered. A collider without
// a body reports a null rigidbody.
void PhysicsWorld::Impl::PushHit(
    const ColliderRecord* rec, float distance, const btVector3& point, const btVector3& normal)
{
    QueryHit q;
    q.id = rec->id;
    q.hit.distance = distance;
    q.hit.point = FromBt(point);
    q.hit.normal = FromBt(normal);
    q.hit.collider = rec->collider;
    q.hit.rigidbody = rec->body != nullptr ? rec->body->rb : nullptr;
    queryHits.push_back(q);
}

void PhysicsWorld::Impl::RayTest(const ColliderRecord* rec)
{
    if (!Visible(rec)) {
        return;
    }
    float t = 0.0f;
    btVector3 normal;
    if (RayCollider(*rec, queryOrigin, queryDirection, queryLength, t, normal)) {
        PushHit(rec, t, queryOrigin + queryDirection * t, normal);
    }
}

// A proxy stands for a single collider or for a body with several. The broadphase only knows the
// body's overall box, so each child is filtered and tested by itself and one body can add several
// hits.
void PhysicsWorld::Impl::RayCandidate(const btBroadphaseProxy* proxy)
{
    const Owner* owner = OwnerOf(proxy);
    if (owner == nullptr) {
        return;
    }
    if (owner->collider != nullptr) {
        RayTest(owner->collider);
    } else if (owner->body != nullptr) {
        for (const ColliderRecord* child : owner->body->children) {
            RayTest(child);
        }
    }
}

void PhysicsWorld::Impl::OverlapTest(const ColliderRecord* rec)
{
    if (Visible(rec) && SphereOverlaps(*rec, queryOrigin, queryRadius)) {
        startOverlaps.push_back(rec);
    }
}

void PhysicsWorld::Impl::OverlapCandidate(const btBroadphaseProxy* proxy)
{
    const Owner* owner = OwnerOf(proxy);
    if (owner == nullptr) {
        return;
    }
    if (owner->collider != nullptr) {
        OverlapTest(owner->collider);
    } else if (owner->body != nullptr) {
        for (const ColliderRecord* child : owner->body->children) {
            OverlapTest(child);
        }
    }
}

// Called for what the sweep meets. For a compound shape Bullet passes the child's index as
// m_triangleIndex, which Resolve turns into the collider's record; -1 stands for no index.
void PhysicsWorld::Impl::SphereSweepHit(const btCollisionWorld::LocalConvexResult& result)
{
    const auto* owner = static_cast<const Owner*>(result.m_hitCollisionObject->getUserPointer());
    const int index = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRecord* rec = Resolve(owner, index);
    // Colliders already overlapping at the start were gathered before the sweep; dropping them
    // here keeps them from being reported a second time, or at all when the caller did not want
    // them.
    if (!Visible(rec) || std::find(startOverlaps.begin(), startOverlaps.end(), rec) != startOverlaps.end()) {
        return;
    }
    // The fraction runs from 0 to 1 over the sweep, so 0.25 of a length of 20 is a distance of 5.
    PushHit(rec, result.m_hitFraction * queryLength, result.m_hitPointLocal,
        result.m_hitNormalLocal.normalized());
}

// The id breaks ties, since std::sort does not keep the order of equal elements.
void PhysicsWorld::Impl::SortHits()
{
    std::sort(queryHits.begin(), queryHits.end(), [](const QueryHit& x, const QueryHit& y) {
        return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.id < y.id;
    });
}

bool PhysicsWorld::Impl::BeginQuery(const Vector3& origin, const Vector3& direction, float maxDistance,
    int32_t mask, bool triggers, const BodyRecord* exclude)
{
    // Cleared before the checks, so a rejected query leaves no hits of the previous one behind.
    queryHits.clear();
    const Vector3 dir = direction.normalized();
    // Written as a negated >= so that a NaN distance is refused along with negative ones.
    if (dir == Vector3::zero || !(maxDistance >= 0.0f)) {
        return false;
    }
    queryOrigin = ToBt(origin);
    queryDirection = ToBt(dir);
    queryLength = std::min(maxDistance, kMaxQueryDistance);
    queryMask = mask;
    queryTriggers = triggers;
    queryExclude = exclude;
    return true;
}

bool PhysicsWorld::Impl::CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
    int32_t mask, bool triggers, const BodyRecord* exclude, RaycastHit* closest, bool closestOnly)
{
    if (!BeginQuery(origin, direction, maxDistance, mask, triggers, exclude)) {
        return false;
    }
    const btVector3 to = queryOrigin + queryDirection * queryLength;
    RayCandidates callback(*this, queryOrigin, to);
    broadphase.rayTest(queryOrigin, to, callback);
    // The excluded body's pointer is not kept beyond the query.
    queryExclude = nullptr;
    if (queryHits.empty()) {
        return false;
    }
    // One pass finds the nearest hit without sorting, using the same order as SortHits, so both
    // modes agree on the first hit. The empty case has returned above, so best can be
    // dereferenced.
    if (closestOnly) {
        const auto best
            = std::min_element(queryHits.begin(), queryHits.end(), [](const QueryHit& x, const QueryHit& y) {
                  return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.id < y.id;
              });
        if (closest != nullptr) {
            *closest = best->hit;
        }
        return true;
    }
    SortHits();
    return true;
}

void PhysicsWorld::Impl::CastSphere(const Vector3& origin, float radius, const Vector3& direction,
    float maxDistance, int32_t mask, bool triggers, bool reportOverlaps)
{
    startOverlaps.clear();
    // BeginQuery runs first, so old hits are cleared even when the radius is refused. A NaN radius
    // fails this test too.
    if (!BeginQuery(origin, direction, maxDistance, mask, triggers, nullptr) || !(radius > 0.0f)) {
        queryHits.clear();
        return;
    }
    // OverlapTest reads queryRadius during the aabbTest below, and SphereSweepHit needs the
    // finished startOverlaps, so the overlap pass has to come before the sweep.
    queryRadius = radius;
    const btVector3 extent(radius, radius, radius);
    BoxCandidates overlaps(*this);
    broadphase.aabbTest(queryOrigin - extent, queryOrigin + extent, overlaps);
    // An overlap has no point of first contact, so it is reported at distance 0 with a zero point
    // and a normal against the direction. Sorting puts it ahead of hits farther along.
    if (reportOverlaps) {
        for (const ColliderRecord* rec : startOverlaps) {
            PushHit(rec, 0.0f, btVector3(0, 0, 0), -queryDirection);
        }
    }
    // With a length of 0 there is nothing to sweep, and only the start overlaps can be reported.
    if (queryLength > 0.0f) {
        querySphere.setUnscaledRadius(radius);
        const btTransform from(btQuaternion::getIdentity(), queryOrigin);
        const btTransform to(btQuaternion::getIdentity(), queryOrigin + queryDirection * queryLength);
        SweepCandidates callback(*this, false);
        world.convexSweepTest(&querySphere, from, to, callback);
    }
    SortHits();
}

// The span views the results member, so the next call to Results overwrites what an earlier one
// returned; callers must copy what they want to keep.
std::span<const RaycastHit> PhysicsWorld::Impl::Results()
{
    results.clear();
    for (const QueryHit& q : queryHits) {
        results.push_back(q.hit);
    }
    return results;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
    int32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit)
{
    // UseGlobal takes the world's own setting; otherwise only Collide lets triggers be hit.
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
        ? queriesHitTriggers_
        : triggers == QueryTriggerInteraction::Collide;
    return impl_->CastRay(origin, direction, maxDistance, layerMask, hitTriggers, nullptr, hit, true);
}

std::span<const RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
    float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers)
{
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
        ? queriesHitTriggers_
        : triggers == QueryTriggerInteraction::Collide;
    // The return value can be ignored: a failed cast leaves queryHits empty, and so the span is
    // empty too.
    impl_->CastRay(origin, direction, maxDistance, layerMask, hitTriggers, nullptr, nullptr, false);
    return impl_->Results();
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
    float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit)
{
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
        ? queriesHitTriggers_
        : triggers == QueryTriggerInteraction::Collide;
    // Colliders the sphere overlaps at its start are left out, so the result is the first one met
    // on the way.
    impl_->CastSphere(origin, radius, direction, maxDistance, layerMask, hitTriggers, false);
    if (impl_->queryHits.empty()) {
        return false;
    }
    // CastSphere has sorted the hits, so the front is the nearest. On a miss the caller's hit is
    // left untouched.
    if (hit != nullptr) {
        *hit = impl_->queryHits.front().hit;
    }
    return true;
}

std::span<const RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius,
    const Vector3& direction, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers)
{
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
        ? queriesHitTriggers_
        : triggers == QueryTriggerInteraction::Collide;
    impl_->CastSphere(origin, radius, direction, maxDistance, layerMask, hitTriggers, true);
    return impl_->Results();
}

} // namespace engine
