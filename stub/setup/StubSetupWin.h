// StubSetupWin.h - module StubSetup: the setup launch, from the first tick of
// the main window's timer to the ended setup program. Picks a temporary
// folder with room (asking the user when the package wants it or room is
// short), extracts the package, runs its setup program, takes over its exit
// code and cleans up. Everything runs on the GUI thread inside the timer
// handling; every wait lets the thread's messages run.
#pragma once

#include <string>
#include <vector>

#include "setup/ExitCodes.h"
#include "setup/LaunchHost.h"

class TGFileInfo;

namespace StubSetup {

// The setup launcher's work at the first tick of the main window's work
// timer (the window stops the timer first: it runs once): runs the
// download-first branch or PrepareAndRunSetup on the launcher's own package
// `own` (or, in a relaunch copy whose package lists its parts, the file of
// "/SpanDiskFName1=" with every part proven: ChoosePackageFile; an ignored
// switch is traced), with the launcher's parameters,
// in the foreground unless "/hide" is given or the package is marked silent;
// then deletes the SETUP folder (in use until then: a teardown of the main
// window meanwhile leaves it to this end) and posts the quit message.
// Returns how the launch ended; its ExitCode is the one the launcher ends
// with.
LaunchResult StartPackageSetup(LaunchHost& host, const TGFileInfo& own);

// Extracts packageFile into folder (or, when folder lacks room, a fresh
// folder below the alternative temporary root, removed again at the end)
// and runs its setup program with `parameters` (RunSetupProgram), showing
// its progress through `host`. agentName:
// the file name of the agent copy to write, empty for none. With foreground
// the user is asked first when the package wants it or room is short (No:
// nothing is extracted), and the main window is shown; otherwise nothing is
// asked or shown, and the boxes of the extraction (a bad checksum's
// "Bad CRC!", a write or decompression error, the disk prompt) become trace
// lines: a silent run never waits for a user. A bad checksum runs nothing.
// A setup program that cannot be started is reported the same way (an error
// box in the foreground, a trace line otherwise). Once host's main window has been destroyed (a second close), the
// boxes become trace lines too and no setup program is started. The SETUP folder is in use (SetupFolderUse) throughout.
// Returns the setup program's exit code when it ran, else the ExitCodes.h code of the cause (kExitUserDeclined for No
// to the space question or a destroyed window), and Succeeded only when the setup program deleted the launch atom.
LaunchResult PrepareAndRunSetup(LaunchHost& host, const std::string& folder, const std::string& packageFile,
                                const std::string& agentName, const std::string& parameters, bool foreground);

// Where PrepareAndRunSetup learns about room: the free bytes on a folder's
// drive and the alternative temporary root (AltTempRoot.h). The launcher
// asks the system (SystemRoom); a test hands in the room it wants to see.
class RoomProbe {
public:
    // Free bytes available on the drive of `folder`; 0 when unknown.
    virtual double FreeBytes(const std::string& folder) const = 0;
    // The alternative temporary root; "" for none.
    virtual std::string AlternativeRoot() const = 0;

protected:
    ~RoomProbe() = default;
};

// The system's room: Files::FreeDiskSpace and AlternativeTempRoot. Lives
// until the process ends.
const RoomProbe& SystemRoom();

// PrepareAndRunSetup with the room `room` reports (the form above uses
// SystemRoom). partDigests: when given, every part of the package is proven
// against them before it is read (UnPack::ExtractPackage); a part that
// differs is a damaged package (kExitDamagedPackage, the "Bad CRC!" box).
// Returns as that form.
LaunchResult PrepareAndRunSetup(LaunchHost& host, const std::string& folder, const std::string& packageFile,
                                const std::string& agentName, const std::string& parameters, bool foreground,
                                const RoomProbe& room, const std::vector<std::string>* partDigests = nullptr);

// The space question for extracting `package` into `folder` with
// `freeBytes` free there (see SpaceQuestionText), asked as a Yes/No box with
// the package's texts. Returns true when no question is due or the user
// answered Yes.
bool ConfirmSpace(const std::string& folder, const TGFileInfo& package, double freeBytes);

// The disk-prompt setting: "ForcePrompt" under kSpanDiskKey is "1".
bool ForcePrompt();

}  // namespace StubSetup
