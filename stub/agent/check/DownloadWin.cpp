#include "agent/check/DownloadWin.h"

#include <windows.h>

#include <utility>

#include "agent/check/PublishedFileNameWin.h"
#include "agent/check/SignedUpdate.h"
#include "agent/check/TokenMatch.h"
#include "agent/core/AgentStateWin.h"
#include "agent/core/CycleMessages.h"
#include "agent/core/CycleMessagesWin.h"
#include "base/FilesWin.h"
#include "base/FilesWrite.h"
#include "base/PrivateFolder.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorKeysWin.h"
#include "descriptors/DescriptorNamesWin.h"
#include "net/CommUtils.h"
#include "net/InetHTTPWin.h"
#include "net/VProgBarWin.h"
#include "package/TGFileInfo.h"
#include "setup/PublisherSignature.h"

namespace StubAU {

namespace {

const char* const kBadToken = "Bad Secret Token!";

// The waits around an internet transfer, letting the window settle.
constexpr int kTransferSettleMs = 500;
// The pseudo progress of a copy from a folder: ten steps of this length.
constexpr int kCopyProgressSteps = 10;
constexpr int kCopyProgressStepMs = 300;

// Download folders taken by others (or left by an earlier agent of the same
// process number) are passed over up to this many times.
constexpr int kDownloadFolderAttempts = 100;

// Lets the progress bars run while a file is copied from a folder, so a
// shown window tells the user something happens.
void CopyProgress() {
    VProgBar::ProgBarNotify(0, 0, kCopyProgressSteps, 0, 1, nullptr);
    for (int i = 0; i < kCopyProgressSteps; ++i) {
        VProgBar::ProgBarNotify(1, 0, 0, 0, 0, nullptr);
        Utils::Delay(0, kCopyProgressStepMs);
    }
    VProgBar::ProgBarNotify(0, 0, 0, 0, 0, nullptr);
}

// The version of the UPDATE package that passed the signed checks (-1:
// none, or no pin).
int64_t g_signedUpdateVersion = -1;

// The signature test of a fetched UPDATE file (FileSignature rules under the
// pins of the agent's own package) and, under a pin, the version rules of
// its signed package. Returns the refusal, or "" when it may install. The
// decision goes to the trace and the agent log.
std::string CheckSignedUpdate(const std::string& path, const std::string& name) {
    g_signedUpdateVersion = -1;
    std::string decision;
    std::string refusal = StubSetup::CheckPublisherSignatureOf(AgentPackageDescriptor(), path, name, &decision);
    VDebug::WriteLog(decision);
    if (!refusal.empty() || !TGFileInfo::DescriptorHasPin(AgentPackageDescriptor())) return refusal;
    int32_t version = 0;
    const bool hasVersion = TGFileInfo(path).PackageVersion(version);
    refusal = SignedVersionRefusal(hasVersion, version, AUFiles::ReadInteger(AUFiles::Key::VersionNew),
                                   AUFiles::ReadInteger(AUFiles::Key::VersionOriginal));
    if (refusal.empty()) g_signedUpdateVersion = version;
    return refusal;
}

}  // namespace

FetchedFile& FetchedFile::operator=(FetchedFile&& other) noexcept {
    if (this != &other) {
        Clear();
        folder_ = std::move(other.folder_);
        file_ = std::move(other.file_);
        hold_ = std::move(other.hold_);
    }
    return *this;
}

bool FetchedFile::Create(const std::string& agentFolder, const std::string& fileName, std::string& error) {
    Clear();
    for (int attempt = 0; attempt < kDownloadFolderAttempts; ++attempt) {
        const std::string folder = DownloadFolderName(agentFolder, GetCurrentProcessId(), attempt);
        if (Files::CreatePrivateFolder(folder)) {
            folder_.Reset(folder);
            file_.Reset(folder + "\\" + fileName);
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    error = "Unable to create a download folder in " + agentFolder + ": " + Utils::GetLastErrorText();
    return false;
}

bool FetchedFile::Hold() {
    hold_ = Files::HoldForReading(Path());
    return hold_.Valid();
}

void FetchedFile::Clear() {
    const std::string path = Path();
    hold_.Reset();
    file_.Reset();
    // A transfer cut short leaves its part files (the name + "." + digits).
    if (!path.empty()) Files::DeleteFilesByMask(path + ".*", true);
    folder_.Reset();
}

bool SignedUpdateVersion(int64_t& version) {
    if (g_signedUpdateVersion < 0) return false;
    version = g_signedUpdateVersion;
    return true;
}

void ShowDownloadStatus(DownloadKind kind) {
    using AUFiles::Key;
    const std::string text = AUFiles::ReadAutoUpdateText(DownloadStatusKey(kind));
    AgentHost().SetStatusText(text, AUFiles::ReadText(Key::FontName),
                              static_cast<int>(AUFiles::ReadInteger(Key::CharSet)),
                              static_cast<int>(AUFiles::ReadInteger(Key::FontSize)));
}

bool TokenMatches(const std::string& file, DownloadKind kind) {
    if (file.empty() || !Files::FileExists(file)) return false;
    const std::string own = AgentPackageField(3);
    switch (kind) {
        case DownloadKind::Update:
            return UpdateTokenMatches(own, TGFileInfo(file));
        case DownloadKind::Inform:
            return InformTokenMatches(own, Files::ReadFilePart(file));
        case DownloadKind::Info:
            break;
    }
    return false;
}

bool DownloadFileAU(const std::string& location, const std::string& name, DownloadKind kind, std::string& error,
                    FetchedFile* fetched) {
    std::string content;
    error.clear();
    if (kind == DownloadKind::Update) g_signedUpdateVersion = -1;
    const bool fileKind = kind != DownloadKind::Info;
    const std::string agentFolder = AUFiles::GetAgentFolder();

    // The stored name: an UPDATE or INFORM name comes from the downloaded
    // INFO file and must neither leave the agent folder nor land on one of
    // the agent's own files. Even so the file goes into a folder of its
    // own: the name may be the application's (App.exe, a DLL beside it).
    std::string fileName = Utils::ExtractFileName(name);
    FetchedFile local;
    if (fileKind) {
        fileName = PublishedFileName(name, OwnAgentNames());
        if (fileName.empty()) {
            error = "Refused file name: " + name;
            VDebug::WriteLog("ERROR: " + error);
            VDebug::Trace() << GetCurrentProcessId() << " DownloadFileAU: refused file name " << name << VDebug::endl;
            return false;
        }
        if (!local.Create(agentFolder, fileName, error)) {
            VDebug::WriteLog("ERROR: " + error);
            VDebug::Trace() << GetCurrentProcessId() << " DownloadFileAU: " << error << VDebug::endl;
            return false;
        }
    }
    const std::string freshPath = local.Path();

    const bool testMode = TestMode();
    const std::string place = testMode ? TestModeURL() : location;
    std::string source = FileSource(place, fileName);
    VDebug::Trace() << GetCurrentProcessId() << " DownloadFileAU: " << source << VDebug::endl;
    VDebug::WriteLog(std::string("TestMode=") + (testMode ? "TRUE" : "FALSE"));
    if (testMode) {
        // A redirected agent must be visible: the registry names where test mode fetches from.
        const std::string line = "TestMode: checking from the test-mode address " + place;
        Utils::TraceLine(line);
        VDebug::WriteLog(line);
    }
    VDebug::WriteLog("Download START: " + source);

    const bool confirmDownload = AUFiles::ReadYesNo(AUFiles::Key::RequestConfirmationBeforeDownload);
    const bool show = ShowsMainWindow(kind, confirmDownload, Agent().ForcedCycleState);
    if (show) AgentHost().ShowMainWindow(true);
    ShowDownloadStatus(kind);

    bool obtained = false;
    if (Files::FileExists(source)) {
        if (fileKind) {
            // A setup may be of any size: copied as a stream, never read
            // into memory as a whole.
            if (Files::FileSizeByName(source) > 0) {
                // Never over a file that exists: the folder is new.
                obtained = CopyFileA(source.c_str(), freshPath.c_str(), TRUE) != FALSE;
                if (obtained) {
                    SetFileAttributesA(freshPath.c_str(), FILE_ATTRIBUTE_NORMAL);
                } else {
                    error = "Unable to write " + freshPath + ": " + Utils::GetLastErrorText();
                }
                if (show) CopyProgress();
            }
        } else {
            content = Files::ReadFilePart(source);
            obtained = !content.empty();
        }
    } else if (!testMode && InetHTTP::IsInternetConnected()) {
        Utils::Delay(0, kTransferSettleMs);
        source = UrlSource(place, fileName);
        InetHTTP::SetAbortTransfers(false);
        TProgBar* progress = VProgBar::CreateGlobalProgBar();
        const HWND owner = Agent().ForcedCycleState == kCycleOnDemand ? static_cast<HWND>(AgentMainWindow()) : nullptr;
        InetHTTP::HTTP_DownloadFile_Incremental(owner, source, freshPath, error, progress, content);
        Utils::Delay(0, kTransferSettleMs);
        obtained = error.empty() && (fileKind ? Files::FileSizeByName(freshPath) > 0 : !content.empty());
    }
    // Nothing obtained (a folder without the file, no connection, an
    // unreadable or empty file) is a failure with a reason, never a file to
    // test.
    if (!obtained && error.empty()) error = CommUtils::NotFoundMessage(source);

    if (show) AgentHost().ShowMainWindow(false);
    VDebug::WriteLog("Download END:   " + source);

    if (kind == DownloadKind::Info) {
        if (error.empty() && !content.empty()) CommUtils::CheckErrorPage("", content, source, error);
        // The cycle reads the stored file, not `content`: a file that could
        // not be written would leave it reading the last one.
        const std::string stored = agentFolder + fileName;
        const bool written = Files::WriteFileText(stored, content, 0, false);
        if (!written) {
            const std::string writeError = "Unable to write " + stored + ": " + Utils::GetLastErrorText();
            VDebug::WriteLog("ERROR: " + writeError);
            if (error.empty()) error = writeError;
        }
        const bool result = written && InfoFetched(error, content);
        error = InfoErrorHandedBack(error);
        return result;
    }

    // Held from here until it has been run or read: the file the tests pass
    // is the file that is used.
    if (error.empty() && !local.Hold()) {
        error = "Unable to open " + freshPath + ": " + Utils::GetLastErrorText();
        local.Clear();
        VDebug::WriteLog("ERROR: " + error);
        return false;
    }
    if (error.empty() && kind == DownloadKind::Update) {
        error = CheckSignedUpdate(freshPath, fileName);
        if (!error.empty()) {
            local.Clear();
            VDebug::WriteLog("ERROR: " + error);
            ShowAgentBox(BoxKind::Error, 0, error);
            return false;
        }
    }
    if (error.empty()) {
        if (!TokenMatches(freshPath, kind)) {
            error = CommUtils::IsHtmlErrorPage(freshPath, "") ? CommUtils::NotFoundMessage(source) : kBadToken;
            local.Clear();
            VDebug::WriteLog("ERROR: " + error);
            ShowAgentBox(BoxKind::Error, 0, error);
            return false;
        }
        VDebug::WriteLog(fileName + ": fetched into " + freshPath);
        if (fetched != nullptr) *fetched = std::move(local);
        return true;
    }

    local.Clear();
    const CycleBox notice =
        FetchFailureBox(confirmDownload, error, source, InetHTTP::AbortTransfers(), AUFiles::ReadAutoUpdateText("s3"),
                        AUFiles::ReadAutoUpdateText("s4"), AUFiles::ReadAutoUpdateText("s5"));
    if (notice.Kind != BoxKind::None) {
        VDebug::WriteLog("ATTENTION: " + notice.Text);
        ShowAgentBox(notice);
    }
    return false;
}

}  // namespace StubAU
