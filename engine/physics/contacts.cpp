// Contacts: which pairs Bullet looks at, the pairs found in a step (manifolds, the trigger pass at
// the poses after the step, the sweeps of fast kinematic bodies), merged with the last step's into
// enters, stays and exits, and the callbacks that deliver them.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A kinematic move longer than this in one step is a teleport, not swept.
constexpr float kMaxSweepDistance = 10.0f;

// The thinnest extent of a shape: a move shorter than this cannot jump over anything.
float Thickness(const Collider::WorldShape& s)
{
    if (s.kind == Collider::ShapeKind::Box) {
        return 2.0f * std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    }
    return 2.0f * s.radius;
}

// Calls one behaviour; false when the object can take no more calls.
template <typename F>
bool CallOne(GameObject* object, Behaviour* behaviour, F& call)
{
    if (object->destroyed() || !object->activeInHierarchy()) {
        return false;
    }
    if (!behaviour->destroyed()) {
        try {
            call(behaviour);
        } catch (const std::exception& error) {
            Debug::LogException(error, behaviour);
        }
    }
    return true;
}

// Calls the behaviours of an object, in component order, from its cached receivers. A callback that
// adds or removes a component makes the rest go by the live component list, from the next index on,
// just as a walk over the live list would have gone on.
template <typename F>
void CallBehaviours(GameObject* object, Receivers& receivers, F& call)
{
    if (object == nullptr) {
        return;
    }
    const uint64_t version = object->componentsVersion();
    if (receivers.version != version) {
        receivers.behaviours.clear();
        for (int32_t i = 0; i < object->componentCount(); ++i) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(object->GetComponentAtIndex(i))) {
                receivers.behaviours.emplace_back(i, behaviour);
            }
        }
        receivers.version = version;
    }
    int32_t next = 0;
    for (size_t k = 0; object->componentsVersion() == version; ++k) {
        if (k == receivers.behaviours.size()) {
            return;
        }
        const auto [index, behaviour] = receivers.behaviours[k];
        next = index + 1;
        if (!CallOne(object, behaviour, call)) {
            return;
        }
    }
    for (int32_t i = next; i < object->componentCount(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object->GetComponentAtIndex(i));
        if (behaviour != nullptr && !CallOne(object, behaviour, call)) {
            return;
        }
    }
}

// The object of a collider and, when its rigid body sits on another object, that one too.
template <typename F>
void CallReceivers(ColliderRecord* self, F&& call)
{
    GameObject* own = self->collider->gameObject();
    CallBehaviours(own, self->receivers, call);
    if (self->body != nullptr && !self->body->removed) {
        GameObject* bodyObject = self->body->rb->gameObject();
        if (bodyObject != own) {
            CallBehaviours(bodyObject, self->body->receivers, call);
        }
    }
}

} // namespace

void PhysicsWorld::Impl::Dispatcher::Near(
    btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(
    btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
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
    return (o0->body != nullptr && !o0->body->kinematic) || (o1->body != nullptr && !o1->body->kinematic);
}

bool PhysicsWorld::Impl::PairAllowed(const ColliderRecord* a, const ColliderRecord* b, bool trigger) const
{
    if (a->removed || b->removed || a->placement == Placement::None || b->placement == Placement::None
        || Hidden(*a) || Hidden(*b)) {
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

uint64_t PhysicsWorld::Impl::KeyOf(const ColliderRecord* a, const ColliderRecord* b)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(a->id)) << 32) | static_cast<uint32_t>(b->id);
}

void PhysicsWorld::Impl::AddRaw(ColliderRecord* c0, ColliderRecord* c1, bool trigger, const Contact* contact)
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

// Solid pairs from the contacts of the step's own detection.
void PhysicsWorld::Impl::CollectManifolds()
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
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            ColliderRecord* c0 = Resolve(o0, point.m_index0);
            ColliderRecord* c1 = Resolve(o1, point.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1 || c0->isTrigger || c1->isTrigger) {
                continue; // trigger pairs are found by DetectTriggers
            }
            if (!PairAllowed(c0, c1, false)) {
                continue;
            }
            // Bullet's normal points from body 1 towards body 0, here towards c0.
            Contact contact;
            contact.point = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            contact.normal = point.m_normalWorldOnB;
            contact.separation = point.getDistance();
            AddRaw(c0, c1, false, &contact);
        }
    }
}

void PhysicsWorld::Impl::KinematicSweepHit(const btCollisionWorld::LocalConvexResult& result)
{
    const auto* owner = static_cast<const Owner*>(result.m_hitCollisionObject->getUserPointer());
    const int index = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* other = Resolve(owner, index);
    if (other != nullptr && other != sweeper) {
        sweepHits.emplace_back(sweeper, other);
    }
}

// Kinematic bodies that moved further than their thickness in this step sweep from the pose of
// the last step, so a trigger passed between two steps still counts as touched. A pair that
// touched at the last step and no longer does has parted: the sweep does not hold it. A collider
// placed since the last step (a body created, then put where it belongs) is not swept.
void PhysicsWorld::Impl::SweepKinematicBodies()
{
    sweepHits.clear();
    for (auto& body : bodies) {
        if (body->removed || body->parked || !body->kinematic) {
            continue;
        }
        for (std::vector<ColliderRecord*>* list : {&body->children, &body->attached}) {
            for (ColliderRecord* rec : *list) {
                const float moved = (rec->world.getOrigin() - rec->sweepFrom.getOrigin()).length();
                if (rec->stepped && moved >= Thickness(rec->shape) && moved <= kMaxSweepDistance) {
                    sweeper = rec;
                    SweepCandidates callback(*this, true);
                    callback.m_collisionFilterGroup = 1 << (rec->layer & 31);
                    callback.m_collisionFilterMask = LayerMaskOf(rec->layer);
                    world.convexSweepTest(rec->btShape.get(), rec->sweepFrom, rec->world, callback);
                    sweeper = nullptr;
                }
                rec->sweepFrom = rec->world;
                rec->stepped = true;
            }
        }
    }
    for (const auto& [self, other] : sweepHits) {
        const bool trigger = self->isTrigger || other->isTrigger;
        if (trigger && PairAllowed(self, other, true) && !TouchedLastStep(self, other)) {
            AddRaw(self, other, true, nullptr);
        }
    }
}

void PhysicsWorld::Impl::BuildFound()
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
void PhysicsWorld::Impl::MergePairs()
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

btVector3 PhysicsWorld::Impl::VelocityOf(const ColliderRecord* rec)
{
    return rec->body != nullptr && !rec->body->removed ? rec->body->preStepVelocity : btVector3(0, 0, 0);
}

void PhysicsWorld::Impl::SendSide(const PairEntry& e, bool first)
{
    ColliderRecord* self = first ? e.a : e.b;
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
void PhysicsWorld::Impl::Deliver(size_t index)
{
    const PairEntry copy = pairs[index];
    SendSide(copy, true);
    if (copy.state == PairState::Exit || !pairs[index].dead) {
        SendSide(copy, false);
    }
}

void PhysicsWorld::Impl::Dispatch()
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
void PhysicsWorld::Impl::EndPairsOf(const ColliderRecord* rec)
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

void PhysicsWorld::Impl::CompactPairs()
{
    if (busy == 0) {
        std::erase_if(pairs, [](const PairEntry& e) { return e.dead; });
        for (PairEntry& e : pairs) {
            e.state = PairState::Stay;
            e.entered = true;
        }
    }
}

// Trigger pairs at the poses after the step, by the exact overlap of their shapes: the broadphase
// gives the candidates. Only dynamic bodies moved during the step: when none is awake, the
// broadphase of the step still holds.
void PhysicsWorld::Impl::DetectTriggers()
{
    const bool moved = std::any_of(bodies.begin(), bodies.end(),
        [](const auto& b) { return !b->removed && !b->parked && !b->kinematic && b->awake; });
    if (moved) {
        world.updateAabbs();
        broadphase.calculateOverlappingPairs(&dispatcher);
    }
    const btBroadphasePairArray& candidates = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < candidates.size(); ++i) {
        const auto* a = static_cast<const btCollisionObject*>(candidates[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(candidates[i].m_pProxy1->m_clientObject);
        if (a->hasContactResponse() && b->hasContactResponse()) {
            continue; // two solid objects: their contacts come from the step
        }
        const auto* o0 = static_cast<const Owner*>(a->getUserPointer());
        const auto* o1 = static_cast<const Owner*>(b->getUserPointer());
        if (o0 == nullptr || o1 == nullptr) {
            continue;
        }
        for (ColliderRecord* c0 : RecordsOf(*o0)) {
            for (ColliderRecord* c1 : RecordsOf(*o1)) {
                if (c0 != c1 && (c0->isTrigger || c1->isTrigger) && PairAllowed(c0, c1, true)
                    && physics_detail::ShapesOverlap(*c0, *c1)) {
                    AddRaw(c0, c1, true, nullptr);
                }
            }
        }
    }
}

// The colliders a Bullet object stands for: its own collider, or the solid children of a body.
std::span<ColliderRecord* const> PhysicsWorld::Impl::RecordsOf(const Owner& owner)
{
    if (owner.collider != nullptr) {
        return {&owner.collider, 1};
    }
    if (owner.body != nullptr) {
        return owner.body->children;
    }
    return {};
}

bool PhysicsWorld::Impl::TouchedLastStep(const ColliderRecord* a, const ColliderRecord* b) const
{
    const uint64_t key = a->id < b->id ? KeyOf(a, b) : KeyOf(b, a);
    const auto at = std::lower_bound(
        pairs.begin(), pairs.end(), key, [](const PairEntry& e, uint64_t k) { return e.key < k; });
    for (auto it = at; it != pairs.end() && it->key == key; ++it) {
        if (it->trigger && !it->dead) {
            return true;
        }
    }
    return false;
}

} // namespace engine
