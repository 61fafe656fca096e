/*
 * Checks how a list of default entries is ordered, searched and written to a blackboard. Entries
 * are built by hand, put straight into the data object and either sorted by OnEnable or written by
 * SetDefaultValues. The outcome is read back from the board, and the captured log shows which
 * writes were refused, since a refusal leaves a warning and does not stop the remaining entries.
 */
#include "framework/Core/Blackboard/BlackboardData.h"

#include "framework/Core/Blackboard/Blackboard.h"

#include "engine/core/game_object.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/framework/support/LogLines.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::WarningLine;
using testing::ZarvoLines;
using Entry = BlackboardData::BlackboardEntry;

Entry MakeEntry(std::string key, int32_t priority, std::string category = {}, int32_t value = 0)
{
    Entry entry;
    entry.key = std::move(key);
    entry.priority = priority;
    entry.category = std::move(category);
    entry.intValue = value;
    return entry;
}

// Flattens each entry to key, slash, priority and category, so an order can be compared as plain
// text: key w, priority 9, category B gives "w/9B".
std::vector<std::string> Keys(const std::vector<Entry>& entries)
{
    std::vector<std::string> keys;
    for (const Entry& entry : entries) {
        keys.push_back(entry.key + "/" + std::to_string(entry.priority) + entry.category);
    }
    return keys;
}

class BlackboardDataTest : public testing::FrameworkTest {
protected:
    BlackboardData data;
    Blackboard board;
};

TEST_F(BlackboardDataTest, EntriesSortByPriorityDownThenCategoryThenKey)
{
    data.entries = {MakeEntry("y", 1, "A"), MakeEntry("z", 1, "B"), MakeEntry("x", 1, "A"),
        MakeEntry("w", 9, "B"), MakeEntry("v", 1, "")};
    // Sorts the list in place. The 9 comes first; among the 1s the empty category precedes A and A
    // precedes B, and x and y, both in A, are settled by key.
    data.OnEnable();
    EXPECT_THAT(Keys(data.entries), ElementsAre("w/9B", "v/1", "x/1A", "y/1A", "z/1B"));

    EXPECT_EQ(data.GetEntry("x")->category, "A");
    EXPECT_EQ(data.GetEntry("none"), nullptr);
    EXPECT_TRUE(data.HasKey("z"));
    EXPECT_THAT(Keys(data.GetEntriesByCategory("A")), ElementsAre("x/1A", "y/1A"));
    EXPECT_THAT(Keys(data.GetEntriesByPriority(9)), ElementsAre("w/9B"));
    // Relies on the sort above, which moved w from fourth place to the front.
    EXPECT_EQ(data.entries[0].Clone().key, "w");
}

TEST_F(BlackboardDataTest, OfTwoEntriesOfOneKeyTheHigherPriorityIsWritten)
{
    // The lower priority is listed first on purpose. The warning shows that 50 was written first
    // and 10 then refused; written in list order, 50 would simply have replaced 10 and nothing
    // would be logged.
    data.entries = {MakeEntry("score", 1, "", 10), MakeEntry("score", 5, "", 50)};
    data.SetDefaultValues(board);
    EXPECT_EQ(board.GetValue<int32_t>("score"), 50);
    EXPECT_EQ(board.GetPriority("score"), 5);
    EXPECT_THAT(ZarvoLines(log()),
        ElementsAre(WarningLine("Cannot override value for key: score with lower priority")));
}

TEST_F(BlackboardDataTest, OfTwoEqualEntriesTheLaterInTheListIsWritten)
{
    // Equal priority is enough to overwrite, and equal entries keep their list order, so 1 is
    // written first and 2 replaces it.
    data.entries = {MakeEntry("score", 2, "", 1), MakeEntry("score", 2, "", 2)};
    data.SetDefaultValues(board);
    EXPECT_EQ(board.GetValue<int32_t>("score"), 2);
}

TEST_F(BlackboardDataTest, ReadOnlyEntriesAndValues)
{
    board.SetValue("held", 1);
    // The value is stored at priority 0 and read-only, so the entry of priority 9 below can be
    // turned away only for the read-only mark.
    board.SetValue("locked", 1, 0, true);
    Entry held = MakeEntry("held", 9, "", 2);
    held.isReadOnly = true;
    Entry locked = MakeEntry("locked", 9, "", 2);
    data.entries = {held, locked};
    data.SetDefaultValues(board);

    // A read-only entry whose key the board holds is skipped without a word; a plain entry on a
    // read-only value is refused.
    EXPECT_EQ(board.GetValue<int32_t>("held"), 1);
    // The skipped entry leaves its read-only mark behind as well as its value.
    EXPECT_FALSE(board.IsReadOnly("held"));
    EXPECT_EQ(board.GetValue<int32_t>("locked"), 1);
    EXPECT_THAT(ZarvoLines(log()), ElementsAre(WarningLine("Cannot modify read-only value for key: locked")));
}

TEST_F(BlackboardDataTest, EachValueTypeWritesItsOwnField)
{
    engine::GameObject* object = engine::GameObject::Create("Thing");
    // Fills every plain value field whatever the type, so that reading the wrong field would show
    // up as a wrong value or type on the board.
    const auto make = [](std::string key, BlackboardValueType type) {
        Entry entry;
        entry.key = std::move(key);
        entry.valueType = type;
        entry.intValue = 1;
        entry.floatValue = 2.5f;
        entry.boolValue = true;
        entry.stringValue = "text";
        entry.vector3Value = engine::Vector3(1, 2, 3);
        entry.colorValue = engine::Color(1, 0, 0, 1);
        return entry;
    };
    data.entries = {make("i", BlackboardValueType::Int), make("f", BlackboardValueType::Float),
        make("b", BlackboardValueType::Bool), make("s", BlackboardValueType::String),
        make("v", BlackboardValueType::Vector3), make("c", BlackboardValueType::Color),
        make("o", BlackboardValueType::Object)};
    // The object is set only on the last entry, once the list is in place, because the helper
    // leaves that field alone.
    data.entries.back().objectValue = object;
    data.SetDefaultValues(board);

    EXPECT_EQ(board.GetValue<int32_t>("i"), 1);
    EXPECT_EQ(board.GetValue<float>("f"), 2.5f);
    EXPECT_TRUE(board.GetValue<bool>("b"));
    EXPECT_EQ(board.GetValue<std::string>("s"), "text");
    EXPECT_EQ(board.GetValue<engine::Vector3>("v"), engine::Vector3(1, 2, 3));
    EXPECT_EQ(board.GetValue<engine::Color>("c"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(board.GetValue<engine::GameObject*>("o"), object);
    // Every key is different and the board starts without them, so no write has a reason to be
    // refused.
    EXPECT_THAT(ZarvoLines(log()), IsEmpty());
}

} // namespace
} // namespace Zarvo
