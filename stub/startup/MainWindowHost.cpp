/*
 * Adapts the main window to the setup launch's host interface, StubSetup::LaunchHost. One Host,
 * made on first use and kept for the life of the process, reads the shared window handles and
 * flags at every call. A handle that is nullptr at that moment is simply skipped, and the exit
 * code it is given is stored for the program entry to return.
 */
#include "startup/MainWindowHost.h"

#include <windows.h>

#include "startup/MainWindow.h"
#include "startup/StubState.h"

namespace StubWin {

namespace {

class Host final : public StubSetup::LaunchHost {
public:
    void ShowMainWindow(bool visible) override {
        if (MainWindow != nullptr) ShowWindow(MainWindow, visible ? SW_SHOW : SW_HIDE);
    }
    void ShowActivityBar() override {
        if (ActivityBar != nullptr) ShowWindow(ActivityBar, SW_SHOW);
    }
    void SetStatusText(const std::string& text, const std::string& face, int charset, int pointSize) override {
        StubWin::SetStatusText(StatusText, text, face, charset, pointSize);
    }
    bool LauncherIsAgent() const override { return Stub::ThisIs_AutoUpdateProg; }
    void* ProgressWindow() const override { return MainWindow; }
    bool WindowDestroyed() const override { return MainWindowDestroyed; }
    // ProgramEntry returns this value once the role has run.
    void KeepExitCode(int exitCode) override { Stub::ProcessExitCode = exitCode; }
};

}  // namespace

StubSetup::LaunchHost& MainWindowHost() {
    static Host host;
    return host;
}

}  // namespace StubWin
