/*
 * Runs the setup launch against the real system. StartPackageSetup marks the SETUP folder as in
 * use, then either takes the download-first branch or chooses a package file and passes it to
 * PrepareAndRunSetup. PrepareAndRunSetup moves to a fresh folder under the alternative temporary
 * root when room is short, asks the space question in the foreground, and calls ExtractAndRun.
 * ExtractAndRun extracts through UnPack::ExtractPackage and starts the setup program with
 * RunSetupProgram. Dialogs are message boxes in the foreground and trace lines otherwise, and they
 * become trace lines once the main window is destroyed. On the way out the alternative folder and
 * the SETUP folder are deleted and the quit message is posted.
 */
#include "setup/StubSetupWin.h"

#include <vector>

#include "base/FilesWin.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "msgbox/VMsgBox.h"
#include "net/VProgBarWin.h"
#include "package/PartHashes.h"
#include "package/TGFileInfo.h"
#include "package/UnPackWin.h"
#include "setup/AltTempRoot.h"
#include "setup/DownloadFirstWin.h"
#include "setup/ExitCodes.h"
#include "setup/ExtractDialogs.h"
#include "setup/SetupFolderWin.h"
#include "setup/SetupProgram.h"
#include "setup/StubSetup.h"

namespace StubSetup {

namespace {

std::string ButtonTexts(const TGFileInfo& package) { return package.Text("BtnText", VMsgBox::kDefaultButtonTexts); }

// Narrowed to a byte because the message boxes take the charset as uint8_t.
uint8_t CharsetOf(const TGFileInfo& package) { return static_cast<uint8_t>(package.Charset()); }

// The extraction's boxes while the main window lives; once it has been
// destroyed (a second close mid-way), trace lines as in a silent run: the
// user has left, nobody is there to answer.
class LaunchDialogs final : public UnPack::Dialogs {
public:
    LaunchDialogs(const LaunchHost& host, UnPack::Dialogs& boxes) : host_(host), boxes_(boxes) {}
    void ShowError(const std::string& text, const std::string& caption) override { Current().ShowError(text, caption); }
    bool AskOkCancel(const std::string& text, const std::string& caption) override {
        return Current().AskOkCancel(text, caption);
    }
    void CancelAutoPlay() override { Current().CancelAutoPlay(); }

private:
    // Checked on every call, so a window destroyed partway through extraction turns the remaining
    // boxes into trace lines.
    UnPack::Dialogs& Current() { return host_.WindowDestroyed() ? static_cast<UnPack::Dialogs&>(traceOnly_) : boxes_; }

    const LaunchHost& host_;
    UnPack::Dialogs& boxes_;
    SilentExtractDialogs traceOnly_;
};

// True (with the trace line) when the main window has been destroyed: the
// launch goes no further, and ends as a user's cancel.
bool WindowGone(const LaunchHost& host, const char* step) {
    if (!host.WindowDestroyed()) return false;
    Utils::TraceLine(std::string("PrepareAndRunSetup: the main window was closed; ") + step);
    return true;
}

// Only the exit code is set. The other fields keep LaunchResult's defaults, so Succeeded is not
// set here.
LaunchResult NoSetupRun(int exitCode) {
    LaunchResult result;
    result.ExitCode = exitCode;
    return result;
}

// Extracts and, when the package is sound, runs its setup program. Returns
// the setup program's result, or the code of why none ran (a package
// without a setup program: kExitDone).
LaunchResult ExtractAndRun(LaunchHost& host, const std::string& folder, const std::string& packageFile,
                           const std::string& agentName, const std::string& parameters, bool foreground,
                           const TGFileInfo& package, const std::vector<std::string>* partDigests) {
    // Texts are read from the package up front and handed to the extraction through its options.
    const std::string prompt = package.Text("s8", "Please insert <B>DISK #<DISK_NUM></B> and press OK to continue");
    const std::string caption = package.Text("Attention", "Attention");
    if (foreground) host.ShowMainWindow(true);
    Utils::Delay(1, 1000);
    // A close during the pause stops the launch before anything is extracted.
    if (WindowGone(host, "nothing extracted")) return NoSetupRun(kExitUserDeclined);

    ExtractDialogs boxes(CharsetOf(package), ButtonTexts(package));
    SilentExtractDialogs traceOnly;
    LaunchDialogs launchDialogs(host, boxes);
    // Only foreground runs go through LaunchDialogs. A silent run traces from the start and never
    // shows a box.
    UnPack::Dialogs& dialogs = foreground ? static_cast<UnPack::Dialogs&>(launchDialogs) : traceOnly;
    UnPack::ExtractOptions options;
    options.AgentName = agentName;
    options.ForcePrompt = ForcePrompt();
    options.Caption = caption;
    options.Prompt = prompt;
    options.Progress = VProgBar::ProgBarNotify;
    options.PartDigests = partDigests;
    const UnPack::ExtractResult extracted = UnPack::ExtractPackage(packageFile, folder, dialogs, options);
    Utils::Delay(0, 1000);

    LaunchResult result;
    switch (extracted.Ended) {
        case UnPack::Outcome::Complete:
            // The window is checked again after extraction, so a close during extraction still
            // prevents the setup program from starting.
            if (WindowGone(host, "the setup program is not started")) {
                result.ExitCode = kExitUserDeclined;
                break;
            }
            // With an empty run command no program is started, and result keeps its defaults.
            if (!extracted.RunCommand.empty()) {
                std::string startError;
                result = RunSetupProgram(host, folder, extracted.RunCommand, parameters, foreground, &startError);
                // A setup program that does not start is the user's to know
                // (a box in the foreground, a trace line in a silent run).
                if (!startError.empty()) dialogs.ShowError(startError, package.Text("Error", "Error"));
            }
            break;
        case UnPack::Outcome::BadChecksum:
            // The ExtractAndRun header documents that a part failing its digest proof also ends in
            // BadChecksum, so it gets the same code and box.
            result.ExitCode = kExitDamagedPackage;
            dialogs.ShowError(
                package.Text("s7", "Bad CRC!<P>This indicates that your setup file might be corrupted..."),
                package.Text("Error", "Error"));
            break;
        case UnPack::Outcome::DiskDeclined:
            result.ExitCode = kExitDiskDeclined;
            break;
        case UnPack::Outcome::DecompressionFailed:
            result.ExitCode = kExitDecompressionFailed;
            break;
    }
    return result;
}

}  // namespace

// Only the exact text "1" enables the prompt. A missing value reads as "0".
bool ForcePrompt() { return Utils::ReadRegistryText(kSpanDiskKey, "ForcePrompt", "0", false) == "1"; }

// Each of the five texts falls back to the built-in default separately, so a package can override
// only some of them.
bool ConfirmSpace(const std::string& folder, const TGFileInfo& package, double freeBytes) {
    const SpaceTexts defaults = DefaultSpaceTexts();
    SpaceTexts texts;
    texts.askAlways = package.Text("s2", defaults.askAlways);
    texts.shortRoom = package.Text("s3", defaults.shortRoom);
    texts.required = package.Text("s4", defaults.required);
    texts.available = package.Text("s5", defaults.available);
    texts.question = package.Text("s6", defaults.question);
    const std::string question =
        SpaceQuestionText(folder, package.AskBeforeTempDrive(), package.SpaceRequired(folder), freeBytes, texts);
    if (question.empty()) return true;
    // Yes returns true. Any other answer means nothing is extracted.
    return VMsgBox::AskYesNo(VMsgBox::kOwnerHeading, question, package.Text("Confirm", "Confirm"), 0,
                             CharsetOf(package), ButtonTexts(package));
}

namespace {

class SystemRoomProbe final : public RoomProbe {
public:
    double FreeBytes(const std::string& folder) const override { return Files::FreeDiskSpace(folder); }
    std::string AlternativeRoot() const override { return AlternativeTempRoot(); }
};

}  // namespace

const RoomProbe& SystemRoom() {
    // A function-local static, built on the first call and kept until the process ends, so the
    // returned reference stays valid.
    static const SystemRoomProbe room;
    return room;
}

LaunchResult PrepareAndRunSetup(LaunchHost& host, const std::string& folder, const std::string& packageFile,
                                const std::string& agentName, const std::string& parameters, bool foreground) {
    return PrepareAndRunSetup(host, folder, packageFile, agentName, parameters, foreground, SystemRoom());
}

LaunchResult PrepareAndRunSetup(LaunchHost& host, const std::string& folder, const std::string& packageFile,
                                const std::string& agentName, const std::string& parameters, bool foreground,
                                const RoomProbe& room, const std::vector<std::string>* partDigests) {
    // The SETUP folder is held in use for the whole extraction and run.
    const SetupFolderUse use;
    const TGFileInfo package(packageFile);
    if (package.ShowActivityBar()) host.ShowActivityBar();
    host.SetStatusText(package.Text("s1", "Extracting Files..."), package.FontName(), package.Charset(),
                       package.FontSize());

    std::string target = folder;
    std::string alternativeFolder;
    // When the alternative root is empty or no folder can be made there, target stays the original
    // folder and the launch continues. The space question may then warn the user.
    if (!EnoughRoom(package.SpaceRequired(target), room.FreeBytes(target), Files::DirectoryExists(target))) {
        const std::string root = room.AlternativeRoot();
        alternativeFolder = root.empty() ? std::string() : MakeAlternativeFolder(root);
        if (!alternativeFolder.empty()) target = alternativeFolder;
    }
    VDebug::Trace() << "========= ForegroundOp=" << Utils::BoolText(foreground) << " ==========" << VDebug::endl;

    LaunchResult result = NoSetupRun(kExitUserDeclined);
    // Free bytes are read again for the folder actually chosen. A silent run skips the question
    // entirely.
    if (!foreground || ConfirmSpace(target, package, room.FreeBytes(target))) {
        result = ExtractAndRun(host, target, packageFile, agentName, parameters, foreground, package, partDigests);
    } else {
        Utils::TraceLine("PrepareAndRunSetup: the space question was answered No; nothing extracted");
    }
    // The alternative folder is deleted whatever the outcome, including a No answer or a failed
    // extraction.
    if (!alternativeFolder.empty()) Files::DeleteFolderTree(alternativeFolder, true);
    return result;
}

namespace {

LaunchResult RunLaunch(LaunchHost& host, const TGFileInfo& own) {
    // An empty name means no agent copy is written.
    const std::string agentName = own.MakeAgentCopy() ? own.AgentName() : std::string();
    const std::string setupFolder = GetSetupFolder();
    // The download-first branch skips the package choice and part proving done below.
    if (own.DownloadFirst()) return DownloadFirstSetup(host, own, setupFolder, agentName);
    std::vector<std::string> digests;
    const bool listsParts = PartHashes::Parse(own.PartHashesField(), digests);
    const PackageChoice choice =
        ChoosePackageFile(Utils::GetExePath(), Utils::GetSwitchValue("/SpanDiskFName1=", ""),
                          Utils::SwitchIntIn(Utils::GetCommandTail(), "/SpanCdLvl=", 1), listsParts);
    if (!choice.ignored.empty()) Utils::TraceLine("StartPackageSetup: " + choice.ignored);
    const bool silent = Utils::HasSwitch("/hide") || own.SilentSetup();
    // digests is passed only when the choice requires proof. Otherwise every part is read
    // unchecked.
    return PrepareAndRunSetup(host, setupFolder, choice.file, agentName, Utils::GetCommandTail(), !silent, SystemRoom(),
                              choice.proveParts ? &digests : nullptr);
}

}  // namespace

LaunchResult StartPackageSetup(LaunchHost& host, const TGFileInfo& own) {
    LaunchResult result;
    {
        // Downloads and extractions write into the folder until the launch
        // ends; a teardown meanwhile leaves the deleting to the end.
        const SetupFolderUse use;
        result = RunLaunch(host, own);
    }
    // Runs only after the SetupFolderUse above has ended, so the folder is no longer in use.
    DeleteSetupFolder();
    // The quit message ends WinMain's message loop once control returns to it.
    PostQuitMessage(0);
    return result;
}

}  // namespace StubSetup
