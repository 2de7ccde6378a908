// InstallFlowWin.h - module StubAU: the install half of the update cycle on
// the running system (GetOkToPerformAU, PerformAutoUpdate and
// ReStartAutoUpdateExe of UpdateCycle.h), and the names it works with.
#pragma once

#include <string>

#include "agent/check/PublishedFileName.h"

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

// The agent's own files that a published file must never replace: field 2
// of the agent's PackageDescriptor (AgentPackageField), the
// running executable's name, the INFO and ORIGINAL file names.
AgentOwnNames OwnAgentNames();

// The name under which the UPDATE file is fetched, launched and deleted:
// PublishedFileName of the INFO file's NameOfUpdateFile (its file-name
// part; empty when refused or empty).
std::string UpdateFileName();

// The log lines of ReStartAutoUpdateExe when no fresh agent is started:
// the agent is due to quit by itself, the command line is refused, or the
// process could not be created (with the system's reason).
extern const char* const kRestartSkippedLifeTicks;
extern const char* const kRestartRefusedName;
std::string RestartFailedLine(const std::string& reason);

}  // namespace StubAU
