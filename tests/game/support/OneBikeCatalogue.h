#pragma once
// A bike catalogue of one entry whose template `name` is registered under `folder`: a prefab of an
// object carrying a bare MotorMover, in the current Runtime's resources.

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"

#include "engine/core/game_object.h"
#include "engine/io/resources.h"

#include <string>

namespace lanesplit::testing {

inline void InstallOneBikeCatalogue(const std::string& folder, const std::string& name)
{
    engine::GameObject* catalogueObject = engine::GameObject::Create("Catalogue");
    catalogueObject->SetActive(false);
    auto* catalogue = catalogueObject->AddComponent<MotorManager>();
    catalogue->catalogueFile.clear();
    catalogue->motorProperties.emplace_back(
        engine::GameObject::Create("Bike1")->AddComponent<MotorProperties>());
    catalogue->motorProperties.back()->templateName = name;
    catalogueObject->SetActive(true);
    engine::Resources::RegisterPrefab(folder + name, [name] {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        object->AddComponent<MotorMover>();
        return object;
    });
}

} // namespace lanesplit::testing
