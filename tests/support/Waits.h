// Waiting in Windows tests for something the test can observe (a file gone,
// a window state, a line in a file) within a generous bound, instead of
// sleeping a fixed time and hoping it has happened.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace testsupport {

// Calls condition until it returns true, and returns true then; returns
// false when it still does not hold after timeoutMs (it is asked once more
// at the end, so a bound of 0 means one look). The calling thread's messages
// are left in its queue: use WaitUntilPumping when that thread owns windows
// or timers the condition depends on.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// As WaitUntil, but dispatches the calling thread's messages while it waits
// and looks again as soon as one arrives: for a test whose own thread owns a
// window that must answer (a listener the program under test sends to, a
// box or timer of code running on the test thread).
bool WaitUntilPumping(const std::function<bool()>& condition, DWORD timeoutMs);

// True once nothing exists at path; false after timeoutMs.
bool WaitUntilGone(const std::string& path, DWORD timeoutMs);

// True once a file or folder exists at path; false after timeoutMs.
bool WaitUntilThere(const std::string& path, DWORD timeoutMs);

}  // namespace testsupport
