/*
 * Keeps an entity's own list of components beside the engine's, and switches or reparents its
 * scene object. Lookup, adding and removal share one match, the exact runtime class, so a
 * component of a derived class does not count as its base. Entries whose component is gone read as
 * null and are passed over.
 */
#include "framework/Core/Entity/Entity.h"

#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/game_object.h"

namespace Zarvo {

EComponent::~EComponent() = default;
Entity::~Entity() = default;

EComponent* Entity::GetOfClass(const std::type_info& type) const
{
    for (const auto& component : components) {
        if (EComponent* live = component.get(); live != nullptr && typeid(*live) == type) {
            return live;
        }
    }
    return nullptr;
}

EComponent* Entity::AddOfClass(const std::type_info& type, Make make)
{
    // Checked before make runs, so a refused add leaves no stray component on the object.
    if (GetOfClass(type) != nullptr) {
        Logg::LogError("Component " + TypeName::Full(type) + " already exists");
        return nullptr;
    }
    EComponent* component = make(*gameObject());
    components.emplace_back(component);
    return component;
}

void Entity::RemoveOfClass(const std::type_info& type)
{
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (EComponent* live = it->get(); live != nullptr && typeid(*live) == type) {
            // The erase invalidates the iterator; live is a plain copy of the pointer, still
            // usable for Destroy.
            components.erase(it);
            engine::Object::Destroy(live);
            return;
        }
    }
}

void Entity::Show()
{
    gameObject()->SetActive(true);
    isActive_ = true;
}

void Entity::Hide()
{
    gameObject()->SetActive(false);
    isActive_ = false;
}

void Entity::SetParent(engine::Transform* parent)
{
    transform()->SetParent(parent, true);
}

void Entity::SetParentNull()
{
    transform()->SetParent(nullptr, true);
}

} // namespace Zarvo
