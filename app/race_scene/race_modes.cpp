/*
 * Fills in whatever police and versus content the resources still lack, then hands the versus
 * object to the race manager. Existence checks come before registration, so later races reuse what
 * the first one registered.
 */
#include "app/race_scene/race_modes.h"

#include "game/modes/MultiPlayerMode/VersusRaceTemplate.h"
#include "game/modes/Police/PoliceTemplates.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/game_object.h"
#include "engine/io/resources.h"

#include <string>
#include <vector>

namespace lanesplit {

void SetUpRaceModes(GameManager& race)
{
    std::vector<std::string> missing;
    for (const engine::Ref<MotorProperties>& bike : MotorManager::Instance()->motorProperties) {
        // Empty catalogue slots are skipped.
        if (bike
            && !engine::Resources::Exists(std::string(PoliceTemplates::bikeFolder) + bike->templateName)) {
            missing.push_back(bike->templateName);
        }
    }
    PoliceTemplates::RegisterBikes(missing);
    if (!engine::Resources::Exists(PoliceTemplates::unitName)) {
        PoliceTemplates::RegisterUnits();
    }
    if (!engine::Resources::Exists(VersusRaceTemplate::kPath)) {
        VersusRaceTemplate::Register();
    }
    // Loaded last, because the path only resolves once the template has been registered.
    race.dualLineTemplate = engine::Resources::Load<engine::GameObject>(VersusRaceTemplate::kPath);
}

} // namespace lanesplit
