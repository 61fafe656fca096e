#include "engine/physics/physics_world.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {

namespace physics_detail {

struct BodyRecord;
struct ColliderRecord;

// What a Bullet object's user pointer leads to: a rigid body's compound object, or a collider's
// own object (with the body it moves with, if any).
struct Owner {
    BodyRecord* body = nullptr;
    ColliderRecord* collider = nullptr;
};

enum class Placement : uint8_t {
    None,
    Static, // own static object
    Attached, // own object that follows a rigid body (triggers of a body)
    Child, // a child shape of a body's compound
    Wheel, // no Bullet object
};

struct ColliderRecord {
    Collider* collider = nullptr;
    int32_t id = 0;
    Placement placement = Placement::None;
    BodyRecord* body = nullptr;
    Owner owner;
    Collider::WorldShape shape; // sizes the Bullet shape was built with
    std::unique_ptr<btConvexShape> btShape;
    std::unique_ptr<btCollisionObject> object;
    int32_t childIndex = -1;
    btTransform relative = btTransform::getIdentity(); // pose in the body object's frame
    btTransform world = btTransform::getIdentity(); // pose in the world as the world holds it
    btTransform sweepFrom = btTransform::getIdentity(); // kinematic bodies: pose of the last step
    int32_t layer = 0;
    bool isTrigger = false;
    const Transform* parent = nullptr;
    bool removed = false;
    // Wheels: the ground found this step.
    bool wheelHit = false;
    float wheelDistance = 0.0f;
    btVector3 wheelPoint{0, 0, 0};
    btVector3 wheelNormal{0, 1, 0};
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    Owner owner;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> children; // by compound child index
    std::vector<ColliderRecord*> attached;
    std::vector<ColliderRecord*> wheels;
    bool kinematic = false;
    bool inWorld = false;
    bool removed = false;
    bool moved = false; // MovePosition / MoveRotation applied this step
    bool awake = false; // active at the start of this step
    int group = 0;
    int mask = 0;
    btVector3 com{0, 0, 0}; // centre of mass in the object's unscaled frame
    btVector3 inertia{0.1f, 0.1f, 0.1f};
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    bool written = false;
    btVector3 preStepVelocity{0, 0, 0};
    btVector3 force{0, 0, 0};
    btVector3 acceleration{0, 0, 0};
    btVector3 torque{0, 0, 0};
    btVector3 angularAcceleration{0, 0, 0};
    float dampingStep = -1.0f;
    float dampingDrag = -1.0f;
    float dampingAngularDrag = -1.0f;
};

} // namespace physics_detail

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::Owner;
using physics_detail::Placement;

namespace {

// Each collider gets sqrt(0.6), so a pair gets the usual friction of 0.6 from Bullet's product of the two.
constexpr float kFriction = 0.7745967f;
// An infinite query distance reaches this far.
constexpr float kMaxQueryDistance = 100000.0f;
// A kinematic move longer than this in one step is a teleport, not swept.
constexpr float kMaxSweepDistance = 10.0f;
constexpr float kMinSize = 1e-4f;

btVector3 ToBt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

btQuaternion ToBt(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}

Quaternion FromBt(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}

btTransform Pose(const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

btTransform Offset(const btVector3& offset)
{
    return btTransform(btQuaternion::getIdentity(), offset);
}

bool SameBits(const Vector3& a, const Vector3& b)
{
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

bool SameBits(const Quaternion& a, const Quaternion& b)
{
    return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}

bool SameTransform(const btTransform& a, const btTransform& b)
{
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

bool SameSize(const Collider::WorldShape& a, const Collider::WorldShape& b)
{
    return a.kind == b.kind && SameBits(a.halfExtents, b.halfExtents) && a.radius == b.radius
        && a.halfHeight == b.halfHeight && a.axis == b.axis;
}

std::unique_ptr<btConvexShape> BuildShape(const Collider::WorldShape& s)
{
    switch (s.kind) {
    case Collider::ShapeKind::Box: {
        const btVector3 half(std::max(s.halfExtents.x, kMinSize), std::max(s.halfExtents.y, kMinSize),
            std::max(s.halfExtents.z, kMinSize));
        auto box = std::make_unique<btBoxShape>(half);
        // The margin sits inside the box; keep it small against thin boxes.
        box->setMargin(std::min(0.04f, 0.25f * half[half.minAxis()]));
        return box;
    }
    case Collider::ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(s.radius, kMinSize));
    case Collider::ShapeKind::Capsule: {
        const float r = std::max(s.radius, kMinSize);
        const float h = 2.0f * s.halfHeight;
        if (s.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(r, h);
        }
        if (s.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(r, h);
        }
        return std::make_unique<btCapsuleShape>(r, h);
    }
    case Collider::ShapeKind::Wheel:
        break;
    }
    return nullptr;
}

float Volume(const Collider::WorldShape& s)
{
    constexpr float kPi = 3.14159265f;
    switch (s.kind) {
    case Collider::ShapeKind::Box:
        return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case Collider::ShapeKind::Sphere:
        return 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    case Collider::ShapeKind::Capsule:
        return kPi * s.radius * s.radius * (2.0f * s.halfHeight)
            + 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    case Collider::ShapeKind::Wheel:
        break;
    }
    return 0.0f;
}

// The thinnest extent of a shape: a move shorter than this cannot jump over anything.
float Thickness(const Collider::WorldShape& s)
{
    if (s.kind == Collider::ShapeKind::Box) {
        return 2.0f * std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    }
    return 2.0f * s.radius;
}

// Ray against a shape in its own frame (o, d unit). False when missed, beyond maxT, or when the
// origin is inside.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, float maxT, float& t, btVector3& n)
{
    float tMin = -BT_LARGE_FLOAT;
    float tMax = BT_LARGE_FLOAT;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
    }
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
    const btVector3 oc = o - c;
    const float b = oc.dot(d);
    const float cc = oc.length2() - r * r;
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

float SegmentDistanceSquared(const btVector3& p, int axis, float halfHeight)
{
    btVector3 closest(0, 0, 0);
    closest[axis] = std::clamp(p[axis], -halfHeight, halfHeight);
    return (p - closest).length2();
}

bool RayCapsule(
    const btVector3& o, const btVector3& d, int axis, float r, float hh, float maxT, float& t, btVector3& n)
{
    if (SegmentDistanceSquared(o, axis, hh) <= r * r) {
        return false;
    }
    bool found = false;
    float best = maxT;
    btVector3 bestNormal;
    // The side of the cylinder.
    btVector3 op = o;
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
            const float along = o[axis] + d[axis] * hit;
            if (hit >= 0.0f && hit <= best && along >= -hh && along <= hh) {
                found = true;
                best = hit;
                bestNormal = (op + dp * hit) / r;
            }
        }
    }
    for (float end : {-hh, hh}) {
        btVector3 c(0, 0, 0);
        c[axis] = end;
        float hit = 0.0f;
        btVector3 normal;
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
    case Collider::ShapeKind::Wheel:
        break;
    }
    if (hit) {
        normal = (rec.world.getBasis() * n).normalized();
    }
    return hit;
}

bool SphereOverlaps(const ColliderRecord& rec, const btVector3& center, float radius)
{
    const btVector3 c = rec.world.invXform(center);
    switch (rec.shape.kind) {
    case Collider::ShapeKind::Box: {
        const btVector3 h = ToBt(rec.shape.halfExtents);
        const btVector3 closest(std::clamp(c.x(), -h.x(), h.x()), std::clamp(c.y(), -h.y(), h.y()),
            std::clamp(c.z(), -h.z(), h.z()));
        return (c - closest).length2() < radius * radius;
    }
    case Collider::ShapeKind::Sphere: {
        const float r = rec.shape.radius + radius;
        return c.length2() < r * r;
    }
    case Collider::ShapeKind::Capsule: {
        const float r = rec.shape.radius + radius;
        return SegmentDistanceSquared(c, rec.shape.axis, rec.shape.halfHeight) < r * r;
    }
    case Collider::ShapeKind::Wheel:
        break;
    }
    return false;
}

// The sideways grip of a tyre as a share of its load, by slip speed: rising to full grip at
// 0.2 units a second, then easing to three quarters at 0.5 and beyond.
float SidewaysGrip(float slip)
{
    if (slip <= 0.2f) {
        return slip / 0.2f;
    }
    if (slip >= 0.5f) {
        return 0.75f;
    }
    return 1.0f - 0.25f * (slip - 0.2f) / 0.3f;
}

} // namespace

struct PhysicsWorld::Impl {
    // Runs only the pairs of one pass: the step's own detection skips pairs with a trigger, the
    // detection after the step (at the new poses) runs only those.
    class Dispatcher final : public btCollisionDispatcher {
    public:
        explicit Dispatcher(btCollisionConfiguration* configuration)
            : btCollisionDispatcher(configuration)
        {
            setNearCallback(&Dispatcher::Near);
        }
        bool triggerPass = false;

    private:
        static void Near(
            btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
        {
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
            if (trigger != static_cast<Dispatcher&>(dispatcher).triggerPass) {
                return;
            }
            btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        }
    };

    // Broadphase pairs: layers both ways, never within one body, never between two static
    // colliders, and solid pairs only when one side is dynamic (nothing else reacts to them).
    class PairFilter final : public btOverlapFilterCallback {
    public:
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
        {
            if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0
                || (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
                return false;
            }
            const Owner* o0 = OwnerOf(p0);
            const Owner* o1 = OwnerOf(p1);
            if (o0 == nullptr || o1 == nullptr) {
                return true;
            }
            if (o0->body != nullptr && o0->body == o1->body) {
                return false;
            }
            if (o0->body == nullptr && o1->body == nullptr) {
                return false;
            }
            const bool trigger = (o0->collider != nullptr && o0->collider->isTrigger)
                || (o1->collider != nullptr && o1->collider->isTrigger);
            if (trigger) {
                return true;
            }
            return (o0->body != nullptr && !o0->body->kinematic)
                || (o1->body != nullptr && !o1->body->kinematic);
        }
    };

    struct Contact {
        btVector3 point;
        btVector3 normal; // towards the pair's first collider
        float separation = 0.0f;
    };

    enum class PairState : uint8_t {
        Enter,
        Stay,
        Exit,
    };

    struct PairEntry {
        uint64_t key = 0;
        ColliderRecord* a = nullptr; // the lower instance id
        ColliderRecord* b = nullptr;
        bool trigger = false;
        PairState state = PairState::Enter;
        bool entered = false;
        bool dead = false;
        int32_t contactCount = 0;
        Contact contacts[Collision::kMaxContacts];
    };

    struct RawContact {
        uint64_t key = 0;
        uint32_t sequence = 0;
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        bool trigger = false;
        bool hasPoint = false;
        Contact contact;
    };

    struct QueryHit {
        RaycastHit hit;
        int32_t id = 0;
    };

    // Candidates of a ray from the broadphase; each is tested exactly in its own frame.
    class RayCandidates final : public btBroadphaseRayCallback {
    public:
        RayCandidates(Impl& impl, const btVector3& from, const btVector3& to)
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
        bool process(const btBroadphaseProxy* proxy) override
        {
            impl_.RayCandidate(proxy);
            return true;
        }

    private:
        Impl& impl_;
    };

    class BoxCandidates final : public btBroadphaseAabbCallback {
    public:
        explicit BoxCandidates(Impl& impl)
            : impl_(impl)
        {
        }
        bool process(const btBroadphaseProxy* proxy) override
        {
            impl_.OverlapCandidate(proxy);
            return true;
        }

    private:
        Impl& impl_;
    };

    class SweepCandidates final : public btCollisionWorld::ConvexResultCallback {
    public:
        SweepCandidates(Impl& impl, bool kinematicSweep)
            : impl_(impl)
            , kinematicSweep_(kinematicSweep)
        {
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const Owner* owner = OwnerOf(proxy);
            if (owner == nullptr) {
                return false;
            }
            return !kinematicSweep_ || owner->body != impl_.sweeper->body;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override
        {
            if (kinematicSweep_) {
                impl_.KinematicSweepHit(result);
            } else {
                impl_.SphereSweepHit(result);
            }
            return m_closestHitFraction;
        }

    private:
        Impl& impl_;
        bool kinematicSweep_;
    };

    static const Owner* OwnerOf(const btBroadphaseProxy* proxy)
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != nullptr ? static_cast<const Owner*>(object->getUserPointer()) : nullptr;
    }

    static ColliderRecord* Resolve(const Owner* owner, int index)
    {
        if (owner == nullptr) {
            return nullptr;
        }
        if (owner->collider != nullptr) {
            return owner->collider;
        }
        const BodyRecord* body = owner->body;
        if (body == nullptr) {
            return nullptr;
        }
        if (index >= 0 && static_cast<size_t>(index) < body->children.size()) {
            return body->children[static_cast<size_t>(index)];
        }
        return body->children.size() == 1 ? body->children[0] : nullptr;
    }

    Impl()
        : dispatcher(&configuration)
        , solver()
        , world(&dispatcher, &broadphase, &solver, &configuration)
    {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
        for (uint32_t& mask : collide) {
            mask = 0xffffffffu;
        }
        pairs.reserve(256);
        next.reserve(256);
        found.reserve(256);
        raw.reserve(512);
        queryHits.reserve(64);
        results.reserve(64);
        startOverlaps.reserve(16);
        sweepHits.reserve(32);
    }

    ~Impl()
    {
        for (auto& rec : colliders) {
            if (rec->object != nullptr) {
                world.removeCollisionObject(rec->object.get());
            }
        }
        for (auto& body : bodies) {
            if (body->inWorld) {
                world.removeRigidBody(body->body.get());
            }
        }
    }

    // Bullet, in construction order.
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter pairFilter;
    btSphereShape querySphere{0.5f};

    // Registration order is iteration order.
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    uint32_t collide[32]{}; // bit j of collide[i]: layers i and j touch
    bool filtersDirty = false;

    // Touching pairs, sorted by key; while callbacks run, entries are only marked dead.
    std::vector<PairEntry> pairs;
    std::vector<PairEntry> next;
    std::vector<PairEntry> found;
    std::vector<RawContact> raw;
    int busy = 0;
    bool stepping = false;

    // Query state.
    std::vector<QueryHit> queryHits;
    std::vector<RaycastHit> results;
    std::vector<const ColliderRecord*> startOverlaps;
    btVector3 queryOrigin{0, 0, 0};
    btVector3 queryDirection{0, 0, 0};
    float queryLength = 0.0f;
    float queryRadius = 0.0f;
    int32_t queryMask = 0;
    bool queryTriggers = true;
    const BodyRecord* queryExclude = nullptr;
    ColliderRecord* sweeper = nullptr;
    std::vector<std::pair<ColliderRecord*, ColliderRecord*>> sweepHits;

    int32_t LayerMaskOf(int32_t layer) const { return static_cast<int32_t>(collide[layer & 31]); }

    // --- placement ---------------------------------------------------------------------------

    BodyRecord* FindBody(const Collider* collider) const
    {
        for (const Transform* at = collider->transform(); at != nullptr; at = at->parent()) {
            const Rigidbody* rb = at->gameObject()->GetComponent<Rigidbody>();
            if (rb != nullptr && rb->record_ != nullptr && !rb->record_->removed) {
                return rb->record_;
            }
        }
        return nullptr;
    }

    static btTransform ObjectPose(const BodyRecord& body)
    {
        return body.body->getWorldTransform() * Offset(-body.com);
    }

    void AddObject(ColliderRecord& rec)
    {
        const int group = 1 << (rec.layer & 31);
        world.addCollisionObject(rec.object.get(), group, LayerMaskOf(rec.layer));
        rec.object->forceActivationState(rec.body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }

    void Place(ColliderRecord& rec)
    {
        Collider* c = rec.collider;
        const Transform* t = c->transform();
        rec.shape = c->worldShape();
        rec.layer = c->gameObject()->layer();
        rec.isTrigger = c->isTrigger();
        rec.parent = t->parent();
        BodyRecord* body = FindBody(c);
        rec.body = body;
        rec.owner = Owner{body, &rec};
        const btTransform pose = Pose(rec.shape.center, rec.shape.rotation);
        rec.world = pose;
        rec.sweepFrom = pose;
        if (body != nullptr) {
            rec.relative = ObjectPose(*body).inverse() * pose;
        }
        if (rec.shape.kind == Collider::ShapeKind::Wheel) {
            rec.placement = Placement::Wheel;
            if (body != nullptr) {
                body->wheels.push_back(&rec);
            }
            return;
        }
        rec.btShape = BuildShape(rec.shape);
        rec.btShape->setUserPointer(&rec);
        if (body == nullptr || rec.isTrigger) {
            rec.object = std::make_unique<btCollisionObject>();
            rec.object->setCollisionShape(rec.btShape.get());
            rec.object->setWorldTransform(pose);
            rec.object->setInterpolationWorldTransform(pose);
            rec.object->setUserPointer(&rec.owner);
            rec.object->setFriction(kFriction);
            rec.object->setRestitution(0.0f);
            int flags = rec.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
            flags |= body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                     : btCollisionObject::CF_STATIC_OBJECT;
            rec.object->setCollisionFlags(flags);
            AddObject(rec);
            rec.placement = body != nullptr ? Placement::Attached : Placement::Static;
            if (body != nullptr) {
                body->attached.push_back(&rec);
            }
            return;
        }
        rec.placement = Placement::Child;
        rec.childIndex = static_cast<int32_t>(body->children.size());
        body->compound->addChildShape(Offset(-body->com) * rec.relative, rec.btShape.get());
        body->children.push_back(&rec);
        UpdateMass(*body);
        RefreshBodyFilter(*body);
        body->body->activate(true);
    }

    void Unplace(ColliderRecord& rec)
    {
        BodyRecord* body = rec.body;
        switch (rec.placement) {
        case Placement::None:
            break;
        case Placement::Static:
        case Placement::Attached:
            world.removeCollisionObject(rec.object.get());
            rec.object.reset();
            if (body != nullptr) {
                std::erase(body->attached, &rec);
            }
            break;
        case Placement::Child: {
            const auto index = static_cast<size_t>(rec.childIndex);
            body->compound->removeChildShapeByIndex(rec.childIndex);
            // The compound moved its last child into the freed slot.
            body->children[index] = body->children.back();
            body->children[index]->childIndex = rec.childIndex;
            body->children.pop_back();
            if (!body->removed) {
                UpdateMass(*body);
                RefreshBodyFilter(*body);
                body->body->activate(true);
            }
            break;
        }
        case Placement::Wheel:
            if (body != nullptr) {
                std::erase(body->wheels, &rec);
            }
            break;
        }
        rec.btShape.reset();
        rec.placement = Placement::None;
        rec.body = nullptr;
        rec.owner = Owner{nullptr, &rec};
        rec.childIndex = -1;
    }

    void Replace(ColliderRecord& rec)
    {
        Unplace(rec);
        Place(rec);
    }

    void ConfigureBody(BodyRecord& b)
    {
        btRigidBody& body = *b.body;
        int flags = body.getCollisionFlags()
            & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (b.kinematic) {
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            body.setMassProps(b.rb->mass_, b.inertia);
            body.setCollisionFlags(flags);
        }
        body.updateInertiaTensor();
    }

    void AfterAdd(BodyRecord& b)
    {
        btRigidBody& body = *b.body;
        if (b.kinematic) {
            body.forceActivationState(DISABLE_DEACTIVATION);
            body.setGravity(btVector3(0, 0, 0));
        } else {
            if (b.rb->useGravity_) {
                body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(world.getGravity());
            } else {
                body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(btVector3(0, 0, 0));
            }
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
    }

    void ReaddBody(BodyRecord& b)
    {
        if (b.inWorld) {
            world.removeRigidBody(b.body.get());
        }
        ConfigureBody(b);
        world.addRigidBody(b.body.get(), b.group, b.mask);
        b.inWorld = true;
        AfterAdd(b);
    }

    void RefreshBodyFilter(BodyRecord& b)
    {
        int group = 0;
        int mask = 0;
        for (const ColliderRecord* child : b.children) {
            group |= 1 << (child->layer & 31);
            mask |= LayerMaskOf(child->layer);
        }
        if (b.inWorld && group == b.group && mask == b.mask) {
            return;
        }
        b.group = group;
        b.mask = mask;
        ReaddBody(b);
    }

    // Centre of mass, inertia and the children's offsets from the colliders' volumes; keeps the
    // object where it is.
    void UpdateMass(BodyRecord& b)
    {
        const btTransform objectPose = ObjectPose(b);
        btTransform interpolationObject = b.body->getInterpolationWorldTransform() * Offset(-b.com);
        float totalVolume = 0.0f;
        btVector3 centroid(0, 0, 0);
        for (const ColliderRecord* child : b.children) {
            const float v = Volume(child->shape);
            totalVolume += v;
            centroid += child->relative.getOrigin() * v;
        }
        btVector3 com(0, 0, 0);
        if (b.rb->centerOfMass_) {
            com = ToBt(Vector3::Scale(*b.rb->centerOfMass_, b.rb->transform()->lossyScale()));
        } else if (totalVolume > 0.0f) {
            com = centroid / totalVolume;
        }
        const float mass = b.rb->mass_;
        btVector3 inertia(0, 0, 0);
        const auto childCount = static_cast<float>(b.children.size());
        for (size_t i = 0; i < b.children.size(); ++i) {
            ColliderRecord* child = b.children[i];
            const float share = totalVolume > 0.0f ? Volume(child->shape) / totalVolume : 1.0f / childCount;
            const float m = mass * share;
            btVector3 local(0, 0, 0);
            child->btShape->calculateLocalInertia(m, local);
            const btMatrix3x3& r = child->relative.getBasis();
            const btVector3 d = child->relative.getOrigin() - com;
            for (int axis = 0; axis < 3; ++axis) {
                // Diagonal of R diag(local) R^T plus the parallel-axis term.
                float value = 0.0f;
                for (int k = 0; k < 3; ++k) {
                    value += r[axis][k] * r[axis][k] * local[k];
                }
                value += m * (d.length2() - d[axis] * d[axis]);
                inertia[axis] += value;
            }
            b.compound->updateChildTransform(static_cast<int>(i), Offset(-com) * child->relative, false);
        }
        b.compound->recalculateLocalAabb();
        if (b.children.empty()) {
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        }
        for (int axis = 0; axis < 3; ++axis) {
            inertia[axis] = std::max(inertia[axis], 1e-6f * mass);
        }
        b.inertia = inertia;
        b.com = com;
        b.body->setWorldTransform(objectPose * Offset(com));
        b.body->setInterpolationWorldTransform(interpolationObject * Offset(com));
        if (!b.kinematic) {
            b.body->setMassProps(mass, inertia);
            b.body->updateInertiaTensor();
        }
        if (!b.children.empty()) {
            btVector3 lo;
            btVector3 hi;
            b.compound->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 size = hi - lo;
            const float thinnest = std::max(kMinSize, std::min({size.x(), size.y(), size.z()}));
            b.body->setCcdMotionThreshold(0.5f * thinnest);
            b.body->setCcdSweptSphereRadius(0.2f * thinnest);
        }
    }

    // --- pairs and callbacks -----------------------------------------------------------------

    bool PairAllowed(const ColliderRecord* a, const ColliderRecord* b, bool trigger) const
    {
        if (a->removed || b->removed || a->placement == Placement::None || b->placement == Placement::None) {
            return false;
        }
        if (a->body != nullptr && a->body == b->body) {
            return false;
        }
        if (a->body == nullptr && b->body == nullptr) {
            return false;
        }
        if ((collide[a->layer & 31] & (1u << (b->layer & 31))) == 0) {
            return false;
        }
        if (trigger) {
            return true;
        }
        return (a->body != nullptr && !a->body->kinematic) || (b->body != nullptr && !b->body->kinematic);
    }

    static uint64_t KeyOf(const ColliderRecord* a, const ColliderRecord* b)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(a->id)) << 32) | static_cast<uint32_t>(b->id);
    }

    void AddRaw(ColliderRecord* c0, ColliderRecord* c1, bool trigger, const Contact* contact)
    {
        RawContact entry;
        const bool swap = c1->id < c0->id;
        entry.a = swap ? c1 : c0;
        entry.b = swap ? c0 : c1;
        entry.key = KeyOf(entry.a, entry.b);
        entry.sequence = static_cast<uint32_t>(raw.size());
        entry.trigger = trigger;
        if (contact != nullptr) {
            entry.hasPoint = true;
            entry.contact = *contact;
            if (swap) {
                entry.contact.normal = -entry.contact.normal;
            }
        }
        raw.push_back(entry);
    }

    void CollectManifolds()
    {
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const int points = manifold->getNumContacts();
            if (points == 0) {
                continue;
            }
            const auto* o0 = static_cast<const Owner*>(manifold->getBody0()->getUserPointer());
            const auto* o1 = static_cast<const Owner*>(manifold->getBody1()->getUserPointer());
            const ColliderRecord* lastTrigger0 = nullptr;
            const ColliderRecord* lastTrigger1 = nullptr;
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& point = manifold->getContactPoint(j);
                ColliderRecord* c0 = Resolve(o0, point.m_index0);
                ColliderRecord* c1 = Resolve(o1, point.m_index1);
                if (c0 == nullptr || c1 == nullptr || c0 == c1) {
                    continue;
                }
                const bool trigger = c0->isTrigger || c1->isTrigger;
                if (trigger && (point.getDistance() > 0.0f || (c0 == lastTrigger0 && c1 == lastTrigger1))) {
                    continue; // a trigger pair needs one overlapping point, not all of them
                }
                if (!PairAllowed(c0, c1, trigger)) {
                    continue;
                }
                // Bullet's normal points from body 1 towards body 0, here towards c0.
                if (trigger) {
                    lastTrigger0 = c0;
                    lastTrigger1 = c1;
                    AddRaw(c0, c1, true, nullptr);
                    continue;
                }
                Contact contact;
                contact.point = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
                contact.normal = point.m_normalWorldOnB;
                contact.separation = point.getDistance();
                AddRaw(c0, c1, false, &contact);
            }
        }
    }

    void KinematicSweepHit(const btCollisionWorld::LocalConvexResult& result)
    {
        const auto* owner = static_cast<const Owner*>(result.m_hitCollisionObject->getUserPointer());
        const int index = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* other = Resolve(owner, index);
        if (other != nullptr && other != sweeper) {
            sweepHits.emplace_back(sweeper, other);
        }
    }

    // Kinematic bodies that moved further than their thickness in this step sweep from the pose of
    // the last step, so a trigger passed between two steps still counts as touched.
    void SweepKinematicBodies()
    {
        sweepHits.clear();
        for (auto& body : bodies) {
            if (body->removed || !body->kinematic) {
                continue;
            }
            for (std::vector<ColliderRecord*>* list : {&body->children, &body->attached}) {
                for (ColliderRecord* rec : *list) {
                    const float moved = (rec->world.getOrigin() - rec->sweepFrom.getOrigin()).length();
                    if (moved >= Thickness(rec->shape) && moved <= kMaxSweepDistance) {
                        sweeper = rec;
                        SweepCandidates callback(*this, true);
                        callback.m_collisionFilterGroup = 1 << (rec->layer & 31);
                        callback.m_collisionFilterMask = LayerMaskOf(rec->layer);
                        world.convexSweepTest(rec->btShape.get(), rec->sweepFrom, rec->world, callback);
                        sweeper = nullptr;
                    }
                    rec->sweepFrom = rec->world;
                }
            }
        }
        for (const auto& [self, other] : sweepHits) {
            const bool trigger = self->isTrigger || other->isTrigger;
            if (trigger && PairAllowed(self, other, true)) {
                AddRaw(self, other, true, nullptr);
            }
        }
    }

    void BuildFound()
    {
        std::sort(raw.begin(), raw.end(), [](const RawContact& x, const RawContact& y) {
            return x.key != y.key ? x.key < y.key : x.sequence < y.sequence;
        });
        found.clear();
        for (const RawContact& entry : raw) {
            if (found.empty() || found.back().key != entry.key || found.back().trigger != entry.trigger) {
                PairEntry pair;
                pair.key = entry.key;
                pair.a = entry.a;
                pair.b = entry.b;
                pair.trigger = entry.trigger;
                found.push_back(pair);
            }
            PairEntry& pair = found.back();
            if (entry.hasPoint && pair.contactCount < Collision::kMaxContacts) {
                pair.contacts[pair.contactCount++] = entry.contact;
            }
        }
        raw.clear();
    }

    // Merges the touching pairs of the last step with those found now into enters, stays and exits.
    void MergePairs()
    {
        next.clear();
        size_t i = 0;
        size_t j = 0;
        while (i < pairs.size() || j < found.size()) {
            if (j == found.size() || (i < pairs.size() && pairs[i].key < found[j].key)) {
                PairEntry exit = pairs[i++];
                exit.state = PairState::Exit;
                exit.contactCount = 0;
                next.push_back(exit);
            } else if (i == pairs.size() || found[j].key < pairs[i].key) {
                PairEntry enter = found[j++];
                enter.state = PairState::Enter;
                next.push_back(enter);
            } else if (pairs[i].trigger != found[j].trigger) {
                PairEntry exit = pairs[i++];
                exit.state = PairState::Exit;
                exit.contactCount = 0;
                next.push_back(exit);
                PairEntry enter = found[j++];
                enter.state = PairState::Enter;
                next.push_back(enter);
            } else {
                PairEntry stay = found[j++];
                ++i;
                stay.state = PairState::Stay;
                stay.entered = true;
                next.push_back(stay);
            }
        }
        pairs.swap(next);
    }

    template <typename F>
    static void CallBehaviours(GameObject* object, F&& call)
    {
        if (object == nullptr) {
            return;
        }
        for (int32_t i = 0; i < object->componentCount(); ++i) {
            if (object->destroyed() || !object->activeInHierarchy()) {
                return;
            }
            auto* behaviour = dynamic_cast<Behaviour*>(object->GetComponentAtIndex(i));
            if (behaviour == nullptr || behaviour->destroyed()) {
                continue;
            }
            try {
                call(behaviour);
            } catch (const std::exception& error) {
                Debug::LogException(error, behaviour);
            }
        }
    }

    // The object of a collider and, when its rigid body sits on another object, that one too.
    template <typename F>
    static void CallReceivers(const ColliderRecord* self, F&& call)
    {
        GameObject* own = self->collider->gameObject();
        CallBehaviours(own, call);
        if (self->body != nullptr && !self->body->removed) {
            GameObject* bodyObject = self->body->rb->gameObject();
            if (bodyObject != own) {
                CallBehaviours(bodyObject, call);
            }
        }
    }

    static btVector3 VelocityOf(const ColliderRecord* rec)
    {
        return rec->body != nullptr && !rec->body->removed ? rec->body->preStepVelocity : btVector3(0, 0, 0);
    }

    static void SendSide(const PairEntry& e, bool first)
    {
        const ColliderRecord* self = first ? e.a : e.b;
        const ColliderRecord* other = first ? e.b : e.a;
        Collider* otherCollider = other->collider;
        if (e.trigger) {
            switch (e.state) {
            case PairState::Enter:
                CallReceivers(self, [otherCollider](Behaviour* b) { b->OnTriggerEnter(otherCollider); });
                break;
            case PairState::Stay:
                CallReceivers(self, [otherCollider](Behaviour* b) { b->OnTriggerStay(otherCollider); });
                break;
            case PairState::Exit:
                CallReceivers(self, [otherCollider](Behaviour* b) { b->OnTriggerExit(otherCollider); });
                break;
            }
            return;
        }
        Collision collision;
        collision.collider = otherCollider;
        collision.gameObject = otherCollider->gameObject();
        collision.rigidbody = other->body != nullptr && !other->body->removed ? other->body->rb : nullptr;
        collision.relativeVelocity = FromBt(VelocityOf(other) - VelocityOf(self));
        collision.contactCount = e.contactCount;
        for (int32_t k = 0; k < e.contactCount; ++k) {
            ContactPoint& point = collision.contacts[static_cast<size_t>(k)];
            point.point = FromBt(e.contacts[k].point);
            point.normal = FromBt(first ? e.contacts[k].normal : -e.contacts[k].normal);
            point.separation = e.contacts[k].separation;
            point.thisCollider = self->collider;
            point.otherCollider = otherCollider;
        }
        switch (e.state) {
        case PairState::Enter:
            CallReceivers(self, [&collision](Behaviour* b) { b->OnCollisionEnter(collision); });
            break;
        case PairState::Stay:
            CallReceivers(self, [&collision](Behaviour* b) { b->OnCollisionStay(collision); });
            break;
        case PairState::Exit:
            CallReceivers(self, [&collision](Behaviour* b) { b->OnCollisionExit(collision); });
            break;
        }
    }

    // Both sides; a pair that ends during the first side's callbacks skips the second.
    void Deliver(size_t index)
    {
        const PairEntry copy = pairs[index];
        SendSide(copy, true);
        if (copy.state == PairState::Exit || !pairs[index].dead) {
            SendSide(copy, false);
        }
    }

    void Dispatch()
    {
        ++busy;
        for (size_t i = 0; i < pairs.size(); ++i) {
            PairEntry& e = pairs[i];
            if (e.dead) {
                continue;
            }
            if (e.state == PairState::Exit) {
                e.dead = true;
            } else {
                e.entered = true;
            }
            Deliver(i);
        }
        --busy;
        CompactPairs();
    }

    // Ends every pair of a collider that is leaving the world, raising the exits of those that
    // had entered.
    void EndPairsOf(const ColliderRecord* rec)
    {
        ++busy;
        for (size_t i = 0; i < pairs.size(); ++i) {
            PairEntry& e = pairs[i];
            if (e.dead || (e.a != rec && e.b != rec)) {
                continue;
            }
            const bool raise = e.entered;
            e.dead = true;
            e.state = PairState::Exit;
            e.contactCount = 0;
            if (raise) {
                Deliver(i);
            }
        }
        --busy;
        CompactPairs();
    }

    void CompactPairs()
    {
        if (busy == 0) {
            std::erase_if(pairs, [](const PairEntry& e) { return e.dead; });
            for (PairEntry& e : pairs) {
                e.state = PairState::Stay;
                e.entered = true;
            }
        }
    }

    void PurgeRemoved()
    {
        if (busy != 0) {
            return;
        }
        std::erase_if(colliders, [](const auto& rec) { return rec->removed; });
        std::erase_if(bodies, [](const auto& body) { return body->removed; });
    }

    // --- the step ------------------------------------------------------------------------------

    void RefreshAllFilters()
    {
        filtersDirty = false;
        for (auto& rec : colliders) {
            if (!rec->removed && rec->object != nullptr) {
                world.removeCollisionObject(rec->object.get());
                AddObject(*rec);
            }
        }
        for (auto& body : bodies) {
            if (!body->removed) {
                body->group = -1;
                RefreshBodyFilter(*body);
            }
        }
    }

    void Sync(bool forStep, float dt)
    {
        if (filtersDirty) {
            RefreshAllFilters();
        }
        for (size_t i = 0; i < colliders.size(); ++i) {
            ColliderRecord& rec = *colliders[i];
            if (rec.removed) {
                continue;
            }
            const Collider* c = rec.collider;
            const Collider::WorldShape shape = c->worldShape();
            if (rec.placement == Placement::None || c->transform()->parent() != rec.parent
                || c->gameObject()->layer() != rec.layer || c->isTrigger() != rec.isTrigger
                || !SameSize(shape, rec.shape)) {
                Replace(rec);
                continue;
            }
            rec.shape.center = shape.center;
            rec.shape.rotation = shape.rotation;
            if (rec.placement == Placement::Static) {
                rec.world = Pose(shape.center, shape.rotation);
                rec.object->setWorldTransform(rec.world);
            }
        }
        for (size_t i = 0; i < bodies.size(); ++i) {
            BodyRecord& b = *bodies[i];
            if (b.removed) {
                continue;
            }
            SyncBody(b, forStep, dt);
        }
    }

    void SyncBody(BodyRecord& b, bool forStep, float dt)
    {
        Rigidbody* rb = b.rb;
        Vector3 position;
        Quaternion rotation;
        rb->transform()->GetPositionAndRotation(position, rotation);
        const btTransform objectPose = Pose(position, rotation);
        const btTransform inverse = objectPose.inverse();
        bool childMoved = false;
        for (ColliderRecord* child : b.children) {
            const btTransform relative = inverse * Pose(child->shape.center, child->shape.rotation);
            if (!SameTransform(relative, child->relative)) {
                child->relative = relative;
                childMoved = true;
            }
        }
        for (ColliderRecord* rec : b.attached) {
            rec->relative = inverse * Pose(rec->shape.center, rec->shape.rotation);
        }
        if (childMoved) {
            UpdateMass(b);
        }
        btTransform target = objectPose;
        bool moved = false;
        if (forStep && (rb->movePosition_ || rb->moveRotation_)) {
            target = Pose(rb->movePosition_.value_or(position), rb->moveRotation_.value_or(rotation));
            rb->movePosition_.reset();
            rb->moveRotation_.reset();
            moved = true;
        }
        if (b.kinematic) {
            b.body->setWorldTransform(target * Offset(b.com));
            b.moved = b.moved || moved;
            if (forStep) {
                b.preStepVelocity = b.body->getLinearVelocity(); // from its motion in the last step
            }
        } else {
            if (moved || !b.written || !SameBits(position, b.writtenPosition)
                || !SameBits(rotation, b.writtenRotation)) {
                const btTransform w = target * Offset(b.com);
                b.body->setWorldTransform(w);
                b.body->setInterpolationWorldTransform(w);
                b.body->activate(true);
                b.moved = b.moved || moved;
                b.written = !moved;
                b.writtenPosition = position;
                b.writtenRotation = rotation;
            }
            if (forStep) {
                PrepareDynamic(b, dt);
            }
        }
        PlaceAttachments(b, target);
    }

    static void PlaceAttachments(BodyRecord& b, const btTransform& objectPose)
    {
        for (ColliderRecord* rec : b.children) {
            rec->world = objectPose * rec->relative;
        }
        for (ColliderRecord* rec : b.attached) {
            rec->world = objectPose * rec->relative;
            rec->object->setWorldTransform(rec->world);
        }
    }

    void PrepareDynamic(BodyRecord& b, float dt)
    {
        btRigidBody& body = *b.body;
        const Rigidbody* rb = b.rb;
        if (b.dampingStep != dt || b.dampingDrag != rb->drag_ || b.dampingAngularDrag != rb->angularDrag_) {
            // Bullet scales the velocity by (1 - d)^dt; this makes it 1 / (1 + drag dt) per step.
            auto damping = [dt](float drag) {
                return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
            };
            body.setDamping(damping(rb->drag_), damping(rb->angularDrag_));
            b.dampingStep = dt;
            b.dampingDrag = rb->drag_;
            b.dampingAngularDrag = rb->angularDrag_;
        }
        if (!b.force.isZero() || !b.acceleration.isZero()) {
            body.applyCentralForce(b.force + b.acceleration * rb->mass_);
            body.activate(true);
        }
        if (!b.torque.isZero() || !b.angularAcceleration.isZero()) {
            // Torque that gives the asked angular acceleration: R diag(I) R^T alpha.
            const btMatrix3x3& r = body.getWorldTransform().getBasis();
            const btVector3 local = r.transpose() * b.angularAcceleration;
            const btVector3 inv = body.getInvInertiaDiagLocal();
            const btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0.0f,
                inv.y() > 0 ? local.y() / inv.y() : 0.0f, inv.z() > 0 ? local.z() / inv.z() : 0.0f);
            body.applyTorque(b.torque + r * scaled);
            body.activate(true);
        }
        b.force.setZero();
        b.acceleration.setZero();
        b.torque.setZero();
        b.angularAcceleration.setZero();
        ClampAngular(b);
        b.preStepVelocity = body.getLinearVelocity();
        b.awake = body.isActive();
    }

    static void ClampAngular(BodyRecord& b)
    {
        const btVector3 w = b.body->getAngularVelocity();
        const float limit = b.rb->maxAngularVelocity_;
        const float length = w.length();
        if (length > limit && length > 0.0f) {
            b.body->setAngularVelocity(w * (limit / length));
        }
    }

    void ApplyWheels(float dt)
    {
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            if (b.removed || b.wheels.empty()) {
                continue;
            }
            int grounded = 0;
            for (ColliderRecord* rec : b.wheels) {
                auto* wheel = static_cast<WheelCollider*>(rec->collider);
                const Transform* t = wheel->transform();
                const float scale = std::fabs(t->lossyScale().y);
                const float length = (wheel->suspensionDistance_ + wheel->radius_) * scale;
                const Vector3 center = t->TransformPoint(wheel->center_);
                RaycastHit hit;
                rec->wheelHit = length > 0.0f
                    && CastRay(center, -t->up(), length, LayerMaskOf(rec->layer), false, &b, &hit, true);
                wheel->grounded_ = rec->wheelHit;
                if (rec->wheelHit) {
                    rec->wheelDistance = hit.distance;
                    rec->wheelPoint = ToBt(hit.point);
                    rec->wheelNormal = ToBt(hit.normal);
                    ++grounded;
                }
            }
            if (b.kinematic || grounded == 0) {
                continue;
            }
            btRigidBody& body = *b.body;
            const btVector3 comPosition = body.getCenterOfMassPosition();
            for (ColliderRecord* rec : b.wheels) {
                if (!rec->wheelHit) {
                    continue;
                }
                auto* wheel = static_cast<WheelCollider*>(rec->collider);
                const Transform* t = wheel->transform();
                const float scale = std::fabs(t->lossyScale().y);
                const float radius = wheel->radius_ * scale;
                const float travel = wheel->suspensionDistance_ * scale;
                const btVector3 up = ToBt(t->up());
                const btVector3 center = ToBt(t->TransformPoint(wheel->center_));
                const float compression = std::min(travel + radius - rec->wheelDistance, travel);
                const btVector3 hub = center - up * (rec->wheelDistance - radius);
                const btVector3 toHub = hub - comPosition;
                const btVector3 toContact = rec->wheelPoint - comPosition;
                const btVector3 contactVelocity = body.getVelocityInLocalPoint(toContact);
                const JointSpring& spring = wheel->suspensionSpring_;
                const float compressionSpeed = -contactVelocity.dot(up);
                const float load = std::max(0.0f,
                    spring.spring * (compression - spring.targetPosition * travel)
                        + spring.damper * compressionSpeed);
                body.applyForce(up * load, toHub);

                const btVector3 n = rec->wheelNormal;
                btVector3 forward = ToBt(t->forward());
                forward -= n * forward.dot(n);
                if (forward.length2() < 1e-8f) {
                    continue;
                }
                forward.normalize();
                const btVector3 side = n.cross(forward);
                // Grip and drive act level with the centre of mass, so they neither roll nor pitch
                // the body (a two-wheel body has nothing else to keep it upright).
                const btVector3 toGrip = toHub + up * (-toHub.dot(up));
                const float slip = contactVelocity.dot(side);
                const btVector3 arm = toContact.cross(side);
                const float invEffective
                    = body.getInvMass() + (body.getInvInertiaTensorWorld() * arm).dot(arm);
                float sideways = load * SidewaysGrip(std::fabs(slip));
                if (invEffective > 0.0f) {
                    // Never more than what stops the slide within this step, shared by the wheels.
                    sideways = std::min(
                        sideways, std::fabs(slip) / (invEffective * dt) / static_cast<float>(grounded));
                }
                body.applyForce(side * (slip > 0.0f ? -sideways : sideways), toGrip);
                if (wheel->motorTorque_ != 0.0f && radius > 0.0f) {
                    const float drive = std::clamp(wheel->motorTorque_ / radius, -load, load);
                    body.applyForce(forward * drive, toGrip);
                }
                body.activate(true);
            }
        }
    }

    void WriteBack()
    {
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            if (b.removed) {
                continue;
            }
            Transform* t = b.rb->transform();
            if (b.kinematic) {
                if (b.moved) {
                    const btTransform pose = ObjectPose(b);
                    t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
                    b.moved = false;
                }
                continue;
            }
            if (b.written && !b.awake && !b.body->isActive()) {
                continue;
            }
            b.awake = true;
            ClampAngular(b);
            const btTransform pose = ObjectPose(b);
            t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            t->GetPositionAndRotation(b.writtenPosition, b.writtenRotation);
            b.written = true;
            b.moved = false;
            PlaceAttachments(b, pose);
        }
    }

    // Trigger pairs again at the poses after the step. Only dynamic bodies moved during it: when
    // none is awake, the broadphase of the step still holds.
    void DetectTriggers()
    {
        const bool moved = std::any_of(bodies.begin(), bodies.end(),
            [](const auto& b) { return !b->removed && !b->kinematic && b->awake; });
        if (moved) {
            world.updateAabbs();
            broadphase.calculateOverlappingPairs(&dispatcher);
        }
        dispatcher.triggerPass = true;
        dispatcher.dispatchAllCollisionPairs(
            broadphase.getOverlappingPairCache(), world.getDispatchInfo(), &dispatcher);
        dispatcher.triggerPass = false;
    }

    void Step(float dt)
    {
        if (stepping || dt <= 0.0f) {
            return;
        }
        stepping = true;
        CompactPairs();
        PurgeRemoved();
        Sync(true, dt);
        ApplyWheels(dt);
        dispatcher.triggerPass = false;
        world.stepSimulation(dt, 0);
        WriteBack();
        DetectTriggers();
        CollectManifolds();
        SweepKinematicBodies();
        BuildFound();
        MergePairs();
        stepping = false;
        Dispatch();
    }

    // --- queries -------------------------------------------------------------------------------

    bool Visible(const ColliderRecord* rec) const
    {
        if (rec == nullptr || rec->removed || rec->placement == Placement::None
            || rec->placement == Placement::Wheel) {
            return false;
        }
        if (queryExclude != nullptr && rec->body == queryExclude) {
            return false;
        }
        if ((queryMask & (1 << (rec->layer & 31))) == 0) {
            return false;
        }
        return queryTriggers || !rec->isTrigger;
    }

    void PushHit(const ColliderRecord* rec, float distance, const btVector3& point, const btVector3& normal)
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

    void RayTest(const ColliderRecord* rec)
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

    void RayCandidate(const btBroadphaseProxy* proxy)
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

    void OverlapTest(const ColliderRecord* rec)
    {
        if (Visible(rec) && SphereOverlaps(*rec, queryOrigin, queryRadius)) {
            startOverlaps.push_back(rec);
        }
    }

    void OverlapCandidate(const btBroadphaseProxy* proxy)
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

    void SphereSweepHit(const btCollisionWorld::LocalConvexResult& result)
    {
        const auto* owner = static_cast<const Owner*>(result.m_hitCollisionObject->getUserPointer());
        const int index = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRecord* rec = Resolve(owner, index);
        if (!Visible(rec)
            || std::find(startOverlaps.begin(), startOverlaps.end(), rec) != startOverlaps.end()) {
            return;
        }
        PushHit(rec, result.m_hitFraction * queryLength, result.m_hitPointLocal,
            result.m_hitNormalLocal.normalized());
    }

    void SortHits()
    {
        std::sort(queryHits.begin(), queryHits.end(), [](const QueryHit& x, const QueryHit& y) {
            return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.id < y.id;
        });
    }

    bool BeginQuery(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask,
        bool triggers, const BodyRecord* exclude)
    {
        queryHits.clear();
        const Vector3 dir = direction.normalized();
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

    bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask,
        bool triggers, const BodyRecord* exclude, RaycastHit* closest, bool closestOnly)
    {
        if (!BeginQuery(origin, direction, maxDistance, mask, triggers, exclude)) {
            return false;
        }
        const btVector3 to = queryOrigin + queryDirection * queryLength;
        RayCandidates callback(*this, queryOrigin, to);
        broadphase.rayTest(queryOrigin, to, callback);
        queryExclude = nullptr;
        if (queryHits.empty()) {
            return false;
        }
        if (closestOnly) {
            const auto best = std::min_element(
                queryHits.begin(), queryHits.end(), [](const QueryHit& x, const QueryHit& y) {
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

    void CastSphere(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
        int32_t mask, bool triggers, bool reportOverlaps)
    {
        startOverlaps.clear();
        if (!BeginQuery(origin, direction, maxDistance, mask, triggers, nullptr) || !(radius > 0.0f)) {
            queryHits.clear();
            return;
        }
        queryRadius = radius;
        const btVector3 extent(radius, radius, radius);
        BoxCandidates overlaps(*this);
        broadphase.aabbTest(queryOrigin - extent, queryOrigin + extent, overlaps);
        if (reportOverlaps) {
            for (const ColliderRecord* rec : startOverlaps) {
                PushHit(rec, 0.0f, btVector3(0, 0, 0), -queryDirection);
            }
        }
        if (queryLength > 0.0f) {
            querySphere.setUnscaledRadius(radius);
            const btTransform from(btQuaternion::getIdentity(), queryOrigin);
            const btTransform to(btQuaternion::getIdentity(), queryOrigin + queryDirection * queryLength);
            SweepCandidates callback(*this, false);
            world.convexSweepTest(&querySphere, from, to, callback);
        }
        SortHits();
    }

    std::span<const RaycastHit> Results()
    {
        results.clear();
        for (const QueryHit& q : queryHits) {
            results.push_back(q.hit);
        }
        return results;
    }
};

// --- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : runtime_(Runtime::current())
    , impl_(std::make_unique<Impl>())
{
    if (runtime_ != nullptr) {
        hookId_ = runtime_->AddFrameHook(FrameOrder::physics, [this] { Step(); });
    }
}

PhysicsWorld::~PhysicsWorld()
{
    if (runtime_ != nullptr && hookId_ != 0) {
        runtime_->RemoveFrameHook(hookId_);
    }
}

void PhysicsWorld::Step()
{
    impl_->Step(Time::fixedDeltaTime());
}

void PhysicsWorld::SyncTransforms()
{
    if (!impl_->stepping) {
        impl_->Sync(false, 0.0f);
    }
}

Vector3 PhysicsWorld::gravity() const
{
    return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& value)
{
    impl_->world.setGravity(ToBt(value));
    for (auto& body : impl_->bodies) {
        if (!body->removed && !body->kinematic && body->rb->useGravity_) {
            body->body->activate(true);
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("Layer numbers must be between 0 and 31.");
        return false;
    }
    return (impl_->collide[layer1] & (1u << layer2)) == 0;
}

void PhysicsWorld::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("Layer numbers must be between 0 and 31.");
        return;
    }
    const uint32_t before1 = impl_->collide[layer1];
    const uint32_t before2 = impl_->collide[layer2];
    if (ignore) {
        impl_->collide[layer1] &= ~(1u << layer2);
        impl_->collide[layer2] &= ~(1u << layer1);
    } else {
        impl_->collide[layer1] |= 1u << layer2;
        impl_->collide[layer2] |= 1u << layer1;
    }
    if (impl_->collide[layer1] != before1 || impl_->collide[layer2] != before2) {
        impl_->filtersDirty = true;
    }
}

int32_t PhysicsWorld::LayerCollisionMask(int32_t layer) const
{
    return layer >= 0 && layer < 32 ? impl_->LayerMaskOf(layer) : 0;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
    int32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit)
{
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
    impl_->CastRay(origin, direction, maxDistance, layerMask, hitTriggers, nullptr, nullptr, false);
    return impl_->Results();
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
    float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit)
{
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
        ? queriesHitTriggers_
        : triggers == QueryTriggerInteraction::Collide;
    impl_->CastSphere(origin, radius, direction, maxDistance, layerMask, hitTriggers, false);
    if (impl_->queryHits.empty()) {
        return false;
    }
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

void PhysicsWorld::AddCollider(Collider* collider)
{
    if (collider->record_ != nullptr) {
        return;
    }
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = collider;
    rec->id = collider->GetInstanceID();
    ColliderRecord* raw = rec.get();
    impl_->colliders.push_back(std::move(rec));
    collider->record_ = raw;
    impl_->Place(*raw);
}

void PhysicsWorld::RemoveCollider(Collider* collider)
{
    ColliderRecord* rec = collider->record_;
    if (rec == nullptr) {
        return;
    }
    // Out of queries first, then the exits, then out of Bullet.
    rec->removed = true;
    collider->record_ = nullptr;
    if (collider->shapeKind() == Collider::ShapeKind::Wheel) {
        static_cast<WheelCollider*>(collider)->grounded_ = false;
    }
    impl_->EndPairsOf(rec);
    impl_->Unplace(*rec);
}

void PhysicsWorld::ColliderChanged(Collider* collider)
{
    if (ColliderRecord* rec = collider->record_; rec != nullptr && !impl_->stepping) {
        impl_->Replace(*rec);
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody* rb)
{
    if (rb->record_ != nullptr) {
        return;
    }
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& b = *record;
    b.rb = rb;
    b.owner = Owner{&b, nullptr};
    b.kinematic = rb->isKinematic_;
    b.compound = std::make_unique<btCompoundShape>(true, 2);
    Vector3 position;
    Quaternion rotation;
    rb->transform()->GetPositionAndRotation(position, rotation);
    const btTransform pose = Pose(position, rotation);
    btRigidBody::btRigidBodyConstructionInfo info(
        b.kinematic ? 0.0f : rb->mass_, nullptr, b.compound.get(), b.inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setUserPointer(&b.owner);
    b.writtenPosition = position;
    b.writtenRotation = rotation;
    b.written = true;
    impl_->bodies.push_back(std::move(record));
    rb->record_ = &b;
    impl_->UpdateMass(b);
    impl_->RefreshBodyFilter(b);
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(rb->velocity_));
        b.body->setAngularVelocity(ToBt(rb->angularVelocity_));
    }
    // Colliders below that now move with this body.
    const Transform* own = rb->transform();
    for (size_t i = 0; i < impl_->colliders.size(); ++i) {
        ColliderRecord& rec = *impl_->colliders[i];
        if (rec.removed || !rec.collider->transform()->IsChildOf(own)) {
            continue;
        }
        if (impl_->FindBody(rec.collider) == &b) {
            impl_->Replace(rec);
        }
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb)
{
    BodyRecord* b = rb->record_;
    if (b == nullptr) {
        return;
    }
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
    rb->record_ = nullptr;
    b->removed = true;
    std::vector<ColliderRecord*> moving;
    moving.insert(moving.end(), b->children.begin(), b->children.end());
    moving.insert(moving.end(), b->attached.begin(), b->attached.end());
    moving.insert(moving.end(), b->wheels.begin(), b->wheels.end());
    for (ColliderRecord* rec : moving) {
        impl_->Unplace(*rec);
    }
    if (b->inWorld) {
        impl_->world.removeRigidBody(b->body.get());
        b->inWorld = false;
    }
    for (ColliderRecord* rec : moving) {
        const Collider* c = rec->collider;
        if (!rec->removed && c->isActiveAndEnabled() && !c->gameObject()->destroyed()) {
            impl_->Place(*rec);
        }
    }
}

void PhysicsWorld::RigidbodyChanged(Rigidbody* rb)
{
    BodyRecord* b = rb->record_;
    if (b == nullptr || impl_->stepping) {
        return;
    }
    if (b->kinematic != rb->isKinematic_) {
        b->kinematic = rb->isKinematic_;
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
        b->written = false;
        impl_->UpdateMass(*b);
        impl_->ReaddBody(*b);
        return;
    }
    impl_->UpdateMass(*b);
    impl_->ConfigureBody(*b);
    impl_->AfterAdd(*b);
    b->dampingStep = -1.0f;
}

Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider* collider) const
{
    const ColliderRecord* rec = collider->record_;
    return rec != nullptr && rec->body != nullptr ? rec->body->rb : nullptr;
}

Vector3 PhysicsWorld::Velocity(const Rigidbody* rb) const
{
    return FromBt(rb->record_->body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody* rb, const Vector3& value)
{
    BodyRecord* b = rb->record_;
    if (!b->kinematic) {
        b->body->setLinearVelocity(ToBt(value));
        b->body->activate(true);
    }
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody* rb) const
{
    return FromBt(rb->record_->body->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(Rigidbody* rb, const Vector3& value)
{
    BodyRecord* b = rb->record_;
    if (!b->kinematic) {
        b->body->setAngularVelocity(ToBt(value));
        Impl::ClampAngular(*b);
        b->body->activate(true);
    }
}

void PhysicsWorld::BodyPose(const Rigidbody* rb, Vector3& position, Quaternion& rotation) const
{
    const btTransform pose = Impl::ObjectPose(*rb->record_);
    position = FromBt(pose.getOrigin());
    rotation = FromBt(pose.getRotation());
}

Vector3 PhysicsWorld::CenterOfMass(const Rigidbody* rb) const
{
    if (rb->centerOfMass_) {
        return *rb->centerOfMass_;
    }
    const Vector3 com = FromBt(rb->record_->com);
    const Vector3 s = rb->transform()->lossyScale();
    return {
        s.x != 0.0f ? com.x / s.x : 0.0f, s.y != 0.0f ? com.y / s.y : 0.0f, s.z != 0.0f ? com.z / s.z : 0.0f};
}

void PhysicsWorld::ApplyForce(Rigidbody* rb, const Vector3& force, ForceMode mode, const Vector3* atPosition)
{
    BodyRecord& b = *rb->record_;
    if (b.kinematic) {
        return;
    }
    btRigidBody& body = *b.body;
    const btVector3 f = ToBt(force);
    const btVector3 torque = atPosition != nullptr
        ? (ToBt(*atPosition) - body.getCenterOfMassPosition()).cross(f)
        : btVector3(0, 0, 0);
    switch (mode) {
    case ForceMode::Force:
        b.force += f;
        b.torque += torque;
        break;
    case ForceMode::Acceleration:
        b.acceleration += f;
        b.angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        body.applyTorqueImpulse(torque);
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + f);
        body.setAngularVelocity(body.getAngularVelocity() + torque);
        break;
    }
    Impl::ClampAngular(b);
    body.activate(true);
}

void PhysicsWorld::ApplyTorque(Rigidbody* rb, const Vector3& torque, ForceMode mode)
{
    BodyRecord& b = *rb->record_;
    if (b.kinematic) {
        return;
    }
    btRigidBody& body = *b.body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        b.torque += t;
        break;
    case ForceMode::Acceleration:
        b.angularAcceleration += t;
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + t);
        break;
    }
    Impl::ClampAngular(b);
    body.activate(true);
}

} // namespace engine
