/*
 * Checks the text that event names and parameters take in debug lines, both with the values shown
 * and with them hidden.
 */
#include "sdk/Utilities/SdkEventUtils.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The big value is 2^53 + 1, which a double cannot hold, so a detour through double would print a
// final 2. The float has to print as 0.1, not as its longer widened form.
const SdkEventParams kParams{{"level", 3}, {"big", int64_t{9007199254740993}}, {"ratio", 0.1f},
    {"mode", "career"}, {"won", true}, {"missing", engine::Boxed()}};

TEST(SdkEventUtilsTest, NumbersAreBareAndEverythingElseIsQuoted)
{
    // Without parameters the name stands alone, with no empty braces after it.
    EXPECT_EQ(SdkEventUtils::ConvertEventToString("level_start", {}), "level_start");
    EXPECT_EQ(SdkEventUtils::ConvertEventToString("level_start", kParams),
        R"(level_start {"level": 3, "big": 9007199254740993, "ratio": 0.1, "mode": "career", "won": "True", )"
        R"("missing": ""})");
    EXPECT_EQ(SdkEventUtils::ConvertDicParamsToString({{"value", 1.5}}), R"({"value": 1.5})");
}

// What debug lines show outside developer builds: the names, never the values.
TEST(SdkEventUtilsTest, TheHiddenFormKeepsTheNamesAndDropsTheValues)
{
    // The last argument selects the form: false replaces each value with (hidden), and leaving it
    // out follows the kind of build.
    EXPECT_EQ(SdkEventUtils::EventLogText(
                  "app_review_submit", {{"status", "star_2"}, {"message", "too hard"}}, false),
        R"(app_review_submit {"status": (hidden), "message": (hidden)})");
    EXPECT_EQ(SdkEventUtils::EventLogText("ump_update", {}, false), "ump_update");
    EXPECT_EQ(
        SdkEventUtils::PropertyLogText("first_open_date", "20240102", false), "{first_open_date:(hidden)}");
    EXPECT_EQ(
        SdkEventUtils::PropertyLogText("first_open_date", "20240102", true), "{first_open_date:20240102}");
    // This tree is a developer build: its lines show the values.
    EXPECT_EQ(SdkEventUtils::EventLogText("level_start", kParams),
        SdkEventUtils::ConvertEventToString("level_start", kParams));
}

} // namespace
