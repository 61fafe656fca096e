/*
 * Builds, loads and destroys children of scene objects, switches objects on and off, and answers
 * ancestry questions. The AddChild forms that make a new object and both LoadChild forms finish
 * the object first and then hand it to ParentNewChild, which tolerates a missing parent. The
 * interface queries in the header share the one vector returned by componentCache, so its contents
 * last only until the next query.
 */
#include "framework/Extentions/ComponentExtensions.h"

#include "framework/Utility/TypeName.h"

#include "engine/core/object.h"
#include "engine/io/resources.h"

#include <utility>

namespace Zarvo {

std::vector<engine::Component*>& ComponentExtensions::componentCache()
{
    static std::vector<engine::Component*> cache;
    return cache;
}

std::string ComponentExtensions::ShortName(const std::type_info& type)
{
    return TypeName::Short(type);
}

void ComponentExtensions::ParentNewChild(engine::GameObject* parent, engine::GameObject* child)
{
    // Without a parent the new object is left as it was created, and the callers still return it.
    if (parent == nullptr || child == nullptr) {
        return;
    }
    // A rect transform is parented keeping its world position; the plain parent assignment of
    // other transforms keeps it too in this engine, so both take the same path.
    child->transform()->SetParent(parent->transform(), true);
}

engine::GameObject* ComponentExtensions::AddChild(
    engine::GameObject* parent, engine::GameObject* child, bool worldPositionStays)
{
    // Unlike ParentNewChild, this form dereferences both pointers, so neither may be null.
    child->transform()->SetParent(parent->transform(), worldPositionStays);
    return parent;
}

engine::GameObject* ComponentExtensions::AddChild(
    engine::GameObject* parent, std::initializer_list<const engine::ClassInfo*> components)
{
    return AddChild(parent, "Game Object", components);
}

engine::GameObject* ComponentExtensions::AddChild(
    engine::GameObject* parent, std::string name, std::initializer_list<const engine::ClassInfo*> components)
{
    engine::GameObject* object = engine::GameObject::Create(std::move(name));
    for (const engine::ClassInfo* info : components) {
        // Null entries and classes without an add function are skipped, so the object can carry
        // fewer components than were listed.
        if (info != nullptr && info->add) {
            info->add(*object);
        }
    }
    ParentNewChild(parent, object);
    return object;
}

engine::GameObject* ComponentExtensions::LoadChild(engine::GameObject* parent, std::string_view resourcePath)
{
    engine::GameObject* instance
        = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>(resourcePath));
    if (instance != nullptr) {
        ParentNewChild(parent, instance);
    }
    return instance;
}

engine::GameObject* ComponentExtensions::LoadChild(engine::Transform* parent, std::string_view resourcePath)
{
    // A null transform becomes a null object, so the copy is still made and returned, just not
    // parented.
    return LoadChild(parent != nullptr ? parent->gameObject() : nullptr, resourcePath);
}

void ComponentExtensions::DestroyAllChildrenImmediately(engine::GameObject* object)
{
    DestroyAllChildrenImmediately(object->transform());
}

void ComponentExtensions::DestroyAllChildrenImmediately(engine::Transform* transform)
{
    // The count is read again each round, so the loop ends only because DestroyImmediate removes
    // the child before returning. A deferred Destroy would leave the count unchanged and loop
    // forever.
    while (transform->childCount() > 0) {
        engine::Object::DestroyImmediate(transform->GetChild(0)->gameObject());
    }
}

void ComponentExtensions::Activate(engine::Component* component)
{
    component->gameObject()->SetActive(true);
}

void ComponentExtensions::Deactivate(engine::Component* component)
{
    component->gameObject()->SetActive(false);
}

bool ComponentExtensions::IsParentedBy(const engine::Component* obj, const engine::Component* parent)
{
    const engine::Transform* target = parent->transform();
    // The walk begins one level above obj, so two components on the same object give false.
    for (const engine::Transform* at = obj->transform()->parent(); at != nullptr; at = at->parent()) {
        if (at == target) {
            return true;
        }
    }
    return false;
}

} // namespace Zarvo
