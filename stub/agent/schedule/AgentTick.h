// AgentTick.h - module StubAU, pure part: the order and the decisions of
// AutoUpdateTimerTick, the agent's work at every tick of its one-second
// timer. Everything that touches the system is an action the Win32 side
// supplies (TickActions), so the decisions run on any host.
//
// The Win32 actions (message boxes, downloads, waits) dispatch window
// messages, so timer messages may call AutoUpdateTimerTick again while a
// tick is inside an action; such a tick returns at once and is not counted.
#pragma once

#include <cstdint>
#include <string>

#include "agent/core/AgentState.h"
#include "agent/schedule/ShotSchedule.h"

namespace StubAU {

class TickActions {
public:
    virtual ~TickActions() = default;
    // A trace line that begins with the process id / one written as given.
    virtual void Trace(const std::string& text) = 0;
    virtual void TraceRaw(const std::string& text) = 0;
    // Fetches the INFO file only (events 40).
    virtual void JustDownloadInfoFile() = 0;
    // The message-box font from the ORIGINAL file.
    virtual void SetMsgBoxFont() = 0;
    // Posts the quit message (exit code 0) to the thread's queue.
    virtual void PostQuit() = 0;
    // The unforced test-mode read; returns TestMode.
    virtual bool CheckTestMode() = 0;
    // The ORIGINAL file's schedule values and the agent time now.
    virtual ShotSchedule ReadShotSchedule() = 0;
    virtual int64_t Now() = 0;
    // Asks the user before the check; sets status to 0 when declined.
    virtual void AskBeforeProbe(int32_t& status) = 0;
    // One update check.
    virtual void PerformShot() = 0;
};

// The trace line written when only the INFO file is fetched (without the
// process id).
extern const char* const kJustDownloadInfoTrace;

// One tick. Returns false, doing nothing, when a tick is already being
// handled (state.Busy); otherwise, in order:
//  - a pending JustDownloadInfoRequested is cleared and only
//    JustDownloadInfoFile runs (after kJustDownloadInfoTrace);
//  - else: SetMsgBoxFont; AgentActivity := 0; ForcedCycleState 2 becomes
//    1, and with 1 AutoUpdateTimerCount := 0; AgentLifeTicks 0 posts the
//    quit message, 0 or more is decreased by one; AutoUpdateTimerCount is
//    increased (trace " AutoUpdateTimerCount=" N). When it is then 1 or
//    more and this tick did not post the quit message (a check could
//    swallow the quit in its message pumps, or be cut off mid-install):
//    CheckTestMode, ShotTimeStatus (trace " ShotTimeStatus=" N); status 2
//    clears ProbeArmed; a due check is offered to AskBeforeProbe first when
//    on demand or flag override slot 0 is 1; a check still due runs
//    PerformShot; an on-demand state 1 returns to 0.
// At the end AgentActivity := 0 and Busy is cleared, also when an action
// throws (the exception then passes on). Returns true.
bool AutoUpdateTimerTick(AgentState& state, TickActions& actions);

}  // namespace StubAU
