#pragma once
// The career campaign: the catalogue of stages and levels (two shipped tables, the one in use
// chosen by the remote switch GameData::IsLevelNew at every lookup), the current stage and level
// selection, and the star totals that unlock stages. The player's progress lives in GameData
// (GameData::Stages, "campaign_data.json"); creating the manager loads it, or builds and saves the
// first-run progress.

#include "game/modes/LevelsData/CampaignLevelData.h"

#include "framework/Core/Patterns/SingletonGlobal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CampaignModeManager : public Zarvo::SingletonGlobal<CampaignModeManager> {
public:
    // The total stars that unlock stage 0, 1, 2 and 3.
    static constexpr std::array<int32_t, 4> numberMedalsUnlockStage = {0, 9, 27, 60};
    static constexpr std::array<std::string_view, 4> stageNames
        = {"Liberty  ", "Dust  ", "Midnight ", "Aspen"};

    // The selection: a stage id and a level's `Level` number.
    int32_t currentCampaignIndex = 0;
    int32_t currentLevelCampaignIndex = 0;
    // The two tables, read from the content file when the manager is created.
    std::vector<StageData> stageDatasNew;
    std::vector<StageData> stageDatasOld;
    // Set by the developer console; the table choice does not read it.
    bool IsLevelNew = false;
    // The tables' content file, under the content folder.
    std::string tablesFile = "data/campaign.json";

    // stageDatasNew while GameData::IsLevelNew holds at the moment of the call, else stageDatasOld.
    const std::vector<StageData>& _stageDatas() const;
    const std::vector<StageData>& GetAllStages() const { return _stageDatas(); }
    int32_t GetTotalStages() const;
    // The first stage with that StageId; nullptr when none.
    const StageData* GetStageData(int32_t stageId) const;
    const StageData* GetCurrentStageData() const { return GetStageData(currentCampaignIndex); }
    // The first level of that stage numbered `level`; empty when the stage or the level is missing.
    std::shared_ptr<CampaignLevelData> GetLevelData(int32_t stageId, int32_t level) const;
    std::shared_ptr<CampaignLevelData> GetCurrentLevelData() const;
    // The stage's levels; an empty list when the stage is missing.
    const std::vector<std::shared_ptr<CampaignLevelData>>& GetAllLevelsInStage(int32_t stageId) const;
    int32_t GetTotalLevelsInStage(int32_t stageId) const;
    // The level numbered currentLevel + 1; empty when the stage is missing, has fewer than
    // currentLevel + 1 levels or has no level of that number.
    std::shared_ptr<CampaignLevelData> GetNextLevel(int32_t stageId, int32_t currentLevel) const;
    // The player's total stars reach the stage's threshold. Stage ids outside 0 to 3 have none: they
    // are refused with an error line and read as locked.
    static bool IsUnLockedStage(int32_t campaignId);
    // Every progress stage and level unlocked, every level's star back to None; not saved.
    void UnlockAllStageLevel();

protected:
    void Awake() override;

private:
    void ReadTables();
    // The first-run progress of the table in use: stage 0 and its first level unlocked, no stars.
    void CreateDefaultProgress();
};
