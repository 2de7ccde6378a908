// InstallFlowWin.h - module StubAU: the install half of the update cycle on
// the running system (InstallFlow.h over the files, the user and the
// processes) and the restart of the agent after it.
#pragma once

#include <string>

namespace StubAU {

// Tells or asks the user, downloads the new setup, stops the running
// program, runs the setup, records the new version, finishes. Returns true
// when the new setup ran and reported success. The downloaded setup file is
// gone afterwards whatever the outcome.
bool PerformAutoUpdate();

// Starts a fresh agent from the installed agent file and ends this one;
// keeps this one running (and logs why) when the fresh one cannot start or
// this one is due to quit by itself.
void ReStartAutoUpdateExe();

// The log lines of ReStartAutoUpdateExe when no fresh agent is started:
// the agent is due to quit by itself, the command line is refused, or the
// process could not be created (with the system's reason).
extern const char* const kRestartSkippedLifeTicks;
extern const char* const kRestartRefusedName;
std::string RestartFailedLine(const std::string& reason);

}  // namespace StubAU
