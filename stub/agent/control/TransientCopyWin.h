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
// demands a new one. Failures are logged, never reported: a copy that
// cannot be written is still started when it equals this agent, but one
// that differs (an older agent in use elsewhere) is not started at all
// (CopyNotStartedLine), so an old agent never runs in place of this one.
// Waits "/WAIT=" seconds first with messages flowing, and, when the
// launcher was given parameters, at most 3 s for the copy to run, so the
// requests that follow find it.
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
// copy without one is lost. Also applies "/TRANSIENTx=" to this agent's
// flag overrides. Returns true when a request was forwarded; that is also
// true when the window never appeared and so nothing reached the copy
// (logged "No window of").
bool HandleParamOK(bool wasRunning, const std::string& copyWindowClass);

// Transient copy at start: the first timer count from the command line
// (StartTimerCount) and the override list "/TRANSIENTx=" applied to the
// flag overrides and published, so they survive the restart after an
// update.
void StartTransientRun();

}  // namespace StubAU
