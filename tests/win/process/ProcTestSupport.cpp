/*
 * Locates the fixture programs beside the test binary and starts a renamed copy of the GUI
 * fixture, accepting it only once its windows exist.
 */
#include "ProcTestSupport.h"

#include "support/TestWindows.h"

namespace proctest {

std::string ConsoleFixture() { return testsupport::SiblingPath("fixture_proc_console.exe"); }
std::string GuiFixture() { return testsupport::SiblingPath("fixture_proc_gui.exe"); }
std::string TaskListFixture() { return testsupport::SiblingPath("proc_tools\\tasklist.exe"); }

RunningGui::RunningGui(const std::string& exeName, int dialogs, const std::string& moreArgs) {
    if (folder_.Path().empty()) return;
    path_ = folder_.Path() + exeName;
    if (!CopyFileA(GuiFixture().c_str(), path_.c_str(), FALSE)) return;
    if (!child_.Start(testsupport::Quote(path_) + " --dialogs " + std::to_string(dialogs) + " " + moreArgs)) return;
    HWND main = testsupport::WaitForWindow("ProcGuiMain", "", 15000, child_.Id());
    // The fixture creates dialogs 1 to N in order before its message loop, so seeing the last one
    // is enough; any early return leaves main_ null and Ready() false.
    if (dialogs > 0 && !testsupport::WaitForWindow("ProcGuiDialog", "Proc GUI dialog " + std::to_string(dialogs), 15000,
                                                   child_.Id())) {
        return;
    }
    main_ = main;
}

}  // namespace proctest
