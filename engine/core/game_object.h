#pragma once
// A game object: a named node of a scene with a transform and components.

#include "engine/core/component.h"
#include "engine/core/exception.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene. Needs a Runtime.
    static GameObject* Create(std::string name = "New Game Object");
    template <typename... Components>
    static GameObject* Create(std::string name)
    {
        GameObject* object = Create(std::move(name));
        (object->AddComponent<Components>(), ...);
        return object;
    }
    ~GameObject() override;

    const std::string& name() const override { return Object::name(); }
    void SetName(std::string name) override { Object::SetName(std::move(name)); }

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // 0-31; other values are refused with an error line.
    int32_t layer() const { return layer_; }
    void SetLayer(int32_t layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Wakes the component at once: Awake, then OnEnable, when the object is active; on an inactive
    // object at its first activation. Start comes later, before its first FixedUpdate or Update.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        if constexpr (std::is_base_of_v<Transform, T>) {
            // A RectTransform takes the place of the plain Transform, keeping pose and hierarchy.
            if (auto* existing = dynamic_cast<T*>(transform_)) {
                return existing;
            }
            auto replacement = std::make_unique<T>(std::forward<Args>(args)...);
            T* raw = replacement.get();
            replacement->clone_ = [](const Component& source) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(source));
            };
            ReplaceTransform(std::move(replacement));
            return raw;
        }
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Component::CloneFunction clone = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) {
            clone = [](const Component& source) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(source));
            };
        }
        Attach(std::move(component), clone);
        return raw;
    }
    // By registered class name (qualified or short); nullptr with an error line when unknown.
    Component* AddComponent(std::string_view typeName);
    // Attaches a component made elsewhere (a copy, a factory's product).
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
    }
    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object and its descendants, depth first in sibling order; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (int32_t i = 0; i < transform_->childCount(); ++i) {
            if (T* found
                = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        GetComponents(out);
        for (int32_t i = 0; i < transform_->childCount(); ++i) {
            transform_->GetChild(i)->gameObject()->GetComponentsInChildren(out, includeInactive);
        }
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const Transform* at = transform_; at != nullptr; at = at->parent()) {
            const GameObject* object = at->gameObject();
            if (!includeInactive && !object->activeInHierarchy_) {
                continue;
            }
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    bool TryGetComponent(T*& out) const
    {
        out = GetComponent<T>();
        return out != nullptr;
    }
    int32_t componentCount() const { return static_cast<int32_t>(components_.size()); }
    Component* GetComponentAtIndex(int32_t index) const;
    // Changes whenever a component is added to or removed from this object, so that a list made
    // from the components can tell that it is out of date.
    uint64_t componentsVersion() const { return componentsVersion_; }

    // The first active object with this name, in creation order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    bool destroyed() const { return destroyed_; }
    // Part of a prefab template: never awake, never found by searches.
    bool isTemplate() const { return template_; }

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class Behaviour;
    friend class Object;
    friend class SceneManager;

    explicit GameObject(std::string name);
    // The life cycle of one component. Wake runs Awake once; Activate and Deactivate follow
    // "active in the hierarchy and enabled" and always come in pairs.
    static void Wake(Component* component);
    static void Activate(Component* component);
    static void Deactivate(Component* component, bool hostStopped);
    // Runs the callbacks of destruction over this subtree and takes it out of the game.
    void DestroyNow();
    static void DestroyComponentNow(Component* component);
    // A copy of this node and its subtree, not yet in any scene and not awake.
    std::unique_ptr<GameObject> CopyNode(CopyContext::Map& map, bool isRoot) const;
    void Attach(std::unique_ptr<Component> component, Component::CloneFunction clone);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    // Recomputes activeInHierarchy over this subtree after a change above it and runs the
    // callbacks of what changed: every state first (MarkActive), then the callbacks, top down.
    void RefreshActive();
    bool MarkActive();
    void NotifyActive();

    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool template_ = false;
    bool activationPending_ = false; // its state changed and its callbacks have not run yet
    Scene* scene_ = nullptr; // the scene of a root; children ask their root
    uint64_t sequence_ = 0;
    int64_t registryIndex_ = -1;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsVersion_ = 0;
};

template <typename T>
T* Component::GetComponent() const
{
    return gameObject_ != nullptr ? gameObject_->GetComponent<T>() : nullptr;
}

template <typename T>
std::vector<T*> Component::GetComponents() const
{
    return gameObject_ != nullptr ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_ != nullptr ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return gameObject_ != nullptr ? gameObject_->GetComponentsInChildren<T>(includeInactive)
                                  : std::vector<T*>{};
}

template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return gameObject_ != nullptr ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

template <typename T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> found;
    if (Runtime* runtime = Runtime::current()) {
        runtime->ForEachComponent([&](Component* component) {
            if (component->destroyed() || component->gameObject()->isTemplate()
                || (!includeInactive && !component->gameObject()->activeInHierarchy())) {
                return;
            }
            if (auto* match = dynamic_cast<T*>(component)) {
                found.push_back(match);
            }
        });
    }
    return found;
}

template <typename T>
T* Object::FindObjectOfType(bool includeInactive)
{
    T* found = nullptr;
    if (Runtime* runtime = Runtime::current()) {
        runtime->ForEachComponent([&](Component* component) {
            if (found != nullptr || component->destroyed() || component->gameObject()->isTemplate()
                || (!includeInactive && !component->gameObject()->activeInHierarchy())) {
                return;
            }
            found = dynamic_cast<T*>(component);
        });
    }
    return found;
}

template <typename T>
T* Object::Instantiate(const T* original)
{
    return dynamic_cast<T*>(CopyTree(original, nullptr, false, nullptr, nullptr));
}

template <typename T>
T* Object::Instantiate(const T* original, Transform* parent, bool worldPositionStays)
{
    return dynamic_cast<T*>(CopyTree(original, parent, worldPositionStays, nullptr, nullptr));
}

template <typename T>
T* Object::Instantiate(
    const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent)
{
    return dynamic_cast<T*>(CopyTree(original, parent, true, &position, &rotation));
}

} // namespace engine
