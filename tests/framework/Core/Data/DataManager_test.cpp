/*
 * These tests cover a manager that keeps a separate ordered list of shared records for each type.
 * Adding a single record compares it with those already listed, by the type's own equality if it
 * has one and otherwise by identity; adding a whole list skips that comparison. Queries and
 * predicate removals then walk the records in the order they were added. Nearly every step leaves
 * a log line, so the tests compare the exact lines as well as the results, and empty the log
 * between steps.
 */
#include "framework/Core/Data/DataManager.h"

#include "engine/core/game_object.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/framework/support/LogLines.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using testing::GreenInfoLine;
using testing::InfoLine;
using ::testing::IsEmpty;
using testing::WarningLine;
using testing::ZarvoLines;

// Compared by identity.
struct Level : IData {
    explicit Level(int32_t level = 0)
        : number(level)
    {
    }
    int32_t number = 0;
};

// Compared by value.
struct Reward : IData {
    explicit Reward(int32_t amount = 0)
        : gold(amount)
    {
    }
    int32_t gold = 0;
    // Makes two separate rewards of 5 gold count as the same record when one is added. Level has
    // no such operator, so two levels with number 1 can both be stored.
    friend bool operator==(const Reward& a, const Reward& b) { return a.gold == b.gold; }
};

// Turns records into plain numbers so that content and order can be compared at once. Every
// pointer in the list must be non-null.
std::vector<int32_t> Numbers(const std::vector<std::shared_ptr<Level>>& levels)
{
    std::vector<int32_t> numbers;
    for (const auto& level : levels) {
        numbers.push_back(level->number);
    }
    return numbers;
}

class DataManagerTest : public testing::FrameworkTest {
protected:
    DataManagerTest()
        : data(*engine::GameObject::Create("DataManager")->AddComponent<DataManager>())
    {
    }
    // Returns the lines since the last call and then empties the log, so each check covers only
    // its own steps. A bare call throws away the lines of a preparation.
    std::vector<std::string> Lines()
    {
        auto lines = ZarvoLines(log());
        log().Clear();
        return lines;
    }

    DataManager& data;
};

TEST_F(DataManagerTest, AddingMakesTheStoreOnceAndRefusesAnEqualRecord)
{
    const auto first = std::make_shared<Level>(1);
    // The line about creating the store comes with this first add only; the later ones find it
    // there.
    data.Add<Level>(first);
    data.Add<Level>(first);
    data.Add<Level>(std::make_shared<Level>(1)); // another object: not equal
    EXPECT_THAT(Lines(),
        ElementsAre(GreenInfoLine("Creating data store for type Zarvo.Level."),
            GreenInfoLine("Adding data of type Zarvo.Level."),
            WarningLine("Data of type Zarvo.Level already exists."),
            GreenInfoLine("Adding data of type Zarvo.Level.")));

    data.Add<Reward>(std::make_shared<Reward>(5));
    Lines();
    data.Add<Reward>(std::make_shared<Reward>(5)); // equal by its own comparison
    EXPECT_THAT(Lines(), ElementsAre(WarningLine("Data of type Zarvo.Reward already exists.")));
    EXPECT_EQ(data.GetAll<Reward>().size(), 1u);
}

TEST_F(DataManagerTest, AListIsAppendedWithoutADuplicateCheck)
{
    const auto level = std::make_shared<Level>(2);
    // The same pointer twice, which the single Add would refuse the second time. The log has one
    // line for the whole list and none for making the store.
    data.Add<Level>(std::vector<std::shared_ptr<Level>>{level, level});
    EXPECT_THAT(Lines(), ElementsAre(GreenInfoLine("Adding list of type Zarvo.Level.")));
    EXPECT_THAT(Numbers(data.GetAll<Level>()), ElementsAre(2, 2));
}

TEST_F(DataManagerTest, GetAndGetAllOnMissingAndEmptyStores)
{
    EXPECT_EQ(data.Get<Level>(), nullptr);
    EXPECT_THAT(data.GetAll<Level>(), IsEmpty());
    EXPECT_THAT(Lines(),
        ElementsAre(WarningLine("No data found of type Zarvo.Level."),
            WarningLine("No data found of type Zarvo.Level.")));

    const auto level = std::make_shared<Level>(3);
    data.Add<Level>(level);
    // Taking out the only record leaves an empty store, not a missing one. Get warns in both
    // cases, while GetAll reports an empty store as found and returns an empty list.
    data.Remove<Level>(level);
    Lines();
    EXPECT_EQ(data.Get<Level>(), nullptr);
    EXPECT_THAT(data.GetAll<Level>(), IsEmpty());
    EXPECT_THAT(Lines(),
        ElementsAre(WarningLine("No data found of type Zarvo.Level."),
            GreenInfoLine("Data of type Zarvo.Level found.")));
}

TEST_F(DataManagerTest, QueriesAndRemovalsInStoreOrder)
{
    for (int32_t number : {1, 2, 3, 4}) {
        data.Add<Level>(std::make_shared<Level>(number));
    }
    Lines();
    EXPECT_EQ(data.Get<Level>()->number, 1);
    // Both 3 and 4 match; the first in store order is returned.
    EXPECT_EQ(data.Query<Level>([](const Level& level) { return level.number > 2; })->number, 3);
    // No match gives null, and the log shows the query but no warning, since the store exists.
    EXPECT_EQ(data.Query<Level>([](const Level& level) { return level.number > 9; }), nullptr);
    EXPECT_THAT(Numbers(data.QueriesAll<Level>([](const Level& level) { return level.number % 2 == 0; })),
        ElementsAre(2, 4));
    EXPECT_THAT(Lines(),
        ElementsAre(GreenInfoLine("Data of type Zarvo.Level found."),
            GreenInfoLine("Querying data of type Zarvo.Level."),
            GreenInfoLine("Querying data of type Zarvo.Level."),
            GreenInfoLine("Querying all data of type Zarvo.Level.")));

    data.Remove<Level>([](const Level& level) { return level.number < 3; });
    // A new object with the same number is not the stored one, so the stored 4 stays. The removal
    // is logged even though nothing was taken out.
    data.Remove<Level>(std::make_shared<Level>(4)); // not in the store
    EXPECT_THAT(Lines(),
        ElementsAre(
            InfoLine("Removing data of type Zarvo.Level."), InfoLine("Removing data of type Zarvo.Level.")));
    EXPECT_THAT(Numbers(data.GetAll<Level>()), ElementsAre(3, 4));

    // Without a store: warnings for queries, nothing for removals.
    Lines();
    EXPECT_EQ(data.Query<Reward>([](const Reward&) { return true; }), nullptr);
    EXPECT_THAT(data.QueriesAll<Reward>([](const Reward&) { return true; }), IsEmpty());
    data.Remove<Reward>([](const Reward&) { return true; });
    EXPECT_THAT(Lines(),
        ElementsAre(WarningLine("No data found of type Zarvo.Reward."),
            WarningLine("No data found of type Zarvo.Reward.")));
}

} // namespace
} // namespace Zarvo
