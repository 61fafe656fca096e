#pragma once
// Inside the physics world, for the files of engine/physics only: the records that tie colliders
// and rigid bodies to their Bullet objects, and the world's state. Its members are defined by what
// they do: physics_world.cpp (records, sync, step), contacts.cpp (pair detection, merge and
// dispatch), queries.cpp (ray, sphere and overlap queries) and wheels.cpp (the wheel pass).

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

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

// The behaviours of an object that contact callbacks go to, with their component indices, as of a
// version of the object's component list. Read only after that version has been checked.
struct Receivers {
    uint64_t version = ~uint64_t{0};
    std::vector<std::pair<int32_t, Behaviour*>> behaviours;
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
    bool movedOnBody = false; // relative changed since the body's mass was last worked out
    btTransform world = btTransform::getIdentity(); // pose in the world as the world holds it
    btTransform sweepFrom = btTransform::getIdentity(); // kinematic bodies: pose of the last step
    bool stepped = false; // sweepFrom is a step's pose, not where the collider was placed
    int32_t layer = 0;
    bool isTrigger = false;
    const Transform* parent = nullptr;
    bool removed = false;
    // Inactive, kept whole for its component's return: out of every pass, its own object filtered
    // out of the broadphase. Only colliders of a body are parked, with their body.
    bool parked = false;
    std::shared_ptr<ObjectHandle> handle; // the collider's, to tell it again once it comes back
    // Wheels: the ground found this step.
    bool wheelHit = false;
    float wheelDistance = 0.0f;
    btVector3 wheelPoint{0, 0, 0};
    btVector3 wheelNormal{0, 1, 0};
    Receivers receivers; // of the collider's object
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
    // Inactive, kept whole with its Bullet objects (still in the world, filtered out of the
    // broadphase, not simulated) until its component comes back or is destroyed.
    bool parked = false;
    std::shared_ptr<ObjectHandle> handle; // the rigid body's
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
    Receivers receivers; // of the body's object, when colliders below it report to it too
};

inline btVector3 ToBt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

inline Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

inline btQuaternion ToBt(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}

inline Quaternion FromBt(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}

inline btTransform Pose(const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

inline btTransform Offset(const btVector3& offset)
{
    return btTransform(btQuaternion::getIdentity(), offset);
}

} // namespace physics_detail

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::Offset;
using physics_detail::Owner;
using physics_detail::Placement;
using physics_detail::Pose;
using physics_detail::Receivers;
using physics_detail::ToBt;

struct PhysicsWorld::Impl {
    // The step's own detection skips pairs with a trigger: DetectTriggers tests those exactly at
    // the poses after the step.
    class Dispatcher final : public btCollisionDispatcher {
    public:
        explicit Dispatcher(btCollisionConfiguration* configuration)
            : btCollisionDispatcher(configuration)
        {
            setNearCallback(&Dispatcher::Near);
        }

    private:
        static void Near(
            btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    };

    // Broadphase pairs: layers both ways, never within one body, never between two static
    // colliders, and solid pairs only when one side is dynamic (nothing else reacts to them).
    class PairFilter final : public btOverlapFilterCallback {
    public:
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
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

    // What a convex sweep meets: a fast kinematic collider's (contacts) or a sphere cast's (queries).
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

    Impl();
    ~Impl();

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
    int32_t parkedColliders = 0;
    int32_t parkedBodies = 0;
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

    // --- records, sync and step (physics_world.cpp) ----------------------------------------------
    static const Owner* OwnerOf(const btBroadphaseProxy* proxy);
    static ColliderRecord* Resolve(const Owner* owner, int index);
    BodyRecord* FindBody(const Collider* collider) const;
    static btTransform ObjectPose(const BodyRecord& body);
    static bool PoseOnBody(const ColliderRecord& rec, btTransform& pose);
    void AddObject(ColliderRecord& rec);
    void Place(ColliderRecord& rec);
    void Unplace(ColliderRecord& rec);
    void Replace(ColliderRecord& rec);
    void ConfigureBody(BodyRecord& b);
    void AfterAdd(BodyRecord& b);
    void ReaddBody(BodyRecord& b);
    void RefreshBodyFilter(BodyRecord& b);
    void UpdateMass(BodyRecord& b);
    void ChooseShape(BodyRecord& b);
    void PurgeRemoved();
    // Parking: an inactive body keeps its records and Bullet objects, so that its return
    // rebuilds nothing.
    static bool Hidden(const ColliderRecord& rec)
    {
        return rec.parked || (rec.body != nullptr && rec.body->parked);
    }
    static bool ParksWithBody(const Collider* collider, const BodyRecord* body);
    void HideObject(btCollisionObject& object);
    void ShowObject(btCollisionObject& object, int group, int mask);
    void Park(BodyRecord& b);
    void ParkCollider(ColliderRecord& rec);
    void Unpark(BodyRecord& b);
    void UnparkCollider(ColliderRecord& rec);
    BodyRecord* FindParkedBody(const Rigidbody* rb) const;
    ColliderRecord* FindParkedCollider(const Collider* collider) const;
    void DropParked(ColliderRecord& rec);
    void DropBody(BodyRecord& b);
    void PurgeParked();
    void SyncCollider(ColliderRecord& rec);
    void RefreshAllFilters();
    void Sync(bool forStep, float dt);
    void SyncBody(BodyRecord& b, bool forStep, float dt);
    static void PlaceAttachments(BodyRecord& b, const btTransform& objectPose);
    void PrepareDynamic(BodyRecord& b, float dt);
    static void ClampAngular(BodyRecord& b);
    void WriteBack();
    void Step(float dt);

    // --- pairs and callbacks (contacts.cpp) ------------------------------------------------------
    bool PairAllowed(const ColliderRecord* a, const ColliderRecord* b, bool trigger) const;
    static uint64_t KeyOf(const ColliderRecord* a, const ColliderRecord* b);
    void AddRaw(ColliderRecord* c0, ColliderRecord* c1, bool trigger, const Contact* contact);
    void DetectTriggers();
    static std::span<ColliderRecord* const> RecordsOf(const Owner& owner);
    bool TouchedLastStep(const ColliderRecord* a, const ColliderRecord* b) const;
    void CollectManifolds();
    void KinematicSweepHit(const btCollisionWorld::LocalConvexResult& result);
    void SweepKinematicBodies();
    void BuildFound();
    void MergePairs();
    static btVector3 VelocityOf(const ColliderRecord* rec);
    static void SendSide(const PairEntry& e, bool first);
    void Deliver(size_t index);
    void Dispatch();
    void EndPairsOf(const ColliderRecord* rec);
    void CompactPairs();

    // --- queries (queries.cpp) -------------------------------------------------------------------
    bool Visible(const ColliderRecord* rec) const;
    void PushHit(const ColliderRecord* rec, float distance, const btVector3& point, const btVector3& normal);
    void RayTest(const ColliderRecord* rec);
    void RayCandidate(const btBroadphaseProxy* proxy);
    void OverlapTest(const ColliderRecord* rec);
    void OverlapCandidate(const btBroadphaseProxy* proxy);
    void SphereSweepHit(const btCollisionWorld::LocalConvexResult& result);
    void SortHits();
    bool BeginQuery(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask,
        bool triggers, const BodyRecord* exclude);
    bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask,
        bool triggers, const BodyRecord* exclude, RaycastHit* closest, bool closestOnly);
    void CastSphere(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
        int32_t mask, bool triggers, bool reportOverlaps);
    std::span<const RaycastHit> Results();

    // --- the wheel pass (wheels.cpp) -------------------------------------------------------------
    void ApplyWheels(float dt);
};

} // namespace engine
