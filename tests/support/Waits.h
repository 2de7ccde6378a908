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
// at the end, so a bound of 0 means one look).
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// True once nothing exists at path; false after timeoutMs.
bool WaitUntilGone(const std::string& path, DWORD timeoutMs);

}  // namespace testsupport
