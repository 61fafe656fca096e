#pragma once
// A launch of the game for the daily quests: the framework with its storage module, the recording
// screens, and a quest manager woken at a chosen local time (the test moves its clock).

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include "framework/Core/Main/Main.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/date_time.h"
#include "engine/io/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lanesplit::testing {

class DailyQuestTest : public RideTest {
protected:
    DailyQuestTest() { Launch(); }

    void Launch()
    {
        Zarvo::Logg::SetLogEnabled(true);
        Zarvo::Main::SGameFrameworkComponents().Clear();
        Zarvo::testing::MakeRoot({.modules = Zarvo::ModuleType::StorageManager});
        screens_ = &RecordingGameScreens::Install();
    }
    // A new run of the game whose quest manager wakes at `now`.
    void Relaunch(engine::DateTime now)
    {
        Restart();
        Launch();
        Wake(now);
    }
    DailyQuestManager* Wake(engine::DateTime now)
    {
        now_ = now;
        engine::GameObject* object = engine::GameObject::Create("DailyQuestManager");
        object->SetActive(false);
        DailyQuestManager* manager = object->AddComponent<DailyQuestManager>();
        manager->clock = [this] { return now_; };
        object->SetActive(true);
        EXPECT_EQ(DailyQuestManager::Instance(), manager);
        return manager;
    }
    DailyQuestManager* quests() { return DailyQuestManager::Instance(); }

    static std::filesystem::path QuestFile() { return engine::io::DataFolder() / "daily_quest_data.json"; }
    static std::string StoredDate() { return engine::Preferences::GetString("LAST_LOGIN_DATE", "none"); }
    static std::set<QuestType> Types(const std::vector<QuestData>& list)
    {
        std::set<QuestType> types;
        for (const QuestData& quest : list) {
            types.insert(quest.Type);
        }
        return types;
    }
    // Makes every active quest completed.
    void CompleteAll()
    {
        for (const QuestData& quest : std::vector<QuestData>(quests()->ActiveQuests())) {
            quests()->ProgressQuest(quest.Type, quest.Required);
        }
    }
    int Count(std::string_view call) const
    {
        const auto& calls = screens_->calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
            [call](const std::string& line) { return line.find(call) != std::string::npos; }));
    }

    engine::DateTime now_;
    RecordingGameScreens* screens_ = nullptr;
};

} // namespace lanesplit::testing
