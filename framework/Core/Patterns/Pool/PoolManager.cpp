/*
 * Keeps pools in a map keyed by group name and template instance id, and the copies now spawned in
 * a separate list. A spawn finds or makes the pool, takes an item, activates and parents it, then
 * lists it together with its pool. A despawn finds that entry by instance id, deactivates the
 * copy, releases it to the pool and drops the entry. An entry shares ownership of its pool, so a
 * copy can be released even after its group has left the map.
 */
#include "framework/Core/Patterns/Pool/PoolManager.h"

#include "framework/Development/Debug/Logg.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

#include <algorithm>
#include <utility>

namespace Zarvo {

namespace {

// Resolves a game object or component to the game object that is activated, moved and parented.
// Missing objects and objects of other kinds give nullptr, which the callers here treat as nothing
// to do.
engine::GameObject* GameObjectOf(engine::Object* object)
{
    if (detail::IsGoneForGame(object)) {
        return nullptr;
    }
    if (auto* gameObject = dynamic_cast<engine::GameObject*>(object)) {
        return gameObject;
    }
    if (auto* component = dynamic_cast<engine::Component*>(object)) {
        return component->gameObject();
    }
    return nullptr;
}

std::string NameOf(const engine::Object* object)
{
    return object != nullptr ? object->name() : std::string();
}

std::string TextOf(const engine::Object* object)
{
    return object != nullptr ? object->ToString() : std::string();
}

} // namespace

PoolManager::PoolManager() = default;

PoolManager::~PoolManager() = default;

void PoolManager::OnInit() { }

void PoolManager::Preload(
    std::string_view groupName, const engine::Object* templateObject, engine::Transform* parent, int32_t size)
{
    WarmPool(groupName, templateObject, parent, size);
}

std::shared_ptr<PoolManager::Pool> PoolManager::WarmPool(
    std::string_view groupName, const engine::Object* templateObject, engine::Transform* parent, int32_t size)
{
    // A null template passes this check, because FindPool answers nullptr for it; the
    // IsGoneForGame test below refuses it.
    if (IsGroupAndTemplateExist(groupName, templateObject)) {
        Logg::LogError("Pool for template '" + NameOf(templateObject) + "' in group '"
            + std::string(groupName) + "' has already been created.");
        return nullptr;
    }
    if (size <= 0) {
        Logg::LogError("Pool size must be greater than 0.");
        return nullptr;
    }
    if (detail::IsGoneForGame(templateObject)) {
        Logg::LogError("Pool template is missing or destroyed. Group: " + std::string(groupName));
        return nullptr;
    }
    // The factory outlives this call, so it captures references instead of raw pointers: once the
    // template is destroyed, InstantiateTemplate receives null and returns nullptr. Ref holds a
    // non-const object, hence the const_cast.
    engine::Ref<engine::Object> source(const_cast<engine::Object*>(templateObject));
    engine::Ref<engine::Transform> under(parent);
    auto pool = std::make_shared<Pool>(
        [source, under] {
            return engine::Ref<engine::Object>(InstantiateTemplate(source.get(), under.get()));
        },
        size);
    auto group = k_GroupTemplateLookup.find(groupName);
    if (group == k_GroupTemplateLookup.end()) {
        group
            = k_GroupTemplateLookup.emplace(std::string(groupName), std::map<int32_t, TemplatePool>{}).first;
    }
    // Keyed by instance id, so two templates with the same name get separate pools within one
    // group.
    group->second[templateObject->GetInstanceID()] = TemplatePool{source, pool};
    return pool;
}

engine::Object* PoolManager::InstantiateTemplate(
    const engine::Object* templateObject, engine::Transform* parent)
{
    if (templateObject == nullptr) {
        return nullptr;
    }
    return engine::Object::Instantiate(templateObject, parent);
}

std::shared_ptr<PoolManager::Pool> PoolManager::FindPool(
    std::string_view groupName, const engine::Object* templateObject) const
{
    if (templateObject == nullptr) {
        return nullptr;
    }
    const auto group = k_GroupTemplateLookup.find(groupName);
    if (group == k_GroupTemplateLookup.end()) {
        return nullptr;
    }
    const auto entry = group->second.find(templateObject->GetInstanceID());
    return entry != group->second.end() ? entry->second.pool : nullptr;
}

bool PoolManager::IsGroupAndTemplateExist(
    std::string_view groupName, const engine::Object* templateObject) const
{
    return FindPool(groupName, templateObject) != nullptr;
}

// `size` matters only while no pool exists: a first spawn with size 3 makes a pool of three
// copies, and a later call with size 0 still draws from it. `isWanted` is the type test for the
// caller's T, passed as a function pointer so that this body need not be a template.
engine::Object* PoolManager::SpawnObject(std::string_view groupName, const engine::Object* templateObject,
    engine::Transform* parent, int32_t size, IsWanted isWanted)
{
    std::shared_ptr<Pool> pool = FindPool(groupName, templateObject);
    if (pool == nullptr) {
        if (size <= 0) {
            Logg::LogError("Pool size must be greater than 0.");
            return nullptr;
        }
        pool = WarmPool(groupName, templateObject, parent, size);
        if (pool == nullptr) {
            return nullptr;
        }
    }
    const engine::Ref<engine::Object> item = pool->GetItem();
    engine::Object* instance = item.get();
    if (detail::IsGoneForGame(instance) || !isWanted(instance)) {
        Logg::LogError("Object from pool is null or destroyed. Group: " + std::string(groupName)
            + ", Template: " + NameOf(templateObject));
        return nullptr;
    }
    if (engine::GameObject* object = GameObjectOf(instance)) {
        object->SetActive(true);
        object->transform()->SetParent(parent, true);
    }

    // Instances destroyed while spawned are no longer spawned: their pools dropped them already.
    std::erase_if(k_InstanceLookup, [](const SpawnedInstance& spawned) { return !spawned.instance; });
    const int32_t id = instance->GetInstanceID();
    // An id already listed gets a warning instead of a second entry, so one Despawn is enough to
    // clear it.
    const bool known = std::any_of(k_InstanceLookup.begin(), k_InstanceLookup.end(),
        [id](const SpawnedInstance& spawned) { return spawned.instanceId == id; });
    if (known) {
        Logg::LogWarning("This object pool already contains the item provided: " + instance->ToString());
    } else {
        k_InstanceLookup.push_back({id, item, std::move(pool)});
    }
    return instance;
}

engine::Object* PoolManager::QueryObject(std::string_view groupName, const engine::Object* templateObject)
{
    const std::shared_ptr<Pool> pool = FindPool(groupName, templateObject);
    return pool != nullptr ? pool->GetItem().get() : nullptr;
}

void PoolManager::Place(
    engine::Object* instance, const engine::Vector3& position, const engine::Quaternion& rotation)
{
    if (engine::GameObject* object = GameObjectOf(instance)) {
        object->transform()->SetPosition(position);
        object->transform()->SetRotation(rotation);
    }
}

void PoolManager::DeactivateInstance(engine::Object* instance)
{
    if (engine::GameObject* object = GameObjectOf(instance)) {
        object->SetActive(false);
    }
}

void PoolManager::GiveBack(const SpawnedInstance& spawned)
{
    if (spawned.instance) {
        DeactivateInstance(spawned.instance.get());
        spawned.pool->ReleaseItem(spawned.instance);
    }
}

void PoolManager::Despawn(engine::Object* instance)
{
    // Done before the lookup, so an instance without an entry is deactivated too.
    DeactivateInstance(instance);
    // Zero stands for no instance: the `id != 0` test keeps a null argument from matching an
    // entry, and it ends in the warning.
    const int32_t id = instance != nullptr ? instance->GetInstanceID() : 0;
    const auto spawned = std::find_if(k_InstanceLookup.begin(), k_InstanceLookup.end(),
        [id](const SpawnedInstance& entry) { return id != 0 && entry.instanceId == id; });
    if (spawned == k_InstanceLookup.end()) {
        Logg::LogWarning(TextOf(instance) + " not found in any pool.");
        return;
    }
    GiveBack(*spawned);
    k_InstanceLookup.erase(spawned);
}

void PoolManager::Despawn(engine::Object* instance, float delay, bool unscaleTime)
{
    engine::tween::DelayedCall(
        delay,
        [self = engine::Ref<PoolManager>(this), target = engine::Ref<engine::Object>(instance)] {
            if (self && target) {
                self->Despawn(target.get());
            }
        },
        unscaleTime);
}

void PoolManager::DespawnAllInGroup(std::string_view groupName)
{
    const auto group = k_GroupTemplateLookup.find(groupName);
    if (group == k_GroupTemplateLookup.end()) {
        return;
    }
    for (const auto& [id, entry] : group->second) {
        // Entries carry no group name, so the group's copies are recognised by their pool's
        // address. A group with two templates walks the spawned list twice, once per pool. The
        // predicate also gives the copy back; erase_if tests each element once, so it is released
        // once.
        const Pool* pool = entry.pool.get();
        std::erase_if(k_InstanceLookup, [pool](const SpawnedInstance& spawned) {
            if (spawned.pool.get() != pool) {
                return false;
            }
            GiveBack(spawned);
            return true;
        });
    }
}

void PoolManager::DespawnAllActive()
{
    for (const SpawnedInstance& spawned : k_InstanceLookup) {
        GiveBack(spawned);
    }
    k_InstanceLookup.clear();
}

void PoolManager::DestroyAllInGroup(std::string_view groupName)
{
    const auto group = k_GroupTemplateLookup.find(groupName);
    if (group == k_GroupTemplateLookup.end()) {
        return;
    }
    // The loop walks a copy, so changes to the group's map during destruction cannot disturb it.
    // The spawned list is not touched here; entries whose instance is gone are dropped by a later
    // successful spawn.
    const std::map<int32_t, TemplatePool> pools = group->second;
    for (const auto& [id, entry] : pools) {
        entry.pool->DestroyAndClean();
        entry.pool->Clear();
    }
    k_GroupTemplateLookup.erase(group);
}

void PoolManager::DestroyAllGroups()
{
    for (const auto& [name, pools] : k_GroupTemplateLookup) {
        for (const auto& [id, entry] : pools) {
            entry.pool->DestroyAndClean();
            entry.pool->Clear();
        }
    }
    k_GroupTemplateLookup.clear();
}

void PoolManager::CleanAllDestroyedInPools()
{
    // The lookup entries stay, so FindPool still finds these pools and the `size` of a later spawn
    // has no effect on them.
    for (const auto& [name, pools] : k_GroupTemplateLookup) {
        for (const auto& [id, entry] : pools) {
            entry.pool->DestroyAndClean();
        }
    }
}

bool PoolManager::HasGroup(std::string_view groupName) const
{
    // WarmPool enters a group together with its first pool, so a group found here has a pool,
    // though perhaps one emptied of copies.
    return k_GroupTemplateLookup.find(groupName) != k_GroupTemplateLookup.end();
}

} // namespace Zarvo
