// MainWindowHost.h - module StubWin: the main window as the host of a setup
// launch (StubSetup::LaunchHost), reading the window's handles at each call
// so that a window gone meanwhile is simply left alone.
#pragma once

#include "setup/LaunchHost.h"

namespace StubWin {

// The host backed by MainWindow, ActivityBar, StatusText and
// Stub::ThisIs_AutoUpdateProg. Lives until the process ends.
StubSetup::LaunchHost& MainWindowHost();

}  // namespace StubWin
