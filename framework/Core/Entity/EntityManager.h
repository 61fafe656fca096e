#pragma once
// The entity module (Main::Entity()): the list of active entities. An entity whose scene object was
// destroyed behind the module's back stays listed as an empty entry that no search finds.

#include "framework/Core/Entity/Entity.h"
#include "framework/Core/Entity/IEntity.h"
#include "framework/Core/Main/GameFrameworkComponent.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Zarvo {

class EntityManager : public GameFrameworkComponent {
public:
    EntityManager() = default;
    EntityManager(const EntityManager&) = default;
    ~EntityManager() override;

    void OnInit() override { }

    // The first listed entity whose object has exactly that name; else a new object of that name
    // with an Entity, listed (its ID stays 0).
    Entity* Create(std::string_view name);
    // The same: T plays no part.
    template <typename T>
    Entity* Create(std::string_view name)
    {
        return Create(name);
    }
    // The listed entity with that ID; else the given one, when it is an Entity, with the ID set and
    // listed; else nullptr.
    Entity* Create(IEntity* entity, int32_t id);

    bool Has(int32_t id) const { return Get(id) != nullptr; }
    Entity* Get(int32_t id) const;
    Entity* GetByID(int32_t id) const { return Get(id); }
    const std::vector<engine::Ref<Entity>>& GetAll() const { return _listEntitiesActive; }

    // The first listed entity whose object carries a T (or a class derived from it).
    template <typename T>
    Entity* Get() const
    {
        for (const auto& listed : _listEntitiesActive) {
            if (Entity* entity = listed.get(); entity != nullptr && entity->GetComponent<T>() != nullptr) {
                return entity;
            }
        }
        return nullptr;
    }
    // The T of the first listed entity named `name` whose object carries one.
    template <typename T>
    T* Get(std::string_view name) const
    {
        for (const auto& listed : _listEntitiesActive) {
            if (Entity* entity = listed.get(); entity != nullptr && entity->gameObject()->name() == name) {
                if (T* component = entity->GetComponent<T>()) {
                    return component;
                }
            }
        }
        return nullptr;
    }

    // Destroys the object of the listed entity with that ID and unlists it.
    void Destroy(int32_t id);
    // The same for a listed entity; nothing for one that is not listed.
    void Destroy(Entity* entity);
    // Unlists the entity without destroying anything.
    void Remove(Entity* entity);

private:
    std::vector<engine::Ref<Entity>>::iterator Find(const Entity* entity);

    std::vector<engine::Ref<Entity>> _listEntitiesActive;
};

} // namespace Zarvo
