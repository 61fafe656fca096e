/*
 * Tests a linked list that keeps its removed nodes and uses them again for later insertions.
 * Removing or clearing parks nodes in a cache, adding by value takes them from there, and
 * CachedNodeCount shows how many wait. The tests compare node addresses to prove the reuse. They
 * also cover parked values, failed removals, positions, nodes of other lists and changes during an
 * enumeration.
 */
#include "framework/Core/Main/GameFrameworkLinkedList.h"

#include "engine/core/exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using List = GameFrameworkLinkedList<std::string>;

std::vector<std::string> Values(const List& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

TEST(GameFrameworkLinkedListTest, ARemovedNodeIsTheNodeOfTheNextInsertionByValue)
{
    List list;
    List::Node* a = list.AddLast("a");
    EXPECT_EQ(list.CachedNodeCount(), 0);
    EXPECT_TRUE(list.Remove("a"));
    EXPECT_EQ(list.CachedNodeCount(), 1);
    List::Node* b = list.AddLast("b");
    // The same address, so a pointer kept after a removal may later stand for a different element:
    // a now reads "b" as well.
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->Value(), "b");
    EXPECT_EQ(list.CachedNodeCount(), 0);
    EXPECT_EQ(list.Count(), 1);
}

TEST(GameFrameworkLinkedListTest, ClearParksEveryNodeAndTheNextInsertionsReuseThemOldestFirst)
{
    List list;
    List::Node* first = list.AddLast("1");
    List::Node* second = list.AddLast("2");
    List::Node* third = list.AddLast("3");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CachedNodeCount(), 3);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);

    // The nodes come back in the order in which they were parked, 1, 2, 3. Each goes to the front,
    // so the values read a, b, c while the nodes stand as third, second, first.
    EXPECT_EQ(list.AddFirst("c"), first);
    EXPECT_EQ(list.AddFirst("b"), second);
    EXPECT_EQ(list.AddFirst("a"), third);
    EXPECT_EQ(list.CachedNodeCount(), 0);
    EXPECT_THAT(Values(list), ElementsAre("a", "b", "c"));
}

TEST(GameFrameworkLinkedListTest, AParkedNodeHoldsTheDefaultValueSoTheCacheKeepsNothingAlive)
{
    GameFrameworkLinkedList<std::shared_ptr<int>> list;
    auto value = std::make_shared<int>(7);
    std::weak_ptr<int> watch = value;
    // Moved in so that the list holds the only strong reference; with a second owner the weak
    // pointer could not expire.
    auto* node = list.AddLast(std::move(value));
    list.Remove(node);
    EXPECT_TRUE(watch.expired());
    // The node can still be read after its removal because the cache keeps it, but it belongs to
    // no list.
    EXPECT_EQ(node->Value(), nullptr);
    EXPECT_EQ(node->List(), nullptr);
}

TEST(GameFrameworkLinkedListTest, EmptyAndAbsentRemovalsRaiseOrReturnFalseAndParkNothing)
{
    List list;
    // One node is parked first, so a failed removal that touched the cache would show in the
    // count.
    list.AddLast("parked");
    list.Remove("parked");
    try {
        list.RemoveFirst();
        FAIL() << "RemoveFirst on an empty list";
    } catch (const engine::Exception& error) {
        EXPECT_EQ(error.message(), "First is invalid.");
    }
    try {
        list.RemoveLast();
        FAIL() << "RemoveLast on an empty list";
    } catch (const engine::Exception& error) {
        EXPECT_EQ(error.message(), "Last is invalid.");
    }
    // Neither failure touched the list or its parked node.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CachedNodeCount(), 1);
    list.AddLast("a");
    EXPECT_FALSE(list.Remove("z"));
    EXPECT_EQ(list.Count(), 1);
    // Adding "a" took the parked node, and the failed removal of "z" parked nothing in its place.
    EXPECT_EQ(list.CachedNodeCount(), 0);
}

TEST(GameFrameworkLinkedListTest, InsertionsByPositionAndByNodeLinkWhereAsked)
{
    List list;
    List::Node* middle = list.AddLast("m");
    list.AddBefore(middle, "b");
    list.AddAfter(middle, "x");
    list.AddFirst("a");
    // A node made by the caller goes in as a unique_ptr, so the list becomes its owner; the
    // returned pointer is only for reference.
    List::Node* own = list.AddLast(std::make_unique<List::Node>("z"));
    list.AddBefore(own, std::make_unique<List::Node>("y"));
    list.AddLast("m");
    EXPECT_THAT(Values(list), ElementsAre("a", "b", "m", "x", "y", "z", "m"));
    // The value "m" is in the list twice. Find gives the one nearest the front, FindLast the one
    // nearest the end.
    EXPECT_EQ(list.Find("m"), middle);
    EXPECT_EQ(list.FindLast("m"), list.Last());
    EXPECT_EQ(middle->Previous()->Value(), "b");
    EXPECT_EQ(middle->Next()->Value(), "x");
    EXPECT_TRUE(list.Contains("y"));
    EXPECT_EQ(list.CachedNodeCount(), 0);

    list.RemoveFirst();
    list.RemoveLast();
    list.Remove(own);
    EXPECT_THAT(Values(list), ElementsAre("b", "m", "x", "y"));
    // The nodes of "a", the last "m" and "z" are parked, the last of these although the caller had
    // made it.
    EXPECT_EQ(list.CachedNodeCount(), 3);

    std::vector<std::string> copy(6);
    // Four values from index 1 fill places 1 to 4 and leave 0 and 5 as they were. From index 3
    // they would need 3 + 4 = 7 places, and there are 6.
    list.CopyTo(copy, 1);
    EXPECT_THAT(copy, ElementsAre("", "b", "m", "x", "y", ""));
    EXPECT_THROW(list.CopyTo(copy, 3), engine::ArgumentException);
}

TEST(GameFrameworkLinkedListTest, TheListRefusesForeignNodesAndChangesDuringEnumerationBeforeParkingAnything)
{
    List list;
    List other;
    List::Node* foreign = other.AddLast("f");
    list.AddLast("a");
    // Ownership is checked first, so neither the cache of this list nor the content of the other
    // one changes.
    EXPECT_THROW(list.Remove(foreign), engine::InvalidOperationException);
    EXPECT_THROW(list.AddAfter(foreign, "b"), engine::InvalidOperationException);
    EXPECT_EQ(list.CachedNodeCount(), 0);
    EXPECT_EQ(other.Count(), 1);

    auto walk = list.GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), "a");
    EXPECT_FALSE(walk.MoveNext());
    walk.Reset();
    ASSERT_TRUE(walk.MoveNext());
    list.AddLast("b");
    // The list grew after the enumeration began, so the next step raises even though "b" would be
    // there to visit.
    EXPECT_THROW(walk.MoveNext(), engine::InvalidOperationException);

    try {
        List::Enumerator missing(nullptr);
        FAIL() << "an enumerator of no list";
    } catch (const engine::Exception& error) {
        EXPECT_EQ(error.message(), "Linked list is invalid.");
    }
}

} // namespace
} // namespace Zarvo
