// DownloadFirstWin.h - module StubSetup: the launch of a package published
// without its setup (DownloadFirst set): the setup file is found next to the
// launcher or downloaded, checked against the launcher's token and run
// through PrepareAndRunSetup.
#pragma once

#include <string>

#include "setup/ExitCodes.h"
#include "setup/LaunchHost.h"

class TGFileInfo;

namespace StubSetup {

// The download-first branch of StartPackageSetup for the launcher's own
// package `own`, the SETUP folder and the agent name, showing its progress
// through `host`: writes the agent executable (when agentName is not empty)
// from the launcher's own file into setupFolder, then DownloadAndRunSetup
// with the package's download address - or the launcher's own folder when
// the setup file lies there and the package does not always download.
// Returns what DownloadAndRunSetup returns.
LaunchResult DownloadFirstSetup(LaunchHost& host, const TGFileInfo& own, const std::string& setupFolder,
                                const std::string& agentName);

// Fetches the setup file `fileName` (from `base` + "/" + fileName when it
// is not at base + "\" + fileName already), checks that it carries the
// launcher's download token and runs PrepareAndRunSetup on it from folder.
// A downloaded file is deleted afterwards, with the part files a failed
// transfer left. Errors are shown in a box unless
// the run is silent. Returns PrepareAndRunSetup's result when the setup
// program was run; otherwise ExitCode kExitUserDeclined (the download
// question answered No) or kExitDownloadFailed (no connection, failed
// download, wrong token or signature).
LaunchResult DownloadAndRunSetup(LaunchHost& host, const TGFileInfo& own, const std::string& folder,
                                 const std::string& base, const std::string& fileName);

}  // namespace StubSetup
