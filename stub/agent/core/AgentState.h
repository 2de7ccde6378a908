// AgentState.h - module StubAU, pure part: the state of the auto-update
// agent as one value, so every pure step can be tested on a state of its
// own, and the control messages that only set it. Window handles travel as
// integers so that this builds without <windows.h>. The agent has one
// thread: nothing here is locked.
#pragma once

#include <cstdint>
#include <string>

#include "descriptors/FlagOverrides.h"

namespace StubAU {

// What the agent is doing, readable by other processes (command 7); the
// numbers are part of that contract.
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

// The command number a listener is told to use (event 51); it must stay
// equal to the wm_AgentMsg number the main window answers.
constexpr uint32_t kAgentMsgNumber = 1125;

// Listener events; listeners in other programs rely on the numbers.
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

// wm_LocalMsg: registers the listener when ListenerAcceptable. A refused
// request also drops an earlier listener, so after any request the listener
// is exactly the one last asked for, or none. Returns whether it was
// accepted; only then may the caller post events 50 and 51.
bool LocalMsg(AgentState& state, uint64_t window, uint32_t message, bool isWindow);

// True when events are posted: both ListenerWindow and ListenerMessage are
// non-zero.
bool ListenerRegistered(const AgentState& state);

// Applies an override list ('|s0|...|s7|') to the state's overrides: each
// numeric field sets its slot to its low byte, a missing or non-numeric
// field keeps the slot, so an empty or malformed list changes nothing. The
// caller publishes the result (PublishFlagOverrides).
void ApplyOverrideList(AgentState& state, const std::string& overrideList);

}  // namespace StubAU
