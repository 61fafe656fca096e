#pragma once
// What the race's end reads of the running versus race's standings: the player's place and time.
// The versus race's controller provides them; until it does, a race scene or a test hands one to
// GameManager::versusRace.

#include <cstdint>
#include <string>

class VersusRaceInfo {
public:
    virtual ~VersusRaceInfo() = default;

    // The player's place, from 1, and the player's race time as shown.
    virtual int32_t GetPlayerPosition() = 0;
    virtual std::string GetPlayerTime() = 0;
};
