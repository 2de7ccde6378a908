// DownloadFirst.h - module StubSetup: the launch of a package published
// without its setup (DownloadFirst set): the setup file is found next to the
// launcher or downloaded, checked against the launcher's token and run
// through PrepareAndRunSetup.
#pragma once

#include <string>

namespace StubSetup {

// The download-first branch of StartPackageSetup for the SETUP folder and
// the agent name. Not built yet: writes one trace line saying so, runs
// nothing and leaves ExitCode as it is. Returns nothing.
void DownloadFirstSetup(const std::string& setupFolder, const std::string& agentName);

}  // namespace StubSetup
