#include "setup/StubSetup.h"

#include "base/Files.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "msgbox/VMsgBox.h"
#include "net/VProgBar.h"
#include "package/TGFileInfo.h"
#include "package/UnPack.h"
#include "setup/AltTempRoot.h"
#include "setup/DownloadFirst.h"
#include "setup/ExitCodes.h"
#include "setup/ExtractDialogs.h"
#include "setup/SetupFolder.h"
#include "setup/SetupProgram.h"
#include "setup/SetupRules.h"

namespace StubSetup {

namespace {

std::string ButtonTexts(const TGFileInfo& package) { return package.Text("BtnText", VMsgBox::kDefaultButtonTexts); }

uint8_t CharsetOf(const TGFileInfo& package) { return static_cast<uint8_t>(package.Charset()); }

// Extracts and, when the package is sound, runs its setup program; sets
// ExitCode to the setup program's code or to the code of why none ran (a
// package without a setup program: kExitDone). Returns whether the setup
// program deleted the launch atom.
bool ExtractAndRun(LaunchHost& host, const std::string& folder, const std::string& packageFile,
                   const std::string& agentName, const std::string& parameters, bool foreground,
                   const TGFileInfo& package) {
    const std::string prompt = package.Text("s8", "Please insert <B>DISK #<DISK_NUM></B> and press OK to continue");
    const std::string caption = package.Text("Attention", "Attention");
    if (foreground) host.ShowMainWindow(true);
    Utils::Delay(1, 1000);

    std::string runCommand;
    bool checksumOk = false;
    ExtractDialogs boxes(CharsetOf(package), ButtonTexts(package));
    SilentExtractDialogs traceOnly;
    UnPack::Dialogs& dialogs = foreground ? static_cast<UnPack::Dialogs&>(boxes) : traceOnly;
    const UnPack::Outcome outcome =
        UnPack::ExtractPackage(packageFile, folder, agentName, runCommand, ForcePrompt(), dialogs, caption, prompt,
                               VProgBar::ProgBarNotify, checksumOk);
    Utils::Delay(0, 1000);

    bool removed = false;
    switch (outcome) {
        case UnPack::Outcome::Complete:
            ExitCode = kExitDone;
            if (!runCommand.empty()) removed = RunSetupProgram(host, folder, runCommand, parameters, foreground);
            break;
        case UnPack::Outcome::BadChecksum:
            ExitCode = kExitDamagedPackage;
            dialogs.ShowError(package.Text("s7", "Bad CRC!<P>This indicates that your setup file might be corrupted..."),
                              package.Text("Error", "Error"));
            break;
        case UnPack::Outcome::DiskDeclined:
            ExitCode = kExitDiskDeclined;
            break;
        case UnPack::Outcome::DecompressionFailed:
            ExitCode = kExitDecompressionFailed;
            break;
    }
    return removed;
}

}  // namespace

bool ForcePrompt() { return Utils::ReadRegistryText(kSpanDiskKey, "ForcePrompt", "0", false) == "1"; }

bool ConfirmSpace(const std::string& folder, const TGFileInfo& package) {
    const SpaceTexts defaults = DefaultSpaceTexts();
    SpaceTexts texts;
    texts.askAlways = package.Text("s2", defaults.askAlways);
    texts.shortRoom = package.Text("s3", defaults.shortRoom);
    texts.required = package.Text("s4", defaults.required);
    texts.available = package.Text("s5", defaults.available);
    texts.question = package.Text("s6", defaults.question);
    const std::string question = SpaceQuestionText(folder, package.AskBeforeTempDrive(), package.SpaceRequired(folder),
                                                   Files::FreeDiskSpace(folder), texts);
    if (question.empty()) return true;
    return VMsgBox::AskYesNo(VMsgBox::kOwnerHeading, question, package.Text("Confirm", "Confirm"), 0,
                             CharsetOf(package), ButtonTexts(package));
}

bool PrepareAndRunSetup(LaunchHost& host, const std::string& folder, const std::string& packageFile,
                        const std::string& agentName, const std::string& parameters, bool foreground) {
    const TGFileInfo package(packageFile);
    if (package.ShowActivityBar()) host.ShowActivityBar();
    host.SetStatusText(package.Text("s1", "Extracting Files..."), package.FontName(), package.Charset(),
                       package.FontSize());

    std::string target = folder;
    std::string alternativeFolder;
    if (!EnoughRoom(package.SpaceRequired(target), Files::FreeDiskSpace(target), Files::DirectoryExists(target))) {
        const std::string root = AlternativeTempRoot();
        if (!root.empty()) target = alternativeFolder = MakeAlternativeFolder(root);
    }
    VDebug::Trace() << "========= ForegroundOp=" << Utils::BoolText(foreground) << " ==========" << VDebug::endl;

    bool removed = false;
    if (!foreground || ConfirmSpace(target, package)) {
        removed = ExtractAndRun(host, target, packageFile, agentName, parameters, foreground, package);
    } else {
        Utils::TraceLine("PrepareAndRunSetup: the space question was answered No; nothing extracted");
        ExitCode = kExitUserDeclined;
    }
    if (!alternativeFolder.empty()) Files::DeleteFolderTree(alternativeFolder, true);
    return removed;
}

void StartPackageSetup(LaunchHost& host, const TGFileInfo& own) {
    const std::string agentName = own.MakeAgentCopy() ? own.AgentName() : std::string();
    const std::string setupFolder = GetSetupFolder();
    if (own.DownloadFirst()) {
        DownloadFirstSetup(host, own, setupFolder, agentName);
    } else {
        const std::string packageFile = Utils::GetSwitchValue("/SpanDiskFName1=", Utils::GetExePath());
        const bool silent = Utils::HasSwitch("/hide") || own.SilentSetup();
        PrepareAndRunSetup(host, setupFolder, packageFile, agentName, Utils::GetCommandTail(), !silent);
    }
    DeleteSetupFolder();
    PostQuitMessage(0);
}

}  // namespace StubSetup
