// Watching a launcher under test until it ends, looking at the top-level
// windows of its process all the while: whether it showed a window at all
// (a silent run shows none) and whether one of them was visible.
#pragma once

#include <windows.h>

#include <string>

#include "support/TestProcess.h"

namespace testsupport {

// A launcher watched to its end (or to the end of the watch).
struct LaunchResult {
    bool ended = false;             // the process ended within the bound
    DWORD exitCode = 0;             // its exit code when it ended
    bool sawWindow = false;         // a top-level window of it, hidden ones too
    bool sawVisibleWindow = false;  // a visible top-level window of it
    DWORD processId = 0;            // 0 when it did not start
};

// Waits up to timeoutMs for the started child to end, looking for top-level
// windows of its process every 20 ms until then. A child still running at the
// end is left running (ended false).
LaunchResult WatchUntilEnd(ChildProcess& child, DWORD timeoutMs);

// Starts commandLine (the program path quoted by the caller) in folder cwd
// (empty: the test's own) and watches it as WatchUntilEnd does. A program
// that did not start gives ended false and processId 0; one still running
// after timeoutMs is killed (ended false).
LaunchResult RunLauncher(const std::string& commandLine, const std::string& cwd, DWORD timeoutMs = 60000);

}  // namespace testsupport
