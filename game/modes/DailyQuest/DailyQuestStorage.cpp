/*
 * Keeps one date as text in the preferences and works out the time to the next midnight. The
 * overloads without an argument pass the system clock to those that take a time, so a caller with
 * its own clock uses the latter.
 */
#include "game/modes/DailyQuest/DailyQuestStorage.h"

#include "engine/io/preferences.h"

std::optional<engine::DateTime> DailyQuestStorage::GetLastLoginDate()
{
    if (!engine::Preferences::HasKey(LAST_LOGIN_KEY)) {
        return std::nullopt;
    }
    // Text that does not parse gives no date, which the quest manager treats as a new day.
    return engine::DateTime::TryParseExact(engine::Preferences::GetString(LAST_LOGIN_KEY), kDateFormat);
}

void DailyQuestStorage::SetTodayAsLastLogin()
{
    SetTodayAsLastLogin(engine::DateTime::Now());
}

void DailyQuestStorage::SetTodayAsLastLogin(engine::DateTime day)
{
    engine::Preferences::SetString(LAST_LOGIN_KEY, DateText(day));
    engine::Preferences::Save();
}

engine::TimeSpan DailyQuestStorage::GetTimeLeftUntilReset()
{
    return GetTimeLeftUntilReset(engine::DateTime::Now());
}

engine::TimeSpan DailyQuestStorage::GetTimeLeftUntilReset(engine::DateTime now)
{
    const engine::DateTime today = now.Date();
    // The last day of the calendar has no next midnight: count to its very end.
    if (today.Ticks() + engine::TimeSpan::TicksPerDay > engine::DateTime::MaxTicks) {
        return engine::DateTime::MaxValue - now;
    }
    // At 22:30 this is 1 h 30 min; at midnight exactly it is a full day, not zero.
    return today.AddDays(1.0) - now;
}

std::string DailyQuestStorage::DateText(engine::DateTime day)
{
    return day.ToString(kDateFormat);
}
