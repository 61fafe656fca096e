/*
 * Checks the source of bot names: a fixed list, a shuffle made by PrepareUniqueNames, and
 * GetUniqueUsername, which uses that shuffle up one name at a time. The shuffled names are shared
 * static state, so a test that draws names prepares them first.
 */
#include "game/modes/MultiPlayerMode/NameBotGenerate.h"

#include "tests/game/support/RideTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using NameBotGenerateTest = lanesplit::testing::RideTest;

// Draws names from the shared shuffle, so each call leaves fewer for the next.
std::vector<std::string> Take(size_t count)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) {
        names.push_back(NameBotGenerate::GetUniqueUsername());
    }
    return names;
}

TEST_F(NameBotGenerateTest, TheListHoldsOneHundredDistinctNamesInTheirOrder)
{
    const auto& list = NameBotGenerate::listUsernames();
    const std::set<std::string_view> distinct(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), 100u);
    // Pinning the first, last and two inner entries catches names being moved or inserted.
    EXPECT_EQ(list.front(), "NitroBlaze");
    EXPECT_EQ(list[20], "RacerNo.1");
    EXPECT_EQ(list[50], "SilverHawk");
    EXPECT_EQ(list.back(), "QuickTorque");
    // The fallback must not be a real entry, or running out could not be told from a normal draw.
    EXPECT_EQ(distinct.count("Unknown"), 0u);
}

TEST_F(NameBotGenerateTest, ARaceHandsOutEveryNameOnceThenUnknown)
{
    NameBotGenerate::PrepareUniqueNames();
    const std::vector<std::string> five = Take(5);
    EXPECT_EQ(std::set<std::string>(five.begin(), five.end()).size(), 5u);
    const auto& list = NameBotGenerate::listUsernames();
    for (const std::string& name : five) {
        EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << name;
    }

    std::vector<std::string> all = five;
    const std::vector<std::string> rest = Take(95);
    all.insert(all.end(), rest.begin(), rest.end());
    std::vector<std::string> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> expected(list.begin(), list.end());
    std::sort(expected.begin(), expected.end());
    // Sorting both sides ignores the order, so equality means that the 5 + 95 draws gave each list
    // entry exactly once.
    EXPECT_EQ(sorted, expected);
    // A shuffle, not the list order.
    EXPECT_NE(all, std::vector<std::string>(list.begin(), list.end()));

    // Drawing past the end is allowed and keeps giving the fallback.
    EXPECT_THAT(Take(3), ::testing::Each(std::string("Unknown")));
    EXPECT_TRUE(NameBotGenerate::shuffledNames().empty());
}

TEST_F(NameBotGenerateTest, ANewShuffleRestoresTheNamesOfThePreviousRace)
{
    NameBotGenerate::PrepareUniqueNames();
    const std::vector<std::string> first = Take(100);
    EXPECT_EQ(NameBotGenerate::GetUniqueUsername(), "Unknown");

    // Preparing again refills an exhausted shuffle to the full 100, not just the unused names.
    NameBotGenerate::PrepareUniqueNames();
    EXPECT_EQ(NameBotGenerate::shuffledNames().size(), 100u);
    const std::vector<std::string> second = Take(100);
    EXPECT_EQ(std::set<std::string>(second.begin(), second.end()).size(), 100u);
    // Both rounds hold distinct names, so this compares their order: a second race must not repeat
    // the first sequence.
    EXPECT_NE(first, second);
}

} // namespace
