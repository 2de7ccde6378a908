// ProcessViewer.h - module ProcessViewer, pure part: how a program named by a
// path or a file name is matched against what the system lists, which way of
// finding processes each Windows family uses, and the trace lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ProcessViewer {

// The Windows families, each with its own way of listing processes.
enum class SystemFamily {
    Windows8OrLater,  // NT, version 6.2 or later
    NT,               // the other NT versions
    Win9x             // no PSAPI; ToolHelp snapshots only
};

// Returns the family of a system with that platform and version (compared
// as numbers, never through a locale-formatted text).
SystemFamily SystemFamilyOf(bool winNT, uint32_t major, uint32_t minor);

// The ways a process is found.
enum class PidSource { TaskList, Modules, Snapshot, Windows };

// Returns the way FindProgramMainWindow finds the process on the family:
// the task list on Windows 8 or later, the PSAPI module lists on the other NT
// versions, a ToolHelp snapshot on the 9x family.
PidSource MainWindowPidSource(SystemFamily family);

// Returns the way IsProgramRunning, WaitForProgramExit and TerminateProgram
// find the process: the top-level windows on the NT family (Windows 8 and
// later included), a ToolHelp snapshot on the 9x family.
PidSource RunningPidSource(SystemFamily family);

// Returns true when both names are equal after trimming, ignoring case. An
// empty name (after trimming) matches nothing: a path that ends in a folder
// separator has no file name and must not pick some process whose name is
// unknown.
bool NamesMatch(const std::string& a, const std::string& b);

// Returns true when both short (8.3) path forms are known (not empty) and
// match as names; a path without a short form matches nothing.
bool ShortFormsMatch(const std::string& a, const std::string& b);

// Returns the program argument without leading and trailing blanks and
// without all leading and trailing double-quote characters.
std::string CleanProgramArgument(const std::string& program);

// Returns the process id of the last field of `pairs` (a key=value list of
// "executable name=process id" in enumeration order) whose executable name
// matches `name` (NamesMatch) or for which shortFormMatches(executable name)
// is true; 0 when none matches or its id is not a number. The id is the text
// after the last "=" (a file name may itself hold "="). shortFormMatches may
// be empty.
uint32_t PidFromWindowPairs(const std::string& pairs, const std::string& name,
                            const std::function<bool(const std::string&)>& shortFormMatches);

// Returns the trace line of a termination: "PID=" + id + TAB + "   Exists="
// + TRUE/FALSE + TAB + "  >" + program + "<".
std::string TerminateTraceLine(uint32_t processId, bool fileExists, const std::string& program);

// Returns the trace line of a message post: "Wnd=" + window handle in decimal.
std::string WindowTraceLine(uint64_t window);

}  // namespace ProcessViewer
