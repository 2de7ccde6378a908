/*
 * Binds the shutdown and finish steps to the running system. SystemShutDownActions maps each
 * action onto the trace stream, the agent log, placeholder expansion, ProcessViewer and the
 * agent's boxes. ShutDownRunningProgram and FinishUpdate gather the INFO, ORIGINAL and agent
 * values into the input structs and then run the steps. The outcome returned by
 * ShutDownRunningProgram is what FinishUpdate must be given once the setup has run. Each call
 * builds its own actions object, which holds no state.
 */
#include "agent/install/ShutDownStepWin.h"

#include <windows.h>

#include "agent/core/AgentStateWin.h"
#include "agent/core/CycleMessagesWin.h"
#include "agent/install/RunningProgram.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorValues.h"
#include "env/Common.h"
#include "package/TGFileInfo.h"
#include "process/ProcessViewerWin.h"
#include "process/StartProgram.h"

namespace StubAU {

void SystemShutDownActions::Trace(const std::string& text) {
    VDebug::Trace() << GetCurrentProcessId() << text << VDebug::endl;
}

void SystemShutDownActions::TraceRaw(const std::string& text) { Utils::TraceLine(text); }

void SystemShutDownActions::Log(const std::string& line) { VDebug::WriteLog(line); }

std::string SystemShutDownActions::ExpandRunningProcess(const std::string& runningProcess, bool resolveRelative) {
    // The folders are set on every call, so each of the step's two expansions sees the ORIGINAL
    // file's TargetDir, SharedDir and AuxiliaryDir.
    Common::SetInstallFolders(AUFiles::Original::TargetDir(), AUFiles::Original::SharedDir(),
                              AUFiles::Original::AuxiliaryDir());
    return Common::ExpandPlaceholders(runningProcess, "\\", resolveRelative, true);
}

bool SystemShutDownActions::IsProgramRunning(const std::string& path) { return ProcessViewer::IsProgramRunning(path); }

namespace {

// An absolute path names the program by its full path. A relative one can
// name it only by its file name: completed from the agent's folder it
// would name some other file.
bool ByFullPath(const std::string& path) { return IsUsableRunningPath(path); }
// Example: "C:\App\app.exe" is passed whole with full-path matching on, while "sub\app.exe" is
// reduced to "app.exe" with full-path matching off.
std::string Program(const std::string& path) { return ByFullPath(path) ? path : Utils::ExtractFileName(path); }

}  // namespace

void SystemShutDownActions::CloseProgram(const std::string& path) {
    ProcessViewer::CloseProgram(Program(path), ByFullPath(path));
}

void SystemShutDownActions::QuitProgram(const std::string& path) {
    ProcessViewer::QuitProgram(Program(path), ByFullPath(path));
}

void SystemShutDownActions::TerminateProgram(const std::string& path) {
    ProcessViewer::TerminateProgram(Program(path), ByFullPath(path));
}

void SystemShutDownActions::WaitForProgramExit(const std::string& path) { ProcessViewer::WaitForProgramExit(path, 0); }

bool SystemShutDownActions::ShowBox(const CycleBox& box) { return ShowAgentBox(box); }

void SystemShutDownActions::StartProgram(const std::string& commandLine) {
    // The command line is the quoted running path (RestartCommandLine).
    const std::string program = commandLine.size() >= 2 ? commandLine.substr(1, commandLine.size() - 2) : "";
    // The program is the command line minus its first and last characters: "\"C:\App\a.exe\""
    // gives "C:\App\a.exe". A command line shorter than two characters gives an empty program,
    // which is logged as a failure without any start attempt.
    if (program.empty() || !Process::StartProgramDetached(program, commandLine, SW_SHOWNORMAL)) {
        VDebug::WriteLog("Restart of >" + program + "< failed: " + Utils::GetLastErrorText());
    }
}

ShutDownOutcome ShutDownRunningProgram() {
    ShutDownInputs in;
    in.ShutDownMethod = AUFiles::Info::ShutDownMethod();
    in.RunningProcess = AUFiles::Info::RunningProcess();
    in.S15 = AUFiles::ReadAutoUpdateText("s15");
    in.RestartProcess = AUFiles::Info::RestartProcess();
    // The pin comes from the agent's own package descriptor, not from the INFO file being checked.
    in.PublisherPinned = TGFileInfo::DescriptorHasPin(AgentPackageDescriptor());
    in.TargetDir = AUFiles::Original::TargetDir();
    SystemShutDownActions actions;
    return RunShutDownStep(in, actions);
}

bool FinishUpdate(bool succeeded, const ShutDownOutcome& outcome) {
    FinishInputs in;
    in.InformFinish = AUFiles::Info::InformFinish();
    // The agent's shared cycle state decides, inside FinishBox, which finish box is shown.
    in.ForcedCycleState = Agent().ForcedCycleState;
    in.ProgramName = AUFiles::Info::ProgramName();
    in.S16 = AUFiles::ReadAutoUpdateText("s16");
    in.S17 = AUFiles::ReadAutoUpdateText("s17");
    SystemShutDownActions actions;
    return RunFinishStep(succeeded, outcome, in, actions);
}

}  // namespace StubAU
