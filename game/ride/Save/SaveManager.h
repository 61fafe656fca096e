#pragma once
// Load and save operations, one pair per group of stored keys (see SaveConstants): each load reads
// its keys with their defaults into the shared records, each save writes the same fields back
// under the same keys. The groups only set keys; SaveAllGameData writes them to disk. Holds no
// state. Main thread only.

#include <cstdint>

class SaveManager {
public:
    // The race selection: mode, direction, location, time of day.
    static void LoadSelections();
    static void SaveSelections();
    // The control settings.
    static void LoadControllerStates();
    static void SaveControllerStates();
    // Sound (through the race audio manager), drive side, effects, speed unit, graphics and relax
    // traffic density; the load applies the graphics quality.
    static void LoadSettings();
    static void SaveSettings();
    // Currencies, experience, level, best scores and lifetime counters.
    static void LoadPlayerStats();
    static void SavePlayerStats();
    static void LoadPlayerActions();
    static void SavePlayerActions();
    static void LoadTutorials();
    static void SaveTutorials();
    // The owned flag, upgrade levels and paint marker of every bike, keyed by its unique id.
    static void LoadMotorStats();
    // The same values of the bike at that catalogue index.
    static void SaveMotorStatsByIndex(int32_t selectionIndex);
    static void SaveCurrentMotorStats();
    static void SaveAllMotorStats();
    // The selected bike, stored by unique id; a bike that is not owned is not stored.
    static void LoadSelectedMotorIndex();
    static void SaveSelectedMotorIndex();
    static void LoadGloves();
    static void SaveGloves();
    // The 17 unlock flags.
    static void LoadLockInfo();
    static void SaveLockInfo();
    // Writes the stored preferences to disk.
    static void SaveAllGameData();
#ifdef LANESPLIT_DEV
    // Deletes every stored key.
    static void ResetGameData();
#endif
};
