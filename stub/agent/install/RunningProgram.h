// RunningProgram.h - module StubAU, pure part: the decisions of the step
// that stops the running program before a new setup runs and of the step
// that restarts it afterwards. The method and the program's path come from
// the downloaded INFO file; the process tests are passed in.
#pragma once

#include <cstdint>
#include <string>

namespace StubAU {

// The five methods of ShutDownMethod, and "wait only" for every other text.
enum class ShutDownMethod {
    IssueMessageBox,  // "Issue a Message Box"
    UsingWmClose,     // "Using WM_CLOSE"
    UsingWmQuit,      // "Using WM_QUIT"
    UsingTerminate,   // "Using Terminate Process"
    DontShutDown,     // "Don't Shut Down"
    WaitOnly,         // any other text, also empty or in another letter case
};

// The method of the exact text (compared case-sensitively, no trimming):
// 'using wm_close' or "Using WM_CLOSE " is no method and gives WaitOnly.
ShutDownMethod ShutDownMethodOf(const std::string& text);

// True for every method but DontShutDown: the step waits for the program's
// process to end.
bool WaitsForExit(ShutDownMethod method);

// True when an expanded RunningProcess may name the program to stop and to
// restart: an absolute path ("X:\..." or "X:/..." with a letter drive, or a
// network path "\\server\...") of more than the bare root, holding no '"'
// and no control character (codes 0..31). Anything else would let the text
// of a downloaded file become command-line syntax at the restart or name a
// program relative to the agent's current folder.
bool IsUsableRunningPath(const std::string& expandedPath);

// True when `path` names a file below `folder` (a trailing backslash of the
// folder optional; letter case ignored for ASCII letters): the folder's
// text followed by a backslash, and no "." or ".." component, empty
// component or "/" in the rest. False for an empty folder.
bool LiesInsideFolder(const std::string& path, const std::string& folder);

// The running path: expandedPath when IsUsableRunningPath, otherwise the
// empty text (which finds no program: nothing is stopped or restarted).
std::string RunningPathOf(const std::string& expandedPath);

// The path the program to stop is matched by when it is no usable running
// path: expandedPath without the blanks and double quotes around it (as the
// process finders take a program). The program is then found by its file
// name; only its restart needs an absolute path. Empty when a quote or a
// control character is left inside, which no file name holds.
std::string StopPathOf(const std::string& expandedPath);

// Stop states.
enum StopState : int32_t {
    kNotRunning = 0,    // not running when the step began
    kStillRunning = 1,  // was running and still runs
    kStopped = 2,       // was running and is now stopped
};

// kNotRunning unless wasRunning; then kStopped when not runningNow, else
// kStillRunning.
int32_t StopStateOf(bool wasRunning, bool runningNow);

// Restart wanted: restartProcess (the effective INFO value) and the step
// stopped the program itself.
bool RestartWanted(bool restartProcess, int32_t stopState);

// The close request of "Issue a Message Box": s15 with every "PROG_NAME"
// (case-sensitive) replaced by the file-name part of the running path.
std::string CloseRequestText(const std::string& s15, const std::string& runningPath);

// The trace line of the finish step (no process id): restart wanted and
// restart as TRUE/FALSE, a blank, " >", the running path, "<":
// 'TRUE FALSE >C:\App\app.exe<'.
std::string FinishTraceLine(bool restartWanted, bool restart, const std::string& runningPath);

// The program and command line of the restart: the running path in double
// quotes. Empty when the path is not usable (then nothing is started).
std::string RestartCommandLine(const std::string& runningPath);

}  // namespace StubAU
