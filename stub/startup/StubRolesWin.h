// StubRolesWin.h - module StubWin: the role of this start of the launcher and
// running it. The rules are in StubRoles.h; this side gathers the facts from
// the launcher's own package (Stub::OwnPackageInfo), file name and command
// line, and from the windows that other copies have open.
#pragma once

#include <string>

#include "startup/StubRoles.h"

namespace StubWin {

// The facts of this process: the package header of OwnPackageInfo, its agent
// name, the running executable's file name and the span level of the
// command line.
RoleFacts OwnRoleFacts();

// A top-level window of the transient copy's class (TransientWindowClassFor
// the agent name) exists: a transient copy runs on this machine.
bool X_ExeIsRunning();

// IsPlainAgent / IsTransientAgent of OwnRoleFacts.
bool ThisIs_Plain_AutoUpdate_Exe();
bool ThisIs_X_AutoUpdate_Exe();

// True when a top-level window of that class exists (hidden ones included);
// false for an empty name.
bool TopLevelWindowExists(const std::string& className);

// Chooses the role, sets MainWindowClass, and runs the role unless a window
// of that class exists already (then this start does nothing but, as the
// installed agent, forward its requests). Writes its decisions to the agent
// log. Returns when the role's work is done.
void DoRunStubWin();

// The spanned-media relaunch: copies the running executable into the SETUP
// folder (made new) as "Y_" + its name, keeping its modification time,
// and starts the copy hidden with RelaunchParameters, without waiting.
// Returns whether the copy was started; a failure is not reported otherwise.
bool SpannedMediaRelaunch();

// Copies `from` to the new file `to` (a file already there is not replaced:
// the copy fails) and gives the copy the last-write time of `from`. Returns
// false when the copy failed; a time that cannot be set leaves the copy with
// the time the system gave it.
bool CopyFileKeepingDate(const std::string& from, const std::string& to);

// Starts QuotedCommandLine(program, parameters) with the window shown
// hidden, and the program path given to the system as the program to run.
// Returns at once: true when the process was created.
bool StartHidden(const std::string& program, const std::string& parameters);

}  // namespace StubWin
