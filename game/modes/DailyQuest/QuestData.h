#pragma once
// The daily quests' records: one quest, today's list as it is stored, and the stored form itself,
// which writes each quest's two read-only flags beside its fields (reading ignores them).

#include "engine/core/enum_names.h"
#include "engine/io/json_record.h"

#include <cstdint>
#include <string>
#include <vector>

enum class QuestType : int32_t {
    DailyLogin = 0,
    PlayCareer = 1,
    PlayEndless = 2,
    PlayTimeTrials = 3,
    PlayPolice = 4,
    PlayRacing = 5,
    OvertakeVehicles = 6,
    PerformWheelies = 7,
};
LANESPLIT_ENUM_NAMES(QuestType, DailyLogin, PlayCareer, PlayEndless, PlayTimeTrials, PlayPolice, PlayRacing,
    OvertakeVehicles, PerformWheelies)

struct QuestData {
    QuestType Type = QuestType::DailyLogin;
    std::string Description;
    int32_t Required = 0;
    int32_t Current = 0;
    int32_t GoldReward = 0;
    bool IsClaimed = false;

    bool IsCompleted() const { return Current >= Required; }
    bool CanClaim() const { return IsCompleted() && !IsClaimed; }

    friend bool operator==(const QuestData&, const QuestData&) = default;
};

struct QuestSaveData {
    std::vector<QuestData> Quests;
    bool ChestOpened = false;

    friend bool operator==(const QuestSaveData&, const QuestSaveData&) = default;
};

// One quest as the file holds it.
struct StoredQuest {
    QuestType Type = QuestType::DailyLogin;
    std::string Description;
    int32_t Required = 0;
    int32_t Current = 0;
    int32_t GoldReward = 0;
    bool IsClaimed = false;
    bool IsCompleted = false;
    bool CanClaim = false;
    LANESPLIT_RECORD(
        StoredQuest, Type, Description, Required, Current, GoldReward, IsClaimed, IsCompleted, CanClaim)
};

// The file "daily_quest_data.json": {"Quests": [...], "ChestOpened": false}.
struct StoredQuestSave {
    std::vector<StoredQuest> Quests;
    bool ChestOpened = false;
    LANESPLIT_RECORD(StoredQuestSave, Quests, ChestOpened)

    static StoredQuestSave From(const QuestSaveData& data);
    QuestSaveData ToData() const;
};
