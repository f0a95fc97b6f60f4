#pragma once
// Counts sessions and days of play in the preference store and announces each new session.
// A session begins at launch (Start) and at every resume after at least a minute in the
// background. The values are read and written on every access, never cached, and a new
// session is flushed to disk at once, so that a crash later in the run keeps it.
//
// Days follow the UTC calendar date of the device's wall clock. The background stay is timed
// on the steady clock, so that a clock set forward or back while the game is away neither
// begins nor swallows a session.

#include <chrono>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/DeviceClock.h"

namespace Kettlebird::Bridgeloom {

class SessionCounter {
public:
    using Clock = engine::DeviceClock::WallClock;

    static constexpr const char* SESSION_COUNT_KEY = "AppSessionCount";
    static constexpr const char* LAST_SESSION_DATE_KEY = "LastSessionDate";
    static constexpr const char* CONSECUTIVE_DAY_COUNT_KEY = "ConsecutiveDayCount";
    static constexpr const char* NO_DATE = "None";
    // A background stay at least this long begins a new session.
    static constexpr double NEW_SESSION_SECONDS = 60.0;

    static inline engine::Event<> OnSessionCountChanged;

    // Setting stores the value, runs the day rule, flushes, then announces the session.
    static int SessionCount();
    static void SetSessionCount(int count);
    static std::string LastSessionDate();
    static void SetLastSessionDate(const std::string& date);
    static int ConsecutiveDayCount();
    static void SetConsecutiveDayCount(int count);

    // Counts one day when today (UTC) is later than the stored day.
    static void DayCountCalculation();
    static void Start();
    static void OnApplicationPause(bool paused);

    // "MM/dd/yyyy HH:mm:ss" in UTC.
    static std::string FormatDate(Clock::time_point when);

    // Forgets Start and the pause time (a new run of the program).
    static void ResetForNewRun();

private:
    static inline engine::DeviceClock::SteadyClock::time_point pauseTime{};
    static inline bool paused_ = false;
    static inline bool started = false;
};

}  // namespace Kettlebird::Bridgeloom
