/*
 * Pins the conversions between text and numbers, and the splitting of seconds into days, hours,
 * minutes and seconds. Text that cannot be converted yields the caller's default, so the tests
 * choose defaults that differ from the result expected of a successful parse wherever the two
 * could be confused.
 */
#include "sdk/Utilities/SdkNumberUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

TEST(SdkNumberUtilsTest, BooleansFollowThePatternsInAnyLetterCase)
{
    for (const char* text : {"1", "true", "TRUE", "t", "Yes", "y", "ON"}) {
        // The default is the opposite of the expected answer, so a text that was not recognised
        // would fail here.
        EXPECT_TRUE(SdkNumberUtils::ConvertStringToBool(text, false)) << text;
    }
    // An empty text is among the false patterns; it does not fall back to the default.
    for (const char* text : {"0", "false", "False", "F", "no", "N", "Off", ""}) {
        EXPECT_FALSE(SdkNumberUtils::ConvertStringToBool(text, true)) << text;
    }
    // The whole text must match: anything else is the default.
    for (const char* text : {"maybe", " true", "true\n", "2", "yess", "o"}) {
        // Asking with both defaults shows that the result really is the default and not a parsed
        // value.
        EXPECT_TRUE(SdkNumberUtils::ConvertStringToBool(text, true)) << text;
        EXPECT_FALSE(SdkNumberUtils::ConvertStringToBool(text, false)) << text;
    }
}

TEST(SdkNumberUtilsTest, IntegersAcceptEveryNumberStyleThatFitsTheType)
{
    struct Case {
        const char* text;
        int64_t expected;
    };
    // A minus may trail and parentheses mean negative, so "7-" is -7 and "(5)" is -5. A decimal
    // point is accepted when the value is whole: "2.0" gives 2, but "2.5" gives the default
    // instead of being rounded.
    for (const Case& c : {Case{"42", 42}, Case{" 42 ", 42}, Case{"-7", -7}, Case{"7-", -7}, Case{"(5)", -5},
             Case{"1,234", 1234}, Case{"1e3", 1000}, Case{"2.0", 2}, Case{"\u00a412", 12},
             Case{"9223372036854775807", std::numeric_limits<int64_t>::max()},
             // The default (99) for what does not parse or does not fit.
             Case{"", 99}, Case{"abc", 99}, Case{"2.5", 99}, Case{"12x", 99},
             Case{"9223372036854775808", 99}}) {
        EXPECT_EQ(SdkNumberUtils::ConvertStringToLong(c.text, 99), c.expected) << c.text;
    }
    EXPECT_EQ(SdkNumberUtils::ConvertStringToInt("2147483647", 0), 2147483647);
    // One above the 32-bit maximum gives the default; it neither wraps nor clamps.
    EXPECT_EQ(SdkNumberUtils::ConvertStringToInt("2147483648", 5), 5);
}

TEST(SdkNumberUtilsTest, FloatsAcceptEveryNumberStyleThatFitsTheType)
{
    struct Case {
        const char* text;
        double expected;
    };
    // 1e400 is too large for a double, so it yields the default 7 and not infinity.
    for (const Case& c :
        {Case{"2.5", 2.5}, Case{" -0.5 ", -0.5}, Case{"1,234.5", 1234.5}, Case{"1e-3", 0.001},
            Case{"(2.5)", -2.5}, Case{"3", 3.0}, Case{"", 7.0}, Case{"x1", 7.0}, Case{"1e400", 7.0}}) {
        EXPECT_EQ(SdkNumberUtils::ConvertStringToDouble(c.text, 7.0), c.expected) << c.text;
    }
    EXPECT_EQ(SdkNumberUtils::ConvertStringToFloat("0.1", 0.0f), 0.1f);
    // 1e39 would fit a double but exceeds the largest float, about 3.4e38.
    EXPECT_EQ(SdkNumberUtils::ConvertStringToFloat("1e39", 2.0f), 2.0f);
}

TEST(SdkNumberUtilsTest, NumbersHaveTheirDefaultText)
{
    EXPECT_EQ(SdkNumberUtils::ConvertNumberToString(int32_t{-12}), "-12");
    EXPECT_EQ(
        SdkNumberUtils::ConvertNumberToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(SdkNumberUtils::ConvertNumberToString(0.1f), "0.1");
    EXPECT_EQ(SdkNumberUtils::ConvertNumberToString(2.5), "2.5");
    EXPECT_EQ(SdkNumberUtils::ConvertNumberToString(1e-7), "1E-07");
}

TEST(SdkNumberUtilsTest, SecondsSplitIntoWholeDaysHoursMinutesAndSeconds)
{
    struct Case {
        float seconds;
        int32_t days, hours, minutes, secs;
    };
    // The first sum is 90061.5 seconds: one day leaves 3661.5, one hour leaves 61.5, one minute
    // leaves 1.5, and the fraction is dropped. 49 hours give 2 days and 1 hour. Negative and NaN
    // input give zeros.
    for (const Case& c : {Case{86400.0f + 3600.0f + 60.0f + 1.5f, 1, 1, 1, 1}, Case{59.9f, 0, 0, 0, 59},
             Case{3600.0f * 49.0f, 2, 1, 0, 0}, Case{0.0f, 0, 0, 0, 0}, Case{-5.0f, 0, 0, 0, 0},
             Case{std::nanf(""), 0, 0, 0, 0}}) {
        // Starting from -1 exposes an output that the call leaves unwritten, since no case expects
        // -1.
        int32_t days = -1;
        int32_t hours = -1;
        int32_t minutes = -1;
        int32_t seconds = -1;
        SdkNumberUtils::GetTimeParamsFromSeconds(c.seconds, days, hours, minutes, seconds);
        EXPECT_EQ(days, c.days) << c.seconds;
        EXPECT_EQ(hours, c.hours) << c.seconds;
        EXPECT_EQ(minutes, c.minutes) << c.seconds;
        EXPECT_EQ(seconds, c.secs) << c.seconds;
    }
    int32_t days = 0;
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    SdkNumberUtils::GetTimeParamsFromSeconds(1e38f, days, hours, minutes, seconds);
    // About 1.2e33 days cannot fit the type, so the count stops at its maximum.
    EXPECT_EQ(days, std::numeric_limits<int32_t>::max());
}

} // namespace
