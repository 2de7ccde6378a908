#include "agent/UpdateInstall.h"

#include <windows.h>

#include "agent/AgentDownload.h"
#include "agent/AgentRuntime.h"
#include "agent/DownloadSize.h"
#include "agent/InstallFlow.h"
#include "agent/ShutDownProgram.h"
#include "agent/TransientCopyRules.h"
#include "agent/UpdateCycle.h"
#include "agent/UpdateGate.h"
#include "base/Files.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/UtilsPath.h"
#include "base/UtilsWindows.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorFiles.h"
#include "descriptors/DescriptorValues.h"
#include "net/InetHTTP.h"
#include "package/TGFileInfo.h"
#include "process/StartProgram.h"
#include "setup/SetupFolder.h"
#include "setup/StubSetup.h"

namespace StubAU {

namespace {

void TraceWithId(const std::string& text) { VDebug::Trace() << GetCurrentProcessId() << text << VDebug::endl; }

std::string OwnAgentFile() { return AgentPackageField(2); }

// The gate's facts, read from the files at the moment the gate asks; every
// number with all its 64 bits, so that the gate can refuse what does not
// fit instead of cutting it.
class FileGateFacts : public GateFacts {
public:
    // A pinned agent that announces (AutoInform 1) keeps what it announced
    // apart from the installed version; an announcement is shown once all
    // the same.
    int64_t VersionOriginal() override {
        const int64_t installed = AUFiles::ReadInteger(AUFiles::Key::VersionOriginal);
        if (!TGFileInfo::DescriptorHasPin(AgentPackageDescriptor()) ||
            AUFiles::ReadInteger(AUFiles::Key::AutoInform) != 1) {
            return installed;
        }
        const int64_t announced = AUFiles::ReadInteger(AUFiles::Key::VersionAnnounced);
        return announced > installed ? announced : installed;
    }
    int64_t VersionNew() override { return AUFiles::ReadInteger(AUFiles::Key::VersionNew); }
    int64_t InfoStamp() override { return AUFiles::ReadInteger(AUFiles::Key::InfoStamp); }
    int64_t OriginalStamp() override { return AUFiles::ReadInteger(AUFiles::Key::OriginalStamp); }
    bool ReAskTimeReached() override {
        return StubAU::ReAskTimeReached(AUFiles::ReadInteger(AUFiles::Key::ReAskSecondsInterval),
                                        AUFiles::ReadInteger(AUFiles::Key::ReAskSecondsLast), Utils::GetNowSeconds());
    }
    bool CheckValidVersions() override {
        return StubAU::CheckValidVersions(AUFiles::Info::ValidVersions(),
                                          AUFiles::ReadInteger(AUFiles::Key::VersionOriginal));
    }
    bool CheckDownloadSize() override;
};

class SystemSizeProbe : public DownloadSizeProbe {
public:
    // FileExists refuses wildcards, so the size is that of this very file.
    bool LocalFileSize(const std::string& path, int64_t& size) override {
        if (!Files::FileExists(path)) return false;
        size = Files::FileSizeByName(path);
        return true;
    }
    bool IsInternetConnected() override { return InetHTTP::IsInternetConnected(); }
    int64_t HTTP_GetFileSize(const std::string& url) override { return InetHTTP::HTTP_GetFileSize(url); }
    void WriteLog(const std::string& line) override { VDebug::WriteLog(line); }
};

bool FileGateFacts::CheckDownloadSize() {
    DownloadSizeInputs in;
    in.Location = AUFiles::Info::DownloadURL_UPDATE();
    in.NameOfUpdateFile = AUFiles::Info::NameOfUpdateFile();
    in.NameOfInformFile = AUFiles::Info::NameOfInformFile();
    in.AutoInform = AUFiles::Info::AutoInform();
    in.SizeOfUpdateFile = AUFiles::ReadInteger(AUFiles::Key::SizeOfUpdateFile);
    in.SizeOfInformFile = AUFiles::ReadInteger(AUFiles::Key::SizeOfInformFile);
    in.TestMode = TestMode();
    in.TestModeURL = TestModeURL();
    SystemSizeProbe probe;
    return StubAU::CheckDownloadSize(in, probe);
}

class SystemInstallActions : public InstallActions, public SystemShutDownActions {
public:
    void Delay(int milliseconds) override { Utils::Delay(0, milliseconds); }
    void SetActivity(int32_t activity) override { Agent().AgentActivity = activity; }
    void NotifyListener(int32_t event, int64_t detail) override { StubAU::NotifyListener(event, detail); }
    bool DownloadUpdate(const std::string& location, const std::string& name) override {
        std::string error;
        return DownloadFileAU(location, name, DownloadKind::Update, error, &update_);
    }
    ShutDownOutcome ShutDown() override { return ShutDownRunningProgram(); }
    // Runs the fetched file, still held, so nobody can change it before the
    // setup program has ended; `name` (the published name) is not a path.
    bool RunSetup(const std::string& name) override {
        if (update_.Path().empty()) {
            VDebug::WriteLog("PerformAutoUpdate() - no fetched file to run for " + name);
            return false;
        }
        const std::string parameters = "/OriginalInfoFile=\"" + AUFiles::GetInfoFileName() + "\"";
        const bool result =
            StubSetup::PrepareAndRunSetup(AgentHost(), StubSetup::GetSetupFolder(), update_.Path(), OwnAgentFile(),
                                          parameters, !AUFiles::Info::BackgroundUpdate());
        StubSetup::DeleteSetupFolder();
        return result;
    }
    // Under a pin the installed version is the one the signed package
    // states, not what the unsigned INFO file says.
    void RecordNewVersion() override {
        int64_t signedVersion = 0;
        AUFiles::WriteVersionOriginal(SignedUpdateVersion(signedVersion) ? signedVersion : AUFiles::Info::VersionNew());
    }
    // Deletes only what the download created: the fetched file and its
    // folder. A file of the published name in the agent folder is not ours.
    void DeleteUpdateFile(const std::string&) override {
        const std::string path = update_.Path();
        const std::string folder = update_.Folder();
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

const char* const kRestartSkippedLifeTicks = ".. ReStartAutoUpdateExe() - AgentLifeTicks > 0, no new agent";
const char* const kRestartRefusedName = ".. ReStartAutoUpdateExe() - no usable agent file name, no new agent";

std::string RestartFailedLine(const std::string& reason) {
    return ".. ReStartAutoUpdateExe() - the new agent did not start, this one keeps running: " + reason;
}

AgentOwnNames OwnAgentNames() {
    AgentOwnNames own;
    own.AgentFile = OwnAgentFile();
    own.RunningFile = Utils::ExtractFileName(Utils::GetExePath());
    own.InfoFile = Utils::ExtractFileName(AUFiles::GetInfoFileName());
    own.OriginalFile = Utils::ExtractFileName(AUFiles::GetOriginalFileName());
    return own;
}

std::string UpdateFileName() { return PublishedFileName(AUFiles::Info::NameOfUpdateFile(), OwnAgentNames()); }

bool GetOkToPerformAU(bool fetched, int32_t& code, std::string& reason) {
    FileGateFacts facts;
    const bool ok = GetOkToPerformAU(fetched, Agent().ForcedCycleState, facts, code, reason);
    TraceWithId(GateTraceText(code));
    VDebug::WriteLog(GateLogLine(code, reason));
    return ok;
}

bool PerformAutoUpdate() {
    InstallInputs in;
    in.DownloadURL_UPDATE = AUFiles::Info::DownloadURL_UPDATE();
    in.NameOfUpdateFile = AUFiles::Info::NameOfUpdateFile();
    in.UpdateFileName = PublishedFileName(in.NameOfUpdateFile, OwnAgentNames());
    in.Flags.RequestConfirmationBeforeDownload = AUFiles::Info::RequestConfirmationBeforeDownload();
    in.Flags.RequestConfirmationBeforeDownloadForce = AUFiles::Info::RequestConfirmationBeforeDownloadForce();
    in.Flags.RequestConfirmationBeforeInstall = AUFiles::Info::RequestConfirmationBeforeInstall();
    in.Flags.RequestConfirmationBeforeInstallForce = AUFiles::Info::RequestConfirmationBeforeInstallForce();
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
    if (!RestartsAfterUpdate(Agent())) {
        VDebug::WriteLog(kRestartSkippedLifeTicks);
    } else {
        const std::string program = AUFiles::GetAgentFolder() + OwnAgentFile();
        const std::string commandLine =
            ReStartCommandLine(AUFiles::GetAgentFolder(), OwnAgentFile(), Agent().FlagOverrides);
        if (commandLine.empty()) {
            VDebug::WriteLog(kRestartRefusedName);
        } else {
            VDebug::WriteLog(".. WinExec - " + commandLine);
            const bool started = Process::StartProgramDetached(program, commandLine, SW_HIDE);
            const std::string reason = started ? std::string() : Utils::GetLastErrorText();
            Utils::Delay(0, 1000);
            if (started) {
                VDebug::WriteLog(".. PostMessage(WM_DESTROY)");
                PostMessageA(static_cast<HWND>(AgentMainWindow()), WM_DESTROY, 0, 0);
            } else {
                VDebug::WriteLog(RestartFailedLine(reason));
            }
        }
    }
    VDebug::WriteLog(".. ReStartAutoUpdateExe() - End");
}

}  // namespace StubAU
