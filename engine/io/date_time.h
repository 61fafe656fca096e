#pragma once
// Calendar dates and durations as the class library counts them: ticks of 100 ns, dates from
// 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999 on the proleptic Gregorian calendar. A
// DateTime carries no time zone: Now() reads the local clock, UtcNow() the UTC one.
//
// Date formats ("yyyy-MM-dd", "yyyyMMddhhmmss", "MM/dd/yyyy HH:mm:ss"):
//   yyyy yy y   year (four digits, two digits, without padding)
//   MM M        month 01-12, 1-12; MMM MMMM "Jan", "January"
//   dd d        day 01-31, 1-31;   ddd dddd "Mon", "Monday"
//   HH H        hour 00-23, 0-23;  hh h hour 01-12, 1-12 (12-hour clock);  tt t "AM"/"PM", "A"/"P"
//   mm m        minute;  ss s second;  f... up to 7 digits of the fraction;  F... the same, trailing
//               zeros dropped
//   'quoted' and \escaped literals; any other character stands for itself.
// A single-letter format is a standard one: "d" MM/dd/yyyy, "D" dddd, dd MMMM yyyy, "t" HH:mm,
// "T" HH:mm:ss, "g" MM/dd/yyyy HH:mm, "G" MM/dd/yyyy HH:mm:ss (the default text), "s"
// yyyy-MM-ddTHH:mm:ss, "u" yyyy-MM-dd HH:mm:ssZ, "o" yyyy-MM-ddTHH:mm:ss.fffffff, "M" MMMM dd,
// "y" yyyy MMMM.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks)
        : ticks_(ticks)
    {
    }
    // Parts may be out of their range (90 minutes is 1:30:00); the sum must fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

    // Rounded to the millisecond, halves away from zero. NaN or a value beyond the range throws
    // ArgumentException.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Parts carry the span's sign: -90 s has minutes() -1 and seconds() -30.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // The absolute value.
    TimeSpan Duration() const;

    friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a.ticks_); }
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan& operator+=(TimeSpan b) { return *this = *this + b; }
    TimeSpan& operator-=(TimeSpan b) { return *this = *this - b; }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

    // "[-][d.]hh:mm:ss[.fffffff]": "01:02:05", "-1.00:00:30", "00:00:00.5000000".
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

enum class DayOfWeek : int32_t {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01

    // The minimum value, 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] throw ArgumentException.
    explicit DateTime(int64_t ticks);
    // An invalid date or time (February 30, hour 24) throws ArgumentException.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;

    // The local date and time, the UTC date and time, and the local date at midnight.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    static bool IsLeapYear(int year);
    // year 1-9999, month 1-12.
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, and the time since then.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // A result outside the range throws ArgumentException. Fractions are rounded to the
    // millisecond, halves away from zero. AddMonths keeps the day, or the month's last day when it
    // has fewer.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Add(-b); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

    // The default text "MM/dd/yyyy HH:mm:ss": "01/15/2024 13:45:30".
    std::string ToString() const;
    // A format as described at the top of this file; an unknown single-letter format throws
    // FormatException.
    std::string ToString(std::string_view format) const;

    // The default text and its relatives, with white space around: a date "M/d/yyyy",
    // "yyyy-M-d" or "yyyy/M/d", then optionally a space or "T" and a time "H:mm", "H:mm:ss" or
    // "H:mm:ss.fffffff", optionally followed by " AM" or " PM". Nothing when the text is not such a
    // date or names a day that does not exist.
    static std::optional<DateTime> TryParse(std::string_view text);
    // The text must match the format exactly: "yyyy" takes four digits, "MM", "dd", "HH", "hh",
    // "mm" and "ss" two, the single letters one or two; literals must be equal; "tt" takes "AM" or
    // "PM" in any letter case.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);

private:
    struct Unchecked { };
    constexpr DateTime(int64_t ticks, Unchecked)
        : ticks_(ticks)
    {
    }

    int64_t ticks_ = 0;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTime::Unchecked{}};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTime::Unchecked{}};

} // namespace engine
