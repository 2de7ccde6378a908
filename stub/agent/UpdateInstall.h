// UpdateInstall.h - module StubAU: the install half of the update cycle on
// the running system (GetOkToPerformAU, PerformAutoUpdate and
// ReStartAutoUpdateExe of UpdateCycle.h), and the names it works with.
#pragma once

#include <string>

#include "agent/PublishedFileName.h"

namespace StubAU {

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
