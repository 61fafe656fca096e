#pragma once
// The day of the daily quests: the local date of the last day start, stored in the preferences as
// "yyyy-MM-dd" under "LAST_LOGIN_DATE", and the time left until the next local midnight.

#include "engine/io/date_time.h"

#include <optional>
#include <string>
#include <string_view>

struct DailyQuestStorage {
    static constexpr std::string_view LAST_LOGIN_KEY = "LAST_LOGIN_DATE";
    static constexpr std::string_view kDateFormat = "yyyy-MM-dd";

    // The stored date; nothing when none is stored or it is not exactly "yyyy-MM-dd".
    static std::optional<engine::DateTime> GetLastLoginDate();
    // Stores the date of `day` (today's local date without one) and flushes the preferences.
    static void SetTodayAsLastLogin();
    static void SetTodayAsLastLogin(engine::DateTime day);
    // From `now` (the local time without one) to the next local midnight.
    static engine::TimeSpan GetTimeLeftUntilReset();
    static engine::TimeSpan GetTimeLeftUntilReset(engine::DateTime now);

    // The date text of `day`.
    static std::string DateText(engine::DateTime day);
};
