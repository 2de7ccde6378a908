// AgentState.h - module StubAU, pure part: the process-wide state of the
// auto-update agent as one value, and the two control messages that only
// set it (wm_ShutDown, wm_LocalMsg) plus the override list handed to a
// transient copy. No <windows.h>: window handles travel as integers.
//
// The agent has one thread; the Win32 side keeps one AgentState and passes
// it to the pure steps (AgentCommands.h, AgentTick.h, ShotSchedule.h).
#pragma once

#include <cstdint>
#include <string>

#include "descriptors/FlagOverrides.h"

namespace StubAU {

// What the agent is doing, readable by other processes (command 7).
enum AgentActivityCode : int32_t {
    kActivityIdle = 0,
    kActivityInfoFetch = 1,     // fetching the INFO file
    kActivityFileFetch = 2,     // fetching the UPDATE or INFORM file
    kActivityRunningSetup = 3,  // running the new setup
};

// Values of ForcedCycleState.
enum ForcedCycleCode : int32_t {
    kCycleScheduled = 0,
    kCycleOnDemand = 1,           // an on-demand check is in progress
    kCycleOnDemandRequested = 2,  // requested, taken up by the next tick
};

struct AgentState {
    // Ticks counted; a check is considered only while it is 1 or more. The
    // start value -3 makes the fourth tick the first that may check
    // (the main window sets it from "/SleepX=").
    int64_t AutoUpdateTimerCount = -3;
    int32_t ForcedCycleState = kCycleScheduled;
    // Ticks left before the agent quits; -1 (any negative value) = never.
    int64_t AgentLifeTicks = -1;
    bool UpdateNowRequested = false;
    bool JustDownloadInfoRequested = false;
    // Automatic checks allowed in this run (cleared after the run's only
    // check when ProbeSecondsInterval is 0).
    bool ProbeArmed = true;
    int32_t AgentActivity = kActivityIdle;
    // A tick is being handled; ticks that find it set return at once.
    bool Busy = false;
    // The eight flag overrides, 255 = not overridden.
    AUFiles::FlagOverrideSet FlagOverrides = AUFiles::NoFlagOverrides();
    // The registered listener; 0 until registered.
    uint64_t ListenerWindow = 0;
    uint32_t ListenerMessage = 0;
};

// The command number a listener is told to use (event 51).
constexpr uint32_t kAgentMsgNumber = 1125;

// Listener events.
enum ListenerEvent : int32_t {
    kEventInfoFetch = 40,  // detail 1 at start, 2 at end
    kEventFileFetch = 41,  // UPDATE or INFORM file
    kEventSetupRun = 42,
    kEventLoopEnded = 43,      // detail 0
    kEventMainWindow = 50,     // detail: the agent's main window handle
    kEventCommandNumber = 51,  // detail: kAgentMsgNumber
};

// wm_ShutDown: AgentLifeTicks := the tick count, read as a signed number of
// the message parameter's width (the Win32 side passes the WPARAM cast to
// int64_t, so (WPARAM)-1 is -1 on both 32 and 64 bits).
void ShutDownMsg(AgentState& state, int64_t tickCount);

// The broadcast handle (HWND_BROADCAST): a message posted to it reaches
// every top-level window.
constexpr uint64_t kBroadcastWindow = 0xFFFF;
// The first message number of a program's own (WM_USER).
constexpr uint32_t kFirstOwnMessage = 0x0400;

// True when a listener may be registered: `window` is a window (isWindow,
// asked by the caller) and not the broadcast handle, and `message` is at
// least kFirstOwnMessage. A listener's message is the application's own:
// the agent never sends a system message (WM_CLOSE, say) on its behalf, nor
// one to every window.
bool ListenerAcceptable(uint64_t window, uint32_t message, bool isWindow);

// wm_LocalMsg: when ListenerAcceptable, ListenerWindow := window and
// ListenerMessage := message; otherwise both := 0 (no listener). Either way
// an earlier registration is replaced. Returns whether it was accepted;
// only then the caller posts events 50 and 51 through NotifyListener.
bool LocalMsg(AgentState& state, uint64_t window, uint32_t message, bool isWindow);

// True when events are posted: both ListenerWindow and ListenerMessage are
// non-zero.
bool ListenerRegistered(const AgentState& state);

// Applies an override list ('|s0|...|s7|', AUFiles::ParseOverrideList) to
// the state's overrides: each numeric field sets its slot to its low byte, a
// missing or non-numeric field keeps the slot. The transient copy calls it
// at start with the value of "/TRANSIENTx=", so that overrides survive the
// restart after an update; an empty or malformed list changes nothing.
void ApplyOverrideList(AgentState& state, const std::string& overrideList);

}  // namespace StubAU
