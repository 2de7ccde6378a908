// MainWindow.h - module StubWin: the launcher's main window. One hidden
// top-level window with a status line and two progress bars; its timer
// drives all work of the setup launcher and of the agent, and its message
// loop is the life of the process. Everything runs on the one GUI thread.
//
// The window's handles and flags are in StubState.h (MainWindow, StatusText,
// MainProgressBar, ActivityBar, AbortTransfers, MainWindowDestroyed).
#pragma once

#include <windows.h>

#include <string>

namespace StubWin {

// Builds the main window and runs its message loop: applies "/SleepX=" to
// the agent's tick counter, creates the window (CreateMainWindow), sets the
// message box font from the launcher's package, hides the window and
// dispatches messages until the quit message arrives or MainWindowDestroyed
// is set; then stops the work timer, sets AbortTransfers, releases the
// internet library and tells the listener that the loop has ended. When the
// window cannot be created no loop runs.
void WinMain();

// Initialises the common controls, registers the class MainWindowClass
// (unless this process has already registered it) and creates MainWindow:
// 492 x 110 pixels, caption, system menu, no sizing, centred in the work
// area, not yet visible, titled with the package's text "s0" (default
// "Tiskel Installation Suite"). The create message builds the controls and
// starts the work timer. Returns MainWindow; nullptr (also stored there)
// when the window could not be created.
HWND CreateMainWindow();

// The main window's window procedure.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sets the status line `control`: right-aligned with right-to-left reading
// for the character sets 177 and 178, else left-aligned; a new font of
// `face` and `charset` whose character height is pointSize at the screen's
// resolution; then the text. The control keeps the font until the next call
// for it. Does nothing for a control that does not exist.
void SetStatusText(HWND control, const std::string& text, const std::string& face, int charset, int pointSize);

// The answer to a close request. The first request only sets AbortTransfers
// (running transfers stop) and returns false; once AbortTransfers is set,
// returns true: the window may be destroyed.
bool CloseMainWindow();

// Teardown when the main window is destroyed: sets AbortTransfers, deletes
// the SETUP folder with everything in it (once a launch running meanwhile no
// longer uses it), posts the quit message (exit code 0) and sets
// MainWindowDestroyed.
void DestroyMainWindow();

}  // namespace StubWin
