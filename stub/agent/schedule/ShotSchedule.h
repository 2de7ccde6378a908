// ShotSchedule.h - module StubAU, pure part: whether a timer tick runs an
// update check (ShotTimeStatus). The ORIGINAL file's schedule values, the
// test mode and the agent time "now" (AgentTime.h) are passed in.
#pragma once

#include <cstdint>

#include "agent/core/AgentState.h"

namespace StubAU {

// Results of ShotTimeStatus.
enum ShotStatus : int32_t {
    kNoShot = 0,
    kShot = 1,
    kOnlyShot = 2,  // a check, and the run's only automatic one
};

// The interval that counts in test mode, whatever the file says.
constexpr int64_t kTestModeProbeSeconds = 5;

// Schedule values read from the ORIGINAL file (section OriginalSetup).
struct ShotSchedule {
    int64_t ProbeSecondsInterval = 0;  // 0 = once per run, -1 = never
    int64_t ProbeSecondsLast = 0;      // agent time of the last INFO fetch
};

// True when a check is due: now >= last + interval, computed without
// overflow (a sum above the 64-bit range is never reached, one below it
// always is). A last fetch later than now (the clock was set back) also
// counts as due, so checks do not stop until that date comes again.
bool ProbeTimeReached(int64_t now, int64_t probeSecondsLast, int64_t interval);

// Only when ProbeArmed or UpdateNowRequested: kShot when ProbeTimeReached
// with the file's interval (kTestModeProbeSeconds in test mode); kOnlyShot
// instead when the file's interval is 0; kNoShot when the file's interval
// is -1 (other negative intervals are always due); kShot whenever
// UpdateNowRequested. Otherwise kNoShot. Clears UpdateNowRequested in every
// case; changes nothing else.
int32_t ShotTimeStatus(AgentState& state, const ShotSchedule& schedule, bool testMode, int64_t now);

}  // namespace StubAU
