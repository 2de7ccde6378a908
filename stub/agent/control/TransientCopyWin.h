// TransientCopyWin.h - module StubAU: the installed agent never runs the agent
// itself, so that an update can replace its file at any time. It copies
// itself to "X_" + its name beside itself, starts that transient copy hidden
// and forwards the control requests of its own command line ("/STOP=",
// "/WM_MSG=", "/TEST=") to the copy as window messages. The copy takes the
// parameters it was started with ("/SleepX=", "/TRANSIENTx=") at start.
#pragma once

#include <string>

namespace StubAU {

// Installed agent: makes and starts the copy when this is the agent's
// package (autoUpdateProg), the own name equals agentName (trimmed, any
// letter case) and no copy runs yet (copyRunning false) or "/_ZZ=99"
// demands a new one. Waits "/WAIT=" seconds first (messages flowing). The
// copy's file is replaced when it is not in use; a copy that cannot be
// written or started is logged and left, and one that could not be written
// and differs from this agent (an older agent in use elsewhere) is not
// started at all (logged, CopyNotStartedLine). When the launcher was given
// parameters, waits (at most 3 s) until the copy runs.
void CreateAndRun_X_Exe(bool autoUpdateProg, bool copyRunning, const std::string& agentName);

// The log line when the copy could not be written and differs from this
// agent.
std::string CopyNotStartedLine(const std::string& copy);

// Installed agent: posts the requests of its command line to the copy's
// main window: "/STOP=N" (N >= 0) as wm_ShutDown N, "/WM_MSG=w:m" as
// wm_LocalMsg, "/TEST=N" (N >= 0) as wm_AgentMsg 31 with N and, when the
// copy did not run before this start (wasRunning false) and N > 0, also
// wm_ShutDown 2. Nothing is posted when the copy's file does not exist.
// The main window is the copy's window of class copyWindowClass (the class
// the copy registers) in the copy's process: while the copy shows a
// question, that box would score as its main window and drop the requests.
// Before posting it waits (bounded) for that window, since a message to a
// copy without one is lost. Returns whether a message was posted.
bool HandleParamOK(bool wasRunning, const std::string& copyWindowClass);

// Transient copy at start: AutoUpdateTimerCount := -"/SleepX=" (when given
// and 0 or more) and the override list "/TRANSIENTx=" applied to the flag
// overrides (so they survive the restart after an update).
void StartTransientRun();

}  // namespace StubAU
