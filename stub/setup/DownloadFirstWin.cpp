#include "setup/DownloadFirstWin.h"

#include <windows.h>

#include "base/FilesWin.h"
#include "base/FilesWrite.h"
#include "base/Utils.h"
#include "base/UtilsWindows.h"
#include "base/WinHandles.h"
#include "msgbox/VMsgBox.h"
#include "net/CommUtils.h"
#include "net/InetHTTPWin.h"
#include "net/VProgBarWin.h"
#include "package/TGFileInfo.h"
#include "setup/DownloadFirst.h"
#include "setup/ExitCodes.h"
#include "setup/PublisherSignature.h"
#include "setup/SetupProgram.h"
#include "setup/StubSetupWin.h"

namespace StubSetup {

namespace {

const char* const kDefaultQuestion =
    "<b>INTERNET DOWNLOAD</b><p><p>Tiskel will download the Setup File from the Internet...<p>Please make sure "
    "your Internet connection is properly set.<p><p>Continue with Setup?<p><P>Size: <SIZE> MB<P>";
// The user declined the download: nothing to show.
const char* const kDeclined = "!";

bool Silent(const TGFileInfo& own) { return Utils::HasSwitch("/hide") || own.SilentSetup(); }

// Writes the agent executable cut from the launcher's own file into folder.
void WriteAgentCopy(const std::string& folder, const std::string& agentName) {
    const std::string own = Utils::GetExePath();
    std::string image = Files::ReadFilePart(own);
    if (!MakeAgentImage(image)) {
        Utils::TraceLine("DownloadFirstSetup: no package header at PackageEndOffset of " + own +
                         "; no agent copy written");
        return;
    }
    const std::string target = Utils::SetTrailingBackslash(folder, true) + agentName;
    if (!Files::WriteFileText(target, image, Files::GetFileDate(own), false)) {
        Utils::TraceLine("DownloadFirstSetup: cannot write the agent copy " + target);
    }
}

// Downloads base/fileName into a private name in the temporary folder.
// Returns the error text ("" on success, kDeclined when the user said No).
std::string Download(LaunchHost& host, const TGFileInfo& own, const std::string& base, const std::string& fileName,
                     bool silent, std::string& setupFile) {
    std::string errorText;
    host.SetStatusText(own.Text("s10", "Downloading File..."), own.FontName(), own.Charset(), own.FontSize());
    const uint8_t charset = static_cast<uint8_t>(own.Charset());
    const std::string buttons = own.Text("BtnText", VMsgBox::kDefaultButtonTexts);
    if (own.AskBeforeDownload() && !silent) {
        const std::string question = DownloadQuestionText(own.Text("s11", kDefaultQuestion), own.DownloadSize());
        if (!VMsgBox::AskYesNo(VMsgBox::kOwnerHeading, question, own.Text("Confirm", "Confirm"), 0, charset, buttons)) {
            errorText = kDeclined;
        }
    }
    // Checked even after a No: a missing connection is worth telling.
    std::string reason;
    if (!InetHTTP::IsInternetConnected(reason)) {
        errorText = own.Text("s12", "No valid Internet Connection.<p>Can not Download File!");
        if (!reason.empty()) errorText += "<P><P>" + reason;
    }
    InetHTTP::SetAbortTransfers(false);
    setupFile = DownloadTargetName(Utils::GetTempFolder(true), GetCurrentProcessId(), fileName);
    const HWND parent = silent ? nullptr : static_cast<HWND>(host.ProgressWindow());
    TProgBar* progress = VProgBar::CreateGlobalProgBar();
    if (errorText.empty()) {
        std::string content;
        InetHTTP::HTTP_DownloadFile_Incremental(parent, base + "/" + fileName, setupFile, errorText, progress, content);
    }
    Utils::Delay(1, 300);
    VProgBar::ProgBarNotify(0, 0, 10, 0, 1, nullptr);
    Utils::Delay(1, 700);
    return errorText;
}

}  // namespace

LaunchResult DownloadAndRunSetup(LaunchHost& host, const TGFileInfo& own, const std::string& folder,
                                 const std::string& base, const std::string& fileName) {
    const bool silent = Silent(own);
    std::string errorText;
    bool downloaded = false;
    std::string setupFile = Utils::SetTrailingBackslash(base, true) + fileName;
    if (!Files::FileExists(setupFile)) {
        errorText = Download(host, own, base, fileName, silent, setupFile);
        // A failed download may leave a file of an earlier run at that name:
        // it is deleted all the same and never run.
        downloaded = true;
    }

    bool ran = false;
    LaunchResult result;
    WinHandles::UniqueHandle hold;
    if (errorText.empty()) {
        // The file whose token is checked is the file extraction reads.
        hold = Files::HoldForReading(setupFile);
        if (!hold) errorText = fileName + " --- Error downloading file (" + Utils::GetLastErrorText() + ")";
    }
    // Under a pinned publisher key the file must be signed with it; the token
    // test runs all the same.
    if (errorText.empty()) errorText = CheckPublisherSignatureOf(own.PackageDescriptor(), setupFile, fileName);
    if (errorText.empty()) {
        const TGFileInfo setup(setupFile);
        if (!setup.SameToken(own)) {
            CommUtils::CheckErrorPage(setupFile, "", base + "/" + fileName, errorText);
            if (errorText.empty()) errorText = "Bad Secret Token!";
        }
    }
    if (errorText.empty()) {
        result = PrepareAndRunSetup(host, folder, setupFile, "", Utils::GetCommandTail(), !silent);
        ran = true;
    }
    hold.Reset();
    if (downloaded) {
        SetFileAttributesA(setupFile.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(setupFile.c_str());
        // A transfer cut short leaves its part files (the name + "." +
        // digits); the name is this run's own, so no later run clears them.
        Files::DeleteFilesByMask(setupFile + ".*", true);
    }
    if (!ran) result.ExitCode = errorText == kDeclined ? kExitUserDeclined : kExitDownloadFailed;
    if (!errorText.empty() && errorText != kDeclined) {
        Utils::TraceLine("DownloadAndRunSetup: " + errorText);
        if (!silent) {
            VMsgBox::ShowErrorBox(VMsgBox::kOwnerHeading, errorText, own.Text("Error", "Error"),
                                  static_cast<uint8_t>(own.Charset()),
                                  own.Text("BtnText", VMsgBox::kDefaultButtonTexts));
        }
    }
    return result;
}

LaunchResult DownloadFirstSetup(LaunchHost& host, const TGFileInfo& own, const std::string& setupFolder,
                                const std::string& agentName) {
    if (!agentName.empty()) WriteAgentCopy(setupFolder, agentName);
    std::string base = own.DownloadURL();
    const std::string fileName = own.DownloadFileName();
    if (!own.DownloadAlways() && Files::FileExists(Utils::GetExeFolder(true) + fileName)) {
        base = Utils::GetExeFolder(false);
    }
    return DownloadAndRunSetup(host, own, setupFolder, base, fileName);
}

}  // namespace StubSetup
