/*
 * These tests drive the blackboard manager in two set-ups: alone on a game object, and under a
 * root that also has the storage module. The first covers finding boards by name and swapping
 * their defaults; the second saves boards to JSON files, one per key, and loads the records back
 * into boards that exist again. Files are named after keys and not after boards, so two boards
 * with the same key share one file. For that reason the tests that touch files keep to a key
 * prefix of their own, such as "save_" or "load_".
 */
#include "framework/Core/Blackboard/BlackboardManager.h"

#include "framework/Core/Storage/StorageManager.h"

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/framework/support/LogLines.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::MakeRoot;
using ::testing::Not;
using Entry = BlackboardData::BlackboardEntry;

// Record files lie directly in the data folder, with no folder per board, so a key plus ".json" is
// the whole relative path.
std::filesystem::path DataPath(const std::string& name)
{
    return engine::io::DataFolder() / name;
}

// Reads in binary mode so that line ends arrive as they were written and can be compared with "\n"
// exactly. A file that can't be opened gives an empty string, not an error.
std::string FileText(const std::string& name)
{
    std::ifstream in(DataPath(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any older file of that name. The stream is a temporary, so the text is flushed and the
// file closed when the statement ends, before a following LoadAll reads it.
void PutFile(const std::string& name, const std::string& text)
{
    std::ofstream(DataPath(name), std::ios::binary | std::ios::trunc) << text;
}

// Sets only the key and the kind; the value fields keep what the entry starts with, which is why
// "load_score" reads 0 before a load.
Entry MakeEntry(std::string key, BlackboardValueType type)
{
    Entry entry;
    entry.key = std::move(key);
    entry.valueType = type;
    return entry;
}

// Keeps each reported score in call order, so a test can check how often it was called as well as
// with what.
class Gauge : public engine::Behaviour {
public:
    void OnScore(int32_t value) { journal.push_back(value); }
    std::vector<int32_t> journal;
};

class BlackboardManagerTest : public testing::FrameworkTest {
protected:
    // A root with the storage and blackboard modules.
    BlackboardManager& WithStorage()
    {
        MakeRoot({.modules = ModuleType::StorageManager | ModuleType::BlackboardManager});
        // SaveAll and LoadAll do nothing without storage, so a missing module is reported here
        // before the file checks fail.
        EXPECT_NE(Main::Storage(), nullptr);
        return *Main::Blackboard();
    }
    // No root is made, so there is no storage module for this manager to find.
    static BlackboardManager& Alone()
    {
        return *engine::GameObject::Create("BlackboardManager")->AddComponent<BlackboardManager>();
    }
    // Defaults of every savable kind, and a read-only one.
    static std::shared_ptr<BlackboardData> Defaults(const std::string& prefix)
    {
        auto data = std::make_shared<BlackboardData>();
        Entry locked = MakeEntry(prefix + "locked", BlackboardValueType::Int);
        // One and not zero, so that reading the key later shows the default itself rather than the
        // 0 that a missing key gives.
        locked.intValue = 1;
        locked.isReadOnly = true;
        data->entries = {MakeEntry(prefix + "score", BlackboardValueType::Int),
            MakeEntry(prefix + "speed", BlackboardValueType::Float),
            MakeEntry(prefix + "sound", BlackboardValueType::Bool),
            MakeEntry(prefix + "name", BlackboardValueType::String),
            MakeEntry(prefix + "spot", BlackboardValueType::Vector3),
            MakeEntry(prefix + "tint", BlackboardValueType::Color), locked};
        return data;
    }
};

TEST_F(BlackboardManagerTest, BoardsByNameWithTheirDefaults)
{
    BlackboardManager& manager = Alone();
    auto first = std::make_shared<BlackboardData>();
    first->entries = {MakeEntry("lives", BlackboardValueType::Int)};
    first->entries[0].intValue = 3;
    auto second = std::make_shared<BlackboardData>();
    second->entries = {MakeEntry("lives", BlackboardValueType::Int)};
    second->entries[0].intValue = 5;

    const std::shared_ptr<Blackboard> board = manager.Create("race", first.get());
    // A name in use gives back the board it has and ignores the new defaults: lives stays 3, not
    // 5, and the data is still the first.
    EXPECT_EQ(manager.Create("race", second.get()), board);
    EXPECT_EQ(manager.GetData("race"), first.get());
    EXPECT_EQ(board->GetValue<int32_t>("lives"), 3);
    EXPECT_TRUE(manager.Has("race"));
    EXPECT_EQ(manager.Get("race"), board);

    // Missing names are no error.
    EXPECT_EQ(manager.Get("menu"), nullptr);
    EXPECT_EQ(manager.GetData("menu"), nullptr);
    // Setting data for an unknown name doesn't create a board, as the Has check below shows.
    manager.SetData("menu", second.get());
    manager.Remove("menu");
    EXPECT_FALSE(manager.Has("menu"));
    EXPECT_THAT(testing::ZarvoLines(log()), IsEmpty());

    // New defaults are written on top of the board's values.
    manager.SetData("race", second.get());
    EXPECT_EQ(board->GetValue<int32_t>("lives"), 5);
    EXPECT_EQ(manager.GetData("race"), second.get());

    manager.Create("menu");
    manager.Remove("race");
    EXPECT_FALSE(manager.Has("race"));
    EXPECT_EQ(manager.GetData("race"), nullptr);
    manager.ClearAll();
    EXPECT_TRUE(manager.GetAll().empty());
    // The shared pointer held here keeps the board alive after the manager has let go of it, and
    // neither Remove nor ClearAll empties its values.
    EXPECT_EQ(board->GetValue<int32_t>("lives"), 5);
}

TEST_F(BlackboardManagerTest, SaveAllWritesOneRecordFilePerKeyTheLaterBoardsRecordRemaining)
{
    BlackboardManager& manager = WithStorage();
    // Both boards hold "save_score". The first has the higher priority, 4 against 2, yet the file
    // ends up with 7 at priority 2: across boards the order of saving decides, not the priority.
    manager.Create("first")->SetValue("save_score", 1, 4);
    const auto second = manager.Create("second");
    second->SetValue("save_score", 7, 2);
    second->SetValue("save_speed", 2.5f, 0, true);
    second->SetValue("save_spot", engine::Vector3(1, 2, 3));
    second->SetValue("save_name", "Rider");
    manager.SaveAll();

    // The exact layout is checked: two spaces of indent, four decimals for a float and no line end
    // after the closing brace.
    EXPECT_EQ(FileText("save_score.json"),
        "{\n"
        "  \"value\": 7,\n"
        "  \"priority\": 2,\n"
        "  \"isReadOnly\": false\n"
        "}");
    EXPECT_EQ(FileText("save_speed.json"),
        "{\n"
        "  \"value\": 2.5000,\n"
        "  \"priority\": 0,\n"
        "  \"isReadOnly\": true\n"
        "}");
    EXPECT_THAT(FileText("save_spot.json"), HasSubstr("\"value\": {\n    \"x\": 1.0000,"));
    EXPECT_THAT(FileText("save_name.json"), HasSubstr("\"value\": \"Rider\","));
    // No file is made under a board's name.
    EXPECT_FALSE(std::filesystem::exists(DataPath("first.json")));
}

TEST_F(BlackboardManagerTest, LoadAllGivesBoardsBackTheSavedValuesOfTheirKeys)
{
    BlackboardManager& manager = WithStorage();
    const std::shared_ptr<BlackboardData> defaults = Defaults("load_");
    const auto board = manager.Create("race", defaults.get());
    board->SetValue("load_score", 42, 3);
    // The fractions used here fit in the four decimals of the file and are exact in binary, so the
    // loaded values can be compared with plain equality.
    board->SetValue("load_speed", 12.25f);
    board->SetValue("load_sound", true);
    board->SetValue("load_name", "Rider");
    board->SetValue("load_spot", engine::Vector3(1.5f, -2, 3));
    board->SetValue("load_tint", engine::Color(1, 0.5f, 0, 1));
    board->SetValue("load_unsaved", 5);
    manager.SaveAll();
    // Deletes the record just saved for this key, which leaves a key that the board holds but no
    // file describes.
    std::filesystem::remove(DataPath("load_unsaved.json"));

    // A fresh board with the same defaults, as on the next run.
    manager.Remove("race");
    // The old name was freed first; otherwise Create would return the old board with 42 still in
    // it and the load would prove nothing.
    const auto again = manager.Create("race", defaults.get());
    again->SetValue("load_unsaved", 0);
    Gauge* gauge = engine::GameObject::Create("Gauge")->AddComponent<Gauge>();
    // Subscribed before the load, so the loaded value is reported like any other write: one call,
    // with 42.
    again->Subscribe<int32_t>("load_score", engine::Action<int32_t>(gauge, &Gauge::OnScore));
    EXPECT_EQ(again->GetValue<int32_t>("load_score"), 0);
    log().Clear();
    manager.LoadAll();

    EXPECT_EQ(again->GetValue<int32_t>("load_score"), 42);
    EXPECT_EQ(again->GetPriority("load_score"), 3);
    EXPECT_EQ(again->GetValue<float>("load_speed"), 12.25f);
    EXPECT_TRUE(again->GetValue<bool>("load_sound"));
    EXPECT_EQ(again->GetValue<std::string>("load_name"), "Rider");
    EXPECT_EQ(again->GetValue<engine::Vector3>("load_spot"), engine::Vector3(1.5f, -2, 3));
    EXPECT_EQ(again->GetValue<engine::Color>("load_tint"), engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(again->GetValue<int32_t>("load_locked"), 1);
    // Stays at the 0 set on the new board; the 5 saved earlier went with its file.
    EXPECT_EQ(again->GetValue<int32_t>("load_unsaved"), 0);
    EXPECT_THAT(gauge->journal, ElementsAre(42));
    // A key that was never saved is no error.
    EXPECT_EQ(log().Count("[Zarvo] Error"), 0u);
}

TEST_F(BlackboardManagerTest, LoadAllLeavesAKeyWhoseSavedValueIsOfAnotherKind)
{
    BlackboardManager& manager = WithStorage();
    const auto board = manager.Create("race", Defaults("kind_").get());
    // Text for an Int key, and below it a number for a String key. The load passes both over and
    // the board keeps its defaults.
    PutFile("kind_score.json", R"({"value": "many", "priority": 0, "isReadOnly": false})");
    PutFile("kind_name.json", R"({"value": 12, "priority": 0, "isReadOnly": false})");
    PutFile("kind_speed.json", R"({"value": 4, "priority": 0, "isReadOnly": false})");
    manager.LoadAll();
    EXPECT_EQ(board->GetValue<int32_t>("kind_score"), 0);
    EXPECT_EQ(board->GetValue<std::string>("kind_name"), "");
    // A whole number is a fine float.
    EXPECT_EQ(board->GetValue<float>("kind_speed"), 4.0f);
}

TEST_F(BlackboardManagerTest, EncryptedRecordsReadBack)
{
    BlackboardManager& manager = WithStorage();
    // Set before saving and left on for the load, so both directions use the same setting.
    Main::Storage()->isEncrypt = true;
    manager.Create("race")->SetValue("secret_score", 9);
    manager.SaveAll();
    // Each plain record contains the word "priority", so its absence shows that the text was not
    // written as plain JSON.
    EXPECT_THAT(FileText("secret_score.json"), Not(HasSubstr("priority")));

    manager.Remove("race");
    const auto again = manager.Create("race");
    // Overwritten by the load: a final 9 can only have come from the file.
    again->SetValue("secret_score", 0);
    manager.LoadAll();
    EXPECT_EQ(again->GetValue<int32_t>("secret_score"), 9);
}

TEST_F(BlackboardManagerTest, WithoutAStorageModuleNothingIsSavedOrLoaded)
{
    BlackboardManager& manager = Alone();
    manager.Create("race")->SetValue("nostore_score", 3);
    // Both calls return quietly when there is no storage.
    manager.SaveAll();
    manager.LoadAll();
    EXPECT_FALSE(std::filesystem::exists(DataPath("nostore_score.json")));
}

} // namespace
} // namespace Zarvo
