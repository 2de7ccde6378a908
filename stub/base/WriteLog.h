// WriteLog.h - module VDebug: the agent log, "X_" plus the executable's name
// with extension ".log" beside the running executable, one time-stamped line
// per WriteLog call:
//     03/03/24 14:05:09  4056   DoRunStubWin() --- Start
// (date and time with the user's separators, the thread id in 5 columns, the
// prefix, the message, CR LF). Lines are written only once AgentLogTrace is
// switched on; earlier ones are dropped.
//
// The switch and the prefix are set once during start-up, before any other
// thread could log; they are not locked. Several processes may append to the
// same log: each line is one append-only write.
#pragma once

#include <string>

namespace VDebug {

// Switches the agent log on or off (off at start).
void SetAgentLogTrace(bool on);
// Returns true when WriteLog writes lines.
bool AgentLogTrace();

// Replaces the text between the thread id and the message (three blanks at
// start; " X " in the transient agent copy).
void SetLogPrefix(const std::string& prefix);

// Returns the full path of the agent log (see VDebug::LogFileNameFor),
// computed from the running executable's path on the first call and kept for
// the life of the process; the empty text when the executable's path cannot
// be read.
std::string GetLogFileName();

// Appends one line for message to the agent log when AgentLogTrace is on;
// otherwise returns at once. The outcome is not reported and nothing throws.
void WriteLog(const std::string& message);

}  // namespace VDebug
