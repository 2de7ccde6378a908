// Process.h - module Process: the top-level windows of the desktop and the
// executables they belong to.
#pragma once

#include <windows.h>

#include <string>

#include "process/ProcessData.h"

namespace Process {

// Returns a TProcessData with one field per top-level window of the desktop,
// in the system's enumeration order: the owner's executable name (as
// ExeNameOfWindow, empty when unknown), class name (up to 10240 characters),
// title (up to 1023 characters), visibility, thread id, process id and the
// handle. No windows: every list is "|".
TProcessData ReadTopLevelWindows();

// Returns the "|"-delimited list of the executable names of all top-level
// windows, one field per window in enumeration order; with withIds set, the
// key=value list "executable name=process id" instead
// (TProcessData::NamePidPairs). The empty text when no window is found.
std::string ListTopLevelWindows(bool withIds);

// Returns the executable file name, as the process snapshot reports it, of
// the process that owns the window; empty when the window does not exist or
// its process is not in the snapshot.
std::string ExeNameOfWindow(HWND window);

}  // namespace Process
