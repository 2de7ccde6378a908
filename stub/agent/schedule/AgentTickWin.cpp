#include "agent/schedule/AgentTickWin.h"

#include <windows.h>

#include "agent/check/DownloadWin.h"
#include "agent/core/AgentStateWin.h"
#include "agent/core/CycleMessages.h"
#include "agent/core/CycleMessagesWin.h"
#include "agent/schedule/AgentTick.h"
#include "agent/schedule/UpdateCycle.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "descriptors/DescriptorKeysWin.h"
#include "descriptors/DescriptorNamesWin.h"
#include "msgbox/VMsgBox.h"

namespace StubAU {

namespace {

class SystemTickActions : public TickActions {
public:
    void Trace(const std::string& text) override { VDebug::Trace() << GetCurrentProcessId() << text << VDebug::endl; }
    void TraceRaw(const std::string& text) override { VDebug::Trace() << text << VDebug::endl; }
    void JustDownloadInfoFile() override { StubAU::JustDownloadInfoFile(); }
    void SetMsgBoxFont() override {
        using AUFiles::Key;
        VMsgBox::SetMsgBoxFont(AUFiles::ReadText(Key::FontName), static_cast<int>(AUFiles::ReadInteger(Key::FontSize)),
                               static_cast<uint8_t>(AUFiles::ReadInteger(Key::CharSet)));
    }
    void PostQuit() override { PostQuitMessage(0); }
    bool CheckTestMode() override { return StubAU::CheckTestMode(false); }
    ShotSchedule ReadShotSchedule() override {
        ShotSchedule schedule;
        schedule.ProbeSecondsInterval = AUFiles::ReadInteger(AUFiles::Key::ProbeSecondsInterval);
        schedule.ProbeSecondsLast = AUFiles::ReadInteger(AUFiles::Key::ProbeSecondsLast);
        return schedule;
    }
    int64_t Now() override { return Utils::GetNowSeconds(); }
    void AskBeforeProbe(int32_t& status) override { StubAU::AskBeforeProbe(status); }
    void PerformShot() override { StubAU::PerformShot(); }
};

}  // namespace

void AutoUpdateTimerTick() {
    SystemTickActions actions;
    StubAU::AutoUpdateTimerTick(Agent(), actions);
}

void AskBeforeProbe(int32_t& status) {
    const bool testMode = CheckTestMode(true);
    const std::string source = testMode ? TestModeURL() : AgentPackageField(0);
    const CycleBox box = ProbeQuestionBox(testMode, source, AUFiles::ReadText(AUFiles::Key::OriginalProgramName),
                                          AUFiles::ReadAutoUpdateText("s22"), AUFiles::ReadAutoUpdateText("s23"),
                                          AUFiles::ReadAutoUpdateText("s24"));
    if (!ShowAgentBox(box)) status = 0;
}

bool JustDownloadInfoFile() {
    NotifyListener(kEventInfoFetch, 1);
    std::string error;
    const bool result = DownloadFileAU(AgentPackageField(0), AUFiles::GetInfoFileName(), DownloadKind::Info, error);
    NotifyListener(kEventInfoFetch, 2);
    return result;
}

}  // namespace StubAU
