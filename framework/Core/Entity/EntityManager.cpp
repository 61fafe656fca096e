/*
 * Keeps one list of entities in order of listing and answers every search by a linear walk, so the
 * first match wins. Creation looks for a listed entity before it makes or lists one, and both ways
 * of destroying end in the pointer overload.
 */
#include "framework/Core/Entity/EntityManager.h"

#include <algorithm>
#include <string>

namespace Zarvo {

EntityManager::~EntityManager() = default;

std::vector<engine::Ref<Entity>>::iterator EntityManager::Find(const Entity* entity)
{
    // Entries of destroyed entities also read as null, so without this test a null argument would
    // match one of them.
    if (entity == nullptr) {
        return _listEntitiesActive.end();
    }
    return std::find_if(_listEntitiesActive.begin(), _listEntitiesActive.end(),
        [entity](const engine::Ref<Entity>& listed) { return listed.get() == entity; });
}

Entity* EntityManager::Create(std::string_view name)
{
    for (const auto& listed : _listEntitiesActive) {
        if (Entity* entity = listed.get(); entity != nullptr && entity->gameObject()->name() == name) {
            return entity;
        }
    }
    engine::GameObject* object = engine::GameObject::Create(std::string(name));
    Entity* entity = object->AddComponent<Entity>();
    _listEntitiesActive.emplace_back(entity);
    return entity;
}

Entity* EntityManager::Create(IEntity* entity, int32_t id)
{
    // An ID already listed wins: with 7 taken, Create(other, 7) returns the holder and leaves
    // other untouched.
    if (Entity* listed = Get(id)) {
        return listed;
    }
    auto* given = dynamic_cast<Entity*>(entity);
    if (given == nullptr) {
        return nullptr;
    }
    given->SetID(id);
    // An entity listed earlier, for example by name with ID 0, only gets its new number and no
    // second entry.
    if (Find(given) == _listEntitiesActive.end()) {
        _listEntitiesActive.emplace_back(given);
    }
    return given;
}

Entity* EntityManager::Get(int32_t id) const
{
    for (const auto& listed : _listEntitiesActive) {
        if (Entity* entity = listed.get(); entity != nullptr && entity->ID() == id) {
            return entity;
        }
    }
    return nullptr;
}

void EntityManager::Destroy(int32_t id)
{
    // An unknown ID gives nullptr here, which the overload ignores. Entities created by name share
    // ID 0 until numbered, so 0 reaches the first of them.
    Destroy(Get(id));
}

void EntityManager::Destroy(Entity* entity)
{
    const auto found = Find(entity);
    if (found == _listEntitiesActive.end()) {
        return;
    }
    // Unlisted first, so no search returns the entity once its object is being destroyed.
    _listEntitiesActive.erase(found);
    engine::Object::Destroy(entity->gameObject());
}

void EntityManager::Remove(Entity* entity)
{
    const auto found = Find(entity);
    if (found != _listEntitiesActive.end()) {
        _listEntitiesActive.erase(found);
    }
}

} // namespace Zarvo
