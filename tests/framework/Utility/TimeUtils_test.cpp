/*
 * Checks how TimeUtils turns durations into text and converts between units and clock readings.
 * The text tests are tables in which one input feeds several formats, so their differences show
 * side by side. The last test depends on a seconds-per-year value that TimeUtils keeps between
 * calls, so it must start unset and be put back at the end.
 */
#include "framework/Utility/TimeUtils.h"

#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

class TimeUtilsTest : public lanesplit::testing::HeadlessTest { };

TEST_F(TimeUtilsTest, DurationsAsText)
{
    struct Case {
        float seconds;
        std::string minutesToHours;
        std::string secondsToHours;
        std::string formatSeconds;
    };
    // MinutesToHours keeps the two largest units, so the 5 seconds of 3725 vanish. FormatSeconds
    // never rolls minutes into hours: 86400 / 60 gives 1440. The first two formats cut 75.5 to
    // whole seconds, the third keeps hundredths.
    const std::vector<Case> cases{
        {0.0f, "0m 0s", "0h 0m 0s", "00:00.00"},
        {59.0f, "0m 59s", "0h 0m 59s", "00:59.00"},
        {75.5f, "1m 15s", "0h 1m 15s", "01:15.50"},
        {90.0f, "1m 30s", "0h 1m 30s", "01:30.00"},
        {3725.0f, "1h 2m", "1h 2m 5s", "62:05.00"},
        {86400.0f, "1d 0h", "1d 0h 0m 0s", "1440:00.00"},
        {90061.0f, "1d 1h", "1d 1h 1m 1s", "1501:01.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::MinutesToHours(c.seconds), c.minutesToHours) << c.seconds;
        EXPECT_EQ(TimeUtils::SecondsToHours(c.seconds), c.secondsToHours) << c.seconds;
        EXPECT_EQ(TimeUtils::FormatSeconds(c.seconds), c.formatSeconds) << c.seconds;
    }
}

TEST_F(TimeUtilsTest, ClockText)
{
    struct Case {
        int32_t duration;
        std::string text;
    };
    // Hours may grow past two digits, as 360000 / 3600 = 100 shows, and a negative duration reads
    // as zero.
    for (const Case& c : std::vector<Case>{{3725, "01:02:05"}, {45, "00:00:45"}, {0, "00:00:00"},
             {360000, "100:00:00"}, {-30, "00:00:00"}, {36610, "10:10:10"}}) {
        EXPECT_EQ(TimeUtils::ConvertIntToTimeHH_MM_SS(c.duration), c.text) << c.duration;
    }
}

TEST_F(TimeUtilsTest, ReadableSpans)
{
    struct Case {
        engine::TimeSpan span;
        std::string text;
        std::string shortText;
    };
    // Parts that are zero are left out unless the whole span is zero. The singular is for exactly
    // 1, so -1 takes the plural.
    const std::vector<Case> cases{
        {engine::TimeSpan::Zero, "0 seconds", "0s"},
        {engine::TimeSpan(0, 1, 1), "1 minute, 1 second", "1m, 1s"},
        {-engine::TimeSpan(0, 1, 1), "-1 minutes, -1 seconds", "-1m, -1s"},
        {engine::TimeSpan(1, 0, 2, 1), "1 day, 2 minutes, 1 second", "1d, 2m, 1s"},
        {engine::TimeSpan(2, 0, 0), "2 hours", "2h"},
        {engine::TimeSpan(3, 5, 0, 0), "3 days, 5 hours", "3d, 5h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::ToReadableString(c.span), c.text) << c.text;
        EXPECT_EQ(TimeUtils::ToReadableStringShortForm(c.span), c.shortText) << c.text;
    }
}

TEST_F(TimeUtilsTest, ClockReadingsAndConversions)
{
    const double utc = (engine::DateTime::UtcNow() - engine::DateTime::UnixEpoch).TotalMilliseconds();
    // The clock is read twice, at slightly different moments, so five seconds of slack are
    // allowed.
    EXPECT_NEAR(TimeUtils::SystemTimeInMilliseconds(), utc, 5000.0);
    // The GetCurrentTime family follows local time, unlike the UTC reading above.
    const double local = (engine::DateTime::Now() - engine::DateTime::UnixEpoch).TotalSeconds();
    EXPECT_NEAR(TimeUtils::GetCurrentTime(), local, 5.0);
    EXPECT_NEAR(TimeUtils::GetCurrentTimeInMills(), local * 1000.0, 5000.0);
    EXPECT_NEAR(TimeUtils::GetCurrentTimeInDays(), local / 86400.0, 0.001);
    // This is the seconds part of the span, not its total: 90 seconds are 1 minute and 30 seconds.
    EXPECT_EQ(TimeUtils::GetSecondElapsed(engine::DateTime::Now().AddSeconds(-90)), 30);

    EXPECT_EQ(TimeUtils::YearsToSec(2.0f), 0.0f) << "no seconds per year before they are set";
    // Dividing by the unset value of 0 gives infinity in floating point.
    EXPECT_TRUE(std::isinf(TimeUtils::SecToYears(10.0f)));
    TimeUtils::SetSecPerYear(1000.0f);
    EXPECT_EQ(TimeUtils::YearsToSec(2.0f), 2000.0f);
    EXPECT_EQ(TimeUtils::SecToYears(500.0f), 0.5f);
    // Half a year of 1000 seconds is 0.5 * 12 = 6 months.
    EXPECT_EQ(TimeUtils::SecToMos(500.0f), 6.0f);
    EXPECT_EQ(TimeUtils::HoursToSeconds(1.5f), 5400.0f);
    // Restores the shared value; otherwise a repeated run in the same process would fail the unset
    // checks above.
    TimeUtils::SetSecPerYear(0.0f);
}

} // namespace
} // namespace Zarvo
