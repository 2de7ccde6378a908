// ProcessViewerWin.h - module ProcessViewer: is a program running, which window
// is its main window, closing it, ending it by force and waiting until it has
// gone. The program is named by the path of its executable or by its bare
// file name; no process id is known beforehand.
//
// The launcher runs on the whole Windows family, so processes are found in
// several ways: from the table of the system's "tasklist.exe" (Windows 8 and
// later), from the PSAPI process and module lists (the other NT versions),
// from a ToolHelp snapshot (the 9x family), and from the owners of the
// top-level windows. The family is asked at each use; nothing is cached
// between calls.
//
// "fullPath" (full-path matching): the bare file name of a found process is
// not compared, only its full path and short (8.3) path.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "process/ProcessViewer.h"
#include "process/TaskListCsv.h"

namespace ProcessViewer {

// Returns the family of the running system (asked afresh at each call).
SystemFamily CurrentSystemFamily();

// Returns the short (8.3) form of the path; empty when the path is empty,
// does not exist or has no short form.
std::string ShortPathOf(const std::string& path);

// Returns true when a process of the program is found: by its top-level
// windows on the NT family (a program without any top-level window counts as
// not running there), by a snapshot on the 9x family. Blanks and double
// quotes around the program are removed first; the folder does not count.
bool IsProgramRunning(const std::string& program);

// Returns once the program's process is gone, or once more than timeoutMs
// have passed (0: no time-out), checking every second with the thread's
// messages flowing. Blanks and double quotes around the program are removed
// first. On the NT family the process is found by its top-level windows;
// without one, the call returns after one second.
void WaitForProgramExit(const std::string& program, uint32_t timeoutMs);

// Returns the main window of the program's process (the first of its
// top-level windows with the highest TAnalizer score); nullptr when no
// process is found or no window scores above 0. When several processes
// match, the one the system lists last is taken.
HWND FindProgramMainWindow(const std::string& program, bool fullPath);

// Returns the top-level window of class className (any letter case) that
// belongs to the program's process, the process found as
// FindProgramMainWindow finds it; nullptr when there is none. A program that
// knows its peer's window class reaches that window even while a message
// box of the peer scores higher as its main window.
HWND FindProgramWindowOfClass(const std::string& program, bool fullPath, const std::string& className);

// Finds the main window (FindProgramMainWindow), writes "Wnd=" and its handle
// in decimal to the trace stream and, when there is one, posts the message
// to it. Returns true when a window was found (the post itself is not
// checked).
bool PostProcessMessage(const std::string& program, bool fullPath, UINT message, WPARAM wParam, LPARAM lParam);

// PostProcessMessage with WM_CLOSE / WM_QUIT, wParam 15 and lParam 255.
bool CloseProgram(const std::string& program, bool fullPath);
bool QuitProgram(const std::string& program, bool fullPath);

// Finds the program's process (by its top-level windows on the NT family,
// where fullPath has no effect; by a snapshot on the 9x family), writes the
// line TerminateTraceLine(id, file exists, program) to the trace stream and
// terminates the process with exit code 0. Returns true when a process was
// found and terminated; false when none was found or the termination was
// refused.
bool TerminateProgram(const std::string& program, bool fullPath);

// Returns once no top-level window of that class (and title, when not empty)
// exists, letting the thread's messages flow and sleeping 100 ms per round.
// An empty class matches any class; both empty returns at once (every
// desktop has some window).
void WaitWhileWindowExists(const std::string& className, const std::string& title);

// Returns the path of the system's task-list tool: the system folder +
// "tasklist.exe"; empty when the system folder is unknown. The tool is never
// looked up along the search path: the launcher runs elevated, and a
// "tasklist.exe" planted beside it or in the current folder would run with
// its rights.
std::string TaskListProgram();

// Returns the id of the process whose image name matches the program's file
// name in the table of TaskListProgram() ("/FO csv", hidden, final pause
// 1 ms), the one listed last; 0 when none matches or the tool is missing or
// prints nothing.
uint32_t FindPidByTaskList(const std::string& program);

// FindPidByTaskList with the given tool instead of the system's.
uint32_t FindPidByTaskListUsing(const std::string& program, const std::string& taskListProgram);

// Returns the id of the last process in the PSAPI list whose first module's
// full path, base name (not with fullPath) or short path matches the
// program; 0 for an empty program, no match or no PSAPI. Processes that
// cannot be opened are skipped.
uint32_t FindPidByModules(const std::string& program, bool fullPath);

// Returns the id of the last process in a ToolHelp snapshot whose executable
// name, its file name part (not with fullPath) or its short form matches the
// program; 0 for an empty program, no match or no ToolHelp.
uint32_t FindPidBySnapshot(const std::string& program, bool fullPath);

// Returns the id of the process owning the last top-level window (in
// enumeration order) whose executable name matches the program's file name
// or its short form; 0 for an empty program or no match.
uint32_t FindPidByWindows(const std::string& program);

// Returns the PSAPI process id list; empty without PSAPI.
std::vector<uint32_t> GetProcessIdList();

// Returns true when the id is in GetProcessIdList.
bool IsPidAlive(uint32_t processId);

}  // namespace ProcessViewer
