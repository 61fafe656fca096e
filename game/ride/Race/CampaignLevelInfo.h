#pragma once
// What the race manager reads of the campaign level being raced: its mission, the mission's
// numbers, the finish distance and the level's star and gold rules. The campaign provides the
// level; until it does, a race scene or a test hands one to GameManager::currentLevel.

#include "game/ride/Data/GameTypes.h"

#include <cstdint>
#include <string>

class CampaignLevelInfo {
public:
    virtual ~CampaignLevelInfo() = default;

    virtual ETypeMission GetTypeMission() const = 0;
    // The stars earned for a fulfilled or failed mission, and the gold they give.
    virtual EStar SetStar(bool hasCompletedMissionSuccess) = 0;
    virtual int32_t CaculatorReward(EStar star) = 0;

    float DistanceKm = 1.0f;
    float TopSpeedKmh = 0.0f;
    float MaintainSec = 0.0f;
    float TimeLimitSec = 0.0f;
    int32_t Overtakes = 0;
    int32_t Wheelies = 0;
    std::string MissionDescription;
};
