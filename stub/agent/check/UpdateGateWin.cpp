#include "agent/check/UpdateGateWin.h"

#include <windows.h>

#include "agent/check/DownloadSize.h"
#include "agent/check/UpdateGate.h"
#include "agent/core/AgentStateWin.h"
#include "base/FilesWin.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorKeysWin.h"
#include "descriptors/DescriptorValues.h"
#include "net/InetHTTPWin.h"
#include "package/TGFileInfo.h"

namespace StubAU {

namespace {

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

}  // namespace

bool GetOkToPerformAU(bool fetched, int32_t& code, std::string& reason) {
    FileGateFacts facts;
    const bool ok = PassesGate(fetched, Agent().ForcedCycleState, facts, code, reason);
    VDebug::Trace() << GetCurrentProcessId() << GateTraceText(code) << VDebug::endl;
    VDebug::WriteLog(GateLogLine(code, reason));
    return ok;
}

}  // namespace StubAU
