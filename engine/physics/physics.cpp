/*
 * Forwards static physics calls to the physics world, which is fetched anew on each call, so no
 * state is kept here. Settings and queries create the world on demand; without one, setters do
 * nothing, getters return a fixed default and queries report no hits. The single-hit queries hand
 * the world a place to write to, while the list and buffer variants share one world query and
 * differ only in where its hits are copied.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

#include <algorithm>

namespace engine {

Transform* RaycastHit::transform() const
{
    // A default or missed hit has no collider, so it yields nullptr instead of a dereference.
    return collider != nullptr ? collider->transform() : nullptr;
}

Vector3 Physics::gravity()
{
    const PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>();
    // Without a world this still answers 9.81 downwards along y, even after a SetGravity call that
    // had nowhere to store its value.
    return world != nullptr ? world->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& value)
{
    if (PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>()) {
        world->SetGravity(value);
    }
}

bool Physics::queriesHitTriggers()
{
    const PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>();
    // A missing world reads as true here, unlike in GetIgnoreLayerCollision, where it reads as
    // false.
    return world == nullptr || world->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool value)
{
    if (PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>()) {
        world->SetQueriesHitTriggers(value);
    }
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    if (PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>()) {
        world->IgnoreLayerCollision(layer1, layer2, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2)
{
    const PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>();
    return world != nullptr && world->GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
    QueryTriggerInteraction triggers)
{
    PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>();
    // The null hit pointer means that only the yes or no answer is wanted.
    return world != nullptr && world->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
    int32_t layerMask, QueryTriggerInteraction triggers)
{
    // Cleared before the world is fetched, so a caller reusing one hit variable never sees the
    // collider of an earlier query when no world exists.
    hit = RaycastHit{};
    PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>();
    return world != nullptr && world->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(
    const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers)
{
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
    float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>();
    if (world == nullptr) {
        return {};
    }
    const std::span<const RaycastHit> hits
        = world->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    // The span does not own its elements, so they are copied into a vector that belongs to the
    // caller.
    return std::vector<RaycastHit>(hits.begin(), hits.end());
}

int32_t Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
    std::span<RaycastHit> results, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>();
    if (world == nullptr) {
        return 0;
    }
    const std::span<const RaycastHit> hits
        = world->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    // The smaller size bounds the copy: 5 hits into a buffer of 3 write the first 3 and return 3,
    // while 2 hits write 2 and leave the third element as it was. An empty buffer gives 0.
    const size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int32_t>(count);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
    float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers)
{
    // As in Raycast, the old contents are gone even when the cast cannot run.
    hit = RaycastHit{};
    PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>();
    return world != nullptr
        && world->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
    float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>();
    if (world == nullptr) {
        return {};
    }
    const std::span<const RaycastHit> hits
        = world->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
    // Copied out for the same reason as in RaycastAll; overlaps at the start come first, at
    // distance 0.
    return std::vector<RaycastHit>(hits.begin(), hits.end());
}

int32_t Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
    std::span<RaycastHit> results, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsWorld* world = GetOrAddSubsystem<PhysicsWorld>();
    if (world == nullptr) {
        return 0;
    }
    const std::span<const RaycastHit> hits
        = world->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
    // Those starting overlaps take up buffer slots as well: with 2 overlaps and a buffer of 3,
    // only one collider further along the sweep fits.
    const size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int32_t>(count);
}

void Physics::SyncTransforms()
{
    // Uses the lookup that does not add a world, so syncing before physics is in use does nothing.
    if (PhysicsWorld* world = FindSubsystem<PhysicsWorld>()) {
        world->SyncTransforms();
    }
}

} // namespace engine
