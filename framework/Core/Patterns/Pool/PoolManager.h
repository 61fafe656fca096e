#pragma once
// The pool module: pools of copies of scene objects and components, one per template within a
// named group. Spawning takes a copy out of its pool, activates it and puts it under a parent;
// despawning deactivates it and gives it back, at once or after a delay on scaled or real time.
// Copies are made with the engine's Instantiate, so each keeps the methods and routines registered
// on it and its bindings point at itself.

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Patterns/Pool/KeyGroupPool.h"
#include "framework/Core/Patterns/Pool/ObjectPool.h"

#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class PoolManager : public GameFrameworkComponent {
public:
    using Pool = ObjectPool<engine::Ref<engine::Object>>;

    PoolManager();
    // The pools belong to one module: a module is not copied.
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;
    ~PoolManager() override;

    void OnInit() override;

    // Makes the pool of a template (a scene object or a component) in a group: `size` copies under
    // `parent`, keeping the template's active state. A template pooled in the group already, or a
    // size of 0 or less, is refused with an error line.
    void Preload(std::string_view groupName, const engine::Object* templateObject, engine::Transform* parent,
        int32_t size);

    // The next free copy of the template, active and under `parent` (keeping its world position);
    // the pool is made with `size` copies on the first spawn of the template. nullptr, with an error
    // line, for a size of 0 or less without a pool, or when the pool gives no object.
    template <typename T>
    T* Spawn(std::string_view groupName, const T* templateObject, engine::Transform* parent, int32_t size)
    {
        return dynamic_cast<T*>(SpawnObject(groupName, templateObject, parent, size, &IsA<T>));
    }
    // Spawns (a new pool holds one copy) and places the copy: at the world origin without rotation,
    // at a transform's world pose, at a position, or at a position and rotation.
    template <typename T>
    T* Spawn(std::string_view groupName, const T* templateObject, engine::Transform* parent)
    {
        return Placed(
            Spawn(groupName, templateObject, parent, 1), engine::Vector3::zero, engine::Quaternion::identity);
    }
    template <typename T>
    T* Spawn(std::string_view groupName, const T* templateObject, engine::Transform* parent,
        const engine::Transform* transform)
    {
        return transform != nullptr ? Placed(
                   Spawn(groupName, templateObject, parent, 1), transform->position(), transform->rotation())
                                    : Spawn(groupName, templateObject, parent);
    }
    template <typename T>
    T* Spawn(std::string_view groupName, const T* templateObject, engine::Transform* parent,
        const engine::Vector3& position)
    {
        return Placed(Spawn(groupName, templateObject, parent, 1), position, engine::Quaternion::identity);
    }
    template <typename T>
    T* Spawn(std::string_view groupName, const T* templateObject, engine::Transform* parent,
        const engine::Vector3& position, const engine::Quaternion& rotation)
    {
        return Placed(Spawn(groupName, templateObject, parent, 1), position, rotation);
    }

    // Takes the next copy out of an existing pool as it is: not activated, not parented and not
    // counted as spawned (Despawn does not take it back). nullptr without a pool.
    template <typename T>
    T* Query(std::string_view groupName, const T* templateObject)
    {
        return dynamic_cast<T*>(QueryObject(groupName, templateObject));
    }

    // Deactivates the instance and gives it back to its pool; one that no pool handed out is only
    // deactivated, with a warning.
    void Despawn(engine::Object* instance);
    // Despawns after `delay` seconds of real time (`unscaleTime`) or of scaled game time, unless the
    // instance has been destroyed by then. Cannot be cancelled.
    void Despawn(engine::Object* instance, float delay, bool unscaleTime);
    // Gives back every spawned instance of the group's pools / of every pool.
    void DespawnAllInGroup(std::string_view groupName);
    void DespawnAllActive();
    // Destroys every copy of the group's pools (or of every pool) and forgets the pools and group.
    void DestroyAllInGroup(std::string_view groupName);
    void DestroyAllGroups();
    // Destroys every copy of every pool; the empty pools stay, and grow again on the next spawn.
    void CleanAllDestroyedInPools();
    bool HasGroup(std::string_view groupName) const;

private:
    struct TemplatePool {
        engine::Ref<engine::Object> templateObject;
        std::shared_ptr<Pool> pool;
    };
    struct SpawnedInstance {
        int32_t instanceId = 0;
        engine::Ref<engine::Object> instance;
        std::shared_ptr<Pool> pool;
    };
    using IsWanted = bool (*)(const engine::Object*);

    template <typename T>
    static bool IsA(const engine::Object* object)
    {
        return dynamic_cast<const T*>(object) != nullptr;
    }
    template <typename T>
    static T* Placed(T* instance, const engine::Vector3& position, const engine::Quaternion& rotation)
    {
        Place(instance, position, rotation);
        return instance;
    }
    static void Place(
        engine::Object* instance, const engine::Vector3& position, const engine::Quaternion& rotation);

    engine::Object* SpawnObject(std::string_view groupName, const engine::Object* templateObject,
        engine::Transform* parent, int32_t size, IsWanted isWanted);
    engine::Object* QueryObject(std::string_view groupName, const engine::Object* templateObject);
    // Makes and enters the pool; nullptr (with an error line) when it is refused.
    std::shared_ptr<Pool> WarmPool(std::string_view groupName, const engine::Object* templateObject,
        engine::Transform* parent, int32_t size);
    static engine::Object* InstantiateTemplate(
        const engine::Object* templateObject, engine::Transform* parent);
    // The pool of the template in the group, nullptr when there is none.
    std::shared_ptr<Pool> FindPool(std::string_view groupName, const engine::Object* templateObject) const;
    bool IsGroupAndTemplateExist(std::string_view groupName, const engine::Object* templateObject) const;
    static void DeactivateInstance(engine::Object* instance);
    // Gives a spawned instance back to its pool; one destroyed meanwhile has left its pool already.
    static void GiveBack(const SpawnedInstance& spawned);

    // Every pool, by group name and by the template's instance id.
    std::map<std::string, std::map<int32_t, TemplatePool>, std::less<>> k_GroupTemplateLookup;
    // Every spawned instance not despawned yet, in spawn order, with the pool it came from.
    std::vector<SpawnedInstance> k_InstanceLookup;
};

} // namespace Zarvo
