/*
 * Runs the life cycle of game objects and their components: creation, waking, activation,
 * destruction and search. Callbacks go through Wake, Activate and Deactivate, whose flags are set
 * before each callback because a callback may change the same object again. A change of activity
 * crosses a subtree twice, first to set states and then to notify. Destruction runs callbacks
 * first, then unregisters, and finally hands ownership to the Runtime's Bury, so pointers held
 * further up the call stack remain usable for the rest of the frame.
 */
#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

#include <algorithm>

namespace engine {

namespace {

Runtime& RequireRuntime()
{
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) {
        throw InvalidOperationException("game objects need a Runtime");
    }
    return *runtime;
}

template <typename F>
void Guarded(Component* component, F&& call)
{
    // A standard exception from one callback is logged against its component, so the remaining
    // components still get their callbacks.
    try {
        call();
    } catch (const std::exception& error) {
        Debug::LogException(error, component);
    }
}

// Lists a parent before its children. DestroyNow works from this list, so its callbacks run top
// down and do not depend on the child lists staying unchanged.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out)
{
    out.push_back(object);
    Transform* transform = object->transform();
    for (int32_t i = 0; i < transform->childCount(); ++i) {
        CollectSubtree(transform->GetChild(i)->gameObject(), out);
    }
}

} // namespace

GameObject::GameObject(std::string name)
    : Object(std::move(name))
{
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name)
{
    Runtime& runtime = RequireRuntime();
    Scene* scene = runtime.activeScene();
    if (scene == nullptr) {
        throw InvalidOperationException("there is no active scene to create '" + name + "' in");
    }
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    runtime.RegisterGameObject(raw);
    if (runtime.buildingTemplates()) {
        // New objects count as active by default, so this must be cleared before Attach, which
        // would otherwise wake the Transform.
        raw->template_ = true;
        raw->activeInHierarchy_ = false;
    }
    auto transform = std::make_unique<Transform>();
    raw->transform_ = transform.get();
    // The Transform is attached first and therefore takes slot 0 of components_, which
    // ReplaceTransform relies on.
    raw->Attach(std::move(transform), [](const Component& source) -> std::unique_ptr<Component> {
        return std::make_unique<Transform>(static_cast<const Transform&>(source));
    });
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(object));
    return raw;
}

Scene* GameObject::scene() const
{
    // Only a root's scene_ is consulted, so moving a subtree under another root changes the answer
    // for every node in it without touching them.
    const Transform* root = transform_->root();
    return root->gameObject()->scene_;
}

void GameObject::SetLayer(int32_t layer)
{
    if (layer < 0 || layer > 31) {
        Debug::LogError(
            "A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
        return;
    }
    layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component, Component::CloneFunction clone)
{
    Runtime& runtime = RequireRuntime();
    Component* raw = component.get();
    raw->gameObject_ = this;
    // With no clone function given, the component keeps the one it arrived with, such as the one
    // its copy constructor carried over.
    if (clone != nullptr) {
        raw->clone_ = clone;
    }
    components_.push_back(std::move(component));
    ++componentsVersion_;
    // Registered before waking, so the component is already in the Runtime's list when its Awake
    // runs.
    runtime.RegisterComponent(raw);
    if (activeInHierarchy_ && !destroyed_) {
        Wake(raw);
        // Awake may have destroyed this component or switched the object off; either way OnEnable
        // must not follow. The raw pointer is still good because destroyed components are buried,
        // not freed at once.
        if (!raw->destroyed_ && activeInHierarchy_) {
            Activate(raw);
        }
    }
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement)
{
    Runtime& runtime = RequireRuntime();
    Transform* old = transform_;
    Transform* next = replacement.get();
    next->gameObject_ = this;
    next->localPosition_ = old->localPosition_;
    next->localRotation_ = old->localRotation_;
    next->localScale_ = old->localScale_;
    next->parent_ = old->parent_;
    next->children_ = std::move(old->children_);
    for (auto& child : next->children_) {
        // Children point at their parent's Transform, not at its object, so each must be
        // redirected before the old one is buried.
        child->transform_->parent_ = next;
    }
    Deactivate(old, true);
    old->destroyed_ = true;
    runtime.Unregister(old);
    old->ReleaseHandle();
    std::unique_ptr<Component> owned = std::move(components_[0]);
    // Swapped in place, so the Transform stays in slot 0 and the order of the other components is
    // kept.
    components_[0] = std::move(replacement);
    ++componentsVersion_;
    transform_ = next;
    runtime.RegisterComponent(next);
    runtime.Bury(std::move(owned));
    if (activeInHierarchy_) {
        Wake(next);
        Activate(next);
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component)
{
    if (!component) {
        return nullptr;
    }
    // The cast also catches classes derived from Transform. A second one would sit in the list
    // while transform_ still pointed at the first.
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        Debug::LogError("every object already has its Transform", this);
        return nullptr;
    }
    Component* raw = component.get();
    Attach(std::move(component), nullptr);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName)
{
    const ClassInfo* info = RequireRuntime().classes().Find(typeName);
    if (info == nullptr || !info->add) {
        Debug::LogError("AddComponent: no component class named '" + std::string(typeName) + "'", this);
        return nullptr;
    }
    return info->add(*this);
}

Component* GameObject::GetComponent(std::string_view typeName) const
{
    const ClassInfo* info = RequireRuntime().classes().Find(typeName);
    if (info == nullptr) {
        return nullptr;
    }
    for (const auto& component : components_) {
        if (info->isInstance(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

Component* GameObject::GetComponentAtIndex(int32_t index) const
{
    if (index < 0 || index >= componentCount()) {
        return nullptr;
    }
    return components_[static_cast<size_t>(index)].get();
}

void GameObject::Wake(Component* component)
{
    if (component->awakened_) {
        return;
    }
    // Set before the call, so an Awake that toggles its own object does not run a second time. The
    // destroy functions also read it: OnDestroy goes only to behaviours that were woken.
    component->awakened_ = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        Guarded(component, [behaviour] { behaviour->Awake(); });
    }
}

void GameObject::Activate(Component* component)
{
    if (component->activated_ || component->destroyed_) {
        return;
    }
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    if (behaviour != nullptr && !behaviour->enabled_) {
        return;
    }
    // Set before the callbacks, so a behaviour that disables itself in OnEnable is seen as active
    // by Deactivate and gets its OnDisable.
    component->activated_ = true;
    Guarded(component, [component] { component->OnActivated(); });
    if (behaviour != nullptr) {
        // Tracked apart from activated_, so that OnDisable runs only when OnEnable was reached.
        behaviour->enableCalled_ = true;
        Guarded(component, [behaviour] { behaviour->OnEnable(); });
        // Enabling again after Start has run schedules nothing, and neither does a behaviour
        // destroyed by its own OnEnable.
        if (!behaviour->started_ && !behaviour->destroyed_) {
            RequireRuntime().ScheduleStart(behaviour);
        }
    }
}

// hostStopped is true when the object goes inactive or the component is destroyed or replaced, and
// false when only the enabled flag was cleared.
void GameObject::Deactivate(Component* component, bool hostStopped)
{
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    if (component->activated_) {
        component->activated_ = false;
        Guarded(component, [component] { component->OnDeactivated(); });
        if (behaviour != nullptr && behaviour->enableCalled_) {
            behaviour->enableCalled_ = false;
            Guarded(component, [behaviour] { behaviour->OnDisable(); });
        }
    }
    // Outside the activated_ test on purpose of order: a behaviour that was disabled earlier may
    // still have routines, and they must stop with the object too.
    if (hostStopped && behaviour != nullptr) {
        if (RoutineScheduler* routines = FindSubsystem<RoutineScheduler>()) {
            routines->StopAll(behaviour);
        }
        Guarded(component, [behaviour] { behaviour->OnHostStopped(); });
    }
}

void GameObject::SetActive(bool active)
{
    if (destroyed_ || activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Under an inactive parent only the flag changes: MarkActive computes true && false, finds the
    // state still false, and no callback runs.
    RefreshActive();
}

void GameObject::RefreshActive()
{
    // The whole subtree takes its new state first, so a component woken below already sees the
    // state of everything under it (a parent's Awake finds its active children's components).
    if (MarkActive()) {
        NotifyActive();
    }
}

bool GameObject::MarkActive()
{
    const Transform* parent = transform_->parent();
    // Prefab templates stay inert whatever their flags say.
    const bool now
        = !template_ && activeSelf_ && (parent == nullptr || parent->gameObject()->activeInHierarchy_);
    // A node whose state is unchanged cannot change its descendants, so the walk stops here.
    if (now == activeInHierarchy_) {
        return false;
    }
    activeInHierarchy_ = now;
    activationPending_ = true;
    // Children come after this node's own update because they read its new activeInHierarchy_.
    for (int32_t i = 0; i < transform_->childCount(); ++i) {
        transform_->GetChild(i)->gameObject()->MarkActive();
    }
    return true;
}

void GameObject::NotifyActive()
{
    if (!activationPending_) {
        return; // already told, by a callback that changed this object again
    }
    activationPending_ = false;
    const bool now = activeInHierarchy_;
    // Callbacks may add or remove components and children: walk by index and re-check sizes.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        if (now) {
            Wake(component);
            // An Awake may have deactivated the object, in which case this component must not be
            // enabled.
            if (activeInHierarchy_) {
                Activate(component);
            }
        } else {
            Deactivate(component, true);
        }
    }
    // A child whose state did not change has nothing pending and returns at once, which skips its
    // subtree as well.
    for (int32_t i = 0; i < transform_->childCount(); ++i) {
        transform_->GetChild(i)->gameObject()->NotifyActive();
    }
}

void GameObject::DestroyNow()
{
    if (destroyed_) {
        return;
    }
    Runtime& runtime = RequireRuntime();
    std::vector<GameObject*> subtree;
    CollectSubtree(this, subtree);
    // The whole subtree is flagged before any callback runs. From here SetActive and a nested
    // DestroyNow on these objects do nothing, and a component attached by a callback is not woken.
    for (GameObject* object : subtree) {
        object->destroyed_ = true;
    }
    // Every component is deactivated before the first OnDestroy, so no OnDestroy runs while a
    // sibling still awaits its OnDisable. Sizes are read anew each step because callbacks may
    // change the list.
    for (GameObject* object : subtree) {
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Deactivate(object->components_[i].get(), true);
        }
    }
    for (GameObject* object : subtree) {
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component* component = object->components_[i].get();
            component->destroyed_ = true;
            // A behaviour on an object that was never active had no Awake, so it gets no
            // OnDestroy.
            if (component->awakened_) {
                if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
                    Guarded(component, [behaviour] { behaviour->OnDestroy(); });
                }
            }
        }
    }
    // A separate pass after all callbacks, so that an OnDestroy does not find parts of the subtree
    // unregistered by this teardown.
    for (GameObject* object : subtree) {
        for (auto& component : object->components_) {
            runtime.Unregister(component.get());
            component->ReleaseHandle();
        }
        runtime.Unregister(object);
        object->ReleaseHandle();
    }

    // Out of the hierarchy; the memory lives until the end of the frame.
    std::unique_ptr<GameObject> owned;
    // Only the top node is detached; its descendants stay owned beneath it and are buried along
    // with it. A child is owned by its parent's Transform, a root by its scene.
    if (Transform* parent = transform_->parent()) {
        owned = parent->ReleaseChild(transform_);
        parent->hasChanged_ = true;
    } else if (scene_ != nullptr) {
        auto& roots = scene_->roots_;
        auto it = std::find_if(
            roots.begin(), roots.end(), [this](const auto& root) { return root.get() == this; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    if (owned) {
        runtime.Bury(std::move(owned));
    }
}

void GameObject::DestroyComponentNow(Component* component)
{
    if (component->destroyed_) {
        return;
    }
    GameObject* object = component->gameObject_;
    if (object == nullptr) {
        return;
    }
    if (component == object->transform_) {
        Debug::LogError(
            "Destroying the transform component is not permitted. Destroy the GameObject instead.", object);
        return;
    }
    Deactivate(component, true);
    component->destroyed_ = true;
    if (component->awakened_) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            Guarded(component, [behaviour] { behaviour->OnDestroy(); });
        }
    }
    Runtime& runtime = RequireRuntime();
    runtime.Unregister(component);
    component->ReleaseHandle();
    auto& list = object->components_;
    // Looked up only now because the callbacks above may have added or removed components and
    // shifted the slots.
    auto it
        = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        ++object->componentsVersion_;
        runtime.Bury(std::move(owned));
    }
}

GameObject* GameObject::Find(std::string_view name)
{
    GameObject* found = nullptr;
    RequireRuntime().ForEachGameObject([&](GameObject* object) {
        // The visitor cannot end the walk, so the null test keeps the first match and makes later
        // visits cheap.
        if (found == nullptr && object->activeInHierarchy_ && !object->destroyed_ && !object->template_
            && object->name() == name) {
            found = object;
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    GameObject* found = nullptr;
    RequireRuntime().ForEachGameObject([&](GameObject* object) {
        if (found == nullptr && object->activeInHierarchy_ && !object->destroyed_ && object->tag_ == tag) {
            found = object;
        }
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> found;
    RequireRuntime().ForEachGameObject([&](GameObject* object) {
        // Only objects active in the hierarchy count; with no match the list is empty.
        if (object->activeInHierarchy_ && !object->destroyed_ && object->tag_ == tag) {
            found.push_back(object);
        }
    });
    return found;
}

// Object's statics live here: they need the object model.

void Object::Destroy(Object* object, float delay)
{
    if (object == nullptr) {
        return;
    }
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) {
        DestroyImmediate(object);
        return;
    }
    // Nothing is torn down here: the Runtime receives the object together with the delay converted
    // to ticks.
    runtime->ScheduleDestroy(object, SecondsToTicks(delay));
}

void Object::DestroyImmediate(Object* object)
{
    if (object == nullptr) {
        return;
    }
    // Game objects take their subtree with them and components leave their object. Other objects
    // have no hierarchy or callbacks to unwind, so only the handle is released.
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        gameObject->DestroyNow();
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        GameObject::DestroyComponentNow(component);
    } else {
        object->ReleaseHandle();
    }
}

} // namespace engine
