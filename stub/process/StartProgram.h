// StartProgram.h - module Process: starting a program without waiting for
// it, the one place where the launcher and the agent create a process.
#pragma once

#include <windows.h>

#include <string>

#include "base/WinHandles.h"

namespace Process {

// Starts a program with `commandLine` as its command line and its first
// window shown as `showState` (SW_HIDE, SW_SHOWNORMAL, ...). `program` is a
// full path given to the system as the program to run, so that no word of
// the command line can name another program; empty, the system takes the
// program from the command line's first word. `creationFlags` go to the
// system as they are (for instance CREATE_NO_WINDOW for a console program).
//
// Returns the owner of the new process's handle (its thread handle is
// closed at once); an empty owner when the process was not created, with
// the system's error code left for GetLastError.
WinHandles::UniqueHandle StartProgram(const std::string& program, const std::string& commandLine, int showState,
                                      DWORD creationFlags = 0);

// StartProgram, the process handle closed at once. Returns true when the
// process was created; false leaves the error code for GetLastError.
bool StartProgramDetached(const std::string& program, const std::string& commandLine, int showState);

}  // namespace Process
