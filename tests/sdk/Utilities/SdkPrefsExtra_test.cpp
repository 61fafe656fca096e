/*
 * Checks typed preferences layered over the engine's Preferences store, where booleans become
 * integers and structured values become JSON text. Values are written through one layer and read
 * through the other, which fixes the stored format as well as the round trip. Reads fall back to
 * the caller's default when the key is missing or its content does not fit the asked type, and the
 * tests check that such reads leave the store alone.
 */
#include "sdk/Utilities/SdkPrefsExtra.h"

#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using engine::Preferences;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A sample record for the object accessors. The member initialisers matter: a missing key without
// an explicit default must give level 1, not 0.
struct Progress {
    std::string name;
    int32_t level = 1;
    std::vector<float> times;
    friend bool operator==(const Progress&, const Progress&) = default;
    // The fields listed here appear in the JSON under these names and in this order.
    LANESPLIT_RECORD(Progress, name, level, times)
};

class SdkPrefsExtraTest : public lanesplit::testing::SdkTest { };

TEST_F(SdkPrefsExtraTest, BoolsAreStoredAsOneOrZeroAndOnlyOneReadsTrue)
{
    EXPECT_FALSE(SdkPrefsExtra::GetBool("flag"));
    EXPECT_TRUE(SdkPrefsExtra::GetBool("flag", true));
    SdkPrefsExtra::SetBool("flag", true);
    EXPECT_EQ(Preferences::GetInt("flag", -1), 1);
    EXPECT_TRUE(SdkPrefsExtra::GetBool("flag"));
    SdkPrefsExtra::SetBool("flag", false);
    EXPECT_EQ(Preferences::GetInt("flag", -1), 0);
    EXPECT_FALSE(SdkPrefsExtra::GetBool("flag", true));
    // An integer other than 0 or 1 reads as false even though the default is true, because the key
    // exists and the default no longer applies.
    Preferences::SetInt("flag", 2);
    EXPECT_FALSE(SdkPrefsExtra::GetBool("flag", true));
}

TEST_F(SdkPrefsExtraTest, TypedValuesAreStoredAsCompactJson)
{
    SdkPrefsExtra::SetVector2("v2", {1.0f, 0.1f});
    SdkPrefsExtra::SetVector3("v3", {1.0f, 2.5f, -3.0f});
    SdkPrefsExtra::SetVector4("v4", {1.0f, 2.0f, 3.0f, 4.0f});
    SdkPrefsExtra::SetQuaternion("q", {0.0f, 0.7071068f, 0.0f, 0.7071068f});
    SdkPrefsExtra::SetColor("c", {1.0f, 0.5f, 0.25f, 1.0f});
    SdkPrefsExtra::SetObject("o", Progress{"city", 3, {61.5f, 58.25f}});
    SdkPrefsExtra::SetList<int32_t>("l", {3, 1, 2});
    // The exact text is compared, so whole floats must keep their ".0" and 0.1f must be written in
    // its short form, not as the digits of its double value.
    EXPECT_EQ(Preferences::GetString("v2"), R"({"x":1.0,"y":0.1})");
    EXPECT_EQ(Preferences::GetString("v3"), R"({"x":1.0,"y":2.5,"z":-3.0})");
    EXPECT_EQ(Preferences::GetString("v4"), R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})");
    EXPECT_EQ(Preferences::GetString("q"), R"({"x":0.0,"y":0.7071068,"z":0.0,"w":0.7071068})");
    EXPECT_EQ(Preferences::GetString("c"), R"({"r":1.0,"g":0.5,"b":0.25,"a":1.0})");
    EXPECT_EQ(Preferences::GetString("o"), R"({"name":"city","level":3,"times":[61.5,58.25]})");
    // A list is wrapped in an object under the key "list"; it is not stored as a bare JSON array.
    EXPECT_EQ(Preferences::GetString("l"), R"({"list":[3,1,2]})");

    EXPECT_EQ(SdkPrefsExtra::GetVector2("v2"), engine::Vector2(1.0f, 0.1f));
    EXPECT_EQ(SdkPrefsExtra::GetVector3("v3"), engine::Vector3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(SdkPrefsExtra::GetVector4("v4"), engine::Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    // Two components are compared exactly, which shows that the stored text gives back the same
    // float bits.
    const engine::Quaternion q = SdkPrefsExtra::GetQuaternion("q");
    EXPECT_EQ(q.y, 0.7071068f);
    EXPECT_EQ(q.w, 0.7071068f);
    EXPECT_EQ(SdkPrefsExtra::GetColor("c"), engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(SdkPrefsExtra::GetObject<Progress>("o"), (Progress{"city", 3, {61.5f, 58.25f}}));
    EXPECT_THAT(SdkPrefsExtra::GetList<int32_t>("l"), ElementsAre(3, 1, 2));
    // Nothing is flushed.
    EXPECT_FALSE(std::filesystem::exists(folder() / "prefs.json"));
}

TEST_F(SdkPrefsExtraTest, MissingKeysGiveTheDefaults)
{
    EXPECT_EQ(SdkPrefsExtra::GetVector3("none"), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(SdkPrefsExtra::GetVector2("none", {4.0f, 5.0f}), engine::Vector2(4.0f, 5.0f));
    const engine::Quaternion q = SdkPrefsExtra::GetQuaternion("none");
    // The default rotation is the identity, with w at 1, unlike the vectors and the colour, whose
    // defaults are zero throughout.
    EXPECT_EQ(std::vector<float>({q.x, q.y, q.z, q.w}), std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(SdkPrefsExtra::GetColor("none"), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(SdkPrefsExtra::GetObject<Progress>("none"), Progress{});
    EXPECT_THAT(SdkPrefsExtra::GetList<int32_t>("none"), IsEmpty());
    EXPECT_THAT(SdkPrefsExtra::GetList<int32_t>("none", {7, 8}), ElementsAre(7, 8));
    // Reading with a default must not store that default.
    EXPECT_FALSE(Preferences::HasKey("none"));
}

TEST_F(SdkPrefsExtraTest, AStoredEmptyListIsEmptyNotTheDefault)
{
    SdkPrefsExtra::SetList<std::string>("names", {});
    EXPECT_THAT(SdkPrefsExtra::GetList<std::string>("names", {"default"}), IsEmpty());
}

// A text that does not read as the asked type gives the default with one warning; it stays stored.
TEST_F(SdkPrefsExtraTest, AnUnreadableStoredTextGivesTheDefaultWithALine)
{
    const engine::Vector3 fallback(9.0f, 9.0f, 9.0f);
    // The texts fail in different ways: cut short, no JSON at all, a member of the wrong type, an
    // array where an object is needed, and a JSON null.
    for (const char* stored : {R"({"x":1.0,"y":)", "not json", R"({"x":"one"})", "[1,2,3]", "null"}) {
        Preferences::SetString("position", stored);
        // Clearing the log on each pass makes the count below cover just this one read.
        log().Clear();
        EXPECT_EQ(SdkPrefsExtra::GetVector3("position", fallback), fallback) << stored;
        ASSERT_EQ(log().lines(engine::LogType::Warning).size(), 1u) << stored;
        EXPECT_TRUE(log().lines(engine::LogType::Warning)[0].starts_with(
            "[SDK]: SdkPrefsExtra: the stored value of \"position\" cannot be read as Vector3 ("));
        EXPECT_EQ(Preferences::GetString("position"), stored);
    }
    Preferences::SetString("progress", R"({"name":"city","level":"high"})");
    const Progress defaultProgress{"default", 1, {}};
    // One bad field rejects the whole record: the readable name "city" is not mixed into the
    // default.
    EXPECT_EQ(SdkPrefsExtra::GetObject<Progress>("progress", defaultProgress), defaultProgress);
    Preferences::SetString("list", R"({"list":[1,"two"]})");
    // Likewise one bad element discards the list, including the 1 that would have parsed.
    EXPECT_THAT(SdkPrefsExtra::GetList<int32_t>("list", {5}), ElementsAre(5));
    // A value stored as another preference type reads as missing.
    Preferences::SetInt("number", 3);
    // The key exists but holds an integer, so the lookup for text finds nothing and the fallback
    // is returned.
    EXPECT_EQ(SdkPrefsExtra::GetVector3("number", fallback), fallback);
}

} // namespace
