// UtilsWindows.h - module Utils, Win32 part: waiting while the thread's
// window messages keep flowing, time, window and shell helpers, libraries
// bound by name.
//
// YieldX and Delay run the thread's window procedures, timers and control
// messages inside the caller; callers must expect any of them to run.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace Utils {

// Dispatches every window message waiting for the calling thread
// (translating key messages), then sleeps `milliseconds` (0 or less: no
// sleep). An exception thrown by a handler is caught and traced under the
// routine name "YieldX". A quit message is not swallowed: it is posted again
// and left for the thread's message loop, and the dispatching stops there.
void YieldX(int milliseconds);

// Waits `milliseconds` while messages keep flowing: YieldX(DelayStep(step,
// milliseconds)) until GetMilliseconds reaches start + milliseconds; always
// at least one round.
void Delay(int step, int milliseconds);

// Milliseconds from the high-resolution performance counter (an arbitrary
// start; only differences count). Falls back to the tick count when the
// system has no such counter.
int64_t GetMilliseconds();

// The current local date and time as whole seconds since 30 December 1899,
// rounded.
int64_t GetNowSeconds();

// Class name / title of the window; empty for no window.
std::string GetWindowClass(HWND window);
std::string GetWindowTitle(HWND window);

// The last window of the owner chain of `window` (the window itself when it
// has no owner); nullptr for nullptr.
HWND GetTopOwner(HWND window);

// Position that centres a width x height rectangle in the work area of the
// primary screen: x = left + (work width - width) / 2, y likewise (integer
// division). When the work area is unknown, the whole primary screen.
void CenterInWorkArea(int width, int height, int& x, int& y);

// Asks the shell to open `file` with `parameters` (default verb, desktop
// window as parent, no working folder) and the show mode (SW_...). True
// when the shell accepted it (result above 32).
bool ShellOpen(const std::string& file, const std::string& parameters, int showMode);

}  // namespace Utils
