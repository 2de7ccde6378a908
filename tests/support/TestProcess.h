// Starting and watching programs from Windows tests.
#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

// Folder of the running test program, with a trailing backslash.
std::string ProgramFolder();

// Full path of a program built next to the test program.
std::string SiblingPath(const std::string& fileName);

// Wraps text in double quotes (for a command-line argument).
std::string Quote(const std::string& text);

// A started program; a program still running when this goes away is killed,
// so a failing test leaves nothing behind.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts commandLine (the program path quoted by the caller) in folder cwd
    // (empty: the test's own). Returns false when the program did not start.
    bool Start(const std::string& commandLine, const std::string& cwd = "", WORD showWindow = SW_SHOWNORMAL);

    // Waits up to timeoutMs. Returns true when the program has ended and then
    // stores its exit code in *exitCode (when not null); false on time-out.
    bool Wait(DWORD timeoutMs, DWORD* exitCode = nullptr);

    // Terminates the program if it still runs.
    void Kill();

    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_; }

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// The id of a running process whose file name is exeName (any case), once
// one runs; 0 when none does within timeoutMs.
DWORD WaitForProcessNamed(const std::string& exeName, DWORD timeoutMs);

// Waits up to timeoutMs for process `id` (not started by the test) to end.
// Returns true and stores its exit code in *exitCode once it has; false when
// it cannot be opened or still runs (*exitCode untouched then).
bool WaitForExitOf(DWORD id, DWORD timeoutMs, DWORD* exitCode);

// Starts commandLine and waits up to timeoutMs. Returns the exit code, or -1
// when the program did not start or did not end in time (it is killed then).
long RunAndWait(const std::string& commandLine, DWORD timeoutMs, const std::string& cwd = "");

}  // namespace testsupport
