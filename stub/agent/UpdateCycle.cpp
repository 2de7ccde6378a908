#include "agent/UpdateCycle.h"

#include <windows.h>

#include "agent/AgentBoxes.h"
#include "agent/AgentDownload.h"
#include "agent/AgentRuntime.h"
#include "agent/CycleMessages.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WriteLog.h"
#include "descriptors/AgentTime.h"
#include "descriptors/DescriptorAccess.h"
#include "descriptors/DescriptorFiles.h"
#include "net/InetHTTP.h"

namespace StubAU {

namespace {

// The pause before an on-demand check hides the window again.
constexpr int kOnDemandSettleMs = 1000;

const char* TrueFalse(bool value) { return value ? "TRUE" : "FALSE"; }

void Trace(const std::string& text) { VDebug::Trace() << GetCurrentProcessId() << text << VDebug::endl; }

// The report of an on-demand check that did nothing: exactly one box.
void ReportOnDemand(const std::string& fetchError, int32_t gateCode, const std::string& gateReason) {
    std::string connectionReason;
    const bool connected = InetHTTP::IsInternetConnected(connectionReason);
    const bool testMode = TestMode();
    Trace(std::string(" TestMode=") + TrueFalse(testMode) + " InternetConnected=" + TrueFalse(connected));
    CycleBox box =
        OnDemandReportBox(testMode, connected, connectionReason, fetchError, Utils::IsDeveloperMode(), gateCode,
                          gateReason, AUFiles::ReadAutoUpdateText("s2"), AUFiles::ReadAutoUpdateText("s21"));
    box.Text = WithProgramName(box.Text, AUFiles::ReadText(AUFiles::Key::InfoProgramName));
    ShowAgentBox(box);
}

}  // namespace

void PerformShot() {
    Trace(" Fire  " + AUFiles::ReadableAgentTime(Utils::GetNowSeconds()));
    CheckTestMode(true);

    Agent().AgentActivity = kActivityInfoFetch;
    NotifyListener(kEventInfoFetch, 1);
    std::string fetchError;
    const bool fetched =
        DownloadFileAU(AgentPackageField(0), AUFiles::GetInfoFileName(), DownloadKind::Info, fetchError);
    NotifyListener(kEventInfoFetch, 2);
    AUFiles::WriteProbeSecondsLast(Utils::GetNowSeconds());

    bool performed = false;
    int32_t gateCode = 0;
    std::string gateReason;
    if (GetOkToPerformAU(fetched, gateCode, gateReason)) {
        Trace(" ==== PerformShot-1 ====");
        AUFiles::WriteReAskSecondsLast(Utils::GetNowSeconds());
        AUFiles::WriteOriginalStamp(AUFiles::ReadInteger(AUFiles::Key::InfoStamp));
        if (AUFiles::ReadInteger(AUFiles::Key::AutoInform) == 1) {
            PerformAutoInform();
        } else if (PerformAutoUpdate()) {
            ReStartAutoUpdateExe();
        }
        Trace(" ==== PerformShot-2 ====");
        performed = true;
    }

    if (Agent().ForcedCycleState == kCycleOnDemand) {
        Utils::Delay(0, kOnDemandSettleMs);
        AgentHost().ShowMainWindow(false);
        if (!performed) ReportOnDemand(fetchError, gateCode, gateReason);
    }
}

}  // namespace StubAU
