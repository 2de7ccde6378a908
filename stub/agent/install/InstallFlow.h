// InstallFlow.h - module StubAU, pure part: PerformAutoUpdate, the install
// half of the update cycle. The decisions are in CycleMessages.h and
// PublishedFileName.h; everything that touches the system is an action the
// Windows side supplies (InstallActions), so the order is tested on the host.
#pragma once

#include <cstdint>
#include <string>

#include "agent/core/CycleMessages.h"
#include "agent/install/ShutDownStep.h"

namespace StubAU {

// The values PerformAutoUpdate reads before it acts.
struct InstallInputs {
    std::string DownloadURL_UPDATE;
    // The stored name of the UPDATE file: PublishedFileName of
    // NameOfUpdateFile (its file-name part, refused names empty). The
    // download, the launch and the deletion all name the file by it; the
    // file itself lies in a folder of the download's own.
    std::string UpdateFileName;
    // NameOfUpdateFile as the INFO file gives it (for the log when refused).
    std::string NameOfUpdateFile;
    ConfirmFlags Flags;
    int32_t ForcedCycleState = 0;
    std::string ProgramName;  // INFO ProgramName
    std::string S11, S12, S13, S14, S18, S19, S20;
};

class InstallActions : public virtual ShutDownActions {
public:
    // Waits with message dispatch.
    virtual void Delay(int milliseconds) = 0;
    virtual void SetActivity(int32_t activity) = 0;
    virtual void NotifyListener(int32_t event, int64_t detail) = 0;
    // DownloadFileAU of the UPDATE kind: true when the file was fetched
    // into a folder of the agent's own (under `name`), passed its tests and
    // is held unchanged until DeleteUpdateFile.
    virtual bool DownloadUpdate(const std::string& location, const std::string& name) = 0;
    // The shutdown step with the INFO and ORIGINAL values.
    virtual ShutDownOutcome ShutDown() = 0;
    // PrepareAndRunSetup of the fetched file (in the SETUP
    // folder, "/OriginalInfoFile=" + the quoted INFO path, foreground unless
    // BackgroundUpdate), then the SETUP folder deleted. True when the setup
    // reported success.
    virtual bool RunSetup(const std::string& name) = 0;
    // VersionOriginal := VersionNew.
    virtual void RecordNewVersion() = 0;
    // Releases and deletes the fetched file and its folder, nothing else
    // (outcome not used).
    virtual void DeleteUpdateFile(const std::string& name) = 0;
    // The finish step.
    virtual void Finish(bool succeeded, const ShutDownOutcome& outcome) = 0;
};

// The log line when NameOfUpdateFile is not empty but no stored name is
// left of it.
std::string RefusedUpdateNameLine(const std::string& nameOfUpdateFile);

// PerformAutoUpdate over `in` and `actions`: asks (DownloadBox), fetches
// the UPDATE file, asks again (InstallBox), stops the running program, runs
// the setup, records the new version and finishes (restart, notice).
// Returns true only when the setup ran and reported success. What a caller
// may rely on:
// - nothing is fetched when the location or the stored name is empty (a
//   refused NameOfUpdateFile is logged, RefusedUpdateNameLine);
// - a No to either question ends the cycle before anything is stopped;
// - VersionOriginal changes only after a successful setup, so a failed one
//   is offered again;
// - the fetched file is deleted on every path once it was fetched;
// - the trace and log lines ("PerformAutoUpdate() - START", the
//   " ==== PerformAutoUpdate-N ====" steps, "... - END    Result=") are
//   the ones publishers and the tests read.
bool PerformAutoUpdate(const InstallInputs& in, InstallActions& actions);

}  // namespace StubAU
