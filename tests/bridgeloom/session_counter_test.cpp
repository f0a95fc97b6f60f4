/*
 * Drives the session counter through launches, pauses and resumes under clocks that the test
 * controls. The counter is static and keeps its values in the current preference store, so the
 * fixture gives every test a fresh store, its own time sources and a reset counter, and undoes all
 * of that afterwards. Calendar days are judged by the wall clock, the length of a background stay
 * by the steady clock. Launch() stands for a program start: it sets the time, resets the run and
 * starts the counter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "bridgeloom/SessionCounter.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Preferences.h"
#include "support/TempDir.h"

namespace Kettlebird::Bridgeloom {
namespace {

using Clock = SessionCounter::Clock;

// tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2. timegm reads
// the fields as UTC; mktime would apply the machine's time zone and move the dates the tests
// expect.
Clock::time_point Utc(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return Clock::from_time_t(timegm(&t));
}

// A preference store of its own and the device's two clocks, which the test moves; each launch
// is a new run.
class SessionCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        prefs = engine::Preferences::Open(dir.Path(), &error);
        ASSERT_TRUE(prefs) << error;
        engine::Preferences::SetCurrent(prefs.get());
        // Both lambdas read the fixture's members at each call, so a test moves time by assigning
        // `now` or `steadyNow`. They capture `this`, so TearDown has to take them out again.
        engine::DeviceClock::SetSources([this] { return now; }, [this] { return steadyNow; });
        SessionCounter::ResetForNewRun();
        announcements = 0;
        token = SessionCounter::OnSessionCountChanged.Add([this] { ++announcements; });
    }
    // The counter outlives the fixture, so the listener, the clock sources and the store pointer
    // are all withdrawn here, before the members they refer to are destroyed.
    void TearDown() override {
        SessionCounter::OnSessionCountChanged.Remove(token);
        engine::DeviceClock::SetSources({}, {});
        SessionCounter::ResetForNewRun();
        engine::Preferences::SetCurrent(nullptr);
    }
    void Launch(Clock::time_point at) {
        // Set before Start(), which takes the session's date from this clock.
        now = at;
        SessionCounter::ResetForNewRun();
        SessionCounter::Start();
    }

    // Declared before `prefs` so that it is destroyed after it: the store is closed while its
    // folder still exists.
    engine::test::TempDir dir;
    std::unique_ptr<engine::Preferences> prefs;
    Clock::time_point now = Utc(2026, 3, 14);
    engine::DeviceClock::SteadyClock::time_point steadyNow{};
    int announcements = 0;
    engine::EventToken token = 0;
};

TEST_F(SessionCounterTest, FirstLaunchStoresTodayAndCountsOneSessionButNoDay) {
    // Single-digit parts show that the stored date is padded with zeros: 9:05:07 becomes 09:05:07.
    Launch(Utc(2026, 3, 14, 9, 5, 7));
    EXPECT_EQ(SessionCounter::SessionCount(), 1);
    EXPECT_EQ(SessionCounter::ConsecutiveDayCount(), 0);
    EXPECT_EQ(SessionCounter::LastSessionDate(), "03/14/2026 09:05:07");
    EXPECT_EQ(announcements, 1);
}

TEST_F(SessionCounterTest, DaysCountOnlyWhenTheUtcDateMovesForward) {
    // Each second launch is measured against noon on 14 March. One second past the next midnight
    // counts a day though only about twelve hours went by, while a gap of a week or of months
    // still adds just one.
    const struct {
        const char* name;
        Clock::time_point second;
        int days;
    } cases[] = {
        {"same day later", Utc(2026, 3, 14, 23, 59, 59), 0},
        {"next day", Utc(2026, 3, 15, 0, 0, 1), 1},
        {"a week later counts one", Utc(2026, 3, 21), 1},
        {"across a month", Utc(2026, 4, 1), 1},
        {"across a year", Utc(2027, 1, 1), 1},
        {"clock set back", Utc(2026, 3, 10), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the next launch a first one again; otherwise the counts of the previous case would
        // carry over.
        prefs->DeleteAll();
        Launch(Utc(2026, 3, 14, 12));
        const std::string firstDate = SessionCounter::LastSessionDate();
        Launch(c.second);
        EXPECT_EQ(SessionCounter::SessionCount(), 2);
        EXPECT_EQ(SessionCounter::ConsecutiveDayCount(), c.days);
        // Compares two truth values: the stored date must be unchanged exactly when no day was
        // counted, so a clock set back does not overwrite it.
        EXPECT_EQ(SessionCounter::LastSessionDate() == firstDate, c.days == 0) << "the date moves only with a day";
    }
}

TEST_F(SessionCounterTest, AnUnreadableStoredDateIsResetWithoutCountingADay) {
    // Day first with dots, and without a time, so it does not match the month/day/year form the
    // counter writes.
    prefs->SetString(SessionCounter::LAST_SESSION_DATE_KEY, "14.03.2026");
    Launch(Utc(2026, 5, 1, 8));
    EXPECT_EQ(SessionCounter::ConsecutiveDayCount(), 0);
    EXPECT_EQ(SessionCounter::LastSessionDate(), "05/01/2026 08:00:00");
}

TEST_F(SessionCounterTest, ABackgroundStayOfAMinuteBeginsASession) {
    // The limit is inclusive: exactly 60 seconds begins a session, and 59.999 is not rounded up to
    // it.
    const struct {
        double seconds;
        int sessions;
    } cases[] = {{59.0, 1}, {59.999, 1}, {60.0, 2}, {600.0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        prefs->DeleteAll();
        Launch(Utc(2026, 3, 14));
        SessionCounter::OnApplicationPause(true);
        engine::DeviceClock::PassTime(c.seconds);
        SessionCounter::OnApplicationPause(false);
        EXPECT_EQ(SessionCounter::SessionCount(), c.sessions);
    }
}

TEST_F(SessionCounterTest, TheStayIsTimedOnTheSteadyClockWhateverTheWallClockDoes) {
    // The two clocks are set to disagree. Timed on the wall clock, the 10-second stay would look
    // like three hours and count, and the 90-second stay would look negative and not count.
    const struct {
        const char* name;
        std::chrono::seconds steady;  // time that really passed
        std::chrono::hours wallJump;  // the player's clock change while away
        int sessions;
    } cases[] = {
        {"a short stay with the clock set forward", std::chrono::seconds(10), std::chrono::hours(3), 1},
        {"a long stay with the clock set back", std::chrono::seconds(90), std::chrono::hours(-3), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->DeleteAll();
        Launch(Utc(2026, 3, 14));
        SessionCounter::OnApplicationPause(true);
        steadyNow += c.steady;
        now += c.wallJump;
        SessionCounter::OnApplicationPause(false);
        EXPECT_EQ(SessionCounter::SessionCount(), c.sessions);
    }
}

TEST_F(SessionCounterTest, ANewSessionIsFlushedAtOnce) {
    Launch(Utc(2026, 3, 14));
    std::string error;
    // A second store opened on the same folder while the first is still open sees only what has
    // reached the disk, so values kept in memory alone would fail here.
    const auto onDisk = engine::Preferences::Open(dir.Path(), &error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(onDisk->GetInt(SessionCounter::SESSION_COUNT_KEY, 0), 1);
    EXPECT_EQ(onDisk->GetString(SessionCounter::LAST_SESSION_DATE_KEY), "03/14/2026 12:00:00");
}

TEST_F(SessionCounterTest, AResumeBeforeStartOrWithoutAPauseCountsNothing) {
    SessionCounter::OnApplicationPause(true);
    // Two hours is far beyond the one-minute limit, so only the missing Start() can keep the count
    // at 0.
    engine::DeviceClock::PassTime(7200.0);
    SessionCounter::OnApplicationPause(false);
    EXPECT_EQ(SessionCounter::SessionCount(), 0);
    Launch(now);
    SessionCounter::OnApplicationPause(false);  // a focus event without a pause before it
    EXPECT_EQ(SessionCounter::SessionCount(), 1);
}

}  // namespace
}  // namespace Kettlebird::Bridgeloom
