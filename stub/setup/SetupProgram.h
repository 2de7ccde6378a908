// SetupProgram.h - module StubSetup: starting the packaged setup program
// after extraction, waiting for it and for everything it leaves open, and
// taking over its exit code.
#pragma once

#include <string>

#include "setup/ExitCodes.h"
#include "setup/LaunchHost.h"

namespace StubSetup {

// Runs the setup program of `runCommand` (as ExtractPackage returned it)
// extracted into `folder`, with the command line SetupCommandLine builds
// from the launcher's `parameters`, shown normally when foreground, hidden
// otherwise. The setup program is told whether the launcher is the agent
// (host.LauncherIsAgent). The program's file is held open without write or
// delete sharing from before the start until the process has ended. Adds
// the launch atom first and hides the main
// window (through host); waits until the process has ended (whatever its
// exit code), then waits while
// its dialog window (DialogClassName) exists. When the setup program deleted
// the launch atom and the launcher is the agent (an update run), removes the
// startup and check-for-update shortcuts the INFO descriptor asks to remove;
// an ordinary setup launcher removes nothing, whatever descriptor files lie
// beside it.
// startError (when not null) receives why the setup program could not be
// started - its command line, "Unable to start the setup program!" and the
// system's text, in message-box markup - for the caller to show; it is left
// empty when the program started.
// Returns the program's exit code (kExitSetupNotStarted when it could not
// be started) and Succeeded when it deleted the launch atom (otherwise the
// atom is deleted here).
LaunchResult RunSetupProgram(LaunchHost& host, const std::string& folder, const std::string& runCommand,
                             const std::string& parameters, bool foreground, std::string* startError = nullptr);

}  // namespace StubSetup
