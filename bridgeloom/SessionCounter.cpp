/*
 * Keeps the session count, the day count and the date of the last counted day in the preference
 * store. Launch and a long enough resume both end in SetSessionCount, which writes the count,
 * applies the day rule, saves, and only then tells listeners. Resumes count only after Start has
 * run. Without a current store the getters give 0 or NO_DATE and the setters write nothing, yet
 * OnSessionCountChanged is still raised.
 */
#include "bridgeloom/SessionCounter.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace Kettlebird::Bridgeloom {

namespace {

engine::Preferences* Store() { return engine::Preferences::Current(); }

std::tm UtcParts(SessionCounter::Clock::time_point when) {
    const std::time_t t = SessionCounter::Clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&t, &parts);
    return parts;
}

// The calendar day as one comparable number, or -1 when `text` is not a stored date.
long ParseDay(const std::string& text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The final %c catches anything after the seconds: a full date converts exactly 6 fields, the
    // same date followed by "x" converts 7, and "None" converts 0, so the last two are refused.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6)
        return -1;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || year < 1) return -1;
    // 03/07/2024 becomes 20240307, so a later date is always the larger number. The values are for
    // ordering only; their difference is not a number of days.
    return year * 10000L + month * 100L + day;
}

long DayOf(SessionCounter::Clock::time_point when) {
    const std::tm parts = UtcParts(when);
    return (parts.tm_year + 1900) * 10000L + (parts.tm_mon + 1) * 100L + parts.tm_mday;
}

}  // namespace

int SessionCounter::SessionCount() { return Store() ? Store()->GetInt(SESSION_COUNT_KEY, 0) : 0; }

void SessionCounter::SetSessionCount(int count) {
    if (Store()) Store()->SetInt(SESSION_COUNT_KEY, count);
    // Runs before the save, so that one Save covers the session count, the day count and the date.
    DayCountCalculation();
    std::string error;
    if (Store() && !Store()->Save(&error)) engine::Log::Warning("SessionCounter: the session could not be saved: " + error);
    OnSessionCountChanged.Invoke();
}

std::string SessionCounter::LastSessionDate() {
    return Store() ? Store()->GetString(LAST_SESSION_DATE_KEY, NO_DATE) : NO_DATE;
}

void SessionCounter::SetLastSessionDate(const std::string& date) {
    if (Store()) Store()->SetString(LAST_SESSION_DATE_KEY, date);
}

int SessionCounter::ConsecutiveDayCount() { return Store() ? Store()->GetInt(CONSECUTIVE_DAY_COUNT_KEY, 0) : 0; }

void SessionCounter::SetConsecutiveDayCount(int count) {
    if (Store()) Store()->SetInt(CONSECUTIVE_DAY_COUNT_KEY, count);
}

std::string SessionCounter::FormatDate(Clock::time_point when) {
    const std::tm p = UtcParts(when);
    char text[96];  // room for any int the parts could hold
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", p.tm_mon + 1, p.tm_mday, p.tm_year + 1900,
                  p.tm_hour, p.tm_min, p.tm_sec);
    return text;
}

void SessionCounter::DayCountCalculation() {
    const Clock::time_point now = engine::DeviceClock::WallNow();
    // On the first session today's date is stored and then read back as equal to today, so the day
    // count stays 0 until a later UTC day.
    if (LastSessionDate() == NO_DATE) SetLastSessionDate(FormatDate(now));
    const long storedDay = ParseDay(LastSessionDate());
    if (storedDay < 0) {
        engine::Log::Warning("SessionCounter: the last session date \"" + LastSessionDate() +
                             "\" is not a date; counting from today");
        SetLastSessionDate(FormatDate(now));
        return;
    }
    // Skipped days still count one; a clock set back counts nothing.
    if (DayOf(now) > storedDay) {
        SetConsecutiveDayCount(ConsecutiveDayCount() + 1);
        // The date moves together with the count; otherwise each further session today would count
        // the day again.
        SetLastSessionDate(FormatDate(now));
    }
}

void SessionCounter::Start() {
    started = true;
    SetSessionCount(SessionCount() + 1);
}

void SessionCounter::OnApplicationPause(bool paused) {
    if (paused) {
        pauseTime = engine::DeviceClock::SteadyNow();
        paused_ = true;
        return;
    }
    // A resume without a recorded pause has no valid pauseTime to measure from, and one before
    // Start must not count ahead of the launch session.
    if (!started || !paused_) return;
    paused_ = false;
    const double away = std::chrono::duration<double>(engine::DeviceClock::SteadyNow() - pauseTime).count();
    // The limit is inclusive: 60.0 seconds away begins a session, 59.9 does not.
    if (away >= NEW_SESSION_SECONDS) SetSessionCount(SessionCount() + 1);
}

void SessionCounter::ResetForNewRun() {
    started = false;
    paused_ = false;
    pauseTime = {};
}

}  // namespace Kettlebird::Bridgeloom
