/*
 * Exercises ObjectPool as a ring of slots walked by a cursor. A request steps the cursor until it
 * meets a free object, drops slots whose object is gone on the way, and makes one new object with
 * a warning when a full lap finds nothing. Factories that number their objects let the tests read
 * slot order from names, and the captured log shows which requests and releases were refused or
 * forced growth. Later tests cover refilling, the two ways of emptying a pool, objects destroyed
 * behind its back, and plain shared pointers.
 */
#include "framework/Core/Patterns/Pool/ObjectPool.h"

#include "engine/core/game_object.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Item = engine::Ref<engine::GameObject>;

// The whole line is compared, colour tag included. The type it names is the object's, GameObject,
// and not the Ref that the pool is declared with.
constexpr const char* kNoneFree
    = "<color=#FFEB04FF>[Zarvo] [Pool] No available item found in pool of type GameObject. Creating a new "
      "one.</color>";

class ObjectPoolTest : public testing::FrameworkTest {
protected:
    // Objects named "Item0", "Item1", ... in the order the pool asks for them; from the call number
    // `emptyFrom` on, the factory gives nothing.
    static ObjectPool<Item>::Factory Factory(int emptyFrom = 1 << 30)
    {
        // The counter sits behind a shared_ptr so that copies of this lambda go on with one
        // numbering instead of each starting again at Item0.
        return [made = std::make_shared<int>(0), emptyFrom]() -> Item {
            const int number = (*made)++;
            if (number >= emptyFrom) {
                return {};
            }
            return engine::GameObject::Create("Item" + std::to_string(number));
        };
    }

    // Guards the name lookup: a Ref turns false when it is empty and also once its object is
    // destroyed, so both cases read "(none)".
    static std::string NameOf(const Item& item) { return item ? item->name() : std::string("(none)"); }

    static std::vector<std::string> Names(const ObjectPool<Item>& pool)
    {
        std::vector<std::string> names;
        for (const Item& item : pool.GetAllItems()) {
            names.push_back(NameOf(item));
        }
        return names;
    }
};

TEST_F(ObjectPoolTest, HandsOutRoundRobinFromSlotOneAndGrowsByOneWithAWarningWhenNoneIsFree)
{
    ObjectPool<Item> pool(Factory(), 3);
    ASSERT_EQ(pool.Count(), 3);
    EXPECT_THAT(log().lines(), IsEmpty());

    // The cursor steps before it looks, so a new pool of three hands out slots 1, 2 and 0, in that
    // order.
    EXPECT_EQ(NameOf(pool.GetItem()), "Item1");
    EXPECT_EQ(NameOf(pool.GetItem()), "Item2");
    EXPECT_EQ(NameOf(pool.GetItem()), "Item0");
    EXPECT_THAT(log().lines(), IsEmpty());
    EXPECT_EQ(pool.CountUsedItems(), 3);

    // A full lap over three taken slots finds nothing, so Item3 is appended and counts as used at
    // once: 4 slots, 4 used.
    const Item fourth = pool.GetItem();
    EXPECT_EQ(NameOf(fourth), "Item3");
    EXPECT_THAT(log().lines(), ElementsAre(kNoneFree));
    EXPECT_EQ(pool.Count(), 4);
    EXPECT_EQ(pool.CountUsedItems(), 4);
}

TEST_F(ObjectPoolTest, APoolMadeEmptyWarnsOnItsFirstRequestAndMakesTheObjectThen)
{
    ObjectPool<Item> pool(Factory(), 0);
    EXPECT_EQ(pool.Count(), 0);

    EXPECT_EQ(NameOf(pool.GetItem()), "Item0");
    EXPECT_THAT(log().lines(), ElementsAre(kNoneFree));
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(ObjectPoolTest, AnObjectTakenBackIsHandedOutAgainWhenTheCursorReachesItsSlot)
{
    ObjectPool<Item> pool(Factory(), 3);
    const Item first = pool.GetItem(); // slot 1
    pool.GetItem(); // slot 2
    // Releasing frees slot 1 but leaves the cursor on slot 2, so the next step wraps to slot 0
    // first.
    pool.ReleaseItem(first);
    EXPECT_EQ(pool.CountUsedItems(), 1);

    EXPECT_EQ(NameOf(pool.GetItem()), "Item0"); // the cursor reaches slot 0 before slot 1
    EXPECT_EQ(NameOf(pool.GetItem()), "Item1");
    EXPECT_THAT(log().lines(), IsEmpty());
    EXPECT_EQ(pool.Count(), 3);
}

TEST_F(ObjectPoolTest, TakingBackTwiceOrTakingBackNothingWarnsAndChangesNothing)
{
    ObjectPool<Item> pool(Factory(), 2);
    const Item item = pool.GetItem();
    // This second object stays out for the whole test; the used count must therefore hold at 1,
    // and a refused release that lowered it would show.
    pool.GetItem();
    pool.ReleaseItem(item);
    EXPECT_THAT(log().lines(), IsEmpty());
    EXPECT_EQ(pool.CountUsedItems(), 1);

    // Three refusals follow: an object already back, an empty reference, and one the pool did not
    // make. The empty one is logged with no name after the colon.
    pool.ReleaseItem(item);
    pool.ReleaseItem(Item{});
    const Item stranger = engine::GameObject::Create("Stranger");
    pool.ReleaseItem(stranger);
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FFEB04FF>[Zarvo] This object pool does not contain the item provided: Item1 "
                    "(GameObject)</color>",
            "<color=#FFEB04FF>[Zarvo] This object pool does not contain the item provided: </color>",
            "<color=#FFEB04FF>[Zarvo] This object pool does not contain the item provided: Stranger "
            "(GameObject)</color>"));
    EXPECT_EQ(pool.CountUsedItems(), 1);
}

TEST_F(ObjectPoolTest, AFactoryThatGivesNothingYieldsNothingAndTheEmptySlotIsDroppedOnTheNextLook)
{
    ObjectPool<Item> pool(Factory(/*emptyFrom=*/0), 0);

    EXPECT_FALSE(pool.GetItem());
    EXPECT_THAT(log().lines(),
        ElementsAre(kNoneFree,
            "<color=#FFEB04FF>[Zarvo] [Pool] Created item is null in pool of type GameObject. Returning "
            "default value.</color>"));
    // The empty result still occupies a slot but is not counted as handed out, hence 1 slot and 0
    // used.
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.CountUsedItems(), 0);

    // The next walk drops the empty slot, then a new (again empty) one is made.
    EXPECT_FALSE(pool.GetItem());
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(ObjectPoolTest, TheRefillCheckRefillsByHalfBelowAFifthOfSlotsHoldingAnObject)
{
    struct Case {
        int slots;
        int holding;
        int countAfter;
    };
    // A refill needs a share of live slots strictly below 0.2 and adds half the slot count, at
    // least one. With 10 slots and 1 object, 1/10 is 0.1, so 5 are added and the count is 15.
    const Case cases[] = {
        {10, 1, 15}, // 0.1: half of 10
        {10, 2, 10}, // exactly 0.2: no refill
        {0, 0, 1}, // no slot: at least one
        {3, 0, 4}, // 3 / 2 rounds down to 1
        {5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slots) + " slots, " + std::to_string(c.holding) + " holding");
        // The holding count is passed as emptyFrom: the first slots get objects, the rest stay
        // empty, and so does whatever the refill adds. The number of live objects must therefore
        // not change.
        ObjectPool<Item> pool(Factory(c.holding), c.slots);
        pool.AutoRefillIfNeeded();
        EXPECT_EQ(pool.Count(), c.countAfter);
        // The factory has run out: every new slot is an empty one.
        const auto items = pool.GetAllItems();
        EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const Item& item) { return bool(item); }),
            c.holding);
    }
}

TEST_F(ObjectPoolTest, RefillMakesExactlyTheAmountAndWritesItsLineStraightToTheEngineLog)
{
    ObjectPool<Item> pool(Factory(), 6);
    pool.Refill(4);
    EXPECT_EQ(pool.Count(), 10);
    // An amount of zero or below adds no slot, yet the log line is still written with the number
    // as given.
    pool.Refill(0);
    pool.Refill(-2);
    EXPECT_EQ(pool.Count(), 10);
    // These lines carry neither the colour tag nor the "[Zarvo]" prefix that the pool's other
    // messages have.
    EXPECT_THAT(log().lines(),
        ElementsAre("[Pool] Refilled 4 item(s) to pool of type GameObject.",
            "[Pool] Refilled 0 item(s) to pool of type GameObject.",
            "[Pool] Refilled -2 item(s) to pool of type GameObject."));
}

TEST_F(ObjectPoolTest, DestroyAndCleanDestroysHandedOutObjectsTooAndEmptiesThePool)
{
    ObjectPool<Item> pool(Factory(), 3);
    const Item out = pool.GetItem();
    // The references are copied out first, since the pool lists nothing once it has been emptied.
    const std::vector<Item> all = pool.GetAllItems();

    pool.DestroyAndClean();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.CountUsedItems(), 0);
    EXPECT_THAT(log().lines(),
        ElementsAre(
            "<color=#FFFFFFFF>[Zarvo] [Pool] Cleaned and destroyed unused items. Remaining: 0</color>"));
    Frame(); // destruction ends with the frame
    for (const Item& item : all) {
        EXPECT_FALSE(item);
    }
    pool.ReleaseItem(out);
    EXPECT_EQ(log().lines().size(), 2u); // the warning: nothing is handed out any more
}

TEST_F(ObjectPoolTest, ClearForgetsEverySlotAndLeavesTheObjectsAliveWhereTheyAre)
{
    ObjectPool<Item> pool(Factory(), 3);
    const Item out = pool.GetItem();
    const std::vector<Item> all = pool.GetAllItems();
    // Switched off so that the later check can tell that Clear does not touch an object's active
    // state either.
    out->SetActive(false);

    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.CountUsedItems(), 0);
    // Destruction takes effect at the end of a frame, so references still valid after this one
    // prove that none was requested.
    Frame();
    for (const Item& item : all) {
        EXPECT_TRUE(item);
    }
    EXPECT_FALSE(out->activeSelf());
    // The cursor stays where it was; the next request grows the pool.
    EXPECT_EQ(NameOf(pool.GetItem()), "Item3");
}

TEST_F(ObjectPoolTest, GetAllItemsListsEverySlotInRingOrderEmptyOnesIncluded)
{
    ObjectPool<Item> pool(Factory(/*emptyFrom=*/2), 3);
    EXPECT_THAT(Names(pool), ElementsAre("Item0", "Item1", "(none)"));
}

TEST_F(ObjectPoolTest, AnObjectDestroyedElsewhereLosesItsSlotWhenTheWalkReachesIt)
{
    ObjectPool<Item> pool(Factory(), 3);
    const Item handedOut = pool.GetItem(); // slot 1
    engine::Object::DestroyImmediate(pool.GetAllItems()[2].get()); // free
    engine::Object::DestroyImmediate(handedOut.get()); // handed out

    // The walk drops slot 2, wraps and takes slot 0; slot 1 has not been looked at yet.
    EXPECT_EQ(NameOf(pool.GetItem()), "Item0");
    EXPECT_THAT(log().lines(), IsEmpty());
    EXPECT_THAT(Names(pool), ElementsAre("Item0", "(none)"));
    // One is Item0; the other is the destroyed object in slot 1, which counts until the cursor
    // gets there.
    EXPECT_EQ(pool.CountUsedItems(), 2);

    // The next walk drops slot 1, and its object stops counting as handed out.
    EXPECT_EQ(NameOf(pool.GetItem()), "Item3");
    EXPECT_THAT(log().lines(), ElementsAre(kNoneFree));
    EXPECT_THAT(Names(pool), ElementsAre("Item0", "Item3"));
    // Two again, but a different pair: the dead object has left the count and the new Item3 has
    // joined it.
    EXPECT_EQ(pool.CountUsedItems(), 2);

    // Neither does the refill check count a destroyed object.
    engine::Object::DestroyImmediate(pool.GetAllItems()[0].get());
    engine::Object::DestroyImmediate(pool.GetAllItems()[1].get());
    pool.AutoRefillIfNeeded();
    // Both slots hold dead objects, so 0 of 2 is below a fifth and half of 2 is added: 2 + 1 = 3.
    // The refill check itself drops no slot.
    EXPECT_EQ(pool.Count(), 3);
}

TEST_F(ObjectPoolTest, AWalkThatDropsSlotsStillLooksAtEveryRemainingSlotBeforeGrowing)
{
    ObjectPool<Item> pool(Factory(), 3);
    pool.GetItem(); // slot 1
    pool.GetItem(); // slot 2
    const Item last = pool.GetItem(); // slot 0
    pool.ReleaseItem(last);
    const std::vector<Item> all = pool.GetAllItems();
    engine::Object::DestroyImmediate(all[1].get());
    engine::Object::DestroyImmediate(all[2].get());

    // Slots 1 and 2 are dropped on the way; slot 0, free, is still found.
    EXPECT_EQ(NameOf(pool.GetItem()), "Item0");
    EXPECT_THAT(log().lines(), IsEmpty());
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.CountUsedItems(), 1);
}

// Not only engine objects: any nullable pointer works the same way.
struct Widget {
    int id = 0;
};

TEST_F(ObjectPoolTest, APoolOfPlainSharedObjectsBehavesTheSame)
{
    int made = 0;
    // The lambda holds a reference to made, which has to be declared before the pool to outlive
    // it. Two objects are built up front, so ids 0 and 1 exist and growth gives id 2.
    ObjectPool<std::shared_ptr<Widget>> pool([&made] { return std::make_shared<Widget>(Widget{made++}); }, 2);

    const auto first = pool.GetItem();
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(pool.GetItem()->id, 0);
    EXPECT_EQ(pool.GetItem()->id, 2);
    pool.ReleaseItem(first);
    pool.ReleaseItem(first);
    pool.DestroyAndClean(); // nothing to destroy: the pool only lets go
    // The test's own shared_ptr keeps the widget alive after the pool has dropped its share.
    EXPECT_EQ(first->id, 1);
    EXPECT_THAT(log().lines(),
        ElementsAre(
            "<color=#FFEB04FF>[Zarvo] [Pool] No available item found in pool of type Widget. Creating "
            "a new one.</color>",
            "<color=#FFEB04FF>[Zarvo] This object pool does not contain the item provided: "
            "Zarvo.Widget</color>",
            "<color=#FFFFFFFF>[Zarvo] [Pool] Cleaned and destroyed unused items. Remaining: 0</color>"));
}

} // namespace
} // namespace Zarvo
