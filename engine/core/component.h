#pragma once
// A component: one piece of behaviour or data attached to a game object.

#include "engine/core/object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Runtime;

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object until it is attached.
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // A component shares its object's name and tag.
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    bool TryGetComponent(T*& out) const
    {
        out = GetComponent<T>();
        return out != nullptr;
    }

    // True once the object or this component has been destroyed for the game (the memory may live
    // on until the end of the frame).
    bool destroyed() const { return destroyed_; }
    // Grows with each component the Runtime takes in: earlier components have smaller numbers.
    uint64_t creationOrder() const { return sequence_; }

    // A copy of this component for Instantiate; nullptr when the type cannot be copied.
    std::unique_ptr<Component> Clone() const { return clone_ != nullptr ? clone_(*this) : nullptr; }

protected:
    // Engine-side hooks for components that register with a subsystem while they are active (and,
    // for behaviours, enabled). Always called in pairs, before the behaviour's own callbacks.
    virtual void OnActivated() { }
    virtual void OnDeactivated() { }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Behaviour;

    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    CloneFunction clone_ = nullptr;
    uint64_t sequence_ = 0; // creation order within the Runtime
    int64_t registryIndex_ = -1; // slot in the Runtime's component list
    bool awakened_ = false;
    bool activated_ = false; // OnActivated called and not yet undone
    bool destroyed_ = false;
};

} // namespace engine
