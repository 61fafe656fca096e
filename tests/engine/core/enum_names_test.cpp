/*
 * Checks the names that LANESPLIT_ENUM_NAMES attaches to an enum and the lookups built on them,
 * from value to name and from text back to value. The enums live in a namespace outside engine, so
 * the engine functions have to find their names from there. Parsing comes in a lenient form, which
 * takes numbers and surrounding blanks, and a strict one, which takes a whole name only.
 */
#include "engine/core/enum_names.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace lanesplit_test_enums {

// The gap before 4 makes position and value differ: Snow is entry 2 of the list but has the value
// 4.
enum class Weather : int32_t {
    Sunny = 0,
    Rain = 1,
    Snow = 4
};
LANESPLIT_ENUM_NAMES(Weather, Sunny, Rain, Snow)

struct Holder {
    enum class State : uint8_t {
        Open = 1,
        Closed = 2
    };
};
LANESPLIT_ENUM_NAMES(Holder::State, Open, Closed)

} // namespace lanesplit_test_enums

namespace {

using lanesplit_test_enums::Holder;
using lanesplit_test_enums::Weather;

TEST(EnumNamesTest, NamesValuesAndNumbersOfUnnamedValues)
{
    EXPECT_EQ(engine::EnumName(Weather::Snow), "Snow");
    // A value without a name is not an error: the caller gets its number, an empty text or a
    // chosen fallback.
    EXPECT_EQ(engine::EnumName(static_cast<Weather>(7)), "7");
    EXPECT_EQ(engine::EnumNameOrEmpty(static_cast<Weather>(7)), "");
    EXPECT_EQ(engine::EnumNameOr(static_cast<Weather>(7), "Unknown"), "Unknown");
    EXPECT_EQ(engine::EnumNameOr(Weather::Rain, "Unknown"), "Rain");
    EXPECT_EQ(engine::EnumName(Holder::State::Closed), "Closed");
    ASSERT_EQ(engine::EnumValues<Weather>().size(), 3u);
    EXPECT_EQ(engine::EnumValues<Weather>()[2], Weather::Snow);
    EXPECT_EQ(engine::EnumNames<Holder::State>()[0], "Open");
    static_assert(engine::EnumNameOrEmpty(Weather::Rain) == "Rain");
}

TEST(EnumNamesTest, ParsingNamesAndNumbers)
{
    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<Weather> expected;
    };
    // A number need not belong to a named value, so 9 and -2 are accepted, but 99999999999 does
    // not fit int32_t.
    const Case cases[] = {
        {"Rain", false, Weather::Rain},
        {" Snow ", false, Weather::Snow},
        {"rain", false, std::nullopt},
        {"rain", true, Weather::Rain},
        {"4", false, Weather::Snow},
        {"+1", false, Weather::Rain},
        {"9", false, static_cast<Weather>(9)},
        {"-2", false, static_cast<Weather>(-2)},
        {"99999999999", false, std::nullopt},
        {"1x", false, std::nullopt},
        {"", false, std::nullopt},
        {"Rai", false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::EnumParse<Weather>(c.text, c.ignoreCase), c.expected) << c.text;
    }
    // 300 does not fit uint8_t; cut to eight bits it would silently become 44.
    EXPECT_EQ(engine::EnumParse<Holder::State>("300"), std::nullopt);
}

TEST(EnumNamesTest, FromNameTakesOnlyAWholeName)
{
    EXPECT_EQ(engine::EnumFromName<Weather>("Snow"), Weather::Snow);
    EXPECT_EQ(engine::EnumFromName<Weather>("sNOW", true), Weather::Snow);
    EXPECT_EQ(engine::EnumFromName<Weather>("sNOW"), std::nullopt);
    EXPECT_EQ(engine::EnumFromName<Weather>(" Snow"), std::nullopt);
    EXPECT_EQ(engine::EnumFromName<Weather>("4"), std::nullopt);
    static_assert(engine::EnumFromName<Holder::State>("Closed") == Holder::State::Closed);
}

} // namespace
