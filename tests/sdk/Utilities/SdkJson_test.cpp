#include "sdk/Utilities/SdkJson.h"

#include "engine/core/vector.h"
#include "sdk/Data/AdShowStatus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using List = SdkJson::List;
using Map = SdkJson::Map;
using Value = SdkJson::Value;

struct ReadCase {
    const char* text;
    Value expected;
};

TEST(SdkJsonTest, TheReaderIsLenientInTheWaysItDocuments)
{
    const std::vector<ReadCase> cases{
        {R"([1, 2.5, "a", true, null])", List{int64_t{1}, 2.5, "a", true, nullptr}},
        {R"({"n": -7, "f": false, "e": {}, "l": []})",
            Map{{"n", -7}, {"f", false}, {"e", Map{}}, {"l", List{}}}},
        // Commas are neither needed nor counted.
        {"[1 2]", List{1, 2}},
        {"[,,1,,2,,]", List{1, 2}},
        {R"({"a":1 "b":2})", Map{{"a", 1}, {"b", 2}}},
        {R"({,"a":1,,})", Map{{"a", 1}}},
        // A repeated key keeps the last value, in the first one's place.
        {R"({"a":1,"b":0,"a":2})", Map{{"a", 2}, {"b", 0}}},
        // The first value counts; the rest is never looked at.
        {"[1] and then {garbage", List{1}},
        {R"("one" "two")", "one"},
        // Bare words: only true, false and null, exactly.
        {"[x]", nullptr},
        {R"({"k": x})", Map{{"k", nullptr}}},
        {"True", nullptr},
        {"nul", nullptr},
        // Strings.
        {R"("\u00e9")", "\xC3\xA9"},
        {R"("\u00E9\/\"\\\b\f\n\r\t")", "\xC3\xA9/\"\\\b\f\n\r\t"},
        {R"("a\qb")", "ab"},
        {R"("no closing quote)", "no closing quote"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("\ud800x")", "\xEF\xBF\xBDx"}, // a lone surrogate
        {"\"\xFFz\"", "\xEF\xBF\xBDz"}, // a byte that is no UTF-8
        // Numbers: a "." makes a float; a word that does not parse is 0 of its kind.
        {"-", int64_t{0}},
        {"1E5", int64_t{0}},
        {"1.5E3", 1500.0},
        {"-0.25", -0.25},
        {"1.2.3", 0.0},
        {"12abc", int64_t{0}},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", int64_t{0}},
        {"1.5e999", 0.0},
        // White space is Unicode's: a no-break space, an ideographic space.
        {"\xC2\xA0[1\xE3\x80\x80"
         "2]",
            List{1, 2}},
        // Containers not closed before the end are none; the enclosing one goes on.
        {"[1, 2", nullptr},
        {"[1, 2 \n ", nullptr},
        {"[[x], 5]", List{nullptr}}, // the inner list's "]" closes the outer one
        {R"({"a" 1})", nullptr},
        // Whatever token stands where a key is expected, the string reader takes the next character
        // as its opening quote.
        {R"({true"k":1})", Map{{"k", 1}}},
        {R"({[k":1})", Map{{"k", 1}}},
        {R"({5k":1})", Map{{"k", 1}}},
        {"{1:2}", nullptr},
        // A token that is no value after a ":" stores none; a "}" there has closed nothing.
        {R"({"a":,"b":1})", Map{{"a", nullptr}, {"b", 1}}},
        {R"({"a":})", nullptr},
        // No value at all.
        {"", nullptr},
        {" \t\r\n", nullptr},
        {":", nullptr},
        {",", nullptr},
        {"]", nullptr},
        {"}", nullptr},
        {"[}]", List{nullptr}},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(SdkJson::Deserialize(c.text), c.expected) << c.text;
    }
}

TEST(SdkJsonTest, WhatUsedToStopTheReaderNowEndsIt)
{
    // A ":" where an element is expected was never consumed, so the list read it again and again.
    const std::vector<ReadCase> colons{
        {"[1, :, 2]", nullptr},
        {"[[:]]", nullptr},
        {R"([{"a": [1 : 2]}, 3])", nullptr},
    };
    for (const ReadCase& c : colons) {
        EXPECT_EQ(SdkJson::Deserialize(c.text), c.expected) << c.text;
    }
    // A \u without four hexadecimal digits ends the string instead of raising an error.
    const std::vector<ReadCase> escapes{
        {R"("caf\u00e")", "caf"},
        {R"("ab\u12)", "ab"},
        {R"("ab\u)", "ab"},
        {R"("ab\uzzzz tail")", "ab"},
    };
    for (const ReadCase& c : escapes) {
        EXPECT_EQ(SdkJson::Deserialize(c.text), c.expected) << c.text;
    }
    // Nesting is capped: at the cap it reads, beyond it the error says why, and a very deep text
    // does not exhaust the stack.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    Value deepest = List{};
    for (int i = 1; i < SdkJson::MaxDepth; ++i) {
        deepest = List{deepest};
    }
    EXPECT_EQ(SdkJson::Deserialize(nested(SdkJson::MaxDepth)), deepest);
    try {
        SdkJson::Deserialize(nested(SdkJson::MaxDepth + 1));
        ADD_FAILURE() << "no error beyond the cap";
    } catch (const SdkJson::ParseError& error) {
        EXPECT_EQ(error.message(), "SdkJson: the text nests more than 128 lists and maps");
    }
    std::string deepMaps;
    for (int i = 0; i < 100000; ++i) {
        deepMaps += R"({"a":)";
    }
    EXPECT_THROW(SdkJson::Deserialize(deepMaps), SdkJson::ParseError);
}

TEST(SdkJsonTest, CompactAndPrettyWriting)
{
    const Value tree = Map{{"a", List{1, 2}}};
    EXPECT_EQ(SdkJson::Serialize(tree, false), R"({"a":[1,2]})");
    EXPECT_EQ(SdkJson::Serialize(tree, true), "{\n    \"a\": [\n        1,\n        2\n    ]\n}");
    EXPECT_EQ(SdkJson::Serialize(Map{}, false), "{}");
    EXPECT_EQ(SdkJson::Serialize(Map{}, true), "{\n\n}");
    EXPECT_EQ(SdkJson::Serialize(List{}, false), "[]");
    EXPECT_EQ(SdkJson::Serialize(List{}, true), "[\n\n]");
    EXPECT_EQ(SdkJson::Serialize(List{Map{}, List{nullptr}}, true),
        "[\n    {\n\n    },\n    [\n        null\n    ]\n]");
    // Keys in the order they were set.
    EXPECT_EQ(SdkJson::Serialize(Map{{"z", 1}, {"a", 2}}, false), R"({"z":1,"a":2})");
}

TEST(SdkJsonTest, ValuesAreWrittenInTheInvariantFormsOfTheirKinds)
{
    struct WriteCase {
        Value value;
        const char* expected;
    };
    const std::vector<WriteCase> cases{
        {nullptr, "null"},
        {true, "true"},
        {false, "false"},
        {"\xC3\xA9", R"("\u00e9")"},
        {"\"\\/\b\f\n\r\t\x01\x7f~ ", R"("\"\\/\b\f\n\r\t\u0001\u007f~ ")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {'x', R"("x")"},
        {U'\u00e9', R"("\u00e9")"},
        {0.1f, "0.1"},
        {0.1, "0.1"},
        {1e20f, "1E+20"},
        {-2.5, "-2.5"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {int8_t{-5}, "-5"},
        {uint16_t{65535}, "65535"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
        {Mavik::Data::AdShowStatus::NoInternet, R"("NoInternet")"},
        {Value(engine::Boxed(engine::Vector2(1.0f, 2.0f))), R"x("(1.00, 2.00)")x"},
        {Value(engine::Boxed(int32_t{7})), "7"},
        {Value(engine::Boxed()), "null"},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(SdkJson::Serialize(c.value, false), c.expected) << c.expected;
    }
    // 1E+20 has no ".", so the reader takes it for an integer word that does not parse.
    EXPECT_EQ(SdkJson::Deserialize(SdkJson::Serialize(1e20f, false)), Value(int64_t{0}));
}

TEST(SdkJsonTest, WrittenTreesReadBackTheSame)
{
    const Value tree
        = Map{{"games",
                  List{Map{{"name", "Caf\xC3\xA9 \"Racer\""}, {"link", "https://example.test/a?b=1&c=\\"},
                           {"score", 1.25}, {"count", -3}},
                      nullptr, true, List{}, Map{}, "\xF0\x9F\x98\x80\t"}},
            {"empty", ""}};
    for (const bool pretty : {false, true}) {
        EXPECT_EQ(SdkJson::Deserialize(SdkJson::Serialize(tree, pretty)), tree) << pretty;
    }
}

} // namespace
