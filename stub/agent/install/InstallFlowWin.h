// InstallFlowWin.h - module StubAU: the install half of the update cycle on
// the running system (InstallFlow.h over the files, the user and the
// processes) and the restart of the agent after it.
#pragma once

#include <string>

namespace StubAU {

// The install half over the INFO and ORIGINAL files of this agent (the
// promises are those of InstallFlow.h). Returns true only when the new
// setup ran and reported success. The fetched setup file and its folder are
// removed whatever the outcome; what cannot be removed is logged, never
// reported as a failure of the update.
bool PerformAutoUpdate();

// Starts a fresh agent from the installed agent file, so the agent that
// runs is the one the setup just installed, and then ends this one. Keeps
// this one running, and logs why, when the fresh one cannot start or this
// one is due to quit by itself anyway (AgentLifeTicks).
void ReStartAutoUpdateExe();

// The log lines of ReStartAutoUpdateExe when no fresh agent is started:
// the agent is due to quit by itself, the command line is refused, or the
// process could not be created (with the system's reason).
extern const char* const kRestartSkippedLifeTicks;
extern const char* const kRestartRefusedName;
std::string RestartFailedLine(const std::string& reason);

}  // namespace StubAU
