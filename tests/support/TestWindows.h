// Finding and reading windows from Windows tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// Polls for a top-level window whose class and title equal the given texts
// (an empty text matches any) and, when processId is not 0, that belongs to
// that process. Returns the window, or nullptr after timeoutMs.
HWND WaitForWindow(const std::string& className, const std::string& title, DWORD timeoutMs, DWORD processId = 0);

// Returns true once the window no longer exists; false after timeoutMs.
bool WaitForWindowGone(HWND window, DWORD timeoutMs);

// The window's text and class name; empty for a window that does not exist.
std::string WindowText(HWND window);
std::string WindowClass(HWND window);

// Every descendant window of parent, in enumeration order.
std::vector<HWND> ChildWindows(HWND parent);

}  // namespace testsupport
