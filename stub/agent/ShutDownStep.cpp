#include "agent/ShutDownStep.h"

#include "agent/ShutDownRules.h"

namespace StubAU {

std::string RefusedRunningPathLine(const std::string& runningProcess) {
    return "Shut Down Process() - RunningProcess refused (not an absolute path, or quoted): >" + runningProcess + "<";
}

std::string ExpandedRunningPath(const std::string& runningProcess, ShutDownActions& actions) {
    if (runningProcess.empty()) return std::string();
    const bool quoted = runningProcess.find('"') != std::string::npos;
    if (!quoted && IsUsableRunningPath(actions.ExpandRunningProcess(runningProcess, false))) {
        const std::string path = RunningPathOf(actions.ExpandRunningProcess(runningProcess, true));
        if (!path.empty()) return path;
    }
    actions.Log(RefusedRunningPathLine(runningProcess));
    return std::string();
}

std::string OutsideTargetDirLine(const std::string& runningPath, const std::string& targetDir) {
    return "Shut Down Process() - RunningProcess outside TargetDir >" + targetDir +
           "< under a pinned publisher key, treated as empty: >" + runningPath + "<";
}

ShutDownOutcome RunShutDownStep(const ShutDownInputs& in, ShutDownActions& actions) {
    ShutDownOutcome outcome;
    outcome.RunningPath = ExpandedRunningPath(in.RunningProcess, actions);
    if (in.PublisherPinned && !outcome.RunningPath.empty() && !LiesInsideFolder(outcome.RunningPath, in.TargetDir)) {
        actions.Log(OutsideTargetDirLine(outcome.RunningPath, in.TargetDir));
        outcome.RunningPath.clear();
    }
    const std::string& path = outcome.RunningPath;

    const bool wasRunning = actions.IsProgramRunning(path);
    actions.Log("Shut Down Process() - START  (" + path + ")  Method: " + in.ShutDownMethod);
    const ShutDownMethod method = ShutDownMethodOf(in.ShutDownMethod);
    if (method == ShutDownMethod::IssueMessageBox) {
        CycleBox request;
        request.Kind = BoxKind::Notice;
        request.OwnerMode = 0;
        request.Text = CloseRequestText(in.S15, path);
        actions.TraceRaw("s1=" + request.Text + "<");
        while (actions.IsProgramRunning(path)) actions.ShowBox(request);
    }
    actions.Trace(" ==== PerformAutoUpdate-8 ====");
    if (method == ShutDownMethod::UsingWmClose) actions.CloseProgram(path);
    if (method == ShutDownMethod::UsingWmQuit) actions.QuitProgram(path);
    if (method == ShutDownMethod::UsingTerminate) actions.TerminateProgram(path);
    if (WaitsForExit(method)) actions.WaitForProgramExit(path);
    actions.Trace(" ==== PerformAutoUpdate-9 ====");
    actions.Log("Shut Down Process() - END");

    outcome.StopState = StopStateOf(wasRunning, wasRunning && actions.IsProgramRunning(path));
    outcome.RestartWanted = RestartWanted(in.RestartProcess, outcome.StopState);
    return outcome;
}

bool RunFinishStep(bool succeeded, const ShutDownOutcome& outcome, const FinishInputs& in, ShutDownActions& actions) {
    const CycleBox box = FinishBox(succeeded, in.InformFinish, in.ForcedCycleState, outcome.RestartWanted,
                                   in.ProgramName, in.S16, in.S17);
    bool restart = true;
    if (box.Kind == BoxKind::Question) {
        restart = actions.ShowBox(box);
    } else if (box.Kind != BoxKind::None) {
        actions.ShowBox(box);
    }
    actions.Trace(" ==== PerformAutoUpdate-12 ====");
    actions.TraceRaw(FinishTraceLine(outcome.RestartWanted, restart, outcome.RunningPath));
    if (!outcome.RestartWanted || !restart) return false;
    const std::string commandLine = RestartCommandLine(outcome.RunningPath);
    if (commandLine.empty()) return false;
    actions.StartProgram(commandLine);
    return true;
}

}  // namespace StubAU
