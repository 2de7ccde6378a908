#include "support/LauncherRun.h"

namespace testsupport {

namespace {

struct WindowWatch {
    DWORD processId = 0;
    bool sawWindow = false;
    bool sawVisible = false;
};

BOOL CALLBACK LookAtWindow(HWND window, LPARAM param) {
    WindowWatch* watch = reinterpret_cast<WindowWatch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != watch->processId) return TRUE;
    watch->sawWindow = true;
    if (IsWindowVisible(window)) watch->sawVisible = true;
    return TRUE;
}

}  // namespace

LaunchResult WatchUntilEnd(ChildProcess& child, DWORD timeoutMs) {
    LaunchResult result;
    result.processId = child.Id();
    WindowWatch watch;
    watch.processId = child.Id();
    const DWORD start = GetTickCount();
    for (;;) {
        EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&watch));
        result.ended = child.Wait(20, &result.exitCode);
        if (result.ended || GetTickCount() - start >= timeoutMs) break;
    }
    result.sawWindow = watch.sawWindow;
    result.sawVisibleWindow = watch.sawVisible;
    return result;
}

LaunchResult RunLauncher(const std::string& commandLine, const std::string& cwd, DWORD timeoutMs) {
    ChildProcess child;
    if (!child.Start(commandLine, cwd)) return LaunchResult();
    return WatchUntilEnd(child, timeoutMs);
}

}  // namespace testsupport
