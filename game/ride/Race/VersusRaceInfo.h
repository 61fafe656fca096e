#pragma once
// What the race's end reads of the versus ladder and the running versus race: counting a finished
// race, the new difficulty, the gold of the level the ladder names now, and the player's place and
// time. The versus mode provides it; until it does, a race scene or a test hands one to
// GameManager::versusRace.

#include <cstdint>
#include <string>

class VersusRaceInfo {
public:
    virtual ~VersusRaceInfo() = default;

    // The ladder: one more race finished, its difficulty recomputed, and the `Reward` of the level
    // its stored index names.
    virtual void AddLevelDualMode() = 0;
    virtual void CalculateLevelDifficulty() = 0;
    virtual int32_t LevelReward() = 0;
    // The standings: the player's place, from 1, and the player's race time as shown.
    virtual int32_t GetPlayerPosition() = 0;
    virtual std::string GetPlayerTime() = 0;
};
