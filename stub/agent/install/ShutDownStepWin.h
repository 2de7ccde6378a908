// ShutDownStepWin.h - module StubAU: the shutdown and finish steps of an
// update on the running system (ShutDownStep.h holds their order): the
// program of the INFO file's RunningProcess is found, closed, quit or
// terminated as ShutDownMethod says and waited for; after the setup the
// user is told and the program started again.
#pragma once

#include <string>

#include "agent/install/ShutDownStep.h"

namespace StubAU {

// The actions of both steps on the running system: trace stream, agent
// log, placeholder expansion with the ORIGINAL file's folders, the process
// finders and waits of ProcessViewer (full-path matching for an absolute
// path, the file name for a relative one), the agent's message boxes, and a
// program started by its path.
class SystemShutDownActions : public virtual ShutDownActions {
public:
    void Trace(const std::string& text) override;
    void TraceRaw(const std::string& text) override;
    void Log(const std::string& line) override;
    std::string ExpandRunningProcess(const std::string& runningProcess, bool resolveRelative) override;
    bool IsProgramRunning(const std::string& path) override;
    void CloseProgram(const std::string& path) override;
    void QuitProgram(const std::string& path) override;
    void TerminateProgram(const std::string& path) override;
    void WaitForProgramExit(const std::string& path) override;
    bool ShowBox(const CycleBox& box) override;
    // Starts the program named by the quoted path of commandLine, passing
    // that path as the program name too, so that no text of the INFO file
    // becomes command-line syntax; normal window.
    void StartProgram(const std::string& commandLine) override;
};

// The shutdown step with the INFO file's ShutDownMethod, RunningProcess and
// RestartProcess and the ORIGINAL file's s15.
ShutDownOutcome ShutDownRunningProgram();

// The finish step with the INFO file's InformFinish and ProgramName, the
// ORIGINAL file's s16 and s17 and the agent's ForcedCycleState. Returns
// true when the program was started again.
bool FinishUpdate(bool succeeded, const ShutDownOutcome& outcome);

}  // namespace StubAU
