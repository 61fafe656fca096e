/*
 * Checks typed preferences from two sides: through the getters and in prefs.json on disk. Plain
 * numbers, texts and booleans go to their slots without reaching the file at once, while
 * structured values become indented JSON that is logged and saved straight away, which is why
 * SavedText can find them in the file. A missing key gives a default, but a text that cannot be
 * read throws.
 */
#include "framework/Core/Storage/PrefUtils.h"

#include "tests/framework/Core/Storage/StorageTest.h"

#include "engine/core/enum_names.h"
#include "engine/io/json.h"
#include "engine/io/preferences.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using testing::FileText;
using ::testing::HasSubstr;

// The gap between 0 and 3 tells a stored value from a stored position: High is saved as "3", where
// its index would give "1".
enum class Gear : int32_t {
    Low = 0,
    High = 3
};
LANESPLIT_ENUM_NAMES(Gear, Low, High)

struct Bike {
    std::string name;
    int32_t level = 0;
    LANESPLIT_RECORD(Bike, name, level)
    friend bool operator==(const Bike&, const Bike&) = default;
};

// The text slot of a key as saved in prefs.json; empty when the file does not hold the key.
std::string SavedText(std::string_view key)
{
    // Text that does not parse gives the same empty answer as an absent key, so the caller's
    // comparison fails and not this helper.
    const auto tree = engine::io::TryParseJson(FileText("prefs.json"));
    if (!tree || !tree->contains(key)) {
        return {};
    }
    return (*tree)[std::string(key)].value("string", std::string());
}

class PrefUtilsTest : public testing::FrameworkTest { };

TEST_F(PrefUtilsTest, PlainValuesUseTheirSlotsAndStayUnsaved)
{
    // Nothing is stored yet, so a getter answers with the caller's default, or with zero, empty or
    // false when none is given.
    EXPECT_EQ(PrefUtils::GetInt("n"), 0);
    EXPECT_EQ(PrefUtils::GetInt("n", 4), 4);
    EXPECT_EQ(PrefUtils::GetString("s"), "");
    EXPECT_EQ(PrefUtils::GetFloat("f", 1.5f), 1.5f);
    EXPECT_TRUE(PrefUtils::GetBool("b", true));
    EXPECT_FALSE(PrefUtils::GetBool("b"));

    PrefUtils::SetInt("n", 5);
    PrefUtils::SetFloat("f", 0.25f);
    PrefUtils::SetString("s", "text");
    PrefUtils::SetBool("b", true);
    EXPECT_EQ(PrefUtils::GetInt("n"), 5);
    EXPECT_EQ(PrefUtils::GetFloat("f"), 0.25f);
    EXPECT_EQ(PrefUtils::GetString("s"), "text");
    EXPECT_TRUE(PrefUtils::GetBool("b"));
    // A boolean has no slot of its own; it is the integer 1 in the raw store.
    EXPECT_EQ(engine::Preferences::GetInt("b"), 1);
    EXPECT_THAT(FileText("prefs.json"), ::testing::Not(HasSubstr("\"n\"")));

    // A boolean is true only for exactly 1.
    PrefUtils::SetInt("b", 2);
    // The default plays no part once the key exists: 2 reads as false although the caller passes
    // true.
    EXPECT_FALSE(PrefUtils::GetBool("b", true));
    PrefUtils::Delete("n");
    EXPECT_EQ(PrefUtils::GetInt("n", 9), 9);
}

TEST_F(PrefUtilsTest, StructuredValuesAreIndentedJsonSavedAtOnce)
{
    PrefUtils::SetVector3("spawn", {1.0f, 2.5f, -3.0f});
    const std::string stored = SavedText("spawn");
    EXPECT_EQ(stored, "{\n    \"x\": 1.0,\n    \"y\": 2.5,\n    \"z\": -3.0\n}");
    // The logged text must match the saved one character for character, line breaks included.
    EXPECT_EQ(log().Count("Pretty JSON String: " + stored), 1u);
    EXPECT_EQ(PrefUtils::GetVector3("spawn"), engine::Vector3(1.0f, 2.5f, -3.0f));

    PrefUtils::SetVector2("v2", {1, 2});
    PrefUtils::SetVector4("v4", {1, 2, 3, 4});
    PrefUtils::SetColor("tint", {0.5f, 0.25f, 1.0f, 1.0f});
    PrefUtils::SetQuaternion("turn", {0, 0.6f, 0, 0.8f});
    PrefUtils::SetEnum("gear", Gear::High);
    PrefUtils::SetObject("bike", Bike{"Storm", 3});
    EXPECT_EQ(PrefUtils::GetVector2("v2"), engine::Vector2(1, 2));
    EXPECT_EQ(PrefUtils::GetVector4("v4"), engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(PrefUtils::GetColor("tint"), engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    const engine::Quaternion turn = PrefUtils::GetQuaternion("turn");
    // Comparing the four components as a list demands the same numbers in the same order, not
    // merely an equivalent rotation.
    EXPECT_EQ((std::vector<float>{turn.x, turn.y, turn.z, turn.w}), (std::vector<float>{0, 0.6f, 0, 0.8f}));
    EXPECT_EQ(PrefUtils::GetEnum<Gear>("gear"), Gear::High);
    EXPECT_EQ(PrefUtils::GetObject<Bike>("bike"), (Bike{"Storm", 3}));
    EXPECT_THAT(SavedText("tint"), HasSubstr("\"r\": 0.5"));
    EXPECT_EQ(SavedText("gear"), "3");
}

TEST_F(PrefUtilsTest, MissingStructuredKeysGiveTheirDefaults)
{
    // The fallback depends on the type: no rotation for a quaternion, but zero in all four
    // channels, alpha included, for a color.
    EXPECT_EQ(PrefUtils::GetQuaternion("q"), engine::Quaternion::identity);
    EXPECT_EQ(PrefUtils::GetColor("c"), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(PrefUtils::GetVector3("v"), engine::Vector3::zero);
    EXPECT_EQ(PrefUtils::GetVector3("v", {1, 1, 1}), engine::Vector3(1, 1, 1));
    EXPECT_EQ(PrefUtils::GetEnum<Gear>("g"), Gear::Low);
    EXPECT_EQ(PrefUtils::GetEnum("g", Gear::High), Gear::High);
    // Asking for an optional makes absence visible as nullopt instead of a default Bike.
    EXPECT_EQ(PrefUtils::GetObject<std::optional<Bike>>("b"), std::nullopt);
    EXPECT_EQ(PrefUtils::GetObject("b", Bike{"x", 1}), (Bike{"x", 1}));
    EXPECT_TRUE(PrefUtils::GetList<int32_t>("l").empty());
    EXPECT_TRUE(PrefUtils::GetDictionary<int32_t>("d").empty());

    // The default list is read from its own text: an equal list, not the caller's.
    const std::vector<std::string> fallback{"a", "b"};
    const std::vector<std::string> read = PrefUtils::GetList("l", fallback);
    EXPECT_EQ(read, fallback);
    EXPECT_NE(read.data(), fallback.data());
    EXPECT_TRUE(log().lines().empty()) << "reads log nothing";
}

TEST_F(PrefUtilsTest, ListsAreStoredUnderTheMemberList)
{
    PrefUtils::SetList<int32_t>("unlocked", {2, 5});
    EXPECT_EQ(SavedText("unlocked"), "{\n    \"list\": [\n        2,\n        5\n    ]\n}");
    EXPECT_EQ(PrefUtils::GetList<int32_t>("unlocked"), (std::vector<int32_t>{2, 5}));
}

TEST_F(PrefUtilsTest, DictionariesKeepTheirKeys)
{
    PrefUtils::SetDictionary<int32_t>("counts", {{"one", 1}, {"two", 2}});
    // The values stay under "list" as in a plain list, and the names go into a second member,
    // "keys".
    EXPECT_THAT(SavedText("counts"), HasSubstr("\"list\""));
    EXPECT_THAT(SavedText("counts"), HasSubstr("\"keys\""));
    EXPECT_EQ(PrefUtils::GetDictionary<int32_t>("counts"),
        (std::map<std::string, int32_t>{{"one", 1}, {"two", 2}}));

    // Two keys with equal values read back as two entries.
    PrefUtils::SetDictionary<int32_t>("same", {{"a", 7}, {"b", 7}});
    EXPECT_EQ(PrefUtils::GetDictionary<int32_t>("same").size(), 2u);

    // A text stored without keys reads each value's text form as its key; equal forms fail.
    PrefUtils::SetString("old", R"({"list": [1, 2]})");
    EXPECT_EQ(PrefUtils::GetDictionary<int32_t>("old"), (std::map<std::string, int32_t>{{"1", 1}, {"2", 2}}));
    PrefUtils::SetString("old", R"({"list": [1, 1]})");
    // Both items have the text form "1", so the second one would repeat a key.
    EXPECT_THROW(PrefUtils::GetDictionary<int32_t>("old"), engine::ArgumentException);
}

TEST_F(PrefUtilsTest, NoObjectIsNotStoredAndAnUnreadableTextThrows)
{
    PrefUtils::SetObject("bike", std::optional<Bike>(Bike{"Storm", 3}));
    // The empty optional must not erase the bike saved one line earlier.
    PrefUtils::SetObject("bike", std::optional<Bike>());
    EXPECT_EQ(log().Count("Value is null!"), 1u);
    EXPECT_EQ(PrefUtils::GetObject<std::optional<Bike>>("bike"), (Bike{"Storm", 3}));

    // The plain text setter writes to the slot the structured getter reads, which lets the test
    // plant a broken text.
    PrefUtils::SetString("bike", "{ broken");
    EXPECT_THROW(PrefUtils::GetObject<Bike>("bike"), engine::io::JsonException);
}

} // namespace
} // namespace Zarvo
