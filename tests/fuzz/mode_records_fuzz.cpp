// libFuzzer target for the game modes' stored records: the daily quests' file, the stored values
// of the quests' day and the versus ladder, and the time trial's tuning. The input is three parts
// cut at NUL bytes: the bytes of "daily_quest_data.json"; the preferences, one "key=text" or
// "i:key=number" a line (see PutPreferences); the text of a time-trial tuning.
//
// Each input gets a fresh Runtime with the framework's storage module. The quest manager wakes on
// a fixed day (2026-03-14: a stored "LAST_LOGIN_DATE" of that day loads the file) and every quest
// operation runs, with a quest row shown for each quest. Round trip: the quests are saved, read
// back through the storage module and must be the same; saved again, the file must not change.
// The ladder is asked for the level to race, and moved by every place: the stored index must end
// inside the ladder. A tuning that parses is written and must parse to the same text.
//
// Seeds: corpus/mode_records/; dictionary: dict/mode_records.dict.

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "game/modes/DailyQuest/QuestData.h"
#include "game/modes/DailyQuest/UIQuestItem.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"
#include "game/modes/TimeTrialMode/TimeTrialConfig.h"
#include "tests/fuzz/fuzz_support.h"

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Main/ModuleType.h"
#include "framework/Core/Storage/StorageManager.h"

#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/io/date_time.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "engine/io/preferences.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lanesplit::fuzz::Check;
using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

const engine::DateTime kToday(2026, 3, 14, 12, 0, 0);

// The quest file and whatever was kept beside it, removed.
void ClearQuestFiles()
{
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(lanesplit::fuzz::DataFolder(), ignored)) {
        if (entry.path().filename().string().starts_with("daily_quest_data")) {
            fs::remove_all(entry.path(), ignored);
        }
    }
}

std::string QuestFileText()
{
    return engine::io::ReadText(
        engine::io::FilePath::Absolute(lanesplit::fuzz::DataFolder() / "daily_quest_data.json"))
        .value_or(std::string());
}

void ExerciseQuests(Zarvo::StorageManager& storage)
{
    engine::GameObject* object = engine::GameObject::Create("DailyQuestManager");
    object->SetActive(false);
    DailyQuestManager* manager = object->AddComponent<DailyQuestManager>();
    manager->clock = [] { return kToday; };
    object->SetActive(true);

    // Round trip of what was loaded (or drawn).
    const QuestSaveData loaded{manager->ActiveQuests(), manager->rewardChestOpened};
    manager->SaveQuestProgress();
    const std::string first = QuestFileText();
    const auto back = storage.Load<Zarvo::JsonSystem, std::optional<StoredQuestSave>>(
        std::string(DailyQuestManager::kStorageKey));
    Check(back.has_value(), "the saved quests do not read back");
    if (!(back->ToData() == loaded)) {
        Fail("saved and read back, the quests changed:\n" + Printable(first, 4000));
    }
    manager->SaveQuestProgress();
    Check(QuestFileText() == first, "saved twice, the quest file changed");

    // Every operation, on whatever the file held; a row shows each quest.
    engine::GameObject* rowObject = engine::GameObject::Create("Quest");
    auto* row = rowObject->AddComponent<UIQuestItem>();
    for (const QuestData& quest : std::vector<QuestData>(manager->ActiveQuests())) {
        row->Setup(quest, {});
        row->Refresh();
    }
    const std::vector<QuestData> before = manager->ActiveQuests();
    for (int32_t kind = 0; kind < 8; ++kind) {
        const auto type = static_cast<QuestType>(kind);
        manager->ProgressQuest(type, 1);
        manager->ProgressQuest(type, INT32_MAX);
        manager->ClaimQuestReward(type);
        manager->GoQuest(type);
    }
    const std::vector<QuestData>& after = manager->ActiveQuests();
    Check(after.size() == before.size(), "the operations changed the number of quests");
    for (size_t i = 0; i < after.size(); ++i) {
        Check(after[i].Current <= std::max(before[i].Current, before[i].Required),
            "progress ran past a requirement");
    }
    (void)manager->IsQuestNotClaimed();
    if (manager->CanOpenChest()) {
        manager->OpenChest();
        Check(!manager->CanOpenChest(), "the chest opened twice");
    }
    manager->StartNewDay(kToday.AddDays(1.0));
    Check(manager->ActiveQuests().size() == DailyQuestManager::kActiveCount, "a new day did not draw five");
}

void ExerciseLadder()
{
    DualModeManager* dual = DualModeManager::Instance();
    const int32_t stored = dual->LevelDifficulty();
    const int32_t raced = dual->StartRace().Level;
    Check(raced >= 1 && raced <= 30, "the level to race is outside the ladder");
    Check(dual->GetLevelDualMode().Level == raced, "one race asked twice got two levels");
    for (int32_t place = 0; place <= 7; ++place) {
        dual->SetLevelDifficulty(stored);
        dual->CalculateLevelDifficulty(place);
        const int32_t moved = dual->LevelDifficulty();
        Check(moved >= 0 && moved <= 29, "the moved index is outside the ladder");
    }
    dual->AddLevelDualMode();
    Check(dual->LevelDualMode() >= 0, "the race count went below zero");
}

void ExerciseTuning(std::string_view text)
{
    TimeTrialConfig config;
    try {
        config = TimeTrialConfig::Parse(text);
    } catch (const engine::Exception&) {
        return;
    }
    const std::string written = engine::io::ToJson(config, engine::io::JsonFormat::Compact);
    TimeTrialConfig again;
    try {
        again = TimeTrialConfig::Parse(written);
    } catch (const engine::Exception& error) {
        Fail("a tuning that parsed does not parse once written: " + error.message() + "\n"
            + Printable(written));
    }
    Check(engine::io::ToJson(again, engine::io::JsonFormat::Compact) == written,
        "the tuning changed on a round trip");
    for (const float time : {0.0f, 29.9f, 30.0f, 179.9f, 1e9f}) {
        const int32_t slot = config.Slot(time);
        Check(slot >= 0 && slot < TimeTrialConfig::kSlotCount, "a slot outside the cycle");
        (void)config.GetTrafficDensity(time);
    }
    (void)config.CalculateNextLap(220.0f, 6, 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [questFile, preferences, tuning] = lanesplit::fuzz::Split<3>(data, size);
    ClearQuestFiles();
    {
        std::unique_ptr<engine::Runtime> runtime = lanesplit::fuzz::FreshRuntime();
        auto& store = *engine::GetOrAddSubsystem<engine::io::PreferencesStore>();
        lanesplit::fuzz::PutPreferences(store, preferences);
        lanesplit::fuzz::WriteFile(lanesplit::fuzz::DataFolder() / "daily_quest_data.json", questFile);

        Zarvo::Main::SGameFrameworkComponents().Clear();
        engine::GameObject* root = engine::GameObject::Create("Main");
        root->SetActive(false);
        Zarvo::Main* main = root->AddComponent<Zarvo::Main>();
        main->mainModules.SetModules(Zarvo::ModuleType::StorageManager);
        main->configInit = std::make_shared<Zarvo::ConfigInit>();
        root->SetActive(true);
        Zarvo::StorageManager* storage = Zarvo::Main::Storage();
        Check(storage != nullptr, "no storage module");

        ExerciseQuests(*storage);
        ExerciseLadder();
        ExerciseTuning(tuning);
    }
    Zarvo::Main::SGameFrameworkComponents().Clear();
    ClearQuestFiles();
    return 0;
}
