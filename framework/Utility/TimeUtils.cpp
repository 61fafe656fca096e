/*
 * Reads the clock, converts between seconds and longer units, and writes durations as text.
 * SystemTimeInMilliseconds counts from UTC, while the GetCurrentTime functions count from the
 * local clock, so their readings differ by the zone offset and should not be mixed. The year
 * conversions share secPerYear: a call to SetSecPerYear changes the result of each later one. Some
 * of the text functions take their parts from a TimeSpan, others divide whole seconds or
 * hundredths themselves.
 */
#include "framework/Utility/TimeUtils.h"

#include "engine/io/format.h"

#include <cmath>
#include <limits>

namespace Zarvo {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;

// Truncated toward zero, held to the 64-bit range (NaN gives 0).
int64_t Truncate(double value)
{
    // Needs its own test, because fmin and fmax ignore a NaN operand and would return the limit
    // instead.
    if (std::isnan(value)) {
        return 0;
    }
    // Just under 2^63, about 9.223e18, so the cast below stays defined even for infinities.
    constexpr double limit = 9.2e18;
    return static_cast<int64_t>(std::fmax(-limit, std::fmin(limit, value)));
}

std::string Text(int64_t value)
{
    return std::to_string(value);
}

struct SpanPart {
    int part; // the part of the span itself, with its sign
    int magnitude; // the same part of the span's absolute value
    const char* longUnit; // " day", " hour", ...
    const char* shortUnit; // "d", "h", ...
};

// The parts written for a span, joined: "<n><unit><plural>, " each, the trailing ", " cut.
std::string Readable(const engine::TimeSpan& span, bool shortForm)
{
    const engine::TimeSpan duration = span.Duration();
    const SpanPart parts[] = {
        {span.Days(), duration.Days(), " day", "d"},
        {span.Hours(), duration.Hours(), " hour", "h"},
        {span.Minutes(), duration.Minutes(), " minute", "m"},
        {span.Seconds(), duration.Seconds(), " second", "s"},
    };
    std::string text;
    for (size_t i = 0; i < std::size(parts); ++i) {
        const SpanPart& part = parts[i];
        // The absolute value decides whether a part is written and the signed one is what gets
        // written, so parts of a negative span are not lost.
        if (part.magnitude <= 0) {
            continue;
        }
        text += std::to_string(part.part);
        if (shortForm) {
            text += part.shortUnit;
        } else {
            text += part.longUnit;
            text += part.part == 1 ? "" : "s";
        }
        if (i + 1 < std::size(parts)) {
            text += ", ";
        }
    }
    // The separator is added before it is known whether a later part follows: exactly one hour
    // gives "1 hour, " here, which is cut to "1 hour".
    if (text.ends_with(", ")) {
        text.resize(text.size() - 2);
    }
    // Reached when all four parts are zero, as for a span shorter than a second.
    if (text.empty()) {
        return shortForm ? "0s" : "0 seconds";
    }
    return text;
}

// The span from 1970-01-01 00:00:00 to the local clock reading.
engine::TimeSpan LocalSinceEpoch()
{
    return engine::DateTime::Now() - engine::DateTime::UnixEpoch;
}

} // namespace

double TimeUtils::SystemTimeInMilliseconds()
{
    return (engine::DateTime::UtcNow() - engine::DateTime::UnixEpoch).TotalMilliseconds();
}

double TimeUtils::GetCurrentTime()
{
    return LocalSinceEpoch().TotalSeconds();
}

double TimeUtils::GetCurrentTimeInDays()
{
    return LocalSinceEpoch().TotalDays();
}

double TimeUtils::GetCurrentTimeInMills()
{
    return LocalSinceEpoch().TotalMilliseconds();
}

int32_t TimeUtils::GetSecondElapsed(const engine::DateTime& prevDate)
{
    return (engine::DateTime::Now() - prevDate).Seconds();
}

void TimeUtils::SetSecPerYear(float value)
{
    secPerYear = value;
}

float TimeUtils::YearsToSec(float years)
{
    return secPerYear * years;
}

float TimeUtils::SecToYears(float value)
{
    return value / secPerYear;
}

float TimeUtils::SecToMos(float value)
{
    // With secPerYear at 120, a value of 30 is a quarter of a year and gives 3 months. A
    // secPerYear of zero would divide by zero here and in SecToYears.
    return value / secPerYear * 12.0f;
}

float TimeUtils::HoursToSeconds(float value)
{
    return value * 3600.0f;
}

std::string TimeUtils::MinutesToHours(float value)
{
    // The value is counted in seconds: s is the whole amount, d the seconds into the current day
    // and h the seconds into the current hour. The two largest fitting units are written: 90061
    // gives "1d 1h", 3725 gives "1h 2m" and 125 gives "2m 5s".
    const int64_t s = Truncate(value);
    const int64_t d = Truncate(std::fmod(value, static_cast<float>(kSecondsPerDay)));
    const int64_t h = Truncate(std::fmod(value, static_cast<float>(kSecondsPerHour)));
    if (s >= kSecondsPerDay) {
        return Text(s / kSecondsPerDay) + "d " + Text(d / kSecondsPerHour) + "h";
    }
    if (d >= kSecondsPerHour) {
        return Text(d / kSecondsPerHour) + "h " + Text(h / 60) + "m";
    }
    return Text(h / 60) + "m " + Text(s % 60) + "s";
}

std::string TimeUtils::SecondsToHours(float value)
{
    const engine::TimeSpan span = engine::TimeSpan::FromSeconds(value);
    std::string text;
    // Only the day part is left out at zero, so 59 seconds reads "0h 0m 59s".
    if (span.Days() != 0) {
        text = Text(span.Days()) + "d ";
    }
    return text + Text(span.Hours()) + "h " + Text(span.Minutes()) + "m " + Text(span.Seconds()) + "s";
}

std::string TimeUtils::ToReadableString(const engine::TimeSpan& span)
{
    return Readable(span, false);
}

std::string TimeUtils::ToReadableStringShortForm(const engine::TimeSpan& span)
{
    return Readable(span, true);
}

std::string TimeUtils::FormatSeconds(float elapsed)
{
    // Works in whole hundredths, 6000 to the minute: 75.5 becomes 7550, which splits into 1, 15
    // and 50 and reads "01:15.50". Minutes do not roll over into hours, so 3600 seconds reads
    // "60:00.00".
    const int64_t n = Truncate(elapsed * 100.0f);
    return engine::FormatNumber(n / 6000, "00") + ":" + engine::FormatNumber(n % 6000 / 100, "00") + "."
        + engine::FormatNumber(n % 100, "00");
}

std::string TimeUtils::ConvertIntToTimeHH_MM_SS(int32_t duration)
{
    std::string text;
    int64_t rest = duration;
    // Each pass takes the whole units out of rest and leaves the remainder: 3725 gives 1, then 2
    // from 125, then 5, so "01:02:05". Hours have no upper limit, so 360000 reads "100:00:00".
    for (const int64_t unit : {kSecondsPerHour, int64_t{60}, int64_t{1}}) {
        if (unit != kSecondsPerHour) {
            text += ':';
        }
        const int64_t b = rest / unit;
        if (b > 9) {
            text += std::to_string(b);
        } else if (b > 0) {
            text += '0' + std::to_string(b);
        } else {
            // Negative counts end up here as well, so a negative duration reads "00:00:00".
            text += "00";
        }
        rest -= b * unit;
    }
    return text;
}

} // namespace Zarvo
