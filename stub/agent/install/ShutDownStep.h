// ShutDownStep.h - module StubAU, pure part: the order of the two steps
// around the new setup of an update: stopping the running program before
// it (shutdown step) and telling the user and starting the program again
// after it (finish step). The decisions are in RunningProgram.h and
// CycleMessages.h; everything that touches the system is an action the
// Win32 side supplies (ShutDownActions), so the order runs on any host.
//
// No wait here has a time-out: a program that ignores the request keeps
// the agent waiting (the Win32 waits dispatch messages meanwhile).
#pragma once

#include <cstdint>
#include <string>

#include "agent/core/CycleMessages.h"

namespace StubAU {

// The INFO and ORIGINAL values the shutdown step reads.
struct ShutDownInputs {
    std::string ShutDownMethod;   // INFO ShutDownMethod, compared exactly
    std::string RunningProcess;   // INFO RunningProcess, before expansion
    std::string S15;              // ORIGINAL text s15 (the close request)
    bool RestartProcess = false;  // effective INFO RestartProcess
    // Under a pinned publisher key the INFO file (unsigned) may only name a
    // program inside the ORIGINAL file's TargetDir (written by a signed
    // setup); any other is treated as an empty RunningProcess.
    bool PublisherPinned = false;
    std::string TargetDir;  // ORIGINAL [Directories] TargetDir
};

// What the shutdown step hands on to the setup run and the finish step.
struct ShutDownOutcome {
    // The path the program is matched by (ExpandedRunningPath); empty when
    // RunningProcess is empty or refused: nothing is stopped, waited for or
    // restarted.
    std::string RunningPath;
    int32_t StopState = 0;  // StopState of RunningProgram.h
    // RestartWanted of RunningProgram.h, and a running path that may be
    // started again (absolute, and RunningProcess held no quote).
    bool RestartWanted = false;
};

class ShutDownActions {
public:
    virtual ~ShutDownActions() = default;
    // A trace line that begins with the process id / one written as given.
    virtual void Trace(const std::string& text) = 0;
    virtual void TraceRaw(const std::string& text) = 0;
    // One line of the agent log.
    virtual void Log(const std::string& line) = 0;
    // Makes the ORIGINAL file's folders those of placeholder expansion and
    // returns RunningProcess expanded as a path; with resolveRelative, a
    // relative path is completed from the current folder and ".." segments
    // are resolved.
    virtual std::string ExpandRunningProcess(const std::string& runningProcess, bool resolveRelative) = 0;
    virtual bool IsProgramRunning(const std::string& path) = 0;
    // Posts WM_CLOSE / WM_QUIT to the program's main window, or terminates
    // its process (full-path matching). Outcomes are not used.
    virtual void CloseProgram(const std::string& path) = 0;
    virtual void QuitProgram(const std::string& path) = 0;
    virtual void TerminateProgram(const std::string& path) = 0;
    // Returns once the program's process is gone (no time-out).
    virtual void WaitForProgramExit(const std::string& path) = 0;
    // Shows the box (notice or question) and waits for the user; true only
    // for Yes to a question.
    virtual bool ShowBox(const CycleBox& box) = 0;
    // Starts the command line as a program with a normal window; the
    // outcome is ignored.
    virtual void StartProgram(const std::string& commandLine) = 0;
};

// The log line written when RunningProcess is refused altogether, and the
// one written when only its restart is refused.
std::string RefusedRunningPathLine(const std::string& runningProcess);
std::string RefusedRestartLine(const std::string& runningProcess);

// The log line written when a pinned agent's RunningProcess lies outside
// the TargetDir.
std::string OutsideTargetDirLine(const std::string& runningPath, const std::string& targetDir);

// The running path of RunningProcess. When the text holds no '"' and its
// expansion without the relative-path step is already a usable path
// (IsUsableRunningPath): its full expansion, and `restartable` is set.
// Otherwise (a relative or quoted path) the program is still matched by its
// file name, as the process finders do: StopPathOf the expansion without the
// relative-path step (never completed from whatever the agent's current
// folder is), and `restartable` is cleared, since only an absolute path may
// be started again. Empty, logged (RefusedRunningPathLine), when StopPathOf
// refuses the text.
std::string ExpandedRunningPath(const std::string& runningProcess, ShutDownActions& actions, bool& restartable);

// The shutdown step: stops the program of RunningProcess by the method
// (a request box shown for as long as it runs, WM_CLOSE, WM_QUIT or
// termination) and waits for it to end, unless the method is "Don't Shut
// Down". Returns the running path, the stop state and whether a restart is
// wanted; a restart whose path is not restartable is refused and logged
// (RefusedRestartLine). The traces " ==== PerformAutoUpdate-8 ====" and
// "-9" bracket the stop.
ShutDownOutcome RunShutDownStep(const ShutDownInputs& in, ShutDownActions& actions);

// The ORIGINAL and INFO values the finish step reads.
struct FinishInputs {
    bool InformFinish = false;  // effective INFO InformFinish
    int32_t ForcedCycleState = 0;
    std::string ProgramName;  // INFO ProgramName
    std::string S16;
    std::string S17;
};

// The finish step after the setup ran: the notice or restart question of
// FinishBox, then, when a restart is wanted and not declined, the program
// started again from RestartCommandLine - also after a failed setup, so the
// user gets the program back either way. Returns true when it was started.
bool RunFinishStep(bool succeeded, const ShutDownOutcome& outcome, const FinishInputs& in, ShutDownActions& actions);

}  // namespace StubAU
