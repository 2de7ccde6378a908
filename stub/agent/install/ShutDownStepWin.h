// ShutDownStepWin.h - module StubAU: the shutdown and finish steps of an
// update over the running system, the INFO file and the ORIGINAL file. The
// order and the decisions are ShutDownStep.h's; waits here have no
// time-out.
#pragma once

#include <string>

#include "agent/install/ShutDownStep.h"

namespace StubAU {

// The actions of both steps on the running system. A program is matched by
// its full path when the path is absolute, by its file name otherwise, so
// a relative RunningProcess never depends on the agent's current folder.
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
    // becomes command-line syntax. A failed start is logged only.
    void StartProgram(const std::string& commandLine) override;
};

// The shutdown step with the INFO file's ShutDownMethod, RunningProcess and
// RestartProcess and the ORIGINAL file's s15.
ShutDownOutcome ShutDownRunningProgram();

// The finish step with the INFO file's InformFinish and ProgramName, the
// ORIGINAL file's s16 and s17 and the agent's ForcedCycleState. Returns
// true when a restart of the program was attempted; a start that fails is
// logged but still returns true.
bool FinishUpdate(bool succeeded, const ShutDownOutcome& outcome);

}  // namespace StubAU
