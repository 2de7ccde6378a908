#include "agent/schedule/UpdateCycle.h"

#include <windows.h>

#include "agent/announce/AutoInform.h"
#include "agent/check/DownloadWin.h"
#include "agent/check/UpdateGateWin.h"
#include "agent/core/AgentStateWin.h"
#include "agent/core/CycleMessages.h"
#include "agent/core/CycleMessagesWin.h"
#include "agent/install/InstallFlowWin.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WriteLog.h"
#include "descriptors/AgentTime.h"
#include "descriptors/DescriptorKeysWin.h"
#include "descriptors/DescriptorNamesWin.h"
#include "net/InetHTTPWin.h"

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

// False, logged, when a record of the check could not be written into the
// ORIGINAL file: then every later tick would find a check due and the gate
// open again (the question every second, or the update installed at every
// start), so automatic checks end for this run.
bool Recorded(bool written, const char* key, std::string& recordError) {
    if (written) return true;
    recordError = UnwritableRecordText(key, AUFiles::GetOriginalFileName());
    VDebug::WriteLog("ERROR: " + recordError);
    Agent().ProbeArmed = false;
    return false;
}

}  // namespace

std::string UnwritableRecordText(const std::string& key, const std::string& originalFile) {
    return "Cannot write " + key + " into " + originalFile + " - no further automatic checks in this run";
}

void PerformShot() {
    Trace(" Fire  " + AUFiles::ReadableAgentTime(Utils::GetNowSeconds()));
    CheckTestMode(true);

    Agent().AgentActivity = kActivityInfoFetch;
    NotifyListener(kEventInfoFetch, 1);
    std::string fetchError;
    const bool fetched =
        DownloadFileAU(AgentPackageField(0), AUFiles::GetInfoFileName(), DownloadKind::Info, fetchError);
    NotifyListener(kEventInfoFetch, 2);
    std::string recordError;
    const bool probeRecorded =
        Recorded(AUFiles::WriteProbeSecondsLast(Utils::GetNowSeconds()), "ProbeSecondsLast", recordError);

    bool performed = false;
    int32_t gateCode = 0;
    std::string gateReason;
    if (probeRecorded && GetOkToPerformAU(fetched, gateCode, gateReason)) {
        Trace(" ==== PerformShot-1 ====");
        // Recorded before anything is asked or run, so that neither comes
        // back at the next tick.
        performed =
            Recorded(AUFiles::WriteReAskSecondsLast(Utils::GetNowSeconds()), "ReAskSecondsLast", recordError) &&
            Recorded(AUFiles::WriteOriginalStamp(AUFiles::ReadInteger(AUFiles::Key::InfoStamp)), "Stamp", recordError);
        if (!performed) {
            // Nothing is asked, fetched or installed.
        } else if (AUFiles::ReadInteger(AUFiles::Key::AutoInform) == 1) {
            PerformAutoInform();
        } else if (PerformAutoUpdate()) {
            ReStartAutoUpdateExe();
        }
        Trace(" ==== PerformShot-2 ====");
    }

    if (Agent().ForcedCycleState == kCycleOnDemand) {
        Utils::Delay(0, kOnDemandSettleMs);
        AgentHost().ShowMainWindow(false);
        if (!recordError.empty()) {
            ShowAgentBox(BoxKind::Error, 0, recordError);
        } else if (!performed) {
            ReportOnDemand(fetchError, gateCode, gateReason);
        }
    }
}

}  // namespace StubAU
