/*
 * Connects the pure install flow and the restart step to Windows. PerformAutoUpdate() gathers the
 * INFO values, the stored UPDATE name and the s-texts into InstallInputs, then runs the pure flow
 * with SystemInstallActions. That actions object keeps the fetched file in update_ from
 * DownloadUpdate through RunSetup to DeleteUpdateFile, so the setup runs the file exactly as
 * downloaded. ReStartAutoUpdateExe starts a new agent copy and, only when it started, posts
 * WM_DESTROY to this agent's main window.
 */
#include "agent/install/InstallFlowWin.h"

#include <windows.h>

#include "agent/check/DownloadWin.h"
#include "agent/check/PublishedFileNameWin.h"
#include "agent/control/TransientCopy.h"
#include "agent/core/AgentStateWin.h"
#include "agent/install/InstallFlow.h"
#include "agent/install/ShutDownStepWin.h"
#include "base/FilesWin.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/UtilsPath.h"
#include "base/UtilsWindows.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorNamesWin.h"
#include "descriptors/DescriptorValues.h"
#include "net/InetHTTPWin.h"
#include "package/TGFileInfo.h"
#include "process/StartProgram.h"
#include "setup/SetupFolderWin.h"
#include "setup/StubSetupWin.h"

namespace StubAU {

namespace {

// Field 2 of the agent's own package descriptor; it is empty when the executable carries no
// package.
std::string OwnAgentFile() { return AgentPackageField(2); }

// Inherits SystemShutDownActions alongside InstallActions. An instance serves one
// PerformAutoUpdate call, because update_ holds that call's fetched file.
class SystemInstallActions : public InstallActions, public SystemShutDownActions {
public:
    void Delay(int milliseconds) override { Utils::Delay(0, milliseconds); }
    void SetActivity(int32_t activity) override { Agent().AgentActivity = activity; }
    void NotifyListener(int32_t event, int64_t detail) override { StubAU::NotifyListener(event, detail); }
    bool DownloadUpdate(const std::string& location, const std::string& name) override {
        // The error text is discarded; only the boolean result reaches the flow. A successful
        // fetch is recorded in update_.
        std::string error;
        return DownloadFileAU(location, name, DownloadKind::Update, error, &update_);
    }
    ShutDownOutcome ShutDown() override { return ShutDownRunningProgram(); }
    // Runs the fetched file, still held, so nobody can change it before the
    // setup program has ended; `name` (the published name) is not a path.
    bool RunSetup(const std::string& name) override {
        // An empty path means no download filled update_. The setup is not run, and false makes
        // the cycle finish as a failed setup.
        if (update_.Path().empty()) {
            VDebug::WriteLog("PerformAutoUpdate() - no fetched file to run for " + name);
            return false;
        }
        // Example: an INFO file at C:\a\info.ini gives the parameter
        // /OriginalInfoFile="C:\a\info.ini".
        const std::string parameters = "/OriginalInfoFile=\"" + AUFiles::GetInfoFileName() + "\"";
        const StubSetup::LaunchResult launched =
            StubSetup::PrepareAndRunSetup(AgentHost(), StubSetup::GetSetupFolder(), update_.Path(), OwnAgentFile(),
                                          parameters, !AUFiles::Info::BackgroundUpdate());
        // The agent, too, ends with the exit code of the last setup it ran.
        AgentHost().KeepExitCode(launched.ExitCode);
        // The SETUP folder is deleted whether or not the setup succeeded.
        StubSetup::DeleteSetupFolder();
        return launched.Succeeded;
    }
    // Under a pin the installed version is the one the signed package
    // states, not what the unsigned INFO file says.
    void RecordNewVersion() override {
        int64_t signedVersion = 0;
        // When SignedUpdateVersion returns true, its out value is written; otherwise VersionNew
        // from the INFO file is written.
        AUFiles::WriteVersionOriginal(SignedUpdateVersion(signedVersion) ? signedVersion : AUFiles::Info::VersionNew());
    }
    // Deletes only what the download created: the fetched file and its
    // folder. A file of the published name in the agent folder is not ours.
    void DeleteUpdateFile(const std::string&) override {
        const std::string path = update_.Path();
        const std::string folder = update_.Folder();
        // update_ is cleared before the checks, so a repeated call finds an empty path and folder
        // and logs nothing. A file or folder still present is only logged, never retried.
        update_.Clear();
        if (!path.empty() && Files::FileExists(path)) {
            VDebug::WriteLog("Cannot delete >" + path + "<: " + Utils::GetLastErrorText());
        } else if (!folder.empty() && Files::DirectoryExists(folder)) {
            VDebug::WriteLog("Cannot remove >" + folder + "<: it is not empty");
        }
    }
    void Finish(bool succeeded, const ShutDownOutcome& outcome) override { FinishUpdate(succeeded, outcome); }

private:
    FetchedFile update_;
};

}  // namespace

// The skip and refusal lines ReStartAutoUpdateExe writes to the log.
const char* const kRestartSkippedLifeTicks = ".. ReStartAutoUpdateExe() - AgentLifeTicks > 0, no new agent";
const char* const kRestartRefusedName = ".. ReStartAutoUpdateExe() - no usable agent file name, no new agent";

std::string RestartFailedLine(const std::string& reason) {
    return ".. ReStartAutoUpdateExe() - the new agent did not start, this one keeps running: " + reason;
}

bool PerformAutoUpdate() {
    InstallInputs in;
    in.DownloadURL_UPDATE = AUFiles::Info::DownloadURL_UPDATE();
    in.NameOfUpdateFile = AUFiles::Info::NameOfUpdateFile();
    // A refused name comes back empty. The pure flow then logs it and skips the download.
    in.UpdateFileName = PublishedFileName(in.NameOfUpdateFile, OwnAgentNames());
    in.Flags.RequestConfirmationBeforeDownload = AUFiles::Info::RequestConfirmationBeforeDownload();
    in.Flags.RequestConfirmationBeforeDownloadForce = AUFiles::Info::RequestConfirmationBeforeDownloadForce();
    in.Flags.RequestConfirmationBeforeInstall = AUFiles::Info::RequestConfirmationBeforeInstall();
    in.Flags.RequestConfirmationBeforeInstallForce = AUFiles::Info::RequestConfirmationBeforeInstallForce();
    // The state is read once per cycle, so a change during the cycle does not alter which boxes it
    // shows.
    in.ForcedCycleState = Agent().ForcedCycleState;
    in.ProgramName = AUFiles::Info::ProgramName();
    in.S11 = AUFiles::ReadAutoUpdateText("s11");
    in.S12 = AUFiles::ReadAutoUpdateText("s12");
    in.S13 = AUFiles::ReadAutoUpdateText("s13");
    in.S14 = AUFiles::ReadAutoUpdateText("s14");
    in.S18 = AUFiles::ReadAutoUpdateText("s18");
    in.S19 = AUFiles::ReadAutoUpdateText("s19");
    in.S20 = AUFiles::ReadAutoUpdateText("s20");
    SystemInstallActions actions;
    return PerformAutoUpdate(in, actions);
}

void ReStartAutoUpdateExe() {
    VDebug::WriteLog(".. ReStartAutoUpdateExe() - Start");
    // When the state rules out a restart, only the skip line is logged and no process starts.
    if (!RestartsAfterUpdate(Agent())) {
        VDebug::WriteLog(kRestartSkippedLifeTicks);
    } else {
        const std::string program = AUFiles::GetAgentFolder() + OwnAgentFile();
        const std::string commandLine =
            ReStartCommandLine(AUFiles::GetAgentFolder(), OwnAgentFile(), Agent().FlagOverrides);
        // An empty command line means ReStartCommandLine found no usable agent file name.
        if (commandLine.empty()) {
            VDebug::WriteLog(kRestartRefusedName);
        } else {
            VDebug::WriteLog(".. WinExec - " + commandLine);
            const bool started = Process::StartProgramDetached(program, commandLine, SW_HIDE);
            // The error text is captured right after the start attempt, before the delay can
            // change the last error.
            const std::string reason = started ? std::string() : Utils::GetLastErrorText();
            // One second passes on both paths before this agent acts further.
            Utils::Delay(0, 1000);
            if (started) {
                VDebug::WriteLog(".. PostMessage(WM_DESTROY)");
                // WM_DESTROY goes to this agent's own main window only after the new copy has
                // started. A failed start leaves this agent running.
                PostMessageA(static_cast<HWND>(AgentMainWindow()), WM_DESTROY, 0, 0);
            } else {
                VDebug::WriteLog(RestartFailedLine(reason));
            }
        }
    }
    VDebug::WriteLog(".. ReStartAutoUpdateExe() - End");
}

}  // namespace StubAU
