#include "support/BareLauncher.h"

#include <windows.h>

#include "support/MsgBoxRobot.h"
#include "support/TestProcess.h"

namespace testsupport {

long RunLauncherWithoutPackage(const std::string& exePath, std::string* boxText) {
    ChildProcess child;
    if (!child.Start(Quote(exePath))) return -1;
    MsgBoxRobot box;
    if (!box.Attach(60000, child.Id())) return -1;
    box.Sync();
    if (boxText) *boxText = box.Text();
    // BM_CLICK works whether or not the box got the keyboard focus.
    if (!box.Click("&OK")) box.PressKey(VK_RETURN);
    DWORD code = 0;
    if (!child.Wait(60000, &code)) return -1;
    return static_cast<long>(code);
}

}  // namespace testsupport
