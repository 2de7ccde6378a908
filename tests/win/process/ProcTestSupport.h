// Shared pieces of the process tests: the fixture programs and a GUI
// fixture running under a name of the test's own.
#pragma once

#include <windows.h>

#include <string>

#include "support/TempFolder.h"
#include "support/TestProcess.h"

namespace proctest {

// Full paths of the fixture programs.
std::string ConsoleFixture();
std::string GuiFixture();
std::string TaskListFixture();

// The GUI fixture, copied to a fresh folder as `exeName` and started, so that
// tests running at the same time never find each other's copies by name.
// Ready() once its main window (and every dialog asked for) exists.
class RunningGui {
public:
    RunningGui(const std::string& exeName, int dialogs, const std::string& moreArgs = "");

    bool Ready() const { return main_ != nullptr; }
    HWND Main() const { return main_; }
    DWORD Id() const { return child_.Id(); }
    // Full path of the started copy.
    const std::string& Path() const { return path_; }
    testsupport::ChildProcess& Child() { return child_; }

private:
    testsupport::TempFolder folder_;  // outlives the child, which is killed first
    std::string path_;
    testsupport::ChildProcess child_;
    HWND main_ = nullptr;
};

}  // namespace proctest
