// ExecPipe.h - module ExecPipe, pure part: the command line of a child
// run with captured output, the text reported when it cannot start, and the
// rhythm of the wait that drains its pipes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ExecPipe {

// Exit code reported when the child could not be started.
constexpr uint32_t kStartFailureExitCode = 21;
// Most bytes taken from one pipe in one read.
constexpr std::size_t kReadChunk = 30000;
// Longest command line the system accepts (in characters, without the NUL).
constexpr std::size_t kMaxCommandLine = 32766;
// Characters of the command line quoted in the start-failure text.
constexpr std::size_t kErrorCommandChars = 256;
// First and smallest wait step of the drain loop, in milliseconds.
constexpr int kFirstWaitStep = 100;
constexpr int kSmallestWaitStep = 10;

// Returns the command line for program and parameters: a program that holds
// a blank and no double quote is trimmed and put in double quotes (the system
// would otherwise split it at the blank and might start a different file);
// then " " + parameters follows when the parameters are not empty.
std::string BuildCommandLine(const std::string& program, const std::string& parameters);

// Returns the error text of a start failure: "Command line is too long" for a
// command line of more than kMaxCommandLine characters, otherwise its first
// kErrorCommandChars characters + " --- " + systemText.
std::string StartErrorText(const std::string& commandLine, const std::string& systemText);

// Returns the next wait step: once output has arrived, the step shrinks by
// kSmallestWaitStep per round as long as it is above kSmallestWaitStep;
// otherwise it stays.
int NextWaitStep(int step, bool outputArrived);

}  // namespace ExecPipe
