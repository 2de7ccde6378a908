#include "agent/schedule/ShotSchedule.h"

namespace StubAU {

bool ProbeTimeReached(int64_t now, int64_t probeSecondsLast, int64_t interval) {
    if (probeSecondsLast > now) return true;
    int64_t due = 0;
    if (__builtin_add_overflow(probeSecondsLast, interval, &due)) return interval < 0;
    return now >= due;
}

int32_t ShotTimeStatus(AgentState& state, const ShotSchedule& schedule, bool testMode, int64_t now) {
    int32_t status = kNoShot;
    if (state.ProbeArmed || state.UpdateNowRequested) {
        const int64_t interval = testMode ? kTestModeProbeSeconds : schedule.ProbeSecondsInterval;
        if (ProbeTimeReached(now, schedule.ProbeSecondsLast, interval)) status = kShot;
        if (schedule.ProbeSecondsInterval == 0 && status == kShot) status = kOnlyShot;
        if (schedule.ProbeSecondsInterval == -1) status = kNoShot;
        if (state.UpdateNowRequested) status = kShot;
    }
    state.UpdateNowRequested = false;
    return status;
}

}  // namespace StubAU
