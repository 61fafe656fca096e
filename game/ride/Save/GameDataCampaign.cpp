// The campaign progress of the player data: the list of stage records and its file.

#include "game/ride/Save/GameData.h"

#include "game/modes/LevelsData/CampaignModeManager.h"

#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/io/atomic_write.h"
#include "engine/io/damaged_file.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr std::string_view kFileName = "campaign_data.json";
constexpr std::string_view kOwner = "Campaign";

// The file as read: a missing or null "Stages" is told apart from an empty list.
struct StoredProgress {
    // Stays unset when the text has no list, which Parse rejects; an empty list is set and passes
    // as valid progress.
    std::optional<std::vector<GameData::CampaignStageData>> Stages;
    LANESPLIT_RECORD(StoredProgress, Stages)
};

// The progress list a text holds; nothing, with the reason, when it holds none.
std::optional<std::vector<GameData::CampaignStageData>> Parse(std::string_view text, std::string& reason)
{
    StoredProgress stored;
    try {
        stored = engine::io::FromJson<StoredProgress>(text);
    } catch (const engine::io::JsonException& error) {
        reason = error.what();
        return std::nullopt;
    }
    if (!stored.Stages) {
        reason = "no \"Stages\" list";
        return std::nullopt;
    }
    // The star values are checked by hand since they feed the sums and the best-star comparison.
    // One bad value rejects the whole text: a 5 in the first stage's second level gives
    // "$.Stages[0].Levels[1].star: expected 0 to 3, found 5".
    for (size_t s = 0; s < stored.Stages->size(); ++s) {
        const auto& levels = (*stored.Stages)[s].Levels;
        for (size_t l = 0; l < levels.size(); ++l) {
            const int32_t star = static_cast<int32_t>(levels[l].star);
            if (star < static_cast<int32_t>(EStar::None) || star > static_cast<int32_t>(EStar::Three)) {
                reason = "$.Stages[" + std::to_string(s) + "].Levels[" + std::to_string(l)
                    + "].star: expected 0 to 3, found " + std::to_string(star);
                return std::nullopt;
            }
        }
    }
    // A member is not moved implicitly on return, so without std::move the whole list would be
    // copied.
    return std::move(stored.Stages);
}

// What the file at `path` holds: nothing when it is missing or unreadable (`readable` false), or
// the parse result.
std::optional<std::vector<GameData::CampaignStageData>> ReadProgress(
    const std::filesystem::path& path, bool& present, std::string& reason)
{
    const engine::io::FilePath file = engine::io::FilePath::Absolute(path);
    // Callers read two results together: no list with `present` true means damaged, with `reason`
    // filled; no list with `present` false means there is nothing to judge or move.
    present = engine::io::FileExists(file);
    if (!present) {
        return std::nullopt;
    }
    const std::optional<std::string> text = engine::io::ReadText(file);
    if (!text) {
        present = false; // unreadable, not damaged: it stays where it is
        return std::nullopt;
    }
    return Parse(*text, reason);
}

std::filesystem::path BackupOf(const std::filesystem::path& path)
{
    std::filesystem::path backup = path;
    // Appends to the full name, giving "campaign_data.json.bak". It must match the name the atomic
    // write gives its backup, or recovery finds nothing.
    backup += ".bak";
    return backup;
}

} // namespace

void GameData::CampaignStageData::UpdateStars()
{
    // Summed afresh instead of adding the gain, so replaying a level can't count its stars twice:
    // 3, 2 and 0 give 5.
    int64_t sum = 0;
    for (const CampaignLevelData& level : Levels) {
        sum += static_cast<int32_t>(level.star);
    }
    NumStar = engine::ClampToInt32(sum);
}

int32_t GameData::TotalStars()
{
    // Trusts each stage's NumStar and doesn't look at the levels, so UpdateStars has to run after
    // a star changes.
    int64_t sum = 0;
    for (const CampaignStageData& stage : Stages) {
        sum += stage.NumStar;
    }
    return engine::ClampToInt32(sum);
}

std::string GameData::SaveFilePath()
{
    return (engine::io::DataFolder() / kFileName).string();
}

bool GameData::SaveToJson()
{
    const std::filesystem::path path = SaveFilePath();
    // A damaged file in the way is kept aside before anything is written over it.
    bool present = false;
    std::string reason;
    // ReadProgress sets `present` before the right-hand side reads it, so the order of the two
    // operands matters. A missing or unreadable file skips this block and goes on to the write.
    if (!ReadProgress(path, present, reason) && present) {
        // An empty result means the file could not be moved. Stopping then leaves it untouched,
        // and the progress stays in Stages for a later save.
        if (engine::io::KeepDamagedFile(path, {.owner = kOwner, .reason = reason, .fallback = "saving anew"})
                .empty()) {
            engine::Debug::LogError("[GameData] Not saved: the damaged " + path.string() + " is in the way");
            return false;
        }
    }
    // The wrapper supplies the "Stages" member that Parse demands on loading. It takes a copy, so
    // the live list stays intact.
    CampaignStageWrapper wrapper;
    wrapper.Stages = Stages;
    if (!engine::io::AtomicWrite(path, engine::io::ToJson(wrapper, engine::io::JsonFormat::Indented))) {
        return false;
    }
    engine::Debug::Log("[GameData] Saved to JSON: " + path.string());
    return true;
}

bool GameData::LoadFromJson()
{
    const std::filesystem::path path = SaveFilePath();
    bool present = false;
    std::string reason;
    std::optional<std::vector<CampaignStageData>> loaded = ReadProgress(path, present, reason);
    if (!present) {
        // Separates a missing file, which gets the warning, from one that exists but can't be
        // read.
        if (!engine::io::FileExists(engine::io::FilePath::Absolute(path))) {
            engine::Debug::LogWarning("[GameData] No save file found.");
        }
        return false;
    }
    if (loaded) {
        Stages = std::move(*loaded);
        engine::Debug::Log("[GameData] Loaded from JSON.");
        return true;
    }

    // Damaged: keep it aside and go on with the last good file, else with nothing.
    const std::filesystem::path backup = BackupOf(path);
    bool backupPresent = false;
    std::string backupReason;
    std::optional<std::vector<CampaignStageData>> previous
        = ReadProgress(backup, backupPresent, backupReason);
    // The backup is read before the damaged file is moved, because the report of the damage names
    // what will be used instead.
    const std::string fallback = previous ? "reading " + backup.filename().string()
                                          : std::string("starting with the first-run progress");
    const std::filesystem::path kept
        = engine::io::KeepDamagedFile(path, {.owner = kOwner, .reason = reason, .fallback = fallback});
    if (!previous) {
        // A backup that was read but didn't parse is set aside as well; a missing or unreadable
        // one is left alone. Stages keeps what it held.
        if (backupPresent) {
            engine::io::KeepDamagedFile(
                backup, {.owner = kOwner, .reason = backupReason, .fallback = "no backup either"});
        }
        return false;
    }
    // Must come before SaveToJson, which writes whatever Stages holds. A failed write there does
    // not change the result, since the progress is already recovered in memory.
    Stages = std::move(*previous);
    engine::Debug::Log("[GameData] Loaded from JSON.");
    if (!kept.empty()) {
        // The recovered progress becomes the file again, so the next start finds it.
        SaveToJson();
    }
    return true;
}

// Replaces the stage's levels as a whole without merging best stars, and takes numGoldMedals as
// NumStar without recounting. The caller should pass the sum of the levels' stars so TotalStars
// stays right. Nothing reaches the file until SaveToJson runs.
void GameData::SetDataCampaignStage(
    int32_t idStage, bool isUnlocked, int32_t numGoldMedals, std::vector<CampaignLevelData> levels)
{
    const auto found = std::find_if(
        Stages.begin(), Stages.end(), [idStage](const CampaignStageData& s) { return s.IDStage == idStage; });
    if (found == Stages.end()) {
        Stages.push_back({.IDStage = idStage,
            .IsUnlocked = isUnlocked,
            .NumStar = numGoldMedals,
            .Levels = std::move(levels)});
        return;
    }
    found->Levels = std::move(levels);
    found->IsUnlocked = isUnlocked;
    found->NumStar = numGoldMedals;
}

namespace {

// Matches by id, not position. The pointer goes into Stages, so it is good only until the list is
// changed.
GameData::CampaignStageData* FindStage(int32_t idStage)
{
    const auto found = std::find_if(GameData::Stages.begin(), GameData::Stages.end(),
        [idStage](const GameData::CampaignStageData& s) { return s.IDStage == idStage; });
    return found != GameData::Stages.end() ? &*found : nullptr;
}

// The id is 64-bit so a caller can ask for levelId + 1 without overflow; 2,147,483,648 simply
// matches no level.
GameData::CampaignLevelData* FindLevel(GameData::CampaignStageData& stage, int64_t idLevel)
{
    const auto found = std::find_if(stage.Levels.begin(), stage.Levels.end(),
        [idLevel](const GameData::CampaignLevelData& l) { return l.IDLevel == idLevel; });
    return found != stage.Levels.end() ? &*found : nullptr;
}

} // namespace

void GameData::SetDataCampaignLevel(int32_t stageId, int32_t levelId, EStar star, bool isLevelCompleted,
    const engine::Action<>& onCompletedAllLevel, const engine::Action<>& onNewStage)
{
    CampaignStageData* stage = FindStage(stageId);
    if (stage == nullptr) {
        return;
    }
    CampaignLevelData* level = FindLevel(*stage, levelId);
    if (level == nullptr) {
        return;
    }
    // Only a better result is kept: a run with one star leaves an earlier three in place.
    if (static_cast<int32_t>(star) > static_cast<int32_t>(level->star)) {
        level->star = star;
    }
    level->IsUnlocked = true;
    stage->UpdateStars();

    if (isLevelCompleted) {
        // The next level is the one whose id is one higher, wherever it sits in the list.
        // Replaying an old level also moves the selection to its successor.
        if (CampaignLevelData* next = FindLevel(*stage, static_cast<int64_t>(levelId) + 1)) {
            next->IsUnlocked = true;
            SetIDCampaignLevelSelected(next->IDLevel);
        }
    }

    // Holds again on each later run in a full stage, so onCompletedAllLevel is called for replays
    // too.
    const bool completedAll = std::all_of(stage->Levels.begin(), stage->Levels.end(),
        [](const CampaignLevelData& l) { return l.IsUnlocked && l.star != EStar::None; });
    // The last level is the one with the highest id, not the last element. Dereferencing is valid
    // because the level found above proves the list isn't empty.
    const bool playedLast = levelId
        == std::max_element(stage->Levels.begin(), stage->Levels.end(), [](const auto& a, const auto& b) {
               return a.IDLevel < b.IDLevel;
           })->IDLevel;
    // The callbacks may change the progress list: no record is held across them.
    stage = nullptr;
    level = nullptr;
    // Runs before the next stage is opened and before the save, so changes it makes to Stages are
    // included in the file.
    if (completedAll && onCompletedAllLevel) {
        onCompletedAllLevel();
    }

    const int64_t nextStageId = static_cast<int64_t>(stageId) + 1;
    const int64_t stageCount = static_cast<int64_t>(CampaignModeManager::numberMedalsUnlockStage.size());
    // The range check comes before the narrowing cast and the unlock query. With four entries in
    // the table, finishing stage 3 gives 4, and no further stage is opened.
    if (nextStageId >= 0 && nextStageId < stageCount
        && CampaignModeManager::IsUnLockedStage(static_cast<int32_t>(nextStageId))) {
        if (CampaignStageData* following = FindStage(static_cast<int32_t>(nextStageId))) {
            // Remembered before the flag is set; read afterwards it would be true each time and
            // the first opening would go unnoticed.
            const bool wasUnlocked = following->IsUnlocked;
            following->IsUnlocked = true;
            // Replaying an early level while the next stage is already open leaves the selection
            // in the current stage.
            if (!wasUnlocked || playedLast) {
                SetIDCampaignStageSelected(following->IDStage);
                // Level ids are expected to start at 0, and 0 stays selected even if the stage has
                // no such record.
                SetIDCampaignLevelSelected(0);
                if (CampaignLevelData* first = FindLevel(*following, 0)) {
                    first->IsUnlocked = true;
                    SetIDCampaignLevelSelected(first->IDLevel);
                }
                // Called once the new selection is stored, so the callback can read it;
                // `following` and `first` are not used afterwards.
                if (onNewStage) {
                    onNewStage();
                }
            }
        }
    }
    // Reached whether or not a stage was opened; only an unknown stage or level returns without
    // saving.
    SaveToJson();
}
