/*
 * Runs one tick of the agent's update timer against the shared AgentState, with every outside
 * effect passed through TickActions. A tick either serves a pending request to download only the
 * INFO file, or advances the life and timer counters and may then consider an update check. The
 * Busy flag, held by TickEnd, keeps a tick that arrives while another is still running from doing
 * anything.
 */
#include "agent/schedule/AgentTick.h"

namespace StubAU {

namespace {

// Ends a handled tick on every path out of it.
class TickEnd {
public:
    // Busy is set on construction and cleared in the destructor, so every return path of the tick,
    // the early one included, clears it and resets the activity.
    explicit TickEnd(AgentState& state) : state_(state) { state_.Busy = true; }
    ~TickEnd() {
        state_.AgentActivity = kActivityIdle;
        state_.Busy = false;
    }
    TickEnd(const TickEnd&) = delete;
    TickEnd& operator=(const TickEnd&) = delete;

private:
    AgentState& state_;
};

void ConsiderCheck(AgentState& state, TickActions& actions) {
    const bool testMode = actions.CheckTestMode();
    const ShotSchedule schedule = actions.ReadShotSchedule();
    int32_t status = ShotTimeStatus(state, schedule, testMode, actions.Now());
    actions.Trace(" ShotTimeStatus=" + std::to_string(status));
    if (status == kOnlyShot) state.ProbeArmed = false;
    if (status > kNoShot && (state.ForcedCycleState == kCycleOnDemand || state.FlagOverrides[0] == 1)) {
        actions.AskBeforeProbe(status);
    }
    if (status > kNoShot) actions.PerformShot();
    // On-demand mode lasts for a single consideration before it falls back to scheduled.
    if (state.ForcedCycleState == kCycleOnDemand) state.ForcedCycleState = kCycleScheduled;
}

}  // namespace

const char* const kJustDownloadInfoTrace = "-------------- JustDownloadInfoFile ---------------";

bool AutoUpdateTimerTick(AgentState& state, TickActions& actions) {
    if (state.Busy) return false;
    TickEnd end(state);

    if (state.JustDownloadInfoRequested) {
        actions.TraceRaw(kJustDownloadInfoTrace);
        state.JustDownloadInfoRequested = false;
        actions.JustDownloadInfoFile();
        return true;
    }

    actions.SetMsgBoxFont();
    state.AgentActivity = kActivityIdle;
    if (state.ForcedCycleState == kCycleOnDemandRequested) state.ForcedCycleState = kCycleOnDemand;
    if (state.ForcedCycleState == kCycleOnDemand) state.AutoUpdateTimerCount = 0;
    // A negative value is never decremented, so the quit is posted once. Example: from 2, ticks
    // leave 1, then 0; the third tick posts the quit and leaves -1 from then on.
    const bool quitPosted = state.AgentLifeTicks == 0;
    if (quitPosted) actions.PostQuit();
    if (state.AgentLifeTicks >= 0) --state.AgentLifeTicks;
    // The counter saturates at INT64_MAX instead of overflowing.
    if (state.AutoUpdateTimerCount < INT64_MAX) ++state.AutoUpdateTimerCount;
    actions.Trace(" AutoUpdateTimerCount=" + std::to_string(state.AutoUpdateTimerCount));

    // No check is considered on the tick that posts the quit.
    if (state.AutoUpdateTimerCount >= 1 && !quitPosted) ConsiderCheck(state, actions);
    return true;
}

}  // namespace StubAU
