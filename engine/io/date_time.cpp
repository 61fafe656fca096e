/*
 * Does date and duration arithmetic on a single count of 100-nanosecond ticks, for dates starting
 * at 0001-01-01. Calendar parts are not stored: they are worked out from the day number when asked
 * for, and two conversion functions link day numbers with year, month and day. Additions are
 * range-checked before the new value is built, and throw when it does not fit. Formatting and
 * exact parsing walk a pattern through the same template, each with its own handlers. Both parsers
 * collect raw numbers first and leave the final checks and the building of the date to one
 * function, returning nothing on bad text.
 */
#include "engine/io/date_time.h"

#include "engine/core/ascii.h"
#include "engine/core/exception.h"
#include "engine/io/format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

// The longest span in whole milliseconds whose ticks still fit in 64 bits, in either direction.
constexpr int64_t kMaxSpanMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
// One millisecond more than the whole calendar holds, so a shift of this size or larger can never
// land on a valid date.
constexpr int64_t kMaxDateMilliseconds = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysBeforeUnixEpoch = 719'162;

// Indexed by month minus 1. The short names are the first three letters of these, in formatting
// and parsing alike.
constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March", "April", "May",
    "June", "July", "August", "September", "October", "November", "December"};
// Starts with Sunday because it is indexed by the DayOfWeek value, where Sunday is 0.
constexpr std::array<std::string_view, 7> kDayNames
    = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct Civil {
    int year;
    int month;
    int day;
};

// Day number (0 = 0001-01-01) of a date on the proleptic Gregorian calendar.
int64_t DayNumber(int year, int month, int day)
{
    // Years are counted from 1 March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    // Groups of 400 years, each exactly 146097 days long. The subtraction makes the division round
    // down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The day within the March-based year. (153 * m + 2) / 5 is the number of days before month m,
    // with March as 0: April gives 155 / 5 = 31 and May 308 / 5 = 61.
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 moves the origin from 0000-03-01 to 1970-01-01, and the last constant moves it on to
    // 0001-01-01. For 2000-03-01, era is 5 and doe 0, so 730485 - 719468 + 719162 = 730179.
    return era * 146097 + doe - 719468 + kDaysBeforeUnixEpoch;
}

// The inverse of DayNumber, through the same March-based years and 400-year groups.
Civil CivilFromDayNumber(int64_t dayNumber)
{
    const int64_t z = dayNumber - kDaysBeforeUnixEpoch + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of a group, 146096, this is
    // 146096 - 100 + 4 - 1 = 145999, which gives year 399; without the corrections it would spill
    // into year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The month counted from March as 0. Values 10 and 11 are January and February, which is why
    // the year goes up by one for them below.
    const int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

// The width is a minimum: 7 at width 2 gives "07", while 2024 at width 2 stays "2024".
std::string Padded(int64_t value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    }
    return text;
}

[[noreturn]] void OutOfRange()
{
    throw ArgumentException("The added or subtracted value results in an un-representable DateTime");
}

[[noreturn]] void SpanOverflow()
{
    throw ArgumentException("TimeSpan overflowed because the duration is too long");
}

// Rounds to whole milliseconds, halves away from zero, by adding half and letting the cast cut off
// the rest: 1.2346 seconds become 1235.1 and then 1235. The range is checked while the value is
// still a double, since casting one too large for the integer is undefined; infinities are caught
// there too.
TimeSpan SpanFromScaled(double value, double millisecondsPerUnit)
{
    if (std::isnan(value)) {
        throw ArgumentException("TimeSpan does not accept NaN");
    }
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    if (milliseconds > static_cast<double>(kMaxSpanMilliseconds)
        || milliseconds < -static_cast<double>(kMaxSpanMilliseconds)) {
        SpanOverflow();
    }
    return TimeSpan(static_cast<int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

// The pattern a single-letter standard format stands for; nothing for other letters.
std::optional<std::string_view> StandardPattern(char letter)
{
    switch (letter) {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
        // The Z is plain text; the time is not converted to UTC.
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    case 'M':
    case 'm':
        return "MMMM dd";
    case 'y':
    case 'Y':
        return "yyyy MMMM";
    default:
        return std::nullopt;
    }
}

// For formatting, where an unknown letter is the caller's mistake and throws. TryParseExact calls
// StandardPattern itself, because there it only means no result.
std::string_view ExpandStandard(char letter)
{
    if (const std::optional<std::string_view> pattern = StandardPattern(letter)) {
        return *pattern;
    }
    throw FormatException(std::string("Date format \"") + letter + "\" is not a standard format");
}

// A letter added here also needs a case in both ToString and TryParseExact: an unhandled one
// prints nothing in the first and makes the second fail.
bool IsPatternLetter(char c)
{
    switch (c) {
    case 'y':
    case 'M':
    case 'd':
    case 'h':
    case 'H':
    case 'm':
    case 's':
    case 'f':
    case 'F':
    case 't':
        return true;
    default:
        return false;
    }
}

// Walks a date pattern: `field(letter, count)` for each run of a pattern letter, `literal(c)` for
// everything else. Returning false from either stops the walk with false.
template <typename Field, typename Literal>
bool WalkPattern(std::string_view pattern, Field&& field, Literal&& literal)
{
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (IsPatternLetter(c)) {
            // Takes the whole run of one letter, since its length picks the form: "dd" is a day
            // number and "dddd" a day name.
            size_t j = i + 1;
            while (j < pattern.size() && pattern[j] == c) {
                ++j;
            }
            if (!field(c, static_cast<int>(j - i))) {
                return false;
            }
            i = j;
        } else if (c == '\'' || c == '"') {
            // Quoted text is literal up to the same quote character, so letters inside have no
            // special meaning. If the quote is never closed, the rest of the pattern is literal
            // and the index ends past the end, which stops the loop.
            size_t j = i + 1;
            for (; j < pattern.size() && pattern[j] != c; ++j) {
                if (!literal(pattern[j])) {
                    return false;
                }
            }
            i = j + 1;
        } else if (c == '\\') {
            // The character after a backslash is literal; a backslash at the very end is ignored.
            if (i + 1 < pattern.size() && !literal(pattern[i + 1])) {
                return false;
            }
            i += 2;
        } else if (c == '%') {
            // Produces nothing itself. It lets a single letter be used as a pattern: "%d" has two
            // characters, so it is not taken for the standard format "d" and means the day without
            // padding.
            ++i;
        } else {
            if (!literal(c)) {
                return false;
            }
            ++i;
        }
    }
    return true;
}

// A cursor over a text being parsed.
struct Cursor {
    std::string_view text;
    size_t at = 0;

    bool AtEnd() const { return at >= text.size(); }
    // The end reads as a NUL character. A text can hold a real NUL, so Match also asks AtEnd.
    char Peek() const { return AtEnd() ? '\0' : text[at]; }
    // Between `minimum` and `maximum` digits. A value beyond every date part reads as kTooLarge.
    static constexpr int kTooLarge = 100'000'000;
    // Stops at the maximum even if more digits follow. The digits read stay consumed on failure,
    // so callers give up rather than try something else.
    bool Digits(int minimum, int maximum, int& value)
    {
        int count = 0;
        value = 0;
        while (count < maximum && !AtEnd() && IsAsciiDigit(text[at])) {
            // The cap keeps long digit runs from overflowing: 100,000,000 * 10 + 9 still fits in
            // an int. The capped value is beyond every valid part, so Assemble refuses it.
            value = std::min(value * 10 + (text[at] - '0'), kTooLarge);
            ++at;
            ++count;
        }
        return count >= minimum;
    }
    bool Match(char c)
    {
        if (Peek() != c || AtEnd()) {
            return false;
        }
        ++at;
        return true;
    }
    // Moves the cursor only on a match, so several words can be tried in turn at one place.
    bool MatchIgnoreCase(std::string_view word)
    {
        if (!StartsWithIgnoringAsciiCase(text.substr(at), word)) {
            return false;
        }
        at += word.size();
        return true;
    }
};

// What a parser has read so far. Parts missing from the text keep these defaults, so a time alone
// lands on 0001-01-01 and a date alone at midnight.
struct Parts {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0; // ticks
    int meridiem = -1; // -1 none, 0 AM, 1 PM
    bool twelveHour = false;
    int dayOfWeek = -1;
};

// Turns the parts into a date, or nothing if they do not fit together. It checks every range first
// because the DateTime constructor would throw, and the parsers promise a result without
// exceptions for bad text.
std::optional<DateTime> Assemble(Parts p)
{
    if (p.meridiem >= 0 || p.twelveHour) {
        // A twelve-hour field runs from 1 to 12. Without an AM or PM marker its value is then used
        // as it is.
        if (p.twelveHour && (p.hour < 1 || p.hour > 12)) {
            return std::nullopt;
        }
        if (p.meridiem >= 0) {
            if (p.hour > 12) {
                return std::nullopt;
            }
            // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
            p.hour = p.hour % 12 + (p.meridiem == 1 ? 12 : 0);
        }
    }
    // The month must be tested before DaysInMonth is called, which throws for a month outside 1 to
    // 12.
    if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1
        || p.day > DateTime::DaysInMonth(p.year, p.month) || p.hour > 23 || p.minute > 59 || p.second > 59) {
        return std::nullopt;
    }
    DateTime result = DateTime(p.year, p.month, p.day, p.hour, p.minute, p.second).AddTicks(p.fraction);
    // A weekday name in the text never chooses the date, it only has to agree: 0001-01-01 was a
    // Monday, so "Tuesday" with that date gives nothing.
    if (p.dayOfWeek >= 0 && static_cast<int>(result.DayOfWeek()) != p.dayOfWeek) {
        return std::nullopt;
    }
    return result;
}

// "H:mm", "H:mm:ss" or "H:mm:ss.fffffff" at the cursor.
bool ParseClock(Cursor& c, Parts& p)
{
    // The hour may have one digit, the minute needs two. Ranges are left to Assemble, so "25:00"
    // passes here and fails there.
    if (!c.Digits(1, 2, p.hour) || !c.Match(':') || !c.Digits(2, 2, p.minute)) {
        return false;
    }
    if (c.Match(':')) {
        if (!c.Digits(2, 2, p.second)) {
            return false;
        }
        if (c.Match('.')) {
            int64_t scale = TimeSpan::TicksPerSecond;
            int count = 0;
            while (!c.AtEnd() && IsAsciiDigit(c.Peek())) {
                // Seven digits reach a single tick; an eighth makes the text invalid instead of
                // being rounded off.
                if (++count > 7) {
                    return false;
                }
                scale /= 10;
                // Each digit counts a tenth of the one before: ".25" adds 2 * 1,000,000 and 5 *
                // 100,000, which is 2,500,000 ticks or a quarter of a second.
                p.fraction += (c.Peek() - '0') * scale;
                ++c.at;
            }
            if (count == 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The parts may be negative or beyond their usual range, and are simply summed: 1 hour and -30
// minutes make half an hour. They are widened to 64 bits first, so only the step to ticks can
// overflow, and that is checked before multiplying.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
{
    const int64_t total = static_cast<int64_t>(hours) * 3600 + static_cast<int64_t>(minutes) * 60 + seconds;
    if (total > INT64_MAX / TicksPerSecond || total < INT64_MIN / TicksPerSecond) {
        SpanOverflow();
    }
    ticks_ = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
{
    // Even the largest int of days stays well within 64 bits as milliseconds, so the sum is exact
    // and one check before the step to ticks is enough.
    const int64_t total = (static_cast<int64_t>(days) * 86400 + static_cast<int64_t>(hours) * 3600
                              + static_cast<int64_t>(minutes) * 60 + seconds)
            * 1000
        + milliseconds;
    if (total > kMaxSpanMilliseconds || total < -kMaxSpanMilliseconds) {
        SpanOverflow();
    }
    ticks_ = total * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double days)
{
    return SpanFromScaled(days, 86'400'000.0);
}

TimeSpan TimeSpan::FromHours(double hours)
{
    return SpanFromScaled(hours, 3'600'000.0);
}

TimeSpan TimeSpan::FromMinutes(double minutes)
{
    return SpanFromScaled(minutes, 60'000.0);
}

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return SpanFromScaled(seconds, 1000.0);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    return SpanFromScaled(milliseconds, 1.0);
}

TimeSpan TimeSpan::Duration() const
{
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (ticks_ == INT64_MIN) {
        SpanOverflow();
    }
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b)
{
    int64_t sum = 0;
    // The builtin reports overflow instead of running into undefined signed arithmetic.
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum)) {
        SpanOverflow();
    }
    return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b)
{
    int64_t difference = 0;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) {
        SpanOverflow();
    }
    return TimeSpan(difference);
}

// Writes an optional minus, the days with a dot if there are any, the time, and seven fraction
// digits if there is a fraction: 1 day, 2:03:04 and a half second is "1.02:03:04.5000000".
std::string TimeSpan::ToString() const
{
    // Negating as unsigned also works for the smallest value, which Duration has to refuse.
    const uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t time = magnitude % TicksPerDay;
    std::string text = ticks_ < 0 ? "-" : "";
    if (days > 0) {
        text += std::to_string(days) + ".";
    }
    text += Padded(static_cast<int64_t>(time / TicksPerHour), 2) + ":"
        + Padded(static_cast<int64_t>(time / TicksPerMinute % 60), 2) + ":"
        + Padded(static_cast<int64_t>(time / TicksPerSecond % 60), 2);
    const uint64_t fraction = time % TicksPerSecond;
    if (fraction > 0) {
        text += "." + Padded(static_cast<int64_t>(fraction), 7);
    }
    return text;
}

// Checks its argument, unlike the constructor marked Unchecked, which is for ticks already known
// to be in range. The arithmetic below relies on every DateTime lying between 0 and MaxTicks.
DateTime::DateTime(int64_t ticks)
    : ticks_(ticks)
{
    if (ticks < 0 || ticks > MaxTicks) {
        throw ArgumentException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks");
    }
}

// Year and month are checked before the day because DaysInMonth throws its own error for a bad
// month. Second 60 is refused, so leap seconds cannot be represented.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw ArgumentException("Year, Month, and Day parameters describe an un-representable DateTime");
    }
    if (day < 1 || day > DaysInMonth(year, month)) {
        throw ArgumentException("Year, Month, and Day parameters describe an un-representable DateTime");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentException("Hour, Minute, and Second parameters describe an un-representable DateTime");
    }
    if (millisecond < 0 || millisecond > 999) {
        throw ArgumentException("Millisecond must be between 0 and 999");
    }
    ticks_ = DayNumber(year, month, day) * TimeSpan::TicksPerDay
        + ((hour * 60 + minute) * 60 + second) * TimeSpan::TicksPerSecond
        + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A tick is 100 nanoseconds, so the nanoseconds are divided by 100 and the remainder is
    // dropped.
    return DateTime(
        UnixEpochTicks + static_cast<int64_t>(now.tv_sec) * TimeSpan::TicksPerSecond + now.tv_nsec / 100,
        Unchecked{});
}

DateTime DateTime::Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const time_t seconds = now.tv_sec;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // tm_gmtoff is the local offset in seconds east of UTC for that very moment, daylight saving
    // included. Adding it to the UTC count gives local clock time.
    return DateTime(UnixEpochTicks
            + (static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff) * TimeSpan::TicksPerSecond
            + now.tv_nsec / 100,
        Unchecked{});
}

DateTime DateTime::Today()
{
    return Now().Date();
}

bool DateTime::IsLeapYear(int year)
{
    // 2024 and 2000 are leap years, 1900 is not: a century counts only when 400 divides it.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12) {
        throw ArgumentException("Month must be between 1 and 12");
    }
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

// Year, Month and Day each redo the whole conversion from ticks. Code that needs more than one
// should call CivilFromDayNumber once, as ToString does.
int DateTime::Year() const
{
    return CivilFromDayNumber(ticks_ / TimeSpan::TicksPerDay).year;
}

int DateTime::Month() const
{
    return CivilFromDayNumber(ticks_ / TimeSpan::TicksPerDay).month;
}

int DateTime::Day() const
{
    return CivilFromDayNumber(ticks_ / TimeSpan::TicksPerDay).day;
}

// Adding 1 turns day 0 into Monday, value 1; day 6 gives 7 % 7 = 0, Sunday.
engine::DayOfWeek DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const
{
    const int64_t dayNumber = ticks_ / TimeSpan::TicksPerDay;
    // The distance from 1 January of the same year, plus 1, so that 1 January is day 1.
    return static_cast<int>(dayNumber - DayNumber(CivilFromDayNumber(dayNumber).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const
{
    // Drops the time of day by removing what is left over from whole days.
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, Unchecked{});
}

DateTime DateTime::Add(TimeSpan span) const
{
    return AddTicks(span.Ticks());
}

DateTime DateTime::AddTicks(int64_t ticks) const
{
    // Compares against the room left on either side instead of adding first. As ticks_ lies
    // between 0 and MaxTicks, neither side of the test can overflow, whatever is passed in.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) {
        OutOfRange();
    }
    return DateTime(ticks_ + ticks, Unchecked{});
}

// The other fractional additions come through here, so all of them move by whole milliseconds,
// halves away from zero: AddSeconds(0.0004) changes nothing. Ticks below a millisecond already in
// the date are kept.
DateTime DateTime::AddMilliseconds(double milliseconds) const
{
    if (std::isnan(milliseconds)) {
        throw ArgumentException("DateTime does not accept NaN");
    }
    const double rounded = milliseconds + (milliseconds >= 0 ? 0.5 : -0.5);
    // A coarse check that makes the cast and the multiplication below it valid; AddTicks then
    // makes the exact one.
    if (rounded <= -static_cast<double>(kMaxDateMilliseconds)
        || rounded >= static_cast<double>(kMaxDateMilliseconds)) {
        OutOfRange();
    }
    return AddTicks(static_cast<int64_t>(rounded) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return AddMilliseconds(seconds * 1000.0);
}

DateTime DateTime::AddMinutes(double minutes) const
{
    return AddMilliseconds(minutes * 60'000.0);
}

DateTime DateTime::AddHours(double hours) const
{
    return AddMilliseconds(hours * 3'600'000.0);
}

DateTime DateTime::AddDays(double days) const
{
    return AddMilliseconds(days * 86'400'000.0);
}

// Moves by calendar months and keeps the time of day. A day that the target month does not have
// becomes its last day.
DateTime DateTime::AddMonths(int months) const
{
    if (months < -120'000 || months > 120'000) {
        throw ArgumentException("Months must be between -120000 and 120000");
    }
    const Civil civil = CivilFromDayNumber(ticks_ / TimeSpan::TicksPerDay);
    // Months counted from year 0. For 2024-01-31 plus 1 this is 24288 + 1 = 24289, so year 2024,
    // remainder 1, February, and the day becomes 29.
    const int64_t index = static_cast<int64_t>(civil.year) * 12 + (civil.month - 1) + months;
    const int64_t year = index / 12;
    const auto month = static_cast<int>(index % 12) + 1;
    // Also catches a negative index, whose remainder would give a wrong month; the month is not
    // used before this check.
    if (year < 1 || year > 9999) {
        OutOfRange();
    }
    const int day = std::min(civil.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DayNumber(static_cast<int>(year), month, day) * TimeSpan::TicksPerDay
            + ticks_ % TimeSpan::TicksPerDay,
        Unchecked{});
}

DateTime DateTime::AddYears(int years) const
{
    // Keeps years * 12 from overflowing and within the limit AddMonths accepts. 29 February plus
    // one year becomes 28 February, by the rule there.
    if (years < -10'000 || years > 10'000) {
        OutOfRange();
    }
    return AddMonths(years * 12);
}

std::string DateTime::ToString() const
{
    return ToString("MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view format) const
{
    // No format means the general one. A single character is always looked up as a standard
    // format, so an unknown one throws.
    if (format.empty()) {
        format = "G";
    }
    if (format.size() == 1) {
        format = ExpandStandard(format[0]);
    }
    const Civil civil = CivilFromDayNumber(ticks_ / TimeSpan::TicksPerDay);
    const int h = Hour();
    // Midnight and noon both show as 12, and 13 shows as 1.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
    std::string out;
    WalkPattern(
        format,
        [&](char letter, int count) {
            switch (letter) {
            case 'y':
                // One or two letters show the year within its century: 2005 gives "5" for "y" and
                // "05" for "yy". Longer runs show the full year with at least that many digits.
                out += count <= 2 ? Padded(civil.year % 100, count) : Padded(civil.year, count);
                break;
            case 'M':
                if (count <= 2) {
                    out += Padded(civil.month, count);
                } else {
                    const std::string_view name = kMonthNames[static_cast<size_t>(civil.month - 1)];
                    out += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'd':
                if (count <= 2) {
                    out += Padded(civil.day, count);
                } else {
                    const std::string_view name = kDayNames[static_cast<size_t>(DayOfWeek())];
                    out += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'h':
                // More than two letters act like two, here and for the other clock parts.
                out += Padded(h12, std::min(count, 2));
                break;
            case 'H':
                out += Padded(h, std::min(count, 2));
                break;
            case 'm':
                out += Padded(Minute(), std::min(count, 2));
                break;
            case 's':
                out += Padded(Second(), std::min(count, 2));
                break;
            case 'f':
            case 'F': {
                if (count > 7) {
                    throw FormatException(
                        "Date format \"" + std::string(format) + "\" has more than 7 fraction digits");
                }
                // Keeps the first digits of the fraction and cuts off the rest without rounding:
                // 1,234,567 ticks with "fff" are divided by 10,000 and show as 123.
                int64_t divisor = 1;
                for (int i = count; i < 7; ++i) {
                    divisor *= 10;
                }
                std::string digits = Padded(fraction / divisor, count);
                // "F" leaves out trailing zeros. If no digit remains, the dot written just before
                // goes too, so "ss.FFF" shows five whole seconds as "05".
                if (letter == 'F') {
                    while (!digits.empty() && digits.back() == '0') {
                        digits.pop_back();
                    }
                    if (digits.empty() && !out.empty() && out.back() == '.') {
                        out.pop_back();
                    }
                }
                out += digits;
                break;
            }
            case 't':
                out += count == 1 ? (h < 12 ? "A" : "P") : (h < 12 ? "AM" : "PM");
                break;
            default:
                break;
            }
            // The handlers never stop the walk, so its result needs no look; the one bad case, too
            // many fraction digits, throws.
            return true;
        },
        [&](char c) {
            out += c;
            return true;
        });
    return out;
}

// Reads a date with "/" or "-", optionally followed by a clock time and AM or PM, after trimming
// the ends. The order of the date parts is decided by the length of the first number.
std::optional<DateTime> DateTime::TryParse(std::string_view text)
{
    text = Trim(text);
    Cursor c{text};
    Parts p;
    const size_t start = c.at;
    int first = 0;
    if (!c.Digits(1, 4, first)) {
        return std::nullopt;
    }
    const size_t firstLength = c.at - start;
    // Four digits mean the year comes first, as in "2024-05-06" or "2024/5/6". One or two mean
    // month, day, year, so "05/06/2024" is 6 May, and that order is accepted with "/" only. Three
    // digits fit neither.
    const bool yearFirst = firstLength == 4;
    const char separator = c.Peek();
    if (separator != '/' && separator != '-') {
        return std::nullopt;
    }
    ++c.at;
    int second = 0;
    // The second separator must be the same as the first, so "2024-05/06" fails.
    if (!c.Digits(1, 2, second) || !c.Match(separator)) {
        return std::nullopt;
    }
    if (yearFirst) {
        p.year = first;
        p.month = second;
        if (!c.Digits(1, 2, p.day)) {
            return std::nullopt;
        }
    } else {
        if (separator != '/' || firstLength > 2) {
            return std::nullopt;
        }
        p.month = first;
        p.day = second;
        if (!c.Digits(4, 4, p.year)) {
            return std::nullopt;
        }
    }
    if (!c.AtEnd()) {
        // Either a capital T directly followed by the time, or at least one space. After either, a
        // clock time is required.
        if (c.Peek() == 'T') {
            ++c.at;
        } else {
            if (!IsAsciiSpace(c.Peek())) {
                return std::nullopt;
            }
            while (IsAsciiSpace(c.Peek()) && !c.AtEnd()) {
                ++c.at;
            }
        }
        if (!ParseClock(c, p)) {
            return std::nullopt;
        }
        const size_t beforeSpace = c.at;
        while (IsAsciiSpace(c.Peek()) && !c.AtEnd()) {
            ++c.at;
        }
        if (c.MatchIgnoreCase("AM")) {
            p.meridiem = 0;
        } else if (c.MatchIgnoreCase("PM")) {
            p.meridiem = 1;
        } else {
            // No marker was found, so the cursor goes back to where the clock ended; whatever is
            // left there makes the check for the end fail.
            c.at = beforeSpace;
        }
        // Assemble would accept hour 0 with a marker, since twelveHour is not set on this path, so
        // "0:30 AM" is refused here.
        if (p.meridiem >= 0 && (p.hour < 1 || p.hour > 12)) {
            return std::nullopt;
        }
    }
    if (!c.AtEnd()) {
        return std::nullopt;
    }
    return Assemble(p);
}

// The text must match the pattern from first to last character; nothing is trimmed, and literal
// characters must match in case. An unknown standard letter gives no result instead of throwing as
// ToString does.
std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format)
{
    if (format.size() == 1) {
        const std::optional<std::string_view> pattern = StandardPattern(format[0]);
        if (!pattern) {
            return std::nullopt;
        }
        format = *pattern;
    }
    Cursor c{text};
    Parts p;
    const bool matched = WalkPattern(
        format,
        [&](char letter, int count) {
            // Single letters take one or two digits, doubled ones exactly two.
            const int minimum = count == 1 ? 1 : 2;
            switch (letter) {
            case 'y':
                if (count <= 2) {
                    if (!c.Digits(minimum, 2, p.year)) {
                        return false;
                    }
                    // Two-digit years up to 29 fall in the 2000s and the others in the 1900s: 29
                    // is 2029 and 30 is 1930.
                    p.year += p.year <= 29 ? 2000 : 1900;
                    return true;
                }
                // "yyy" takes three or four digits; longer runs take exactly as many digits as
                // there are letters.
                return c.Digits(count == 3 ? 3 : count, std::max(count, 4), p.year);
            case 'M':
                if (count <= 2) {
                    return c.Digits(minimum, 2, p.month);
                }
                for (size_t i = 0; i < kMonthNames.size(); ++i) {
                    // Three letters match the short name, four or more the full one, in either
                    // case of letters. A short name where the full one is expected fails.
                    const std::string_view name = count == 3 ? kMonthNames[i].substr(0, 3) : kMonthNames[i];
                    if (c.MatchIgnoreCase(name)) {
                        p.month = static_cast<int>(i) + 1;
                        return true;
                    }
                }
                return false;
            case 'd':
                if (count <= 2) {
                    return c.Digits(minimum, 2, p.day);
                }
                for (size_t i = 0; i < kDayNames.size(); ++i) {
                    const std::string_view name = count == 3 ? kDayNames[i].substr(0, 3) : kDayNames[i];
                    if (c.MatchIgnoreCase(name)) {
                        // Only remembered here; Assemble compares it once the whole date is known,
                        // since the name may come before the date.
                        p.dayOfWeek = static_cast<int>(i);
                        return true;
                    }
                }
                return false;
            case 'h':
                // Makes Assemble refuse hours outside 1 to 12, which "H" would allow.
                p.twelveHour = true;
                return c.Digits(minimum, 2, p.hour);
            case 'H':
                return c.Digits(minimum, 2, p.hour);
            case 'm':
                return c.Digits(minimum, 2, p.minute);
            case 's':
                return c.Digits(minimum, 2, p.second);
            case 'f':
            case 'F': {
                if (count > 7) {
                    return false;
                }
                int digits = 0;
                int64_t scale = TimeSpan::TicksPerSecond;
                while (digits < count && !c.AtEnd() && IsAsciiDigit(c.Peek())) {
                    scale /= 10;
                    p.fraction += (c.Peek() - '0') * scale;
                    ++c.at;
                    ++digits;
                }
                // "f" needs exactly as many digits as letters. "F" accepts fewer, even none, as
                // the zeros at the end may have been left out.
                return letter == 'F' || digits == count;
            }
            case 't':
                if (count == 1) {
                    if (c.MatchIgnoreCase("A")) {
                        p.meridiem = 0;
                        return true;
                    }
                    if (c.MatchIgnoreCase("P")) {
                        p.meridiem = 1;
                        return true;
                    }
                    return false;
                }
                if (c.MatchIgnoreCase("AM")) {
                    p.meridiem = 0;
                    return true;
                }
                if (c.MatchIgnoreCase("PM")) {
                    p.meridiem = 1;
                    return true;
                }
                return false;
            default:
                return false;
            }
        },
        [&](char literal) { return c.Match(literal); });
    // Text left over after the pattern is used up counts as a mismatch.
    if (!matched || !c.AtEnd()) {
        return std::nullopt;
    }
    return Assemble(p);
}

} // namespace engine
