// PublishedFileNameWin.h - module StubAU: the names PublishedFileName
// (PublishedFileName.h) protects, read from the running agent, and the
// stored name of the UPDATE file.
#pragma once

#include <string>

#include "agent/check/PublishedFileName.h"

namespace StubAU {

// The agent's own files that a published file must never replace: field 2
// of the agent's PackageDescriptor (AgentPackageField), the running
// executable's name, the INFO and ORIGINAL file names.
AgentOwnNames OwnAgentNames();

// The name under which the UPDATE file is fetched and launched:
// PublishedFileName of the INFO file's NameOfUpdateFile (its file-name
// part; empty when refused or empty).
std::string UpdateFileName();

}  // namespace StubAU
