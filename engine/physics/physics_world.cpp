/*
 * Mirrors the engine's colliders and rigidbodies into a Bullet world, steps it and writes the
 * resulting poses back to the transforms. Each registered component points to a record that holds
 * its Bullet side; a collider becomes a static object, a child of a body's compound, a separate
 * object that follows a body, or a wheel without any shape. A step syncs transforms in, simulates,
 * writes back, gathers pairs and sends callbacks last. Components whose object merely goes
 * inactive are parked: hidden from the broadphase with their records kept, and picked up again
 * when re-added. Removed records are flagged first and freed later, when nothing is busy with
 * them.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Each collider gets sqrt(0.6), so a pair gets the usual friction of 0.6 from Bullet's product of the two.
constexpr float kFriction = 0.7745967f;

// The least extent or radius given to Bullet, so that a collider scaled to zero still makes a
// usable shape.
constexpr float kMinSize = 1e-4f;

// Asks whether the value was rewritten, not whether it is close: no tolerance, 0 and -0 differ,
// and a NaN equals itself instead of looking changed for ever.
bool SameBits(const Vector3& a, const Vector3& b)
{
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

bool SameBits(const Quaternion& a, const Quaternion& b)
{
    return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}

// An exact comparison is enough, because PoseOnBody repeats its result to the bit while the local
// poses stay the same.
bool SameTransform(const btTransform& a, const btTransform& b)
{
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

// Centre and rotation are left out on purpose: they move a collider, while a difference here calls
// for a new Bullet shape.
bool SameSize(const Collider::WorldShape& a, const Collider::WorldShape& b)
{
    return a.kind == b.kind && SameBits(a.halfExtents, b.halfExtents) && a.radius == b.radius
        && a.halfHeight == b.halfHeight && a.axis == b.axis;
}

// Returns null for a wheel, which has no shape; Place handles wheels before it gets here.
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
        // Bullet's capsule height runs between the centres of the caps. A half height of 0.5 with
        // a radius of 0.25 gives h = 1 and a capsule 1.5 long.
        const float h = 2.0f * s.halfHeight;
        if (s.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(r, h);
        }
        if (s.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(r, h);
        }
        // The plain class stands along Y, which leaves axis 1 for this line.
        return std::make_unique<btCapsuleShape>(r, h);
    }
    case Collider::ShapeKind::Wheel:
        break;
    }
    return nullptr;
}

// Takes the sizes as they are, without the lower limit of BuildShape, so a flattened collider can
// weigh in at 0; UpdateMass has a branch for a total of 0.
float Volume(const Collider::WorldShape& s)
{
    constexpr float kPi = 3.14159265f;
    switch (s.kind) {
    case Collider::ShapeKind::Box:
        return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case Collider::ShapeKind::Sphere:
        return 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    case Collider::ShapeKind::Capsule:
        // The cylinder between the caps, then the two caps as one full sphere.
        return kPi * s.radius * s.radius * (2.0f * s.halfHeight)
            + 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    case Collider::ShapeKind::Wheel:
        break;
    }
    return 0.0f;
}

} // namespace

// --- records ---------------------------------------------------------------------------------

const Owner* PhysicsWorld::Impl::OwnerOf(const btBroadphaseProxy* proxy)
{
    // The client object of a proxy is the collision object it was made for, and its user pointer
    // is the Owner set in Place or AddRigidbody.
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != nullptr ? static_cast<const Owner*>(object->getUserPointer()) : nullptr;
}

// Finds the collider behind a Bullet object. An object of its own names it directly; for a body
// the child index picks it, as the children list keeps the order of the compound.
ColliderRecord* PhysicsWorld::Impl::Resolve(const Owner* owner, int index)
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
    // A body that uses its one collider's own shape has no compound index to report, so a lone
    // child answers for any index. With several children a bad index gives null.
    return body->children.size() == 1 ? body->children[0] : nullptr;
}

PhysicsWorld::Impl::Impl()
    : dispatcher(&configuration)
    , solver()
    , world(&dispatcher, &broadphase, &solver, &configuration)
{
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // The broadphase asks this filter before it makes a pair, so it is set before any object is
    // added.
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

PhysicsWorld::Impl::~Impl()
{
    // The world holds plain pointers to these objects, so they leave it before the records that
    // own them are destroyed.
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

// --- placement -------------------------------------------------------------------------------

BodyRecord* PhysicsWorld::Impl::FindBody(const Collider* collider) const
{
    // Starts at the collider's own object, so the nearest Rigidbody upward wins.
    for (const Transform* at = collider->transform(); at != nullptr; at = at->parent()) {
        const Rigidbody* rb = at->gameObject()->GetComponent<Rigidbody>();
        // A Rigidbody without a live record is passed over, which lets a collider join a body
        // further up or become static.
        if (rb != nullptr && rb->record_ != nullptr && !rb->record_->removed) {
            return rb->record_;
        }
    }
    return nullptr;
}

// Bullet keeps a body at its centre of mass; this steps back to the object's origin. With a centre
// of mass of (0, 1, 0) and no rotation, a body at (0, 3, 0) means an object at (0, 2, 0).
btTransform PhysicsWorld::Impl::ObjectPose(const BodyRecord& body)
{
    return body.body->getWorldTransform() * Offset(-body.com);
}

// Where a collider sits in its body object's frame, worked out from the local poses between the
// two and the body's scale alone: however the body moves, the same local poses give the same bits,
// so a change means the collider really moved on its body. False when the collider's object is no
// longer below the body's.
bool PhysicsWorld::Impl::PoseOnBody(const ColliderRecord& rec, btTransform& pose)
{
    const Transform* bodyTransform = rec.body->rb->transform();
    Vector3 point = rec.collider->localShape().center;
    Quaternion rotation = Quaternion::identity;
    const Transform* at = rec.collider->transform();
    // Climbs from the collider to just below the body, adding scale, rotation and position at each
    // level. A centre of (0.5, 0, 0) under a scale of 2 and a position of (1, 0, 0) becomes (2, 0,
    // 0). For a collider on the body's own object the loop does not run.
    for (; at != nullptr && at != bodyTransform; at = at->parent()) {
        point = at->localPosition() + at->localRotation() * Vector3::Scale(at->localScale(), point);
        rotation = at->localRotation() * rotation;
    }
    if (at == nullptr) {
        return false;
    }
    // The body's scale stretches the offset, while its position and rotation stay out, as the
    // result is relative to them.
    pose = Pose(Vector3::Scale(bodyTransform->lossyScale(), point), rotation);
    return true;
}

void PhysicsWorld::Impl::AddObject(ColliderRecord& rec)
{
    // One bit for each layer; the mask keeps the shift within 0 to 31.
    const int group = 1 << (rec.layer & 31);
    world.addCollisionObject(rec.object.get(), group, LayerMaskOf(rec.layer));
    // Bullet skips a pair in which both objects are inactive. A static object therefore starts
    // asleep and costs nothing beside a sleeping body, while one that follows a body stays awake.
    rec.object->forceActivationState(rec.body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// Reads the collider's present state into the record and builds the Bullet side from it. The
// record must be unplaced. SyncCollider later compares against the values stored here to tell
// whether this has to be done again.
void PhysicsWorld::Impl::Place(ColliderRecord& rec)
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
    // The sweep starts where the collider stands now, so a new placement does not sweep across
    // from the old spot.
    rec.sweepFrom = pose;
    rec.stepped = false;
    rec.movedOnBody = false;
    if (body != nullptr) {
        PoseOnBody(rec, rec.relative);
    }
    if (rec.shape.kind == Collider::ShapeKind::Wheel) {
        // A wheel gets neither shape nor object, so code that handles placements must expect both
        // to be null.
        rec.placement = Placement::Wheel;
        if (body != nullptr) {
            body->wheels.push_back(&rec);
        }
        return;
    }
    rec.btShape = BuildShape(rec.shape);
    rec.btShape->setUserPointer(&rec);
    // A trigger on a body cannot join the compound: the no-response flag holds for a whole
    // collision object and would switch off the solid colliders too.
    if (body == nullptr || rec.isTrigger) {
        rec.object = std::make_unique<btCollisionObject>();
        rec.object->setCollisionShape(rec.btShape.get());
        rec.object->setWorldTransform(pose);
        rec.object->setInterpolationWorldTransform(pose);
        rec.object->setUserPointer(&rec.owner);
        rec.object->setFriction(kFriction);
        rec.object->setRestitution(0.0f);
        int flags = rec.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        // On a body the object is kinematic, because PlaceAttachments moves it; alone it is
        // static.
        flags
            |= body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        rec.object->setCollisionFlags(flags);
        AddObject(rec);
        rec.placement = body != nullptr ? Placement::Attached : Placement::Static;
        if (body != nullptr) {
            body->attached.push_back(&rec);
        }
        return;
    }
    rec.placement = Placement::Child;
    // The index must match the collider's place both in the compound and in the children list, so
    // the two additions below belong together.
    rec.childIndex = static_cast<int32_t>(body->children.size());
    // Compound children are placed from the centre of mass, while rec.relative is measured from
    // the object's origin.
    body->compound->addChildShape(Offset(-body->com) * rec.relative, rec.btShape.get());
    body->children.push_back(&rec);
    // The mass comes first, as it may shift the centre of mass and every child offset; the filter
    // may then take the body out of the world and add it again.
    UpdateMass(*body);
    RefreshBodyFilter(*body);
    body->body->activate(true);
}

// Undoes Place and leaves the record ready for another one. The Bullet side is detached step by
// step before the shape is freed.
void PhysicsWorld::Impl::Unplace(ColliderRecord& rec)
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
        // With children A, B and C, taking out A leaves C, B, and C now has index 0. When the last
        // child goes, this is the record itself and its index is reset below.
        body->children[index]->childIndex = rec.childIndex;
        body->children.pop_back();
        // A removed body needs no new mass or filter, but its collision shape may still be the one
        // about to be freed.
        if (!body->removed) {
            UpdateMass(*body);
            RefreshBodyFilter(*body);
            body->body->activate(true);
        } else {
            ChooseShape(*body); // never left holding the shape freed below
        }
        break;
    }
    case Placement::Wheel:
        if (body != nullptr) {
            std::erase(body->wheels, &rec);
        }
        break;
    }
    // Comes after the switch, when neither the world nor the compound points to the shape any
    // longer.
    rec.btShape.reset();
    rec.placement = Placement::None;
    rec.body = nullptr;
    rec.owner = Owner{nullptr, &rec};
    rec.childIndex = -1;
}

// Rebuilds the Bullet side but keeps the record at its address, so pointers such as
// collider->record_ stay good.
void PhysicsWorld::Impl::Replace(ColliderRecord& rec)
{
    Unplace(rec);
    Place(rec);
}

// Sets the kind and mass of the body. A change of kind has to be followed by adding the body
// again, which ReaddBody does.
void PhysicsWorld::Impl::ConfigureBody(BodyRecord& b)
{
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags()
        & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Written after the mass: Bullet marks a body of zero mass as static, and these flags
        // replace that mark.
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body.setMassProps(b.rb->mass_, b.inertia);
        body.setCollisionFlags(flags);
    }
    body.updateInertiaTensor();
}

// Has to follow addRigidBody, which hands the world's gravity to a body that does not refuse it,
// and would overwrite what is set here.
void PhysicsWorld::Impl::AfterAdd(BodyRecord& b)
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
        // Forced, because a plain activate does not lift the disabled state that Park leaves
        // behind.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
}

// Bullet reads the filter bits and the static or moving kind when a body is added, so a change to
// either needs a removal and a new addition.
void PhysicsWorld::Impl::ReaddBody(BodyRecord& b)
{
    if (b.inWorld) {
        world.removeRigidBody(b.body.get());
    }
    ConfigureBody(b);
    world.addRigidBody(b.body.get(), b.group, b.mask);
    b.inWorld = true;
    AfterAdd(b);
}

// Joins the layers of all children into one group and mask: layers 2 and 5 give 4 | 32 = 36. Such
// a union tells whether some child may collide, not which one. A body without children gets 0 for
// both and meets nothing.
void PhysicsWorld::Impl::RefreshBodyFilter(BodyRecord& b)
{
    int group = 0;
    int mask = 0;
    for (const ColliderRecord* child : b.children) {
        group |= 1 << (child->layer & 31);
        mask |= LayerMaskOf(child->layer);
    }
    // Adding the body again drops its pairs, so it is avoided when the bits are the same.
    if (b.inWorld && group == b.group && mask == b.mask) {
        return;
    }
    b.group = group;
    b.mask = mask;
    if (b.parked) {
        return; // stays filtered out; shown with these when it comes back
    }
    ReaddBody(b);
}

// Centre of mass, inertia and the children's offsets from the colliders' volumes; keeps the
// object where it is.
void PhysicsWorld::Impl::UpdateMass(BodyRecord& b)
{
    // Both poses are taken with the old centre of mass and put back with the new one; without
    // that, a shift of the centre would move the object.
    const btTransform objectPose = ObjectPose(b);
    btTransform interpolationObject = b.body->getInterpolationWorldTransform() * Offset(-b.com);
    float totalVolume = 0.0f;
    btVector3 centroid(0, 0, 0);
    for (const ColliderRecord* child : b.children) {
        const float v = Volume(child->shape);
        totalVolume += v;
        // Weighted by volume: a volume of 1 at x = 0 and one of 3 at x = 4 put the centre at 12 /
        // 4 = 3.
        centroid += child->relative.getOrigin() * v;
    }
    btVector3 com(0, 0, 0);
    // A centre set on the component wins over the computed one. It is in local units, so the scale
    // is applied to it.
    if (b.rb->centerOfMass_) {
        com = ToBt(Vector3::Scale(*b.rb->centerOfMass_, b.rb->transform()->lossyScale()));
    } else if (totalVolume > 0.0f) {
        // One collider: its own centre, exactly, so that it can sit at the body's origin.
        com = b.children.size() == 1 ? b.children[0]->relative.getOrigin() : centroid / totalVolume;
    }
    const float mass = b.rb->mass_;
    btVector3 inertia(0, 0, 0);
    const auto childCount = static_cast<float>(b.children.size());
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord* child = b.children[i];
        // Each collider gets its part of the mass by volume, or an equal part when all volumes are
        // 0, where the division would fail.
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
            // A mass of 2 at an offset of (3, 4, 0) adds 2 * (25 - 9) = 32 about x.
            value += m * (d.length2() - d[axis] * d[axis]);
            inertia[axis] += value;
        }
        // The false holds back the compound's bounds during the loop; recalculateLocalAabb does
        // them once afterwards.
        b.compound->updateChildTransform(static_cast<int>(i), Offset(-com) * child->relative, false);
    }
    b.compound->recalculateLocalAabb();
    // Without colliders nothing was summed, so a tenth of the mass stands in on each axis and the
    // body can still turn under a torque.
    if (b.children.empty()) {
        inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Bullet takes an inertia of 0 as an axis that cannot turn, so thin shapes are held just
        // above it.
        inertia[axis] = std::max(inertia[axis], 1e-6f * mass);
    }
    b.inertia = inertia;
    b.com = com;
    b.body->setWorldTransform(objectPose * Offset(com));
    b.body->setInterpolationWorldTransform(interpolationObject * Offset(com));
    // A kinematic body keeps zero mass in Bullet; its inertia is stored and used by ConfigureBody
    // if it becomes dynamic.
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
        // A step longer than half the thinnest side is swept, so that the body does not pass
        // through things. A side of 0.1 gives a threshold of 0.05 and a swept sphere of 0.02.
        b.body->setCcdMotionThreshold(0.5f * thinnest);
        b.body->setCcdSweptSphereRadius(0.2f * thinnest);
    }
    // Last, because the choice compares the child's offset with the new centre of mass.
    ChooseShape(b);
}

// A body whose one collider sits unturned at its centre of mass collides as that collider's own
// shape; any other body as the compound of its colliders.
void PhysicsWorld::Impl::ChooseShape(BodyRecord& b)
{
    btCollisionShape* shape = b.compound.get();
    if (b.children.size() == 1) {
        const ColliderRecord& only = *b.children[0];
        // Exact equality works because UpdateMass copies a lone child's origin into the centre of
        // mass unchanged. A centre set by the user usually differs and leads to the compound.
        if (only.relative.getOrigin() == b.com && only.relative.getBasis() == btMatrix3x3::getIdentity()) {
            shape = only.btShape.get();
        }
    }
    if (b.body->getCollisionShape() == shape) {
        return;
    }
    b.body->setCollisionShape(shape);
    if (b.inWorld) {
        // The pairs' collision algorithms were made for the other shape.
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
        // The new shape may have other bounds than the broadphase knows.
        world.updateSingleAabb(b.body.get());
    }
}

void PhysicsWorld::Impl::PurgeRemoved()
{
    // Code that holds record pointers raises busy, so nothing is freed until it is back to 0.
    if (busy != 0) {
        return;
    }
    // First, since it may flag further records as removed for the two erasures below.
    PurgeParked();
    std::erase_if(colliders, [](const auto& rec) { return rec->removed; });
    std::erase_if(bodies, [](const auto& body) { return body->removed; });
}

// --- parking -----------------------------------------------------------------------------

namespace {

// Pairs a proxy with everything its box overlaps, as the broadphase does for a proxy that moved.
struct ProxyPairer final : btDbvt::ICollide {
    btDbvtBroadphase* broadphase = nullptr;
    btDbvtProxy* proxy = nullptr;
    void Process(const btDbvtNode* leaf) override
    {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other != proxy) {
            // Ordered by address, so both ways round name the same pair.
            btDbvtProxy* first = proxy < other ? proxy : other;
            btDbvtProxy* second = proxy < other ? other : proxy;
            // The cache runs the overlap filter here and keeps a single entry for a pair it
            // already has.
            broadphase->m_paircache->addOverlappingPair(first, second);
        }
    }
};

} // namespace

// A collider leaves with its body when that body's object is going inactive, not destroyed.
bool PhysicsWorld::Impl::ParksWithBody(const Collider* collider, const BodyRecord* body)
{
    // An empty handle means that the component is gone. This test has to come before body->rb is
    // read.
    if (body->removed || body->handle->object == nullptr) {
        return false;
    }
    const Rigidbody* rb = body->rb;
    // Both components must be alive and the body's object inactive. A collider that is disabled
    // alone, under an active body, is therefore removed and not parked.
    return !collider->destroyed() && !collider->gameObject()->destroyed() && !rb->destroyed()
        && !rb->gameObject()->destroyed() && !rb->gameObject()->activeInHierarchy();
}

// The proxy stays in the broadphase trees, but a group and mask of 0 match no layer. Pairs made
// earlier have to be removed by hand, as the filter is asked just when a pair is formed.
void PhysicsWorld::Impl::HideObject(btCollisionObject& object)
{
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) {
        return;
    }
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    broadphase.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
}

void PhysicsWorld::Impl::ShowObject(btCollisionObject& object, int group, int mask)
{
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    if (proxy == nullptr) {
        return;
    }
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    // The object may have been moved while hidden, so its box is brought up to date before it is
    // used for pairing.
    world.updateSingleAabb(&object);
    // The broadphase pairs a proxy only when its box moves: pair it now, where it stands.
    ProxyPairer pairer;
    pairer.broadphase = &broadphase;
    pairer.proxy = proxy;
    const btDbvtVolume volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    // Bullet keeps moving and resting proxies in separate trees, and partners may be in either.
    for (btDbvt& set : broadphase.m_sets) {
        set.collideTV(set.m_root, volume, pairer);
    }
}

void PhysicsWorld::Impl::ParkCollider(ColliderRecord& rec)
{
    // Out of queries first, then the exits, then out of the broadphase.
    rec.parked = true;
    ++parkedColliders;
    // Cutting this link lets AddCollider see the component as unregistered and look for its parked
    // record.
    rec.collider->record_ = nullptr;
    if (rec.placement == Placement::Wheel) {
        static_cast<WheelCollider*>(rec.collider)->grounded_ = false;
    }
    // Exit callbacks may run in here and change the body or its colliders, so Park checks its
    // state again afterwards.
    EndPairsOf(&rec);
    // A compound child has no object of its own and disappears together with the body.
    if (rec.object != nullptr) {
        HideObject(*rec.object);
    }
}

void PhysicsWorld::Impl::Park(BodyRecord& b)
{
    b.parked = true;
    ++parkedBodies;
    for (std::vector<ColliderRecord*>* list : {&b.children, &b.attached, &b.wheels}) {
        // Goes by index and reads the size each time, because an exit callback can change the
        // list.
        for (size_t i = 0; i < list->size(); ++i) {
            ColliderRecord& rec = *(*list)[i];
            if (!rec.parked && !rec.removed) {
                ParkCollider(rec);
            }
        }
    }
    if (b.removed || !b.parked) {
        return; // an exit callback destroyed or woke it again
    }
    HideObject(*b.body);
    // RemoveRigidbody has already saved the velocities on the component, and Unpark restores them
    // from there.
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    if (!b.kinematic) {
        // Keeps Bullet from moving the hidden body; AfterAdd lifts this state again.
        b.body->forceActivationState(DISABLE_SIMULATION);
    }
    b.moved = false;
}

// Back where its object now stands, as if it had just been added: the same pose, mass, filter and
// velocities a new record would get, with no sweep from where it was parked.
void PhysicsWorld::Impl::Unpark(BodyRecord& b)
{
    b.parked = false;
    --parkedBodies;
    Rigidbody* rb = b.rb;
    Vector3 position;
    Quaternion rotation;
    rb->transform()->GetPositionAndRotation(position, rotation);
    const btTransform pose = Pose(position, rotation);
    b.body->setWorldTransform(pose * Offset(b.com));
    // With both transforms equal, Bullet derives no velocity from the jump between the parked
    // place and the new one.
    b.body->setInterpolationWorldTransform(pose * Offset(b.com));
    // Recording the present pose as written keeps the next SyncBody from taking it for an outside
    // change.
    b.writtenPosition = position;
    b.writtenRotation = rotation;
    b.written = true;
    b.moved = false;
    // No step has a negative length, so PrepareDynamic works out the damping afresh.
    b.dampingStep = -1.0f;
    // The kind was switched while the body was parked. ReaddBody brings its own filter bits, so
    // ShowObject is needed in the other branch alone.
    if (b.kinematic != rb->isKinematic_) {
        b.kinematic = rb->isKinematic_;
        UpdateMass(b);
        ReaddBody(b);
    } else {
        UpdateMass(b);
        ConfigureBody(b);
        AfterAdd(b);
        // The group and mask are current, because RefreshBodyFilter goes on storing them while the
        // body is parked.
        ShowObject(*b.body, b.group, b.mask);
    }
    b.body->setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : ToBt(rb->velocity_));
    b.body->setAngularVelocity(b.kinematic ? btVector3(0, 0, 0) : ToBt(rb->angularVelocity_));
    PlaceAttachments(b, pose);
    for (std::vector<ColliderRecord*>* list : {&b.children, &b.attached}) {
        for (ColliderRecord* rec : *list) {
            // Moves the start of the sweep along, so the time spent parked does not count as
            // motion.
            rec->sweepFrom = rec->world;
            rec->stepped = false;
            // Colliders not yet re-added stay hidden; UnparkCollider shows them when their turn
            // comes.
            if (!rec->parked && rec->object != nullptr) {
                ShowObject(*rec->object, 1 << (rec->layer & 31), LayerMaskOf(rec->layer));
            }
        }
    }
}

// Components of one object can return in either order: with the body still parked this clears the
// flag and leaves the rest to Unpark, otherwise the collider is placed on the body here.
void PhysicsWorld::Impl::UnparkCollider(ColliderRecord& rec)
{
    rec.parked = false;
    --parkedColliders;
    if (rec.body->parked) {
        return; // shown with its body
    }
    rec.world = ObjectPose(*rec.body) * rec.relative;
    rec.sweepFrom = rec.world;
    rec.stepped = false;
    if (rec.object != nullptr) {
        rec.object->setWorldTransform(rec.world);
        ShowObject(*rec.object, 1 << (rec.layer & 31), LayerMaskOf(rec.layer));
    }
    // Catches a new size, layer, trigger setting or parent from the time it was parked, and
    // rebuilds the collider if needed.
    SyncCollider(rec);
}

BodyRecord* PhysicsWorld::Impl::FindParkedBody(const Rigidbody* rb) const
{
    // Saves the search in the usual case of nothing parked.
    if (parkedBodies == 0) {
        return nullptr;
    }
    for (const auto& b : bodies) {
        // Compared by handle and not by address, since the address of a destroyed component can be
        // used again by a new one.
        if (b->parked && !b->removed && b->handle == rb->handle()) {
            return b.get();
        }
    }
    return nullptr;
}

// Parked colliders hang on the lists of their body, so the search goes through those and leaves
// static colliders out.
ColliderRecord* PhysicsWorld::Impl::FindParkedCollider(const Collider* collider) const
{
    if (parkedColliders == 0) {
        return nullptr;
    }
    for (const auto& b : bodies) {
        if (b->removed) {
            continue;
        }
        for (const std::vector<ColliderRecord*>* list : {&b->children, &b->attached, &b->wheels}) {
            for (ColliderRecord* rec : *list) {
                if (rec->parked && rec->handle == collider->handle()) {
                    return rec;
                }
            }
        }
    }
    return nullptr;
}

// A parked collider that will not come back with its body: out of the body for good.
void PhysicsWorld::Impl::DropParked(ColliderRecord& rec)
{
    rec.parked = false;
    // The record itself is freed by a later PurgeRemoved.
    rec.removed = true;
    --parkedColliders;
    Unplace(rec);
}

// A parked body whose component is gone: its records go, as a removal would take them.
void PhysicsWorld::Impl::DropBody(BodyRecord& b)
{
    b.parked = false;
    --parkedBodies;
    // Set before the loop below, so that Unplace takes its short branch and does not work on the
    // mass or filter of a dying body.
    b.removed = true;
    if (b.inWorld) {
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    for (std::vector<ColliderRecord*>* list : {&b.children, &b.attached, &b.wheels}) {
        // Unplace takes the record off this very list, which is what brings the loop to its end.
        while (!list->empty()) {
            ColliderRecord& rec = *list->back();
            const bool parked = rec.parked;
            Unplace(rec); // takes it off the list
            if (parked) {
                rec.parked = false;
                rec.removed = true;
                --parkedColliders;
            }
            // A collider back before its body stays registered: the next sync places it alone.
        }
    }
}

// Finds parked records whose component was destroyed while inactive, when no further removal call
// arrives because record_ was already null.
void PhysicsWorld::Impl::PurgeParked()
{
    if (parkedBodies == 0 && parkedColliders == 0) {
        return;
    }
    for (auto& b : bodies) {
        // Bodies go first: DropBody takes their parked colliders along and clears the flag, so the
        // second loop does not drop them twice.
        if (b->parked && b->handle->object == nullptr) {
            DropBody(*b);
        }
    }
    for (auto& rec : colliders) {
        if (rec->parked && rec->handle->object == nullptr) {
            DropParked(*rec);
        }
    }
}

// --- sync and step ---------------------------------------------------------------------------

void PhysicsWorld::Impl::RefreshAllFilters()
{
    filtersDirty = false;
    for (auto& rec : colliders) {
        // Adding a hidden object again would give it live filter bits and bring it back too early.
        if (!rec->removed && rec->object != nullptr && !Hidden(*rec)) {
            world.removeCollisionObject(rec->object.get());
            AddObject(*rec);
        }
    }
    for (auto& body : bodies) {
        if (!body->removed) {
            // A value unlike the stored group makes RefreshBodyFilter add the body again even if
            // its layers are unchanged.
            body->group = -1;
            RefreshBodyFilter(*body);
        }
    }
}

// Brings transforms into Bullet: filters, then colliders, then bodies. The last two cannot swap,
// as SyncBody uses the movedOnBody marks that SyncCollider sets. With forStep false, pending moves
// and gathered forces are left for the next step.
void PhysicsWorld::Impl::Sync(bool forStep, float dt)
{
    if (filtersDirty) {
        RefreshAllFilters();
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderRecord& rec = *colliders[i];
        if (rec.removed) {
            continue;
        }
        if (rec.parked) {
            // Its body came back without it: it leaves the body for good.
            if (rec.body == nullptr || !rec.body->parked) {
                DropParked(rec);
            }
            continue;
        }
        if (rec.body != nullptr && rec.body->parked) {
            continue; // checked when its body comes back
        }
        SyncCollider(rec);
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyRecord& b = *bodies[i];
        if (b.removed || b.parked) {
            continue;
        }
        SyncBody(b, forStep, dt);
    }
}

void PhysicsWorld::Impl::SyncCollider(ColliderRecord& rec)
{
    const Collider* c = rec.collider;
    const Collider::WorldShape shape = c->worldShape();
    // These changes need another Bullet object or another body. Anything else is a mere change of
    // pose and is handled below without rebuilding.
    if (rec.placement == Placement::None || c->transform()->parent() != rec.parent
        || c->gameObject()->layer() != rec.layer || c->isTrigger() != rec.isTrigger
        || !SameSize(shape, rec.shape)) {
        Replace(rec);
        return;
    }
    rec.shape.center = shape.center;
    rec.shape.rotation = shape.rotation;
    if (rec.placement == Placement::Static) {
        rec.world = Pose(shape.center, shape.rotation);
        rec.object->setWorldTransform(rec.world);
    } else if (rec.placement == Placement::Child || rec.placement == Placement::Attached) {
        btTransform relative;
        // Fails when an object higher up was moved out of the body, which the comparison of direct
        // parents does not notice.
        if (!PoseOnBody(rec, relative)) {
            Replace(rec);
            return;
        }
        if (!SameTransform(relative, rec.relative)) {
            rec.relative = relative;
            // Just a mark: SyncBody recomputes the mass once, however many children have moved.
            rec.movedOnBody = true;
        }
    }
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& b, bool forStep, float dt)
{
    Rigidbody* rb = b.rb;
    Vector3 position;
    Quaternion rotation;
    rb->transform()->GetPositionAndRotation(position, rotation);
    const btTransform objectPose = Pose(position, rotation);
    bool childMoved = false;
    for (ColliderRecord* child : b.children) {
        // The exchange stands on the left of the || so that every mark is cleared; the other way
        // round, the first hit would skip the rest.
        childMoved = std::exchange(child->movedOnBody, false) || childMoved;
    }
    if (childMoved) {
        UpdateMass(b);
    }
    btTransform target = objectPose;
    bool moved = false;
    if (forStep && (rb->movePosition_ || rb->moveRotation_)) {
        // If just one of the two was asked for, the other is taken from the transform. The
        // requests are used up here and act once.
        target = Pose(rb->movePosition_.value_or(position), rb->moveRotation_.value_or(rotation));
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
        moved = true;
    }
    if (b.kinematic) {
        // The interpolation transform is left alone, since Bullet gets a kinematic body's velocity
        // from the difference between the two.
        b.body->setWorldTransform(target * Offset(b.com));
        // Kept until WriteBack, which has to carry the move over to the transform.
        b.moved = b.moved || moved;
        if (forStep) {
            b.preStepVelocity = b.body->getLinearVelocity(); // from its motion in the last step
        }
    } else {
        // While the transform still holds the bits of the last write-back, Bullet's own pose
        // counts and is not touched. Any other value was set from outside and moves the body
        // there.
        if (moved || !b.written || !SameBits(position, b.writtenPosition)
            || !SameBits(rotation, b.writtenRotation)) {
            const btTransform w = target * Offset(b.com);
            b.body->setWorldTransform(w);
            // Set along with the world transform, so that a teleport leaves no trace of the old
            // place.
            b.body->setInterpolationWorldTransform(w);
            b.body->activate(true);
            b.moved = b.moved || moved;
            // After a requested move the transform is out of date; clearing this keeps WriteBack
            // from skipping the body.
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

// Takes the pose of the object, not that of the centre of mass. Children just have their recorded
// pose updated, as Bullet moves them with the compound; attached objects have to be placed one by
// one.
void PhysicsWorld::Impl::PlaceAttachments(BodyRecord& b, const btTransform& objectPose)
{
    for (ColliderRecord* rec : b.children) {
        rec->world = objectPose * rec->relative;
    }
    for (ColliderRecord* rec : b.attached) {
        rec->world = objectPose * rec->relative;
        rec->object->setWorldTransform(rec->world);
    }
}

void PhysicsWorld::Impl::PrepareDynamic(BodyRecord& b, float dt)
{
    btRigidBody& body = *b.body;
    const Rigidbody* rb = b.rb;
    // The power is worked out again just when the step length or a drag value has changed.
    if (b.dampingStep != dt || b.dampingDrag != rb->drag_ || b.dampingAngularDrag != rb->angularDrag_) {
        // Bullet scales the velocity by (1 - d)^dt; this makes it 1 / (1 + drag dt) per step.
        auto damping = [dt](float drag) {
            // With a drag of 1 and a step of 0.5, d is 1 - 1.5^-2 = 0.556, and (1 - d)^0.5 = 0.667
            // = 1 / 1.5.
            return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
        };
        body.setDamping(damping(rb->drag_), damping(rb->angularDrag_));
        b.dampingStep = dt;
        b.dampingDrag = rb->drag_;
        b.dampingAngularDrag = rb->angularDrag_;
    }
    if (!b.force.isZero() || !b.acceleration.isZero()) {
        // Accelerations are gathered without the mass, so it is multiplied in here.
        body.applyCentralForce(b.force + b.acceleration * rb->mass_);
        body.activate(true);
    }
    if (!b.torque.isZero() || !b.angularAcceleration.isZero()) {
        // Torque that gives the asked angular acceleration: R diag(I) R^T alpha.
        const btMatrix3x3& r = body.getWorldTransform().getBasis();
        const btVector3 local = r.transpose() * b.angularAcceleration;
        const btVector3 inv = body.getInvInertiaDiagLocal();
        // An axis with an inverse inertia of 0 cannot turn and gets no torque, which also avoids
        // dividing by zero.
        const btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0.0f,
            inv.y() > 0 ? local.y() / inv.y() : 0.0f, inv.z() > 0 ? local.z() / inv.z() : 0.0f);
        body.applyTorque(b.torque + r * scaled);
        body.activate(true);
    }
    // What was gathered counts for one step; left standing, it would push again in the next one.
    b.force.setZero();
    b.acceleration.setZero();
    b.torque.setZero();
    b.angularAcceleration.setZero();
    ClampAngular(b);
    // The velocity before contacts are solved is not available after the step, so it is kept now.
    b.preStepVelocity = body.getLinearVelocity();
    // Lets WriteBack deliver the final pose of a body that falls asleep during this very step.
    b.awake = body.isActive();
}

void PhysicsWorld::Impl::ClampAngular(BodyRecord& b)
{
    const btVector3 w = b.body->getAngularVelocity();
    const float limit = b.rb->maxAngularVelocity_;
    const float length = w.length();
    if (length > limit && length > 0.0f) {
        // Scales the whole vector, so the axis stays the same: a length of 14 with a limit of 7 is
        // halved.
        b.body->setAngularVelocity(w * (limit / length));
    }
}

void PhysicsWorld::Impl::WriteBack()
{
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (b.removed || b.parked) {
            continue;
        }
        Transform* t = b.rb->transform();
        if (b.kinematic) {
            // Otherwise the transform is already the source of the pose and there is nothing to
            // carry back.
            if (b.moved) {
                const btTransform pose = ObjectPose(b);
                t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
                b.moved = false;
            }
            continue;
        }
        // Skips a body that was asleep before the step and still is, once its pose has been
        // written.
        if (b.written && !b.awake && !b.body->isActive()) {
            continue;
        }
        b.awake = true;
        // The solver may have spun the body past the limit that was applied before the step.
        ClampAngular(b);
        const btTransform pose = ObjectPose(b);
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Read back instead of reusing the pose: the way through the parent's space can round the
        // values, and SyncBody compares bits with what this same call returns.
        t->GetPositionAndRotation(b.writtenPosition, b.writtenRotation);
        b.written = true;
        b.moved = false;
        PlaceAttachments(b, pose);
    }
}

void PhysicsWorld::Impl::Step(float dt)
{
    // Refuses a step from within a step, and a length of 0, which PrepareDynamic would divide by.
    if (stepping || dt <= 0.0f) {
        return;
    }
    stepping = true;
    CompactPairs();
    PurgeRemoved();
    Sync(true, dt);
    ApplyWheels(dt);
    // With 0 substeps Bullet takes one step of exactly dt and does not split or interpolate it.
    world.stepSimulation(dt, 0);
    // Before the trigger search, because it puts the attached triggers where their bodies ended
    // up.
    WriteBack();
    DetectTriggers();
    CollectManifolds();
    SweepKinematicBodies();
    BuildFound();
    MergePairs();
    // Cleared before the callbacks, as changes to colliders and bodies and SyncTransforms are
    // ignored while it is set.
    stepping = false;
    Dispatch();
}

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
    // The hook holds this object's address, so it must be gone before the object is.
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
    // During a step the poses belong to the simulation, and a sync would interfere with it.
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
        // Parked bodies are left out: AfterAdd gives them the gravity of the moment when they
        // return.
        if (!body->removed && !body->parked && !body->kinematic && body->rb->useGravity_) {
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
    // The old rows are kept so that a call without effect does not trigger a refresh, which adds
    // all the objects again.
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
        // The matrix changes at once, but existing objects take up the new filters at the next
        // Sync.
        impl_->filtersDirty = true;
    }
}

int32_t PhysicsWorld::LayerCollisionMask(int32_t layer) const
{
    // Unlike the two functions above, a bad layer gives 0 here without an error line.
    return layer >= 0 && layer < 32 ? impl_->LayerMaskOf(layer) : 0;
}

void PhysicsWorld::AddCollider(Collider* collider)
{
    if (collider->record_ != nullptr) {
        return;
    }
    // Coming back from parking keeps the old record, and no second one is made for the same
    // component.
    if (ColliderRecord* parked = impl_->FindParkedCollider(collider)) {
        collider->record_ = parked;
        impl_->UnparkCollider(*parked);
        return;
    }
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = collider;
    rec->id = collider->GetInstanceID();
    rec->handle = collider->handle();
    ColliderRecord* raw = rec.get();
    // The list holds pointers, so the record keeps its address while the list grows.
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
    // Holds when the collider goes inactive together with its body; it then keeps its place in the
    // compound until both return.
    if (!rec->parked && rec->body != nullptr && Impl::ParksWithBody(collider, rec->body)) {
        impl_->ParkCollider(*rec);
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
    // A change during a step is not lost: the next SyncCollider finds a different size, layer or
    // trigger setting and rebuilds then.
    if (ColliderRecord* rec = collider->record_; rec != nullptr && !impl_->stepping) {
        impl_->Replace(*rec);
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody* rb)
{
    if (rb->record_ != nullptr) {
        return;
    }
    if (BodyRecord* parked = impl_->FindParkedBody(rb)) {
        rb->record_ = parked;
        impl_->Unpark(*parked);
        return;
    }
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& b = *record;
    b.rb = rb;
    b.handle = rb->handle();
    b.owner = Owner{&b, nullptr};
    b.kinematic = rb->isKinematic_;
    b.compound = std::make_unique<btCompoundShape>(true, 2);
    Vector3 position;
    Quaternion rotation;
    rb->transform()->GetPositionAndRotation(position, rotation);
    const btTransform pose = Pose(position, rotation);
    // No motion state is given, so poses move by hand: into Bullet in SyncBody and out of it in
    // WriteBack.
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
    // Has to be set before the search for colliders below, since FindBody passes over a Rigidbody
    // without a record.
    rb->record_ = &b;
    // Runs even without colliders, to give the body a centre of mass and an inertia before it
    // enters the world.
    impl_->UpdateMass(b);
    // The body is not in the world yet, so this call is the one that adds it.
    impl_->RefreshBodyFilter(b);
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(rb->velocity_));
        b.body->setAngularVelocity(ToBt(rb->angularVelocity_));
    }
    // Colliders below that now move with this body.
    const Transform* own = rb->transform();
    for (size_t i = 0; i < impl_->colliders.size(); ++i) {
        ColliderRecord& rec = *impl_->colliders[i];
        if (rec.removed || rec.parked || !rec.collider->transform()->IsChildOf(own)) {
            continue;
        }
        // A collider with another Rigidbody between itself and this one stays with the nearer
        // body.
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
    // Saved on the component, so that a return through Unpark or a new record can carry on with
    // them.
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
    rb->record_ = nullptr;
    // The object is merely inactive: the record waits for the same component to come back.
    if (!rb->destroyed() && !rb->gameObject()->destroyed() && !rb->gameObject()->activeInHierarchy()) {
        impl_->Park(*b);
        return;
    }
    b->removed = true;
    // A copy, because Unplace takes records off the lists it was made from.
    std::vector<ColliderRecord*> moving;
    moving.insert(moving.end(), b->children.begin(), b->children.end());
    moving.insert(moving.end(), b->attached.begin(), b->attached.end());
    moving.insert(moving.end(), b->wheels.begin(), b->wheels.end());
    if (b->inWorld) {
        impl_->world.removeRigidBody(b->body.get());
        b->inWorld = false;
    }
    for (ColliderRecord* rec : moving) {
        impl_->Unplace(*rec);
        if (rec->parked) {
            // Inactive already: it goes with its body (its component may be gone).
            rec->parked = false;
            rec->removed = true;
            --impl_->parkedColliders;
        }
    }
    // A second pass, so that no collider is placed again while others still hang on the old body.
    // Each goes to a body further up or becomes static; disabled ones stay unplaced.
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
        // A velocity from the old kind has no meaning in the new one, and equal transforms keep
        // Bullet from deriving another.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
        // Makes the next sync take its pose from the transform instead of trusting the last
        // write-back.
        b->written = false;
        impl_->UpdateMass(*b);
        impl_->ReaddBody(*b);
        return;
    }
    // The kind is the same, so the body can stay in the world and keep its pairs; mass, flags and
    // gravity are simply set again.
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

// Like the other calls on a registered body, this expects rb->record_ to be set and does not check
// it.
Vector3 PhysicsWorld::Velocity(const Rigidbody* rb) const
{
    return FromBt(rb->record_->body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody* rb, const Vector3& value)
{
    BodyRecord* b = rb->record_;
    // A kinematic body follows its transform, so a velocity set on it is ignored.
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
    // The pose as Bullet has it, which can differ from the transform until one is copied to the
    // other.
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
    // The stored centre has the scale in it, so it is divided out again: 3 under a scale of 2
    // gives 1.5. An axis scaled to 0 cannot be undone and gives 0.
    return {
        s.x != 0.0f ? com.x / s.x : 0.0f, s.y != 0.0f ? com.y / s.y : 0.0f, s.z != 0.0f ? com.z / s.z : 0.0f};
}

// Force and Acceleration are gathered and take effect in the next step's PrepareDynamic; Impulse
// and VelocityChange alter the velocity at once. Kinematic bodies ignore all four.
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
        // The cross product counts as an angular acceleration here, so the inertia plays no part.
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
    // The immediate modes may have pushed the spin past its limit.
    Impl::ClampAngular(b);
    // A sleeping body would otherwise not respond to the push.
    body.activate(true);
}

// The turning half of ApplyForce, with the same split between gathered and immediate modes.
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
        // An impulse goes through the inertia, so a heavy body turns less; VelocityChange below
        // adds its value directly.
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
