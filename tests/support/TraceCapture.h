// Capturing the trace stream in a Windows test.
//
// A TraceCapture is the debug viewer for as long as it lives: a hidden
// top-level window of class ".VDebug.", run by a thread of its own, so
// pieces arrive while the test waits for a child process or writes trace
// lines itself (the sender's SendMessage returns once the piece is stored).
//
// Traced programs talk to the first viewer window they find, so only one
// viewer may exist at a time. Captures (and tests that run the tracecap tool)
// therefore take the viewer slot, a named mutex, and wait for it: under a
// parallel CTest run, tests that capture run one after the other. Programs
// of other tests that trace while a capture exists still reach it: assert on
// lines that belong to the test (for example LinesStartingWith the child's
// process id) or on a sequence that contains the expected pieces.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/NamedSlot.h"

namespace testsupport {

// The one viewer slot of the desktop. Held from construction until
// destruction, by the constructing thread.
class TraceViewerSlot : public NamedSlot {
public:
    // Waits up to timeoutMs for the slot.
    explicit TraceViewerSlot(DWORD timeoutMs = 90000);
};

class TraceCapture {
public:
    // Takes the viewer slot and creates the window; Ready() tells whether it
    // worked (it fails when the slot stays taken for 90 seconds).
    TraceCapture();
    // Destroys the window and gives the slot back.
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // True when the window exists and receives pieces.
    bool Ready() const { return window_ != nullptr; }

    // Every piece received, as it arrived.
    std::vector<std::string> Pieces() const;
    // Every complete line received (pieces joined, line ends removed).
    std::vector<std::string> Lines() const;
    // The complete lines that begin with prefix.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
    // Waits up to timeoutMs for a complete line equal to line. Returns true
    // when one has arrived (also before the call).
    bool WaitForLine(const std::string& line, DWORD timeoutMs) const;
    // Waits up to timeoutMs for a complete line that begins with prefix.
    // Returns true when one has arrived (also before the call).
    bool WaitForLineStarting(const std::string& prefix, DWORD timeoutMs) const;
    // Forgets everything received so far.
    void Clear();

private:
    static DWORD WINAPI ThreadMain(LPVOID self);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Receive(const std::string& piece);

    mutable CRITICAL_SECTION lock_;
    std::vector<std::string> pieces_;
    HANDLE thread_ = nullptr;
    HANDLE ready_ = nullptr;
    HWND window_ = nullptr;
};

}  // namespace testsupport
