// AgentTick.h - module StubAU, pure part: AutoUpdateTimerTick, the agent's
// work at every tick of its one-second timer. Everything that touches the
// system is an action the Windows side supplies (TickActions).
//
// The Windows actions (message boxes, downloads, waits) dispatch window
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

// One tick over `state`. Returns false, doing nothing, when a tick is
// already being handled (state.Busy); true otherwise. A pending "just fetch
// the INFO file" request is the whole of its tick. Otherwise the tick counts
// (AutoUpdateTimerCount, AgentLifeTicks: at 0 the quit message is posted)
// and, once the count reaches 1, may run one check (PerformShot) when
// ShotTimeStatus says one is due and AskBeforeProbe, asked on demand or
// under flag override 0, does not decline it. The tick that posts the quit
// message runs no check: its message pumps could swallow the quit, or the
// agent could be cut off in the middle of an install. AgentActivity and
// Busy are reset on every way out, also when an action throws (the
// exception passes on).
bool AutoUpdateTimerTick(AgentState& state, TickActions& actions);

}  // namespace StubAU
