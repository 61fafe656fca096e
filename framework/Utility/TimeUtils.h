#pragma once
// Clock readings and human-readable durations.

#include "engine/io/date_time.h"

#include <cstdint>
#include <string>

namespace Zarvo {

class TimeUtils {
public:
    // Milliseconds from 1970-01-01 00:00 UTC to now, with fraction.
    static double SystemTimeInMilliseconds();
    // The span from 1970-01-01 00:00:00 to the local clock reading (not UTC), in seconds, days and
    // milliseconds.
    static double GetCurrentTime();
    static double GetCurrentTimeInDays();
    static double GetCurrentTimeInMills();
    // The seconds part (0 to 59 for a date in the past) of the span from `prevDate` to the local
    // now, not its total seconds.
    static int32_t GetSecondElapsed(const engine::DateTime& prevDate);

    // The seconds of a year used by the year and month conversions: 0 until set, so SecToYears and
    // SecToMos divide by zero before.
    static void SetSecPerYear(float value);
    static float YearsToSec(float years);
    static float SecToYears(float value);
    static float SecToMos(float value);
    static float HoursToSeconds(float value);

    // Seconds as the two largest units: "1d 1h", "1h 2m", "1m 30s".
    static std::string MinutesToHours(float value);
    // Seconds as "1h 2m 5s", or "1d 0h 0m 0s" from a day on.
    static std::string SecondsToHours(float value);
    // "1 day, 2 minutes, 1 second": the non-zero parts of the span; "0 seconds" for none.
    static std::string ToReadableString(const engine::TimeSpan& span);
    // "1d, 2m, 1s"; "0s" for none.
    static std::string ToReadableStringShortForm(const engine::TimeSpan& span);
    // Stopwatch text "mm:ss.hh": 75.5 gives "01:15.50".
    static std::string FormatSeconds(float elapsed);
    // Clock text "hh:mm:ss" of whole seconds; hours may take more digits, a negative duration is
    // "00:00:00".
    static std::string ConvertIntToTimeHH_MM_SS(int32_t duration);

private:
    inline static float secPerYear = 0.0f;
};

} // namespace Zarvo
