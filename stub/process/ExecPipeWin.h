// ExecPipeWin.h - module ExecPipe: runs a command line as a child process whose
// standard input, output and error are pipes, and collects what it writes.
#pragma once

#include <cstdint>
#include <string>

#include "process/ExecPipe.h"

namespace ExecPipe {

// Starts `program` (quoted when it holds a blank, see BuildCommandLine) with
// `parameters` at idle priority, with showMode (an SW_ value; 0 hides the
// child's window) and the start-up feedback cursor, and waits for it to end
// while draining its output and error pipes every 100 ms (10 ms once output
// has arrived), at most 30000 bytes per pipe and round, each piece converted
// from the OEM to the ANSI code page. Then it lets the thread's messages flow
// for finalPauseMs and drains both pipes once more.
//
// Returns true only when the child ran and ended with exit code 0.
// outputText and errorText are cleared first and receive what the child
// wrote to its standard output and error. exitCode receives the child's exit
// code; when the child cannot be started, it is kStartFailureExitCode (21)
// and errorText is StartErrorText(command line, the system's error text).
// When a pipe cannot be created, false is returned with both texts empty and
// exitCode unchanged.
bool RunAndCapture(const std::string& program, const std::string& parameters, int showMode, int finalPauseMs,
                   std::string& errorText, std::string& outputText, uint32_t& exitCode);

}  // namespace ExecPipe
