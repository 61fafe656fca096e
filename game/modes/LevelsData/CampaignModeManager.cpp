/*
 * Loads the two campaign tables from one JSON file, answers stage and level lookups on the table
 * in use, and prepares the player's progress. Awake reads the tables before it touches the
 * progress, because the first-run progress takes its stage and level counts from them. Every
 * lookup goes through _stageDatas, so a flip of the remote switch takes effect at the next call.
 * The tables say what a level is, while GameData::Stages holds what the player has unlocked and
 * earned.
 */
#include "game/modes/LevelsData/CampaignModeManager.h"

#include "game/ride/Save/GameData.h"

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

namespace {

// The shipped form of a stage: its levels by value.
struct StageRecord {
    int32_t StageId = 0;
    std::string StageName;
    ::Reward Reward;
    std::vector<CampaignLevelData> Levels;
    LANESPLIT_RECORD(StageRecord, StageId, StageName, Reward, Levels)
};

struct CampaignTables {
    std::vector<StageRecord> stageDatasNew;
    std::vector<StageRecord> stageDatasOld;
    LANESPLIT_RECORD(CampaignTables, stageDatasNew, stageDatasOld)
};

// Consumes the records: names and levels are moved out, so the caller must not read them
// afterwards. Each level gets its own shared object, which lets a lookup hand it out without
// copying it.
std::vector<StageData> Built(std::vector<StageRecord>& records)
{
    std::vector<StageData> stages;
    stages.reserve(records.size());
    for (StageRecord& record : records) {
        StageData stage;
        stage.StageId = record.StageId;
        stage.StageName = std::move(record.StageName);
        stage.Reward = record.Reward;
        stage.Levels.reserve(record.Levels.size());
        for (CampaignLevelData& level : record.Levels) {
            stage.Levels.push_back(std::make_shared<CampaignLevelData>(std::move(level)));
        }
        stages.push_back(std::move(stage));
    }
    return stages;
}

} // namespace

// An existing save counts only if it also loads. In the other cases default progress is built and
// written to the same path, and a failed write still leaves that progress usable in memory.
void CampaignModeManager::Awake()
{
    ReadTables();
    const std::string path = GameData::SaveFilePath();
    if (engine::io::FileExists(engine::io::FilePath::Absolute(path)) && GameData::LoadFromJson()) {
        engine::Debug::Log("[Init] Loaded campaign data from JSON.Open path: " + path);
        return;
    }
    CreateDefaultProgress();
    if (GameData::SaveToJson()) {
        engine::Debug::Log("[Init] Created and saved default campaign data.Open path: " + path);
    } else {
        engine::Debug::LogError("[Init] Created default campaign data; it could not be saved to " + path);
    }
}

// Both tables are assigned only after the whole text has parsed. A file that cannot be read or
// parsed is logged and leaves the lists as they were, which is empty at creation, so lookups then
// find no stage.
void CampaignModeManager::ReadTables()
{
    const std::filesystem::path file = engine::io::ContentFolder() / tablesFile;
    const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(file));
    if (!text) {
        engine::Debug::LogError("The campaign tables " + file.string() + " cannot be read; no stages");
        return;
    }
    CampaignTables tables;
    try {
        tables = engine::io::FromJson<CampaignTables>(*text);
    } catch (const engine::io::JsonException& error) {
        engine::Debug::LogError("The campaign tables " + file.string() + " are not tables: " + error.what());
        return;
    }
    stageDatasNew = Built(tables.stageDatasNew);
    stageDatasOld = Built(tables.stageDatasOld);
}

// Progress is numbered by position in the table, not by StageId or Level. A table whose ids differ
// from their positions would no longer line up with it.
void CampaignModeManager::CreateDefaultProgress()
{
    // Cleared first so that no stage from earlier progress stays beside the new ones.
    GameData::Stages.clear();
    const std::vector<StageData>& stages = _stageDatas();
    for (size_t s = 0; s < stages.size(); ++s) {
        std::vector<GameData::CampaignLevelData> levels(stages[s].Levels.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            levels[i].IDLevel = static_cast<int32_t>(i);
            // True for a single level, the first of the first stage.
            levels[i].IsUnlocked = s == 0 && i == 0;
        }
        GameData::SetDataCampaignStage(static_cast<int32_t>(s), s == 0, 0, std::move(levels));
    }
}

// The reference stays on the table chosen at this call, even if the switch flips while the caller
// holds it.
const std::vector<StageData>& CampaignModeManager::_stageDatas() const
{
    return GameData::IsLevelNew() ? stageDatasNew : stageDatasOld;
}

int32_t CampaignModeManager::GetTotalStages() const
{
    return static_cast<int32_t>(_stageDatas().size());
}

// Searches by id, so stages need not be stored in id order. The pointer aims into the table's
// vector and is valid only until that vector is changed.
const StageData* CampaignModeManager::GetStageData(int32_t stageId) const
{
    const std::vector<StageData>& stages = _stageDatas();
    const auto found = std::find_if(
        stages.begin(), stages.end(), [stageId](const StageData& s) { return s.StageId == stageId; });
    return found != stages.end() ? &*found : nullptr;
}

std::shared_ptr<CampaignLevelData> CampaignModeManager::GetLevelData(int32_t stageId, int32_t level) const
{
    const StageData* stage = GetStageData(stageId);
    if (stage == nullptr) {
        return nullptr;
    }
    // Compares the level's own number, not its index in the list.
    for (const std::shared_ptr<CampaignLevelData>& entry : stage->Levels) {
        if (entry->Level == level) {
            return entry;
        }
    }
    return nullptr;
}

std::shared_ptr<CampaignLevelData> CampaignModeManager::GetCurrentLevelData() const
{
    return GetLevelData(currentCampaignIndex, currentLevelCampaignIndex);
}

const std::vector<std::shared_ptr<CampaignLevelData>>& CampaignModeManager::GetAllLevelsInStage(
    int32_t stageId) const
{
    // The result is a reference, so the empty list has to outlive the call.
    static const std::vector<std::shared_ptr<CampaignLevelData>> none;
    const StageData* stage = GetStageData(stageId);
    return stage != nullptr ? stage->Levels : none;
}

int32_t CampaignModeManager::GetTotalLevelsInStage(int32_t stageId) const
{
    return static_cast<int32_t>(GetAllLevelsInStage(stageId).size());
}

std::shared_ptr<CampaignLevelData> CampaignModeManager::GetNextLevel(
    int32_t stageId, int32_t currentLevel) const
{
    const StageData* stage = GetStageData(stageId);
    // Widened to 64 bits so that adding 1 to the largest int32_t cannot overflow; the range test
    // below then rejects it before the cast back.
    const int64_t next = static_cast<int64_t>(currentLevel) + 1;
    // With five levels numbered 0 to 4, level 3 gives next = 4 and finds the last level. Level 4
    // gives next = 5, which passes this size test, and it is the lookup by number that returns
    // nothing.
    if (stage == nullptr || static_cast<int64_t>(stage->Levels.size()) < next || next > INT32_MAX) {
        return nullptr;
    }
    return GetLevelData(stageId, static_cast<int32_t>(next));
}

// Judged by total stars alone; the IsUnlocked flag in the progress is not read. Reaching the
// threshold is enough: 27 stars open stages 0, 1 and 2, while stage 3 waits for 60.
bool CampaignModeManager::IsUnLockedStage(int32_t campaignId)
{
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (campaignId < 0 || static_cast<size_t>(campaignId) >= numberMedalsUnlockStage.size()) {
        engine::Debug::LogError(
            "Campaign stage " + std::to_string(campaignId) + " does not exist; it stays locked");
        return false;
    }
    return GameData::TotalStars() >= numberMedalsUnlockStage[static_cast<size_t>(campaignId)];
}

// Changes the progress in memory, not the tables, and clears the stars already earned.
// IsUnLockedStage does not see the flags set here.
void CampaignModeManager::UnlockAllStageLevel()
{
    for (GameData::CampaignStageData& stage : GameData::Stages) {
        stage.IsUnlocked = true;
        for (GameData::CampaignLevelData& level : stage.Levels) {
            level.IsUnlocked = true;
            level.star = EStar::None;
        }
    }
}
