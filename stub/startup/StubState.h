// StubState.h - the launcher's process-wide state, shared by the start-up
// sequence, the roles and the main window. Modules below start-up get what
// they need handed in (StubSetup::LaunchHost, VProgBar::AttachBars). One GUI
// thread reads and writes it; nothing here is locked.
#pragma once

#include <windows.h>

#include <string>

class TGFileInfo;

namespace Stub {

// The package read from the launcher's own executable; empty until the entry
// sequence reads it and after the end sequence frees it.
TGFileInfo& OwnPackageInfo();

// Reads OwnPackageInfo from path (the running executable). A missing or
// unreadable package leaves it empty.
void LoadOwnPackageInfo(const std::string& path);

// Empties OwnPackageInfo (end sequence).
void FreeOwnPackageInfo();

// The package header byte of the same name, copied at start-up.
extern bool ThisIs_AutoUpdateProg;

// The exit code the launcher ends with: that of the last setup launch
// (StubSetup::LaunchResult, kept through the main window's host), 0 when
// none ran.
extern int ProcessExitCode;

}  // namespace Stub

namespace StubWin {

// Window class of the main window, chosen by the role decision.
extern std::string MainWindowClass;

// The main window and its controls; nullptr while they do not exist.
extern HWND MainWindow;
extern HWND StatusText;
extern HWND MainProgressBar;
extern HWND ActivityBar;

// Ends the message loop even when a nested pump consumed the quit message.
extern bool MainWindowDestroyed;

}  // namespace StubWin
