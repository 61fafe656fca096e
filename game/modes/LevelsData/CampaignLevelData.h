#pragma once
// The campaign catalogue's records: a reward, a level with its one mission, and a stage of levels.
// A level also carries the rules the race applies to a finished run: which mission it sets, the
// stars a run earns, the gold the stars pay and a 0 to 100 mission score.
//
// The records are read from the shipped campaign tables (CampaignModeManager), so each declares
// its members for the JSON reader in field order.

#include "game/ride/Data/GameTypes.h"

#include "engine/io/json_record.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Reward {
    EResourceType Type = EResourceType::Gold;
    int32_t Amount = 0;

    Reward() = default;
    Reward(EResourceType type, int32_t amount)
        : Type(type)
        , Amount(amount)
    {
    }

    LANESPLIT_RECORD(Reward, Type, Amount)
};

class CampaignLevelData {
public:
    // 0-based number of the level inside its stage; lookups find a level by it.
    int32_t Level = 0;
    // From the start to the finish line.
    float DistanceKm = 0.0f;
    // The mission: exactly one of the four targets is positive. MaintainSec, with TopSpeedKmh, is
    // how long the speed must be held without falling below it (0: reaching it is enough).
    float TopSpeedKmh = 0.0f;
    float TimeLimitSec = 0.0f;
    int32_t Overtakes = 0;
    int32_t Wheelies = 0;
    float MaintainSec = 0.0f;
    std::string MissionDescription;
    // The gold paid at three stars: the first element.
    std::vector<Reward> Rewards;
    // "One Way" or "Two Way"; shown only.
    std::string MapType;
    // The career traffic manager uses it divided by 6.
    int32_t TrafficDensity = 40;
    // The last score CalulatorPoint computed, before clamping.
    int32_t point = 0;

    CampaignLevelData() = default;
    CampaignLevelData(int32_t level, float distanceKm, float topSpeedKmh, float timeLimitSec,
        int32_t overtakes, int32_t wheelies, float maintainSec, std::string missionDescription,
        std::vector<Reward> rewards, std::string mapType, int32_t trafficDensity);

    // TopSpeed, TimeLimit, Overtakes or Wheelies, by the first positive target in that order (a
    // maintain-speed level is a TopSpeed level). A level with no target is a fault of the table
    // and throws engine::Exception "No valid mission type found.".
    ETypeMission GetTypeMission() const;
    // Three for a fulfilled mission, One for a failed one; the race asks at the finish line only.
    EStar SetStar(bool isCompletedLevel) const;
    // The gold the stars pay, from the first reward's amount A: None A x 0.2, One A x 0.5, Two
    // A x 0.8 (single precision, truncated), Three A, anything else 0. A level without rewards
    // pays 0 and logs the table fault.
    int32_t CaculatorReward(EStar star) const;
    // The mission score from 0 to 100 of a finished run; the unclamped score is kept in `point`.
    int32_t CalulatorPoint(bool hasCompletedMissionSuccess, float currentTimeInGame, float currentTopSpeed,
        int32_t numOvertakes, int32_t numWheelies);

    LANESPLIT_RECORD(CampaignLevelData, Level, DistanceKm, TopSpeedKmh, TimeLimitSec, Overtakes, Wheelies,
        MaintainSec, MissionDescription, Rewards, MapType, TrafficDensity)
};

struct StageData {
    // 0-based.
    int32_t StageId = 0;
    std::string StageName;
    // Granted once, the first time every level of the stage holds a star.
    ::Reward Reward;
    // In table order. The tables never change once built, so a level handed out stays valid.
    std::vector<std::shared_ptr<CampaignLevelData>> Levels;
};
