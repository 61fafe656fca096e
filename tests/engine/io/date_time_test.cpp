/*
 * Pins down DateTime and TimeSpan: tick counts, calendar parts, arithmetic, formatting, parsing
 * and the clocks. Both types count ticks of 100 nanoseconds, a DateTime from the start of year 1,
 * so dates can be subtracted and rebuilt as plain numbers. Invalid values are handled in two ways:
 * constructors, arithmetic and ToString throw, while TryParse and TryParseExact return an empty
 * optional. The formats and texts stand in tables of cases, and several tests share kSample.
 */
#include "engine/io/date_time.h"

#include "engine/core/exception.h"
#include "engine/io/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <vector>

namespace engine {
namespace {

// A Monday afternoon with a one-digit month and 7 milliseconds, so that zero padding, the 12-hour
// clock and leading zeros in fractions all show in the formatted text.
const DateTime kSample(2024, 1, 15, 13, 45, 30, 7);

TEST(DateTime, TicksCountFromYearOne)
{
    // 738,899 whole days of 864,000,000,000 ticks lie before this date, and 13:45:30 adds 49,530
    // seconds of 10,000,000 ticks.
    EXPECT_EQ(DateTime(2024, 1, 15, 13, 45, 30).Ticks(), 638'409'231'300'000'000);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::UnixEpoch, DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue.ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
    // MaxTicks itself is still valid; one tick more, or one below zero, is refused.
    EXPECT_EQ(DateTime(DateTime::MaxTicks).Year(), 9999);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentException);
    EXPECT_THROW(DateTime(int64_t{-1}), ArgumentException);
}

TEST(DateTime, CalendarPartsRoundTripOverTheWholeRange)
{
    // Steps of 997 days keep the loop short, 3,664 dates, yet drift through months, weekdays and
    // leap years from year 1 to 9999.
    for (int64_t day = 0; day <= DateTime::MaxTicks / TimeSpan::TicksPerDay; day += 997) {
        const DateTime date(day * TimeSpan::TicksPerDay);
        const DateTime rebuilt(date.Year(), date.Month(), date.Day());
        ASSERT_EQ(rebuilt.Ticks(), date.Ticks()) << date.ToString("yyyy-MM-dd");
        // DayOfYear starts at 1, so January 1 plus DayOfYear - 1 days must lead back to the date.
        ASSERT_EQ(DateTime(date.Year(), 1, 1).AddDays(date.DayOfYear() - 1), date);
    }
    EXPECT_EQ(kSample.Year(), 2024);
    EXPECT_EQ(kSample.Month(), 1);
    EXPECT_EQ(kSample.Day(), 15);
    EXPECT_EQ(kSample.Hour(), 13);
    EXPECT_EQ(kSample.Minute(), 45);
    EXPECT_EQ(kSample.Second(), 30);
    EXPECT_EQ(kSample.Millisecond(), 7);
    EXPECT_EQ(kSample.DayOfWeek(), DayOfWeek::Monday);
    // Tick 0 falls on a Monday, which anchors the weekday of every later date.
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2000, 2, 29).DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(kSample.Date(), DateTime(2024, 1, 15));
    // With five arguments TimeSpan takes days first, then hours, minutes, seconds and
    // milliseconds; with three it starts at hours.
    EXPECT_EQ(kSample.TimeOfDay(), TimeSpan(0, 13, 45, 30, 7));
}

TEST(DateTime, LeapYearsAndMonthLengths)
{
    // A century is a leap year only when 400 divides it, so 2000 is one and 1900 is not.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
    // Out-of-range parts are refused, not carried over: February 29 of 2023 does not become March
    // 1, and hour 24 does not become the next day.
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentException);
}

TEST(DateTime, Arithmetic)
{
    // A day the target month lacks is cut to its last day. Thirteen months back from March 2024 is
    // February 2023, so day 31 becomes 28 while the time of day stays.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 31, 8, 0, 0).AddMonths(-13), DateTime(2023, 2, 28, 8, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 12, 31).AddDays(1), DateTime(2025, 1, 1));
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1.5), DateTime(2024, 1, 2, 12, 0, 0));
    // AddSeconds works to the millisecond: 0.4 ms rounds down to nothing and 0.5 ms rounds up to
    // one.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(0.0004), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(0.0005), DateTime(2024, 1, 1, 0, 0, 0, 1));
    EXPECT_EQ(DateTime(2024, 1, 2) - DateTime(2024, 1, 1, 12, 0, 0), TimeSpan::FromHours(12));
    EXPECT_EQ(DateTime(2024, 1, 1) + TimeSpan(1, 2, 3), DateTime(2024, 1, 1, 1, 2, 3));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), ArgumentException);
    EXPECT_THROW(DateTime::MinValue.AddDays(-1), ArgumentException);
    // One month on would be year 10000, past the last date a DateTime can hold.
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), ArgumentException);
}

TEST(DateTime, Formats)
{
    struct Case {
        const char* format;
        const char* expected;
    };
    // "hh" is the 12-hour clock, so hour 13 prints as 01 even without "tt". Quotes and a backslash
    // keep letters literal. A format of one letter names a whole standard format: "d" alone gives
    // the full date, but inside a longer pattern it is just the day.
    for (Case c : {Case{"yyyy-MM-dd", "2024-01-15"}, {"yyyyMMddhhmmss", "20240115014530"},
             {"MM/dd/yyyy HH:mm:ss", "01/15/2024 13:45:30"}, {"hh:mm tt", "01:45 PM"},
             {"h:m:s t", "1:45:30 P"}, {"dddd, MMMM d", "Monday, January 15"}, {"ddd MMM yy", "Mon Jan 24"},
             {"y M d H", "24 1 15 13"}, {"HH:mm:ss.fff", "13:45:30.007"}, {"ss.FFF", "30.007"},
             {"'Day' d \\d", "Day 15 d"}, {"yyyy'-'MM'-'dd'T'HH", "2024-01-15T13"},
             {"G", "01/15/2024 13:45:30"}, {"d", "01/15/2024"}, {"s", "2024-01-15T13:45:30"},
             {"T", "13:45:30"}, {"o", "2024-01-15T13:45:30.0070000"}}) {
        EXPECT_EQ(kSample.ToString(c.format), c.expected) << c.format;
    }
    EXPECT_EQ(kSample.ToString(), "01/15/2024 13:45:30");
    // The 12-hour clock has no hour 0: midnight and noon both print 12 and differ only in AM and
    // PM.
    EXPECT_EQ(DateTime(2024, 1, 15).ToString("hh tt"), "12 AM");
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0).ToString("hh tt"), "12 PM");
    // "F" drops trailing zeros, and when the whole fraction is zero the point before it goes too.
    EXPECT_EQ(DateTime(2024, 1, 15, 0, 0, 5).ToString("ss.FFF"), "05");
    EXPECT_EQ(DateTime(5, 3, 4).ToString("yyyy y"), "0005 5");
    EXPECT_THROW(kSample.ToString("Q"), FormatException);
}

TEST(DateTime, ParsesTheDefaultTextAndItsRelatives)
{
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Month first with slashes, or year first with dashes or slashes, is accepted, with spaces
    // around it; seconds may be left out and a missing time means midnight. Impossible dates and
    // hours, hour 13 with PM, a time offset, dots and two-digit years are all refused.
    const std::vector<Case> cases = {
        {"01/15/2024 13:45:30", DateTime(2024, 1, 15, 13, 45, 30)},
        {"  1/5/2024  ", DateTime(2024, 1, 5)},
        {"1/5/2024 1:05:00 PM", DateTime(2024, 1, 5, 13, 5, 0)},
        {"1/5/2024 12:05 am", DateTime(2024, 1, 5, 0, 5, 0)},
        {"2024-01-15 13:45:30", DateTime(2024, 1, 15, 13, 45, 30)},
        {"2024-01-15T13:45:30.5", DateTime(2024, 1, 15, 13, 45, 30, 500)},
        {"2024/1/15", DateTime(2024, 1, 15)},
        {"2024-01-15 13:45", DateTime(2024, 1, 15, 13, 45, 0)},
        {"02/30/2024", std::nullopt},
        {"13/01/2024", std::nullopt},
        {"2024-01-15 25:00:00", std::nullopt},
        {"1/5/2024 13:05 PM", std::nullopt},
        {"2024-01-15 13:45:30+07:00", std::nullopt},
        {"15.01.2024", std::nullopt},
        {"1/5/24", std::nullopt},
        {"", std::nullopt},
        {"garbage", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::TryParse(c.text), c.expected) << '"' << c.text << '"';
    }
    // The default text reads back to the second.
    const DateTime now = DateTime::Now();
    // The default text has no fraction of a second, so the remainder of the tick count is taken
    // off before comparing.
    EXPECT_EQ(DateTime::TryParse(now.ToString()), now.AddTicks(-(now.Ticks() % TimeSpan::TicksPerSecond)));
}

TEST(DateTime, ParsesExactly)
{
    struct Case {
        const char* text;
        const char* format;
        std::optional<DateTime> expected;
    };
    // Here widths and spaces count: "MM" refuses "1", while "M" takes it. Parts the format does
    // not name fall back to January 1 of year 1, or to midnight. A weekday name must fit the date,
    // so January 15, 2024, a Monday, is refused as Tuesday.
    const std::vector<Case> cases = {
        {"2024-01-15", "yyyy-MM-dd", DateTime(2024, 1, 15)},
        {"2024-1-15", "yyyy-MM-dd", std::nullopt},
        {"2024-01-15 ", "yyyy-MM-dd", std::nullopt},
        {"24-01-15", "yyyy-MM-dd", std::nullopt},
        {"2023-02-29", "yyyy-MM-dd", std::nullopt},
        {"20240115014530", "yyyyMMddhhmmss", DateTime(2024, 1, 15, 1, 45, 30)},
        {"01:45 PM", "hh:mm tt", DateTime(1, 1, 1, 13, 45, 0)},
        {"2024-1-5 7:3", "yyyy-M-d H:m", DateTime(2024, 1, 5, 7, 3, 0)},
        {"Jan 15, 2024", "MMM dd, yyyy", DateTime(2024, 1, 15)},
        {"Monday 15 January 2024", "dddd d MMMM yyyy", DateTime(2024, 1, 15)},
        {"Tuesday 15 January 2024", "dddd d MMMM yyyy", std::nullopt},
        {"13:45:30.007", "HH:mm:ss.fff", DateTime(1, 1, 1, 13, 45, 30, 7)},
        {"99", "yy", DateTime(1999, 1, 1)},
        {"2024'01", "yyyy\\'MM", DateTime(2024, 1, 1)},
        {"2024-01-15T13:45:30", "s", DateTime(2024, 1, 15, 13, 45, 30)},
        // A letter that is no standard format, and digit runs beyond any number, match nothing.
        {"2024", "Q", std::nullopt},
        {"", "Q", std::nullopt},
        {"99999999999999999999", "yyyyyyyyyyyyyyyyyyyy", std::nullopt},
        {"2024-99999999999999999999", "yyyy-MMMMMMMMMMMMMMMMMMMM", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::TryParseExact(c.text, c.format), c.expected)
            << '"' << c.text << "\" as " << c.format;
    }
    // The format leaves out the time, so what comes back is kSample at midnight.
    EXPECT_EQ(DateTime::TryParseExact(kSample.ToString("yyyy-MM-dd"), "yyyy-MM-dd"), kSample.Date());
}

TEST(DateTime, ClocksReadLocalAndUniversalTime)
{
    // std::time drops the fraction of a second, so the clock reading may lie up to a second beyond
    // the later value; hence the + 1.0 below.
    const std::time_t before = std::time(nullptr);
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    const std::time_t after = std::time(nullptr);
    const double unixSeconds = (utc - DateTime::UnixEpoch).TotalSeconds();
    EXPECT_GE(unixSeconds, static_cast<double>(before));
    EXPECT_LT(unixSeconds, static_cast<double>(after) + 1.0);

    std::tm parts{};
    ::localtime_r(&before, &parts);
    const double offset = (local - utc).TotalSeconds();
    // The two clocks are read one after the other, so their difference is the zone's offset only
    // to within a small tolerance.
    EXPECT_NEAR(offset, static_cast<double>(parts.tm_gmtoff), 2.0);

    const DateTime today = DateTime::Today();
    EXPECT_EQ(today.TimeOfDay(), TimeSpan::Zero);
    EXPECT_LT(DateTime::Now() - today, TimeSpan::FromDays(1));
}

TEST(TimeSpan, PartsTotalsAndText)
{
    // 3725 seconds are 3600 + 2 * 60 + 5. Hours, Minutes and Seconds give the separate parts, the
    // Total functions the whole span in one unit.
    const TimeSpan span = TimeSpan::FromSeconds(3725);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 2);
    EXPECT_EQ(span.Seconds(), 5);
    EXPECT_EQ(span.Days(), 0);
    EXPECT_EQ(span.TotalSeconds(), 3725.0);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 3725.0 / 60.0);
    EXPECT_EQ(span.ToString(), "01:02:05");

    // Each part of a negative span carries the sign, while the text shows it once, in front.
    const TimeSpan back = TimeSpan::FromSeconds(-90);
    EXPECT_EQ(back.Minutes(), -1);
    EXPECT_EQ(back.Seconds(), -30);
    EXPECT_EQ(back.ToString(), "-00:01:30");
    EXPECT_EQ(back.Duration(), TimeSpan::FromSeconds(90));
    EXPECT_EQ(-back, TimeSpan::FromSeconds(90));

    // Four arguments start at days. Unlike the parts of a DateTime, 90 seconds carry over into
    // minutes, and a fraction is printed, with seven digits, only when there is one.
    EXPECT_EQ(TimeSpan(1, 0, 2, 1).ToString(), "1.00:02:01");
    EXPECT_EQ(TimeSpan(0, 0, 90).ToString(), "00:01:30");
    EXPECT_EQ(TimeSpan::FromMilliseconds(500).ToString(), "00:00:00.5000000");
    EXPECT_EQ(TimeSpan::FromDays(1) + TimeSpan::FromHours(1), TimeSpan(1, 1, 0, 0));
    EXPECT_EQ(TimeSpan::FromMinutes(1.5).TotalSeconds(), 90.0);
}

TEST(TimeSpan, FromSecondsRoundsToTheMillisecond)
{
    // One millisecond is 10,000 ticks. Halves round away from zero, so 1.0005 gives 1001 ms and
    // -1.0005 gives -1001 ms.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), 10'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 10'010'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).Ticks(), -10'010'000);
    // 90061.5 is 86400 + 3600 + 60 + 1.5, one of each unit and a half second.
    EXPECT_EQ(TimeSpan::FromSeconds(90061.5).ToString(), "1.01:01:01.5000000");
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::FromDays(1e20), ArgumentException);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), ArgumentException);
    // The most negative span has no positive counterpart, so Duration throws, as a sum beyond the
    // range does.
    EXPECT_THROW(TimeSpan::MinValue.Duration(), ArgumentException);
}

} // namespace
} // namespace engine
