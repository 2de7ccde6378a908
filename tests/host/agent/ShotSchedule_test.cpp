// The schedule decision of the agent's timer: which tick runs an update
// check under the ORIGINAL file's interval, the test mode and a check-now
// request.
#include "agent/schedule/ShotSchedule.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// 5 March 2024 14:03:07 as agent time.
const int64_t kNow = 45356LL * 86400 + 14 * 3600 + 3 * 60 + 7;

// Each row sets the interval, the last check time, test mode, whether a probe is armed and whether
// a check-now request is pending. The expected value is 0 for no check, 1 for a check, and 2 for
// the single check of interval 0.
struct Case {
    const char* what;
    int64_t interval;
    int64_t last;
    bool testMode;
    bool armed;
    bool updateNow;
    int32_t expected;
};

TEST(ShotSchedule, TableOfIntervals) {
    // Interval -1 never checks unless a check-now request is pending, and -2 checks on every tick.
    // A positive interval is due once now minus last reaches it, and only while armed. A check-now
    // request gives 1 even when the probe is not armed. Test mode shortens 86400 to 5 seconds but
    // keeps -1 and 0. A last time in the future counts as due, and sums that overflow either way
    // resolve as shown.
    const Case cases[] = {
        {"-1: never automatically", -1, 0, false, true, false, 0},
        {"-1 with a check-now request", -1, kNow, false, true, true, 1},
        {"-1 not armed, check-now", -1, kNow, false, false, true, 1},
        {"0: the run's only check", 0, kNow, false, true, false, 2},
        {"0 once disarmed", 0, 0, false, false, false, 0},
        {"-2: every tick", -2, kNow, false, true, false, 1},
        {"-2 long ago", -2, 0, false, true, false, 1},
        {"3600, last 3599 s ago", 3600, kNow - 3599, false, true, false, 0},
        {"3600, last 3600 s ago", 3600, kNow - 3600, false, true, false, 1},
        {"3600, not armed", 3600, kNow - 7200, false, false, false, 0},
        {"3600, check-now though not due", 3600, kNow - 1, false, true, true, 1},
        {"0, check-now gives 1 not 2", 0, kNow, false, true, true, 1},
        {"test mode 86400, 4 s ago", 86400, kNow - 4, true, true, false, 0},
        {"test mode 86400, 5 s ago", 86400, kNow - 5, true, true, false, 1},
        {"test mode keeps -1", -1, 0, true, true, false, 0},
        {"test mode with 0", 0, kNow - 5, true, true, false, 2},
        {"last in the future (clock set back)", 3600, kNow + 86400, false, true, false, 1},
        {"last in the future, -1", -1, kNow + 86400, false, true, false, 0},
        {"sum beyond 64 bits is never due", INT64_MAX, kNow - 1, false, true, false, 0},
        {"sum below 64 bits is always due", INT64_MIN, -10, false, true, false, 1},
        {"last at the bottom", 3600, INT64_MIN, false, true, false, 1},
    };
    for (const Case& c : cases) {
        StubAU::AgentState state;
        state.ProbeArmed = c.armed;
        state.UpdateNowRequested = c.updateNow;
        StubAU::ShotSchedule schedule;
        schedule.ProbeSecondsInterval = c.interval;
        schedule.ProbeSecondsLast = c.last;
        EXPECT_EQ(StubAU::ShotTimeStatus(state, schedule, c.testMode, kNow), c.expected) << c.what;
        // Every call clears the check-now request and leaves ProbeArmed unchanged.
        EXPECT_FALSE(state.UpdateNowRequested) << c.what;
        EXPECT_EQ(state.ProbeArmed, c.armed) << c.what;
    }
}

TEST(ShotSchedule, OneSecondLaterTheCheckIsDue) {
    StubAU::AgentState state;
    // With the fields as interval then last, 3599 seconds after the last check is not due and 3600
    // seconds is.
    const StubAU::ShotSchedule schedule{3600, kNow - 3599};
    EXPECT_EQ(StubAU::ShotTimeStatus(state, schedule, false, kNow), StubAU::kNoShot);
    EXPECT_EQ(StubAU::ShotTimeStatus(state, schedule, false, kNow + 1), StubAU::kShot);
}

TEST(ShotSchedule, TestModeChecksEveryFiveSeconds) {
    StubAU::AgentState state;
    StubAU::ShotSchedule schedule{86400, kNow};
    int checks = 0;
    // Each check moves the last time to the current second, so in 30 seconds the checks fall on
    // seconds 5, 10, 15, 20, 25 and 30: six in all.
    for (int64_t second = 1; second <= 30; ++second) {
        if (StubAU::ShotTimeStatus(state, schedule, true, kNow + second) == StubAU::kShot) {
            ++checks;
            EXPECT_EQ(second % 5, 0) << second;
            schedule.ProbeSecondsLast = kNow + second;  // the check fetched the INFO file
        }
    }
    EXPECT_EQ(checks, 6);
}

}  // namespace
