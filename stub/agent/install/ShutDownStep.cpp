/*
 * Runs the shutdown and finish steps around a new setup as a fixed order of calls on a
 * ShutDownActions object, so every system effect goes through that interface. RunShutDownStep
 * resolves RunningProcess to a running path and a restartable flag, clears that path under a
 * pinned publisher when needed, stops the program and waits for it, and returns a ShutDownOutcome.
 * RunFinishStep takes that outcome after the setup has run and decides whether to start the
 * program again. The running path and RestartWanted are the only state passed from the first step
 * to the second.
 */
#include "agent/install/ShutDownStep.h"

#include "agent/install/RunningProgram.h"

namespace StubAU {

std::string RefusedRunningPathLine(const std::string& runningProcess) {
    return "Shut Down Process() - RunningProcess refused (a quote or control character inside): >" + runningProcess +
           "<";
}

std::string RefusedRestartLine(const std::string& runningProcess) {
    return "Shut Down Process() - no restart: RunningProcess is not an absolute path, or quoted: >" + runningProcess +
           "<";
}

std::string ExpandedRunningPath(const std::string& runningProcess, ShutDownActions& actions, bool& restartable) {
    // Cleared first, so every return except the absolute-path branch leaves it false.
    restartable = false;
    if (runningProcess.empty()) return std::string();
    // The quote test runs on the raw text, so a quote anywhere forces the file-name fallback even
    // when the expansion would look clean.
    const bool quoted = runningProcess.find('"') != std::string::npos;
    const std::string expanded = actions.ExpandRunningProcess(runningProcess, false);
    if (!quoted && IsUsableRunningPath(expanded)) {
        // The second expansion resolves ".." segments, e.g. "C:\App\..\Tool\t.exe" becomes
        // "C:\Tool\t.exe". If that result is no longer usable, the code falls through to the stop
        // path.
        const std::string path = RunningPathOf(actions.ExpandRunningProcess(runningProcess, true));
        if (!path.empty()) {
            restartable = true;
            return path;
        }
    }
    // The fallback uses the unresolved expansion, so a relative path is never completed from the
    // agent's current folder.
    const std::string stopPath = StopPathOf(expanded);
    if (stopPath.empty()) actions.Log(RefusedRunningPathLine(runningProcess));
    return stopPath;
}

std::string OutsideTargetDirLine(const std::string& runningPath, const std::string& targetDir) {
    return "Shut Down Process() - RunningProcess outside TargetDir >" + targetDir +
           "< under a pinned publisher key, treated as empty: >" + runningPath + "<";
}

ShutDownOutcome RunShutDownStep(const ShutDownInputs& in, ShutDownActions& actions) {
    ShutDownOutcome outcome;
    bool restartable = false;
    outcome.RunningPath = ExpandedRunningPath(in.RunningProcess, actions, restartable);
    // Under a pin only an absolute path inside TargetDir may name the
    // program; a bare file name would match that name anywhere.
    if (in.PublisherPinned && !outcome.RunningPath.empty() && !LiesInsideFolder(outcome.RunningPath, in.TargetDir)) {
        actions.Log(OutsideTargetDirLine(outcome.RunningPath, in.TargetDir));
        outcome.RunningPath.clear();
        restartable = false;
    }
    const std::string& path = outcome.RunningPath;

    // Read before any request is sent, so StopState can compare the program's state before and
    // after the stop.
    const bool wasRunning = actions.IsProgramRunning(path);
    actions.Log("Shut Down Process() - START  (" + path + ")  Method: " + in.ShutDownMethod);
    const ShutDownMethod method = ShutDownMethodOf(in.ShutDownMethod);
    // The request box is shown again after each dismissal for as long as the program runs; there
    // is no limit on the number of rounds.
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

    // When the program was not running, the short-circuit skips the second query and the result is
    // kNotRunning.
    outcome.StopState = StopStateOf(wasRunning, wasRunning && actions.IsProgramRunning(path));
    outcome.RestartWanted = RestartWanted(in.RestartProcess, outcome.StopState);
    if (outcome.RestartWanted && !restartable) {
        actions.Log(RefusedRestartLine(in.RunningProcess));
        outcome.RestartWanted = false;
    }
    return outcome;
}

bool RunFinishStep(bool succeeded, const ShutDownOutcome& outcome, const FinishInputs& in, ShutDownActions& actions) {
    const CycleBox box = FinishBox(succeeded, in.InformFinish, in.ForcedCycleState, outcome.RestartWanted,
                                   in.ProgramName, in.S16, in.S17);
    // The default is true, so a notice or no box at all still allows the restart; only No to a
    // question declines it.
    bool restart = true;
    if (box.Kind == BoxKind::Question) {
        restart = actions.ShowBox(box);
    } else if (box.Kind != BoxKind::None) {
        actions.ShowBox(box);
    }
    actions.Trace(" ==== PerformAutoUpdate-12 ====");
    actions.TraceRaw(FinishTraceLine(outcome.RestartWanted, restart, outcome.RunningPath));
    // A failed setup still reaches this point, so the user can get the program back whatever the
    // setup's outcome.
    if (!outcome.RestartWanted || !restart) return false;
    const std::string commandLine = RestartCommandLine(outcome.RunningPath);
    if (commandLine.empty()) return false;
    actions.StartProgram(commandLine);
    return true;
}

}  // namespace StubAU
