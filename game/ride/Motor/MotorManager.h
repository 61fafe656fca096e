#pragma once
// The bike catalogue: the ordered list of bikes, kept for the whole run. A bike's position in the
// list is its selection index (GameStateManager::selectedMotorIndex); stored data names bikes by
// unique id. When the catalogue object is created it reads its bikes from the content file when it
// was not given any, then loads every bike's stored values (SaveManager::LoadMotorStats).

#include "framework/Core/Patterns/SingletonGlobal.h"

#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class MotorProperties;

class MotorManager : public Zarvo::SingletonGlobal<MotorManager> {
public:
    MotorManager() = default;
    MotorManager(const MotorManager&) = default;
    ~MotorManager() override;

    static int32_t GetMotorCount();
    // The unique id of the bike at `index`, clamped into the list; 0 for an empty catalogue.
    static int32_t GetMotorIdUniqueBySelectionIndex(int32_t index);
    // The selection index of the first bike with that unique id; 0 when none has it.
    static int32_t GetSelectionIdUniqueByMotorId(int32_t motorId);
    // The thumbnail of the bike at `index`; none outside the list.
    static std::shared_ptr<engine::Sprite> GetIconMotoIndex(int32_t index);
    // Every bike owned, then every bike's values stored (nothing stored for an empty catalogue).
    static void UnlockAllMotors();

    void Awake() override;

    std::vector<engine::Ref<MotorProperties>> motorProperties;
    // The catalogue's content file, relative to the content folder; read when the object is
    // created with an empty list. Empty: the list stays as given.
    std::string catalogueFile = "data/bikes.json";

private:
    void ReadCatalogue();
};
