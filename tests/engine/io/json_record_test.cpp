/*
 * Checks that records turn into JSON text and back without loss. The sample records declare their
 * members through LANESPLIT_RECORD, after which ToJson and FromJson handle them, nested records,
 * containers and optionals included. Reading starts from a default-constructed record and
 * overwrites the members it finds, while wrong types or malformed text throw JsonException. The
 * later tests cover map keys, Boxed values and the JsonTree form that lies between text and
 * records.
 */
#include "engine/io/json_record.h"

#include "engine/core/boxed.h"
#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/io/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::io {
namespace {

// Enums are written as their numbers, so these values are part of the JSON text: OvertakeVehicles
// appears as 6.
enum class QuestType : int32_t {
    DailyLogin = 0,
    PlayCareer = 1,
    OvertakeVehicles = 6,
};

// The initialisers double as the values of members absent from the text, for example Required
// stays 1. The macro's list fixes both which members are written and their order.
struct QuestData {
    QuestType Type = QuestType::DailyLogin;
    int32_t Current = 0;
    int32_t Required = 1;
    bool IsClaimed = false;
    LANESPLIT_RECORD(QuestData, Type, Current, Required, IsClaimed)

    friend bool operator==(const QuestData&, const QuestData&) = default;
};

// Nests a vector of records, so paths such as $.Quests[0].Current can be checked in error
// messages.
struct QuestSaveData {
    std::vector<QuestData> Quests;
    bool ChestOpened = false;
    LANESPLIT_RECORD(QuestSaveData, Quests, ChestOpened)

    friend bool operator==(const QuestSaveData&, const QuestSaveData&) = default;
};

// Members deliberately out of alphabetical order.
struct Sample {
    // Covers a wide mix of member kinds: text, both float widths, an optional, engine types, a
    // map, the integer extremes and a Boxed value. The equality operator below compares them all,
    // which lets a round trip be checked in one step.
    std::string zeta = "z";
    float alpha = 0.1f;
    double beta = 2.5;
    std::optional<int32_t> missing;
    Vector3 position{1.0f, 2.0f, 3.0f};
    Color tint = Color::red;
    std::map<std::string, int32_t> counts;
    int64_t big = 0;
    uint8_t small = 0;
    Boxed extra;
    LANESPLIT_RECORD(Sample, zeta, alpha, beta, missing, position, tint, counts, big, small, extra)

    friend bool operator==(const Sample&, const Sample&) = default;
};

struct Empty {
    LANESPLIT_RECORD(Empty)
};

QuestSaveData TwoQuests()
{
    QuestSaveData data;
    data.Quests = {{QuestType::OvertakeVehicles, 3, 10, false}, {QuestType::PlayCareer, 1, 1, true}};
    data.ChestOpened = true;
    return data;
}

TEST(JsonRecord, WritesMembersInDeclaredOrderWithShortestFloats)
{
    // An empty optional and an empty Boxed are written as null rather than left out, and whole
    // floats keep their .0.
    EXPECT_EQ(ToJson(Sample{}),
        R"({"zeta":"z","alpha":0.1,"beta":2.5,"missing":null,"position":{"x":1.0,"y":2.0,"z":3.0},)"
        R"("tint":{"r":1.0,"g":0.0,"b":0.0,"a":1.0},"counts":{},"big":0,"small":0,"extra":null})");
    EXPECT_EQ(ToJson(Empty{}), "{}");
}

TEST(JsonRecord, FloatsUseTheirShortestText)
{
    struct Case {
        float value;
        const char* text;
    };
    // 123456789 is not a float; the nearest one is 123456792, since floats of that size are 8
    // apart. The shortest digits that still identify it are 12345679, hence 123456790.0 in the
    // text.
    for (Case c : {Case{0.1f, "0.1"}, {2.5f, "2.5"}, {1e-7f, "1e-07"}, {123456789.0f, "123456790.0"},
             {7.0f, "7.0"}, {-0.3f, "-0.3"}, {3.4028235e38f, "3.4028235e+38"}}) {
        EXPECT_EQ(ToJson(ValueRecord<float>{c.value}), std::string(R"({"value":)") + c.text + "}") << c.text;
        EXPECT_EQ(FromJson<ValueRecord<float>>(ToJson(ValueRecord<float>{c.value})).value, c.value) << c.text;
    }
    // Not-a-number has no JSON form: written as null, read back as NaN.
    EXPECT_EQ(ToJson(ValueRecord<double>{std::nan("")}), R"({"value":null})");
    EXPECT_TRUE(std::isnan(FromJson<ValueRecord<float>>(R"({"value":null})").value));
}

TEST(JsonRecord, IndentedAndPrettyLayouts)
{
    QuestSaveData data;
    data.Quests = {{QuestType::OvertakeVehicles, 3, 10, false}};
    // Indented uses two spaces a level and Pretty four. An empty list stays on its line as [] in
    // the indented layout.
    EXPECT_EQ(ToJson(data, JsonFormat::Indented),
        "{\n"
        "  \"Quests\": [\n"
        "    {\n"
        "      \"Type\": 6,\n"
        "      \"Current\": 3,\n"
        "      \"Required\": 10,\n"
        "      \"IsClaimed\": false\n"
        "    }\n"
        "  ],\n"
        "  \"ChestOpened\": false\n"
        "}");
    EXPECT_EQ(ToJson(Vector2(1.0f, 0.5f), JsonFormat::Pretty), "{\n    \"x\": 1.0,\n    \"y\": 0.5\n}");
    EXPECT_EQ(ToJson(data),
        R"({"Quests":[{"Type":6,"Current":3,"Required":10,"IsClaimed":false}],"ChestOpened":false})");
    EXPECT_EQ(
        ToJson(QuestSaveData{}, JsonFormat::Indented), "{\n  \"Quests\": [],\n  \"ChestOpened\": false\n}");
}

TEST(JsonRecord, RoundTrips)
{
    const QuestSaveData quests = TwoQuests();
    // Layout is whitespace only, so each of the three must read back to the same data.
    for (JsonFormat format : {JsonFormat::Compact, JsonFormat::Indented, JsonFormat::Pretty}) {
        EXPECT_EQ(FromJson<QuestSaveData>(ToJson(quests, format)), quests);
    }

    Sample sample;
    // Quotes, backslashes and control characters need escaping, and the two-byte character must
    // survive as UTF-8.
    sample.zeta = "quote \" backslash \\ line\n tab\t \xC3\xA9";
    sample.alpha = -1.5e-20f;
    // One third has no finite binary or decimal form, so it comes back equal only if enough digits
    // are written.
    sample.beta = 1.0 / 3.0;
    sample.missing = -4;
    sample.position = Vector3(-1.25f, 0.0f, 1e10f);
    sample.tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
    sample.counts = {{"gold", 5}, {"gem", -2}};
    // Both integers sit at an end of their range, where a detour through a double or a signed byte
    // would change or refuse them.
    sample.big = INT64_MIN;
    sample.small = 255;
    sample.extra = Boxed("text");
    EXPECT_EQ(FromJson<Sample>(ToJson(sample)), sample);
}

TEST(JsonRecord, ReadingKeepsDefaultsOfMissingMembersAndIgnoresUnknownOnes)
{
    const QuestData quest
        = FromJson<QuestData>(R"({"Current": 3, "Unknown": [1, {"a": null}], "IsClaimed": true})");
    // Type and Required are absent from the text and keep DailyLogin and 1. The unknown member is
    // skipped together with its nested content.
    EXPECT_EQ(quest, (QuestData{QuestType::DailyLogin, 3, 1, true}));
    EXPECT_EQ(FromJson<Sample>("{}"), Sample{});
    EXPECT_EQ(FromJson<ValueRecord<int32_t>>("{}").value, 0);
    // An integer held as a whole float reads as the integer.
    EXPECT_EQ(FromJson<QuestData>(R"({"Current": 7.0})").Current, 7);
    EXPECT_EQ(FromJson<QuestData>(R"({"Type": 1})").Type, QuestType::PlayCareer);
}

TEST(JsonRecord, TypeErrorsNameTheirPlace)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // A message starts with the path to the bad value: $ is the whole text, a dot leads to a
    // member, and brackets hold a zero-based index. In the second case the empty first quest is
    // valid, so the error points at Quests[1], where 3000000000 exceeds 2147483647.
    for (Case c :
        {Case{R"({"Quests":[{"Current":"three"}]})",
             R"($.Quests[0].Current: expected an integer from -2147483648 to 2147483647, found the string "three")"},
            {R"({"Quests":[{}, {"Required":3000000000}]})", "$.Quests[1].Required: expected an integer"},
            {R"({"Quests":[{"Current":1.5}]})", "$.Quests[0].Current: expected an integer"},
            {R"({"ChestOpened":"yes"})", "$.ChestOpened: expected true or false"},
            {R"({"Quests":{}})", "$.Quests: expected an array, found an object"},
            {R"({"Quests":[3]})", "$.Quests[0]: expected an object, found 3"},
            {R"({"Quests":[{"IsClaimed":null}]})",
                "$.Quests[0].IsClaimed: expected true or false, found null"},
            {"null", "$: expected an object, found null"}, {"[]", "$: expected an object, found an array"}}) {
        // A plain try block is used because the message matters as well as the type. If nothing is
        // thrown, ADD_FAILURE reports it.
        try {
            FromJson<QuestSaveData>(c.text);
            ADD_FAILURE() << c.text << " should not read";
        } catch (const JsonException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.text << " gave: " << error.what();
        }
    }
    // Numbers outside the member's type are refused, not wrapped: -1 would otherwise become 255
    // and 256 would become 0.
    EXPECT_THROW(FromJson<ValueRecord<uint8_t>>(R"({"value":-1})"), JsonException);
    EXPECT_THROW(FromJson<ValueRecord<uint8_t>>(R"({"value":256})"), JsonException);
    EXPECT_THROW(FromJson<ValueRecord<std::string>>(R"({"value":5})"), JsonException);
    // 1e39 is above the largest float, about 3.4e38, so it throws here, while a double holds it
    // easily.
    EXPECT_THROW(FromJson<ValueRecord<float>>(R"({"value":1e39})"), JsonException);
    EXPECT_EQ(FromJson<ValueRecord<double>>(R"({"value":1e39})").value, 1e39);
}

TEST(JsonRecord, MalformedTextThrows)
{
    // Among these are a missing value, a trailing comma, text after a complete value, a missing
    // colon, single quotes, a byte that is not UTF-8 and a cut-off literal. They raise the same
    // exception type as wrong member types.
    for (const char* text : {"", "{", "[1,]", "{} x", "{\"a\" 1}", "{'a':1}", "\"\xFF\"", "nul"}) {
        EXPECT_THROW(FromJson<QuestSaveData>(text), JsonException) << text;
    }
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    EXPECT_THROW(FromJson<ListRecord<int32_t>>(deep), JsonException);
}

TEST(JsonRecord, NullsAndOptionals)
{
    // An optional accepts null at the top level too, and otherwise reads as the record it wraps. A
    // plain record given null throws.
    EXPECT_EQ(FromJson<std::optional<QuestData>>("null"), std::nullopt);
    EXPECT_EQ(FromJson<std::optional<QuestData>>(R"({"Current":2})")->Current, 2);
    Sample withValue;
    withValue.missing = 5;
    EXPECT_EQ(FromJson<Sample>(R"({"missing":null})").missing, std::nullopt);
    EXPECT_EQ(FromJson<Sample>(R"({"missing":5})").missing, withValue.missing);
    // A null text member reads as empty.
    EXPECT_EQ(FromJson<Sample>(R"({"zeta":null})").zeta, "");
    // Inside a list an empty optional still takes its place as null, so the positions of the other
    // elements do not shift.
    EXPECT_EQ(ToJson(std::vector<std::optional<int32_t>>{1, std::nullopt}), "[1,null]");
}

TEST(JsonRecord, PlainRecordForms)
{
    EXPECT_EQ(ToJson(Vector2(1.0f, 2.0f)), R"({"x":1.0,"y":2.0})");
    EXPECT_EQ(ToJson(Vector3(1.0f, 2.0f, 3.0f)), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(ToJson(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})");
    EXPECT_EQ(ToJson(Quaternion::identity), R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})");
    EXPECT_EQ(ToJson(Color(0.5f, 0.25f, 1.0f, 0.0f)), R"({"r":0.5,"g":0.25,"b":1.0,"a":0.0})");
    // Color32 writes whole bytes from 0 to 255, whereas Color writes floats.
    EXPECT_EQ(ToJson(Color32(255, 0, 7, 128)), R"({"r":255,"g":0,"b":7,"a":128})");
    EXPECT_EQ(ToJson(Vector2Int(-1, 2)), R"({"x":-1,"y":2})");
    EXPECT_EQ(ToJson(ValueRecord<int32_t>{5}), R"({"value":5})");
    EXPECT_EQ(FromJson<ValueRecord<int32_t>>(R"({"value":5})").value, 5);
    EXPECT_EQ(ToJson(ValueRecord<std::string>{"a"}), R"({"value":"a"})");
    EXPECT_EQ(ToJson(ListRecord<int32_t>{{1, 2}}), R"({"list":[1,2]})");
    EXPECT_EQ(ToJson(ListRecord<QuestData>{}), R"({"list":[]})");
    // Components may be missing one by one: the first element gives only x, so y and z stay 0.
    EXPECT_EQ(FromJson<ListRecord<Vector3>>(R"({"list":[{"x":1},{"y":2,"z":3}]})").list,
        (std::vector<Vector3>{{1.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 3.0f}}));
    // Missing components keep the default: the identity for a quaternion.
    const Quaternion q = FromJson<Quaternion>(R"({"x":0.5})");
    EXPECT_EQ(q.x, 0.5f);
    EXPECT_EQ(q.w, 1.0f);
    // Vectors are objects with named components; an array of three numbers is not accepted
    // instead.
    EXPECT_THROW(FromJson<Vector3>("[1,2,3]"), JsonException);
}

TEST(JsonRecord, MapsWithIntegerKeys)
{
    const std::map<int32_t, std::string> names = {{-1, "minus"}, {2, "two"}};
    // JSON keys are text, so integers are written in quotes. The entries follow the numeric order
    // of the std::map, with -1 before 2.
    EXPECT_EQ(ToJson(names), R"({"-1":"minus","2":"two"})");
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // argument at the comma between the template arguments.
    EXPECT_EQ((FromJson<std::map<int32_t, std::string>>(ToJson(names))), names);
    EXPECT_THROW((FromJson<std::map<int32_t, std::string>>(R"({"x":"y"})")), JsonException);
    // Keys obey the range of their type: 300 does not fit a uint8_t.
    EXPECT_THROW((FromJson<std::map<uint8_t, int32_t>>(R"({"300":1})")), JsonException);
    EXPECT_EQ((FromJson<std::map<QuestType, int32_t>>(R"({"6":2})").at(QuestType::OvertakeVehicles)), 2);
    // Unsigned keys over their whole range, and none below zero.
    const std::map<uint64_t, int32_t> wide = {{0, 1}, {UINT64_MAX, 2}};
    EXPECT_EQ(ToJson(wide), R"({"0":1,"18446744073709551615":2})");
    EXPECT_EQ((FromJson<std::map<uint64_t, int32_t>>(ToJson(wide))), wide);
    // One key lies just below the range and the other is one above UINT64_MAX. Both must be
    // refused with the permitted range in the message, rather than wrapping to a valid key.
    for (const char* text : {R"({"-1":1})", R"({"18446744073709551616":1})"}) {
        try {
            FromJson<std::map<uint64_t, int32_t>>(text);
            ADD_FAILURE() << text << " was read";
        } catch (const JsonException& error) {
            EXPECT_NE(
                std::string(error.what()).find("integers from 0 to 18446744073709551615"), std::string::npos)
                << error.what();
        }
    }
    // Both ends of the signed range must survive as keys without passing through a double, which
    // cannot hold INT64_MAX exactly.
    const std::map<int64_t, int32_t> signedWide = {{INT64_MIN, 1}, {INT64_MAX, 2}};
    EXPECT_EQ((FromJson<std::map<int64_t, int32_t>>(ToJson(signedWide))), signedWide);
}

TEST(JsonRecord, BoxedValues)
{
    // The text carries no type tag, so the reader has to recover the kind from the JSON itself:
    // from the form of a number, or from the component names of an object. 1 << 40 is there
    // because it does not fit 32 bits.
    for (const Boxed& value : {Boxed(), Boxed(true), Boxed(5), Boxed(int64_t{1} << 40), Boxed(2.5),
             Boxed("text"), Boxed(Vector2(1.0f, 2.0f)), Boxed(Vector3(1.0f, 2.0f, 3.0f)),
             Boxed(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), Boxed(Color(0.0f, 0.5f, 1.0f, 1.0f))}) {
        EXPECT_EQ(FromJson<Boxed>(ToJson(value)), value) << ToJson(value);
    }
    EXPECT_EQ(ToJson(Boxed(0.1f)), "0.1");
    // The text cannot tell a float from a double, so a fraction is expected back as the double
    // 0.1. That is why the list above holds 2.5, which both types represent exactly.
    EXPECT_EQ(FromJson<Boxed>("0.1"), Boxed(0.1));
    EXPECT_THROW(FromJson<Boxed>("[1]"), JsonException);
    // An object is accepted only if its member names match a known value type; xy is one name, not
    // x and y.
    EXPECT_THROW(FromJson<Boxed>(R"({"xy":1})"), JsonException);
}

TEST(JsonTree, ParsesKeepsOrderAndDumps)
{
    const JsonTree tree = ParseJson(R"({"b": 1, "a": [[["hola", "hello"]]], "c": 0.1})");
    // Members keep the order of the text, b before a, instead of being sorted.
    EXPECT_EQ(DumpJson(tree), R"({"b":1,"a":[[["hola","hello"]]],"c":0.1})");
    EXPECT_EQ(tree["a"][0][0][0].get<std::string>(), "hola");
    EXPECT_EQ(DumpJson(ParseJson("[1,2]"), JsonFormat::Indented), "[\n  1,\n  2\n]");
    // The Try form reports bad text with an empty optional where ParseJson throws.
    EXPECT_EQ(TryParseJson("nope"), std::nullopt);
    EXPECT_THROW(ParseJson(std::string(kMaxJsonDepth + 1, '[')), JsonException);
    // The depth limit is inclusive: balanced brackets nested exactly kMaxJsonDepth deep still
    // parse.
    EXPECT_NO_THROW(ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')));
}

TEST(JsonTree, RecordsToAndFromTrees)
{
    JsonTree tree = ToJsonTree(Sample{});
    EXPECT_EQ(DumpJson(tree["alpha"]), "0.1");
    EXPECT_TRUE(tree["missing"].is_null());
    // A tree can be edited between writing and reading, and the changed members must reach the
    // record.
    tree["zeta"] = "changed";
    tree["alpha"] = JsonFloat(0.7f);
    const Sample back = FromJsonTree<Sample>(tree);
    EXPECT_EQ(back.zeta, "changed");
    EXPECT_EQ(back.alpha, 0.7f);
    // JsonFloat gives the double nearest to the float's shortest text. Widening 0.1f directly
    // keeps its binary error, which then shows in the dump as 0.10000000149011612.
    EXPECT_EQ(JsonFloat(0.1f), 0.1);
    EXPECT_EQ(DumpJson(JsonTree(JsonFloat(0.1f))), "0.1");
    EXPECT_EQ(DumpJson(JsonTree(0.1f)), "0.10000000149011612");
    // Invalid UTF-8 in a text does not stop the writer.
    EXPECT_EQ(ToJson(ValueRecord<std::string>{"a\xFF"}), "{\"value\":\"a\xEF\xBF\xBD\"}");
}

} // namespace
} // namespace engine::io
