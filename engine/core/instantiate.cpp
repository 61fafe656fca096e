// Copies of object trees.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

// Copies this node, then its children recursively, and records every copied object and component
// in map under its original. CopyTree uses that map to remap references and to find the result.
// Only the root is renamed: "Car" with a child "Wheel" becomes "Car(Clone)" with "Wheel".
std::unique_ptr<GameObject> GameObject::CopyNode(CopyContext::Map& map, bool isRoot) const
{
    Runtime& runtime = *Runtime::current();
    std::unique_ptr<GameObject> copy(new GameObject(isRoot ? name() + "(Clone)" : name()));
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->activeSelf_ = activeSelf_;
    copy->activeInHierarchy_ = false; // woken once the whole tree exists and its Refs are remapped
    runtime.RegisterGameObject(copy.get());
    map[this] = copy.get();

    for (const auto& component : components_) {
        std::unique_ptr<Component> duplicate = component->Clone();
        if (!duplicate) {
            // A component that gives no duplicate is left out of the copy and of map; if it was
            // the one asked for, CopyTree returns null.
            Debug::LogError(
                "Instantiate: the component " + component->TypeName() + " cannot be copied", this);
            continue;
        }
        // Taken before std::move empties duplicate.
        Component* raw = duplicate.get();
        map[component.get()] = raw;
        if (component.get() == transform_) {
            copy->transform_ = static_cast<Transform*>(raw);
        }
        copy->Attach(std::move(duplicate), nullptr);
    }
    // Must follow the component loop, which sets copy->transform_.
    for (const auto& child : transform_->children_) {
        copy->transform_->AdoptChild(child->CopyNode(map, false));
    }
    return copy;
}

Object* Object::CopyTree(const Object* wanted, Transform* parent, bool worldPositionStays,
    const Vector3* position, const Quaternion* rotation)
{
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr || wanted == nullptr) {
        return nullptr;
    }
    const GameObject* source = dynamic_cast<const GameObject*>(wanted);
    if (source == nullptr) {
        if (const auto* component = dynamic_cast<const Component*>(wanted)) {
            source = component->gameObject();
        }
    }
    if (source == nullptr || source->destroyed()) {
        Debug::LogError("Instantiate: the object to copy is missing or destroyed");
        return nullptr;
    }
    // With an unusable parent the copy becomes a scene root instead of failing.
    if (parent != nullptr && (parent->gameObject() == nullptr || parent->gameObject()->destroyed())) {
        parent = nullptr;
    }

    CopyContext context;
    CopyContext::Map map;
    // The previous context is put back on success and on an exception, so copies can nest and the
    // Runtime never keeps a pointer to this local.
    CopyContext* outer = runtime->copyContext();
    runtime->SetCopyContext(&context);
    std::unique_ptr<GameObject> root;
    try {
        root = source->CopyNode(map, true);
    } catch (...) {
        runtime->SetCopyContext(outer);
        throw;
    }
    runtime->SetCopyContext(outer);
    // Waits for the full map, since a reference may point to a node copied later.
    context.Remap(map);

    GameObject* copy = root.get();
    Transform* transform = copy->transform();
    const Transform* sourceTransform = source->transform();
    if (parent != nullptr) {
        parent->AdoptChild(std::move(root));
    } else {
        Scene* scene = runtime->activeScene();
        copy->scene_ = scene;
        scene->roots_.push_back(std::move(root));
    }
    // An explicit position wins, with identity as the default rotation. Otherwise the copy takes
    // the source's world pose, unless it has a parent and worldPositionStays is false.
    if (position != nullptr) {
        transform->SetPosition(*position);
        transform->SetRotation(rotation != nullptr ? *rotation : Quaternion::identity);
    } else if (parent == nullptr || worldPositionStays) {
        transform->SetPosition(sourceTransform->position());
        transform->SetRotation(sourceTransform->rotation());
    }

    copy->RefreshActive();
    // Asking for a component returns its counterpart, not the new GameObject.
    const auto it = map.find(wanted);
    return it != map.end() ? it->second : nullptr;
}

} // namespace engine
