#include "agent/install/InstallFlow.h"

#include "agent/core/AgentState.h"
#include "base/UtilsText.h"

namespace StubAU {

namespace {

// The user's answer, or true when the box only informs or is not shown.
bool Proceeds(const CycleBox& box, InstallActions& actions) {
    if (box.Kind == BoxKind::None) return true;
    const bool answer = actions.ShowBox(box);
    return box.Kind == BoxKind::Question ? answer : true;
}

// The steps from the download to the finish; the caller deletes what was
// fetched. Returns the setup's result.
bool DownloadAndInstall(const InstallInputs& in, InstallActions& actions, bool& downloaded) {
    const CycleBox before =
        DownloadBox(in.Flags, in.ForcedCycleState, in.ProgramName, in.S11, in.S12, in.S13, in.S18, in.S19);
    bool proceed = Proceeds(before, actions);
    if (before.Kind != BoxKind::None) actions.Delay(500);
    if (!proceed) return false;

    actions.Trace(" ==== PerformAutoUpdate-6 ====");
    actions.SetActivity(kActivityFileFetch);
    actions.NotifyListener(kEventFileFetch, 1);
    downloaded = actions.DownloadUpdate(in.DownloadURL_UPDATE, in.UpdateFileName);
    actions.NotifyListener(kEventFileFetch, 2);
    if (!downloaded) return false;

    const CycleBox install = InstallBox(in.Flags, in.ForcedCycleState, in.ProgramName, in.S14, in.S20);
    proceed = Proceeds(install, actions);
    if (install.Kind != BoxKind::None) actions.Delay(100);
    if (!proceed) return false;

    actions.Trace(" ==== PerformAutoUpdate-7 ====");
    const ShutDownOutcome outcome = actions.ShutDown();

    actions.SetActivity(kActivityRunningSetup);
    actions.NotifyListener(kEventSetupRun, 1);
    actions.Trace(" ==== PerformAutoUpdate-10 ====");
    const bool result = actions.RunSetup(in.UpdateFileName);
    actions.Trace(" ==== PerformAutoUpdate-11 ====");
    actions.NotifyListener(kEventSetupRun, 2);
    if (result) actions.RecordNewVersion();
    // Gone before the finish step, which may wait for the user.
    actions.DeleteUpdateFile(in.UpdateFileName);
    downloaded = false;
    actions.Finish(result, outcome);
    return result;
}

}  // namespace

std::string RefusedUpdateNameLine(const std::string& nameOfUpdateFile) {
    return "PerformAutoUpdate() - NameOfUpdateFile refused: >" + nameOfUpdateFile + "<";
}

bool PerformAutoUpdate(const InstallInputs& in, InstallActions& actions) {
    actions.Log("PerformAutoUpdate() - START");
    actions.Trace(" ==== PerformAutoUpdate-4 ====");
    bool result = false;
    if (in.UpdateFileName.empty() && !in.NameOfUpdateFile.empty()) {
        actions.Log(RefusedUpdateNameLine(in.NameOfUpdateFile));
    }
    if (!in.DownloadURL_UPDATE.empty() && !in.UpdateFileName.empty()) {
        actions.Trace(" ==== PerformAutoUpdate-5 ====");
        bool downloaded = false;
        result = DownloadAndInstall(in, actions, downloaded);
        // A declined install or a failed step leaves nothing behind either.
        if (downloaded) actions.DeleteUpdateFile(in.UpdateFileName);
    }
    actions.Trace(" ==== PerformAutoUpdate-13 ====");
    actions.Log("PerformAutoUpdate() - END    Result=" + Utils::BoolText(result));
    return result;
}

}  // namespace StubAU
