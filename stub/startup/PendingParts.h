// PendingParts.h - the entry points of work that is not built yet but that
// the start-up sequence and the main window already call: the transient
// agent copy and its control messages, the agent's timer tick and test mode.
// Each does the least its callers rely on (stated per function), so the
// roles and the window can run and be tested in full already.
//
// When a piece of work arrives in its own module, its definition moves there
// and its declaration here gives way to that module's header.
#pragma once

#include <windows.h>

// UnloadWinInet, called at program end, lives in its module.
#include "net/InetHTTP.h"

namespace StubWin {

// Installed agent: makes and starts the transient "X_" copy. Does nothing yet.
void CreateAndRun_X_Exe();

// Installed agent: forwards the command line's control requests to the
// transient copy; wasRunning tells whether the copy ran before this start.
// Returns whether a message was posted: false (nothing is forwarded yet).
bool HandleParamOK(bool wasRunning);

// Posts an event to the registered listener window. Does nothing yet (no
// listener can register yet).
void NotifyListener(int event, LPARAM detail);

// Handling of the control messages wm_ShutDown and wm_LocalMsg (nothing yet)
// and wm_AgentMsg (returns the command's result: 0 for every command yet).
void HandleShutDownMsg(WPARAM wParam, LPARAM lParam);
void HandleLocalMsg(WPARAM wParam, LPARAM lParam);
LRESULT HandleAgentMsg(WPARAM wParam, LPARAM lParam);

}  // namespace StubWin

namespace StubAU {

// The agent's tick counter; a check is considered only while it is 1 or
// more. Starts at -3 (WinMain sets it from "/SleepX=").
extern int AutoUpdateTimerCount;

// Reads the registry's test-mode settings (forced: now; otherwise at most
// every 30 seconds) and returns whether test mode is on: false yet.
bool CheckTestMode(bool forced);

// The agent's work at every tick of the main window's timer. Does nothing yet.
void AutoUpdateTimerTick();

}  // namespace StubAU
