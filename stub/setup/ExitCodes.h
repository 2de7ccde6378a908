// ExitCodes.h - module StubSetup: the setup launcher's exit codes when its
// setup program did not run. Whenever the setup program ran, the launcher
// ends with that program's own code instead. The values follow the
// installer-failure codes deployment tools already read (1602 cancelled,
// 1603 fatal error, 16xx nothing installed), so a script or a software
// distribution tool never takes a launch that installed nothing for a
// success.
#pragma once

namespace StubSetup {

// The setup program ran and ended with 0, or the package names no setup
// program, or another launcher of the same setup was already running (the
// second start hands over to it).
constexpr int kExitDone = 0;

// The setup file of a download-first package could not be obtained: no
// Internet connection, a failed download, a file without the launcher's
// token.
constexpr int kExitDownloadFailed = 1;

// The user answered No to the space question or to the download question,
// or closed the launcher's window during the launch (the second close
// request): nothing was installed by the user's choice.
constexpr int kExitUserDeclined = 1602;

// A record of the package could not be decompressed (or memory ran out
// during extraction).
constexpr int kExitDecompressionFailed = 1603;

// A further part (disk) of a spanned package was not supplied: the disk
// prompt was cancelled, or a silent run could not ask for it.
constexpr int kExitDiskDeclined = 1612;

// The extracted setup program could not be started.
constexpr int kExitSetupNotStarted = 1619;

// The package is damaged: a part failed its checksum, lacks the package
// mark, or the first part is missing.
constexpr int kExitDamagedPackage = 1620;

// How one setup launch ended: what the launch functions return instead of
// leaving the exit code in a process-wide variable.
struct LaunchResult {
    // The setup program ran and deleted the launch atom, its sign of
    // success (an update counts as installed only then).
    bool Succeeded = false;
    // The setup program's exit code when it ran, whatever it is; otherwise
    // the code above for why none ran.
    int ExitCode = kExitDone;
};

}  // namespace StubSetup
