#include "setup/SetupProgram.h"

#include <windows.h>

#include "base/FilesWin.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WinHandles.h"
#include "descriptors/DescriptorValues.h"
#include "process/ProcessViewerWin.h"
#include "process/StartProgram.h"
#include "setup/ExitCodes.h"
#include "setup/LaunchAtom.h"
#include "setup/StubSetup.h"

namespace StubSetup {

namespace {

// Waits in 500 ms steps with messages flowing until the process has ended;
// its exit code, or 0 when there is no process. Waiting on the handle, not
// polling the exit code, so a program that ends with 259 (the value the
// system reports for a running process) still ends the wait.
int WaitForExitCode(const WinHandles::UniqueHandle& process) {
    do {
        Utils::Delay(0, 500);
    } while (process && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT);
    DWORD code = 0;
    if (!process || !GetExitCodeProcess(process.Get(), &code)) return 0;
    return static_cast<int>(code);
}

void DeleteLinkIfAsked(bool asked, const std::string& link) {
    if (asked && !link.empty() && Files::FileExists(link)) DeleteFileA(link.c_str());
}

// The extracted setup program's file, opened without write or delete
// sharing: while the handle is open nobody can change, replace or rename
// the file that is started with the launcher's rights. Empty when it cannot
// be opened (the start then fails or runs what the system finds).
WinHandles::UniqueHandle HoldProgramFile(const std::string& folder, const std::string& runCommand,
                                         const std::string& parameters) {
    std::string program;
    std::string programParameters;
    SplitRunCommand(runCommand, parameters, program, programParameters);
    const std::string path = Utils::SetTrailingBackslash(folder, true) + program;
    return WinHandles::UniqueHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

LaunchResult RunSetupProgram(LaunchHost& host, const std::string& folder, const std::string& runCommand,
                             const std::string& parameters, bool foreground, std::string* startError) {
    SetupCommand command;
    command.folder = folder;
    command.runCommand = runCommand;
    command.launcherParameters = parameters;
    command.token = LaunchToken(GetCurrentThreadId());
    command.ownPath = Utils::GetExePath();
    command.autoUpdateProg = host.LauncherIsAgent();
    const std::string commandLine = SetupCommandLine(command);

    // Only the agent's update run removes the shortcuts its descriptors
    // name: an ordinary installer binds the descriptor files to its own
    // folder (often Downloads), where anyone may have left an INFO/ORIGINAL
    // pair naming files for the elevated launcher to delete.
    const bool updateRun = host.LauncherIsAgent();
    const std::string startUpLink = updateRun ? AUFiles::Original::StartUpLink() : std::string();
    const std::string checkForNewUpdateLink = updateRun ? AUFiles::Original::CheckforNewUpdateLink() : std::string();

    VDebug::Trace() << GetCurrentProcessId() << " ==== WinExec(Engine.exe) >>" << commandLine << "<<" << VDebug::endl;
    WinHandles::UniqueHandle programFile = HoldProgramFile(folder, runCommand, parameters);
    LaunchAtom atom(LaunchAtomName(command.token));
    const WinHandles::UniqueHandle process =
        Process::StartProgram("", commandLine, foreground ? SW_SHOWNORMAL : SW_HIDE);
    if (!process) {
        const std::string reason = Utils::GetLastErrorText();
        Utils::TraceLine("RunSetupProgram: cannot start " + commandLine + " (" + reason + ")");
        if (startError != nullptr)
            *startError = commandLine + "<P><P>Unable to start the setup program!<P><P>" + reason;
    }

    host.ShowMainWindow(false);
    Utils::Delay(0, 1000);
    LaunchResult result;
    result.ExitCode = process ? WaitForExitCode(process) : kExitSetupNotStarted;
    VDebug::Trace() << GetCurrentProcessId() << " ==== Setup program ended: " << result.ExitCode << VDebug::endl;
    programFile.Reset();
    ProcessViewer::WaitWhileWindowExists(DialogClassName(command.token), "");
    Utils::Delay(0, 1000);

    result.Succeeded = atom.TakeRemovedSignal();
    if (result.Succeeded && updateRun) {
        DeleteLinkIfAsked(AUFiles::Info::RemoveStartUpShortcut(), startUpLink);
        DeleteLinkIfAsked(AUFiles::Info::RemoveCheckForNewUpdateShortcut(), checkForNewUpdateLink);
    }
    return result;
}

}  // namespace StubSetup
