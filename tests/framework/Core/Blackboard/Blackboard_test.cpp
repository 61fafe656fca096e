/*
 * These tests cover one board and the typed key handles that work on a shared board. A write is
 * first held against the record already there: a read-only record or a higher priority refuses it
 * with a warning, otherwise value, priority and read-only flag are replaced and then the key's
 * callbacks are called. Reads ask for a type and fall back to that type's default when the key is
 * missing or holds something else. Clear drops callbacks and ordinary values, keeps read-only ones
 * and writes the defaults again. Results are checked through the log and through a journal filled
 * by the callbacks.
 */
#include "framework/Core/Blackboard/Blackboard.h"

#include "framework/Core/Blackboard/BlackboardData.h"
#include "framework/Core/Blackboard/BlackboardKey.h"

#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/core/vector.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/framework/support/LogLines.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using testing::ErrorLogLine;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;
using testing::WarningLine;
using testing::ZarvoLines;

// Writes all three kinds of callback into one list of strings, so their order relative to each
// other can be checked.
class Gauge : public engine::Behaviour {
public:
    void OnChanged() { journal.push_back("changed"); }
    void OnInt(int32_t value) { journal.push_back("int " + std::to_string(value)); }
    // Boxed text gives "2.5", where std::to_string would give "2.500000".
    void OnFloat(float value) { journal.push_back("float " + engine::Boxed(value).ToString()); }

    std::vector<std::string> journal;
};
// Unrelated to Gauge except by their common base, so a stored Gauge can't be read as this.
class Other : public engine::Behaviour { };

class BlackboardTest : public testing::FrameworkTest {
protected:
    // The log is not cleared here, so a second check in the same test also sees the lines of the
    // first.
    std::vector<std::string> Lines() { return ZarvoLines(log()); }

    Blackboard board;
    Gauge* gauge = engine::GameObject::Create("Gauge")->AddComponent<Gauge>();
    // Must stay below gauge: members are initialised in the order of declaration, and this action
    // takes that pointer.
    engine::Action<> changed{gauge, &Gauge::OnChanged};
};

TEST_F(BlackboardTest, ALowerPriorityWriteIsRefusedAndAnEqualOneAccepted)
{
    board.SetValue("speed", 12.5f, 5);
    board.Subscribe("speed", changed);
    // Priority 3 is below the stored 5, so value and priority both stay and the callback isn't
    // called. The equal priority 5 further down is enough to replace the value.
    board.SetValue("speed", 3.0f, 3);

    EXPECT_THAT(
        Lines(), ElementsAre(WarningLine("Cannot override value for key: speed with lower priority")));
    EXPECT_EQ(board.GetValue<float>("speed"), 12.5f);
    EXPECT_EQ(board.GetPriority("speed"), 5);
    EXPECT_THAT(gauge->journal, IsEmpty());

    board.SetValue("speed", 4.0f, 5);
    EXPECT_EQ(board.GetValue<float>("speed"), 4.0f);
    EXPECT_THAT(gauge->journal, ElementsAre("changed"));
    // Every accepted write replaces the whole record.
    board.SetValue("speed", 6.0f, 9, true);
    EXPECT_EQ(board.GetPriority("speed"), 9);
    EXPECT_TRUE(board.IsReadOnly("speed"));
}

TEST_F(BlackboardTest, AReadOnlyValueRefusesWritesAndRemovalAndOutlivesClear)
{
    board.SetValue<std::string>("mode", "career", 0, true);
    board.Subscribe("mode", changed);
    // The read-only flag outranks priority: even 100 against 0 is refused.
    board.SetValue<std::string>("mode", "endless", 100);
    board.RemoveKey("mode");
    EXPECT_THAT(Lines(),
        ElementsAre(WarningLine("Cannot modify read-only value for key: mode"),
            WarningLine("Cannot remove read-only key: mode")));

    board.SetValue("lives", 3);
    board.Clear();
    EXPECT_FALSE(board.HasKey("lives"));
    EXPECT_EQ(board.GetValue<std::string>("mode"), "career");
    EXPECT_TRUE(board.IsReadOnly("mode"));
    // Its callbacks went with Clear: nothing is called by a write that nothing may refuse now.
    board.GetAllValues().erase("mode");
    // Erasing the record directly in the map passes by the read-only check, so this write is
    // accepted. Had the subscription outlived Clear, the journal would now hold an entry.
    board.SetValue<std::string>("mode", "relax");
    EXPECT_THAT(gauge->journal, IsEmpty());
}

TEST_F(BlackboardTest, MissingKeys)
{
    EXPECT_EQ(board.GetPriority("none"), -1);
    EXPECT_FALSE(board.IsReadOnly("none"));
    EXPECT_FALSE(board.HasKey("none"));
    board.RemoveKey("none");
    // Starts at 7 to show that a failed TryGetValue resets its output to the default instead of
    // leaving it alone.
    int32_t value = 7;
    EXPECT_FALSE(board.TryGetValue("none", value));
    EXPECT_EQ(value, 0);
    EXPECT_THAT(Lines(), IsEmpty());

    // Unlike the silent calls above, GetValue on a missing key logs an error.
    EXPECT_EQ(board.GetValue<int32_t>("none"), 0);
    EXPECT_THAT(Lines(), ElementsAre(ErrorLogLine("Key 'none' not found in blackboard")));
}

TEST_F(BlackboardTest, ReadsAsAnotherTypeGiveTheDefaultAfterACastError)
{
    board.SetValue("name", "Rider");
    board.SetValue("ratio", 0.5f);
    board.SetValue("target", gauge);

    // Each failed read logs one line naming the requested type and returns that type's default: 0,
    // an empty string or null.
    EXPECT_EQ(board.GetValue<int32_t>("name"), 0);
    EXPECT_EQ(board.GetValue<int32_t>("ratio"), 0); // a float is no integer
    EXPECT_EQ(board.GetValue<std::string>("ratio"), "");
    EXPECT_EQ(board.GetValue<Other*>("target"), nullptr);
    EXPECT_THAT(Lines(),
        ElementsAre(ErrorLogLine("Value for key 'name' cannot be cast to type int"),
            ErrorLogLine("Value for key 'ratio' cannot be cast to type int"),
            ErrorLogLine("Value for key 'ratio' cannot be cast to type string"),
            ErrorLogLine("Value for key 'target' cannot be cast to type Zarvo.Other")));

    // An object is read as its class or any base of it, by reference.
    EXPECT_EQ(board.GetValue<Gauge*>("target"), gauge);
    EXPECT_EQ(board.GetValue<engine::Behaviour*>("target"), gauge);
    EXPECT_EQ(board.GetValue<engine::Ref<Gauge>>("target"), gauge);
    EXPECT_EQ(board.GetValue<std::string>("name"), "Rider");
}

TEST_F(BlackboardTest, ADestroyedObjectIsNoLongerThere)
{
    board.SetValue("target", gauge);
    // Destroys the gauge with its game object at once, without waiting for a frame to end. The
    // board still got the pointer earlier, yet the read fails and hands back null.
    engine::Object::DestroyImmediate(gauge->gameObject());
    Gauge* found = nullptr;
    EXPECT_FALSE(board.TryGetValue("target", found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(BlackboardTest, TypedCallbacksGetTheirTypeOnlyAndUntypedOnesEveryWrite)
{
    board.Subscribe<int32_t>("score", engine::Action<int32_t>(gauge, &Gauge::OnInt));
    board.Subscribe<float>("score", engine::Action<float>(gauge, &Gauge::OnFloat));
    board.Subscribe("score", changed);

    // The 4 reaches the int callback and the untyped one, 2.5 the float callback and the untyped
    // one, and the text only the untyped one: five entries from three writes.
    board.SetValue("score", 4);
    board.SetValue("score", 2.5f);
    board.SetValue("score", "text");
    EXPECT_THAT(gauge->journal, ElementsAre("int 4", "changed", "float 2.5", "changed", "changed"));

    // Unsubscribe drops every callback of the key; a new key's first write is always accepted.
    gauge->journal.clear();
    board.Unsubscribe("score");
    board.SetValue("score", 1, -3);
    EXPECT_THAT(gauge->journal, IsEmpty());
}

TEST_F(BlackboardTest, ACallbackErrorEndsTheNotificationAndTheValueStays)
{
    // The exception travels out through SetValue, and the callback subscribed after this one is
    // not reached. The value is stored before any callback runs, so the write itself holds.
    board.Subscribe("k", engine::Action<>([] { throw std::runtime_error("hud gone"); }));
    board.Subscribe("k", changed);
    EXPECT_THROW(board.SetValue("k", 1), std::runtime_error);
    EXPECT_EQ(board.GetValue<int32_t>("k"), 1);
    EXPECT_THAT(gauge->journal, IsEmpty());
}

TEST_F(BlackboardTest, SubscribingToTheNotifiedKeyIsAnErrorButRemovingCallbacksIsNot)
{
    // Adds to the list of callbacks that is being walked, which the walk detects and answers with
    // an exception before it reaches a further callback.
    board.Subscribe("k", engine::Action<>([&] { board.Subscribe("k", changed); }));
    EXPECT_THROW(board.SetValue("k", 1), engine::InvalidOperationException);
    EXPECT_THAT(gauge->journal, IsEmpty());

    // The callbacks the notification started with are all called.
    board.Unsubscribe("k");
    board.Subscribe("k", engine::Action<>([&] {
        board.Unsubscribe("k");
        board.Subscribe("k", changed); // a new list: no error
    }));
    board.Subscribe("k", changed);
    // The walk goes on over the old list of two callbacks, so "changed" is noted once. The one
    // newly subscribed during the walk isn't called in this round.
    board.SetValue("k", 2);
    EXPECT_THAT(gauge->journal, ElementsAre("changed"));
    gauge->journal.clear();
    // Now only the new list exists, with its single callback, so there is again one entry.
    board.SetValue("k", 3);
    EXPECT_THAT(gauge->journal, ElementsAre("changed"));

    board.Subscribe("gone", engine::Action<>([&] { board.Clear(); }));
    board.Subscribe("gone", changed);
    gauge->journal.clear();
    board.SetValue("gone", 1);
    EXPECT_THAT(gauge->journal, ElementsAre("changed"));
    // The value was stored before the callbacks ran, so the Clear inside the callback removed it
    // as well.
    EXPECT_FALSE(board.HasKey("gone"));
}

TEST_F(BlackboardTest, ValuesByTypeAndKeysByPriority)
{
    EXPECT_THAT(board.GetAllValuesOfType<int32_t>(), IsEmpty());
    // Priorities play no part in the search by type: "a" and "c" are both found although theirs
    // are 2 and 1.
    board.SetValue("a", 1, 2);
    board.SetValue("b", 2.0f, 2);
    board.SetValue("c", 3, 1);
    board.SetValue("d", engine::Vector3(1.0f, 2.0f, 3.0f), 2);
    EXPECT_THAT(board.GetAllValuesOfType<int32_t>(), ElementsAre(Pair("a", 1), Pair("c", 3)));
    EXPECT_THAT(
        board.GetAllValuesOfType<engine::Vector3>(), ElementsAre(Pair("d", engine::Vector3(1, 2, 3))));

    // Walked when read: the board as it is then.
    const auto keys = board.GetKeysByPriority(2);
    // When the keys were asked for, "a", "b" and "d" had priority 2. Reading them only after these
    // two changes gives "a", "d" and "e".
    board.SetValue("e", true, 2);
    board.RemoveKey("b");
    EXPECT_THAT(std::vector<std::string>(keys.begin(), keys.end()), ElementsAre("a", "d", "e"));
    EXPECT_EQ(board.GetKey<int32_t>("a"), "a");
}

TEST_F(BlackboardTest, DefaultsSeedTheBoardAndClearWritesThemAgainWithoutCallbacks)
{
    auto data = std::make_shared<BlackboardData>();
    BlackboardData::BlackboardEntry lives;
    lives.key = "lives";
    lives.valueType = BlackboardValueType::Int;
    lives.intValue = 3;
    BlackboardData::BlackboardEntry version;
    version.key = "version";
    version.valueType = BlackboardValueType::String;
    version.stringValue = "1.0";
    version.isReadOnly = true;
    data->entries = {lives, version};
    engine::GameObject* ping = engine::GameObject::Create("Ping");

    board.SetData(data.get(), ping);
    EXPECT_EQ(board.GetPingObject(), ping);
    EXPECT_EQ(board.GetValue<int32_t>("lives"), 3);
    EXPECT_EQ(board.GetValue<std::string>("version"), "1.0");

    // Followed through the test, lives goes from the default 3 to 1 and back to 3 when Clear seeds
    // the board again.
    board.SetValue("lives", 1);
    board.SetValue("extra", 9);
    // Subscribed after the writes above, so only the seeding inside Clear could have called it.
    board.Subscribe("lives", changed);
    board.Clear();
    EXPECT_EQ(board.GetValue<int32_t>("lives"), 3);
    EXPECT_FALSE(board.HasKey("extra"));
    EXPECT_THAT(gauge->journal, IsEmpty());
    // The read-only default was kept, and seeding again passed it over without a word.
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(BlackboardTest, AKeyHandleCallsItsCallbackAtOnceThenOnEveryWrite)
{
    // A handle takes a shared pointer to its board, so the fixture's own board, a plain member,
    // can't be used here.
    auto shared = std::make_shared<Blackboard>();
    const BlackboardKey<int32_t> lives("lives", shared);

    // No value yet: called with the default.
    lives.Subscribe(engine::Action<int32_t>(gauge, &Gauge::OnInt));
    // The "int 0" in the journal came from subscribing, the "int 3" comes from this write.
    lives.SetValue(3);
    EXPECT_THAT(gauge->journal, ElementsAre("int 0", "int 3"));
    EXPECT_EQ(lives.GetValue(), 3);

    // A value there already: called with it, and subscribed too.
    const BlackboardKey<int32_t> again("lives", shared);
    gauge->journal.clear();
    again.Subscribe(changed);
    // The first handle's callback is still on the key and was subscribed earlier, so "int 4" comes
    // before the second "changed".
    again.SetValue(4);
    EXPECT_THAT(gauge->journal, ElementsAre("changed", "int 4", "changed"));

    gauge->journal.clear();
    // Both handles name the same key on the same board, so this also drops the callback that the
    // other one subscribed.
    again.Unsubscribe();
    lives.SetValue(5);
    EXPECT_THAT(gauge->journal, IsEmpty());
    int32_t value = 0;
    EXPECT_TRUE(lives.TryGetValue(value));
    EXPECT_EQ(value, 5);
}

TEST_F(BlackboardTest, AKeyHandleUnsubscribesAKeyThatHoldsNoValue)
{
    auto shared = std::make_shared<Blackboard>();
    const BlackboardKey<float> speed("speed", shared);
    speed.Subscribe(changed);
    speed.Unsubscribe();
    speed.SetValue(1.0f);
    // The one entry is the immediate call made by Subscribe. Unsubscribe took effect although the
    // key had no value yet, so the write added nothing.
    EXPECT_THAT(gauge->journal, ElementsAre("changed"));
}

} // namespace
} // namespace Zarvo
