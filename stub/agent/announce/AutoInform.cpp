// PerformAutoInform - module StubAU: the announcement step of the update
// cycle. Fetches the INFORM file named by the INFO file, shows it
// (StubInformDlg::ShowInform) and records the announced version as known,
// so that the same version is not announced again.
#include "agent/announce/AutoInform.h"

#include <windows.h>

#include "agent/announce/InformWindowWin.h"
#include "agent/check/DownloadWin.h"
#include "agent/check/PublishedFileName.h"
#include "agent/core/AgentStateWin.h"
#include "base/FilesWin.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorNamesWin.h"
#include "descriptors/DescriptorValues.h"
#include "package/PackageToken.h"
#include "package/TGFileInfo.h"

namespace StubAU {

namespace {

// wm_ShutDown 0 asks the agent to end at its next tick; the ticks wait
// while the window is open, so the window gives way first.
bool EndRequested() { return Agent().AgentLifeTicks == 0; }

void TraceStep(const char* step) {
    VDebug::Trace() << GetCurrentProcessId() << " ==== PerformAutoInform-" << step << " ====" << VDebug::endl;
}

// The announcement text of the fetched INFORM file, read from the file the
// token test passed (still held).
std::string ReadAnnouncement(const FetchedFile& inform) {
    std::string token;
    std::string message;
    PackageToken::SplitInform(Files::ReadFilePart(inform.Path()), token, message);
    return message;
}

bool FetchAndShow() {
    const std::string location = AUFiles::Info::DownloadURL_UPDATE();
    const std::string informName = AUFiles::Info::NameOfInformFile();
    if (location.empty() || informName.empty()) return false;

    TraceStep("2");
    Agent().AgentActivity = kActivityFileFetch;
    NotifyListener(kEventFileFetch, 1);
    std::string error;
    FetchedFile inform;
    const bool fetched = DownloadFileAU(location, informName, DownloadKind::Inform, error, &inform);
    NotifyListener(kEventFileFetch, 2);
    if (!fetched) return false;

    TraceStep("3");
    StubInformDlg::InformValues values;
    values.Owner = static_cast<HWND>(AgentMainWindow());
    values.Title = AUFiles::ReadAutoUpdateText("s34");
    values.ButtonText = AUFiles::ReadAutoUpdateText("s35");
    values.Text = ReadAnnouncement(inform);
    // Read: the file and its folder go before the window, which may stay
    // open for long.
    inform.Clear();
    values.PageUrl = AUFiles::Info::DownloadURL_INFORM();
    values.Width = AUFiles::Info::AutoInformW();
    values.Height = AUFiles::Info::AutoInformH();
    values.FaceName = AUFiles::Original::FontName();
    values.PointSize = AUFiles::Original::FontSize();
    values.CharSet = AUFiles::Original::CharSet();
    values.CloseRequested = EndRequested;
    if (!StubInformDlg::ShowInform(values)) return false;

    // Shown or opened: this version counts as known from now on. Under a
    // pinned publisher key only a signed setup advances VersionOriginal: an
    // unsigned INFO file must not be able to block later updates by
    // announcing a huge number, so the announcement has a key of its own.
    const int64_t announced = AUFiles::ReadInteger(AUFiles::Key::VersionNew);
    if (TGFileInfo::DescriptorHasPin(AgentPackageDescriptor())) {
        AUFiles::WriteVersionAnnounced(announced);
    } else {
        AUFiles::WriteVersionOriginal(announced);
    }
    TraceStep("4");
    return true;
}

}  // namespace

bool PerformAutoInform() {
    VDebug::WriteLog("PerformAutoInform() - START ");
    TraceStep("1");
    const bool result = FetchAndShow();
    VDebug::WriteLog("PerformAutoInform() - END " + Utils::BoolText(result));
    return result;
}

}  // namespace StubAU
