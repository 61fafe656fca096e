#pragma once
// Every shared race record back at its process-start values, as a new launch finds them (tests and
// fuzz targets start each run from there).

#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/GlobalGame.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/LockInfo.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Motor/MenuGlobals.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Utility/Utility.h"

namespace ride_records {

inline void RestoreRaceRecords()
{
    GameStateManager::RestoreDefaults();
    Globals::RestoreDefaults();
    LockInfo::RestoreDefaults();
    PlayerStats::RestoreDefaults();
    ControllerStates::RestoreDefaults();
    MenuGlobals::RestoreDefaults();
    GameData::RestoreDefaults();
    GlobalGame::RestoreDefaults();
    Utility::RestoreDefaults();
}

} // namespace ride_records
