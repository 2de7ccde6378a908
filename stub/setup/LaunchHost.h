// LaunchHost.h - module StubSetup: what a setup launch needs of the program
// that runs it. The launcher's main window sits above this module (its timer
// starts the launch), so it hands itself in through this interface rather
// than the launch reaching up into the window.
#pragma once

#include <string>

namespace StubSetup {

class LaunchHost {
public:
    // Shows (visible) or hides the main window. Nothing when it does not
    // exist.
    virtual void ShowMainWindow(bool visible) = 0;

    // Shows the activity bar. Nothing when it does not exist.
    virtual void ShowActivityBar() = 0;

    // Sets the status line to `text` in a font of `face`, `charset` and
    // `pointSize`. Nothing when it does not exist.
    virtual void SetStatusText(const std::string& text, const std::string& face, int charset, int pointSize) = 0;

    // True when the launcher's own package is the auto-update agent's: the
    // setup program is told so on its command line.
    virtual bool LauncherIsAgent() const = 0;

    // The window that owns download progress (a HWND), or nullptr when
    // there is none.
    virtual void* ProgressWindow() const = 0;

    // True once the main window has been destroyed (a second close request):
    // from then on a launch starts no setup program and shows no box. A
    // host without a window is never destroyed: false.
    virtual bool WindowDestroyed() const { return false; }

    // Keeps `exitCode` (a launch's LaunchResult::ExitCode) as the one the
    // program ends with; a launch only returns it, so a caller whose process
    // should end with it (the agent after an update) hands it here. A host
    // without a process of its own to end: nothing.
    virtual void KeepExitCode(int exitCode) { static_cast<void>(exitCode); }

protected:
    ~LaunchHost() = default;
};

// A host without a window and without the agent flag: every call does
// nothing, LauncherIsAgent is false. Lives until the process ends.
LaunchHost& NoWindowHost();

}  // namespace StubSetup
