/*
 * Checks that a bare number, text or list is wrapped in an object on writing and unwrapped on
 * reading.
 */
#include "framework/Core/Storage/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(JsonTest, BareValuesTravelAsTheMemberValue)
{
    EXPECT_EQ(Json::Write(5), R"({"value":5})");
    EXPECT_EQ(Json::Read<int32_t>(R"({"value":5})"), 5);
    EXPECT_EQ(Json::Write(std::string("a\"b")), R"({"value":"a\"b"})");
    EXPECT_EQ(Json::Read<std::string>(Json::Write(std::string("a\"b"))), "a\"b");
    // Widened to double, this float would print as 0.10000000149011612.
    EXPECT_EQ(Json::Write(0.1f), R"({"value":0.1})");
    EXPECT_EQ(Json::Read<std::vector<int32_t>>(Json::Write(std::vector<int32_t>{3, 1, 2})),
        (std::vector<int32_t>{3, 1, 2}));

    // Without "value" the type's default.
    EXPECT_EQ(Json::Read<int32_t>(R"({"other":5})"), 0);
    EXPECT_EQ(Json::Read<std::string>("{}"), "");
    // Broken text and a member of the wrong type throw; only a missing member gives the default.
    EXPECT_THROW(Json::Read<int32_t>("{"), engine::io::JsonException);
    EXPECT_THROW(Json::Read<int32_t>(R"({"value":"five"})"), engine::io::JsonException);
}

} // namespace
