#pragma once
// Operations on scene objects and components: children, get-or-add, component queries by class or
// interface, activation and ancestry.

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class ComponentExtensions {
public:
    // Makes `child` a child of `parent`; returns `parent`.
    static engine::GameObject* AddChild(
        engine::GameObject* parent, engine::GameObject* child, bool worldPositionStays);
    // A new object "Game Object" (or `name`) carrying a new component of each class, parented
    // under `parent` when it is given.
    static engine::GameObject* AddChild(
        engine::GameObject* parent, std::initializer_list<const engine::ClassInfo*> components);
    static engine::GameObject* AddChild(engine::GameObject* parent, std::string name,
        std::initializer_list<const engine::ClassInfo*> components);
    // A new object named after T (or `name`) with a new T, parented under `parent`; returns the T.
    template <typename T>
    static T* AddChild(engine::GameObject* parent)
    {
        return AddChild<T>(parent, ShortName(typeid(T)));
    }
    template <typename T>
    static T* AddChild(engine::GameObject* parent, std::string name)
    {
        engine::GameObject* object = engine::GameObject::Create(std::move(name));
        T* component = object->AddComponent<T>();
        ParentNewChild(parent, object);
        return component;
    }

    // A copy of the prefab at `resourcePath`, parented under `parent` when it exists; nullptr when
    // nothing is registered there.
    static engine::GameObject* LoadChild(engine::GameObject* parent, std::string_view resourcePath);
    static engine::GameObject* LoadChild(engine::Transform* parent, std::string_view resourcePath);

    // The object's first T, added when it has none.
    template <typename T>
    static T* GetOrAdd(engine::GameObject* object)
    {
        if (T* existing = object->GetComponent<T>()) {
            return existing;
        }
        return object->AddComponent<T>();
    }
    template <typename T>
    static T* GetOrAdd(engine::Component* component)
    {
        return GetOrAdd<T>(component->gameObject());
    }

    // The first component of the object that is a T (T may be an interface), through the shared
    // component cache.
    template <typename T>
    static T* GetComponentOrInterface(const engine::GameObject* object)
    {
        std::vector<engine::Component*>& cache = componentCache();
        cache.clear();
        object->GetComponents(cache);
        for (engine::Component* component : cache) {
            if (T* match = dynamic_cast<T*>(component)) {
                return match;
            }
        }
        return nullptr;
    }
    template <typename T>
    static T* GetComponentOrInterface(const engine::Component* component)
    {
        return GetComponentOrInterface<T>(component->gameObject());
    }
    template <typename T>
    static bool HasComponentOrInterface(const engine::GameObject* object)
    {
        return GetComponentOrInterface<T>(object) != nullptr;
    }
    template <typename T>
    static bool HasComponentOrInterface(const engine::Component* component)
    {
        return GetComponentOrInterface<T>(component) != nullptr;
    }
    template <typename T>
    static std::vector<T*> GetAllComponentsOrInterfaces(const engine::GameObject* object)
    {
        return object->GetComponents<T>();
    }
    template <typename T>
    static std::vector<T*> GetAllComponentsOrInterfaces(const engine::Component* component)
    {
        return GetAllComponentsOrInterfaces<T>(component->gameObject());
    }
    // The object and its active descendants.
    template <typename T>
    static std::vector<T*> GetAllComponentsOrInterfacesInChildren(const engine::GameObject* object)
    {
        return object->GetComponentsInChildren<T>();
    }
    template <typename T>
    static std::vector<T*> GetAllComponentsOrInterfacesInChildren(const engine::Component* component)
    {
        return GetAllComponentsOrInterfacesInChildren<T>(component->gameObject());
    }

    // Destroys child 0 at once while there are children.
    static void DestroyAllChildrenImmediately(engine::GameObject* object);
    static void DestroyAllChildrenImmediately(engine::Transform* transform);

    static void Activate(engine::Component* component);
    static void Deactivate(engine::Component* component);

    // True when `parent`'s object is an ancestor of `obj`'s (not `obj` itself).
    static bool IsParentedBy(const engine::Component* obj, const engine::Component* parent);

private:
    static std::string ShortName(const std::type_info& type);
    // Parents a newly made or loaded child, keeping its world position.
    static void ParentNewChild(engine::GameObject* parent, engine::GameObject* child);
    static std::vector<engine::Component*>& componentCache();
};

} // namespace Zarvo
