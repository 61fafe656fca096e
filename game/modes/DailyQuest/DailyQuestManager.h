#pragma once
// The daily quests: every local day five quests drawn from eight kinds, advanced by the race,
// claimed one by one for the reward popup's gold, and a chest for the gems once all five are
// claimed. The list and the chest flag are stored through the framework's JSON storage under
// "daily_quest_data" at every change; the day of the draw is stored in the preferences. A new day
// is found when the manager is created (once per run) and by the open quest screen at midnight.
// Kept for the whole run. Main thread only.

#include "game/modes/DailyQuest/QuestData.h"
#include "game/ride/Screens/GameScreens.h"

#include "framework/Core/Patterns/SingletonGlobal.h"

#include "engine/io/date_time.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class DailyQuestManager : public Zarvo::SingletonGlobal<DailyQuestManager> {
public:
    static constexpr std::string_view kStorageKey = "daily_quest_data";
    static constexpr size_t kActiveCount = 5;

    // Builds the eight quest templates.
    DailyQuestManager();
    DailyQuestManager(const DailyQuestManager&) = default;
    ~DailyQuestManager() override = default;

    // The day start: today's stored quests, or a new draw for a new day.
    void Awake() override;
    // The login quest, when drawn, is done.
    void Start() override;

    // Adds `amount` to the first active quest of `type` that is not completed, never beyond its
    // requirement; the record is saved in every case.
    void ProgressQuest(QuestType type, int32_t amount);
    // The first active quest of `type`, when it can be claimed: claimed, its reward shown and
    // granted by the reward popup, and saved.
    void ClaimQuestReward(QuestType type);
    // The first active quest of `type`, when it is not completed: the quest screen closes and, but
    // for the login quest, the home screen's drive action runs.
    void GoQuest(QuestType type);
    // Every active quest completed and claimed, and the chest not opened yet.
    bool CanOpenChest() const;
    void OpenChest();
    // A new draw: five of the eight templates in random order, from 0, unclaimed; the chest
    // closed; saved.
    void ResetDailyQuests();
    // Some active quest is completed and not claimed.
    bool IsQuestNotClaimed() const;
    const std::vector<QuestData>& ActiveQuests() const { return activeQuests; }

    // The stored record, or a new draw when there is none.
    void LoadSavedQuests();
    void SaveQuestProgress();

    // The open quest screen has counted down to the day that starts at `day`: once for that day,
    // a new draw, and `day` becomes the stored date (so a later start on that day keeps the draw,
    // its progress and its claims). False when that day was drawn already.
    bool StartNewDay(engine::DateTime day);

    // The local time as the quests count it.
    engine::DateTime Now() const { return clock ? clock() : engine::DateTime::Now(); }
    // Replaces the local clock (for tests); set before the object wakes.
    std::function<engine::DateTime()> clock;

    std::vector<QuestData> allQuests;
    std::vector<QuestData> activeQuests;
    bool rewardChestOpened = false;

    // What a claim and the chest give (set in the scene).
    ReceiveInfor receiveInfoCoin{nullptr, "x2000", 2000, ERewardType::Cash};
    ReceiveInfor receiveInfoGem{nullptr, "x20", 20, ERewardType::Diamond};

private:
    QuestData* FindActive(QuestType type);
    void ShowReward(const ReceiveInfor& reward);
    bool warnedNoStorage_ = false;
};
