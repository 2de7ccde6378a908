// Main window, messages, termination and the waits of module ProcessViewer.
#include "process/ProcessViewerWin.h"

#include "base/FilesWin.h"
#include "base/Utils.h"
#include "base/WinHandles.h"
#include "process/TAnalizer.h"

namespace ProcessViewer {

namespace {

// The wParam / lParam of the close and quit requests; a program of the suite
// can tell them from a user's request.
constexpr WPARAM kRequestWParam = 15;
constexpr LPARAM kRequestLParam = 255;

uint32_t RunningPid(const std::string& program, bool fullPath) {
    return RunningPidSource(CurrentSystemFamily()) == PidSource::Windows ? FindPidByWindows(program)
                                                                         : FindPidBySnapshot(program, fullPath);
}

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM context) {
    TAnalizer& analizer = *reinterpret_cast<TAnalizer*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != analizer.ProcessId()) return TRUE;
    try {
        // The title is read without a message to the window (GetWindowText
        // of another process's window), so a hung program cannot block us.
        const bool titled = !Utils::GetWindowTitle(window).empty();
        const bool added =
            analizer.Add(reinterpret_cast<uintptr_t>(window), reinterpret_cast<uintptr_t>(Utils::GetTopOwner(window)),
                         titled, IsWindowVisible(window) != FALSE);
        return added ? TRUE : FALSE;  // later windows are ignored
    } catch (...) {
        return FALSE;  // no exception may cross the system's enumeration
    }
}

uint32_t MainWindowPid(const std::string& program, bool fullPath) {
    switch (MainWindowPidSource(CurrentSystemFamily())) {
        case PidSource::TaskList:
            return FindPidByTaskList(program);
        case PidSource::Modules:
            return FindPidByModules(program, fullPath);
        default:
            return FindPidBySnapshot(program, fullPath);
    }
}

}  // namespace

HWND FindProgramMainWindow(const std::string& program, bool fullPath) {
    const uint32_t processId = MainWindowPid(program, fullPath);
    if (processId == 0) return nullptr;
    try {
        TAnalizer analizer(processId);
        EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&analizer));
        analizer.Score();
        return reinterpret_cast<HWND>(analizer.MainWindow());
    } catch (...) {
        return nullptr;
    }
}

HWND FindProgramWindowOfClass(const std::string& program, bool fullPath, const std::string& className) {
    if (className.empty()) return nullptr;
    const uint32_t processId = MainWindowPid(program, fullPath);
    if (processId == 0) return nullptr;
    for (HWND window = FindWindowExA(nullptr, nullptr, className.c_str(), nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, className.c_str(), nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) return window;
    }
    return nullptr;
}

bool PostProcessMessage(const std::string& program, bool fullPath, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = FindProgramMainWindow(program, fullPath);
    try {
        Utils::TraceLine(WindowTraceLine(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window))));
    } catch (...) {
        // The trace is best-effort.
    }
    if (window == nullptr) return false;
    PostMessageA(window, message, wParam, lParam);
    return true;
}

bool CloseProgram(const std::string& program, bool fullPath) {
    return PostProcessMessage(program, fullPath, WM_CLOSE, kRequestWParam, kRequestLParam);
}

bool QuitProgram(const std::string& program, bool fullPath) {
    return PostProcessMessage(program, fullPath, WM_QUIT, kRequestWParam, kRequestLParam);
}

bool TerminateProgram(const std::string& program, bool fullPath) {
    const uint32_t processId = RunningPid(program, fullPath);
    try {
        Utils::TraceLine(TerminateTraceLine(processId, Files::FileExists(program), program));
    } catch (...) {
        // The trace is best-effort.
    }
    if (processId == 0) return false;
    WinHandles::UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    return process && TerminateProcess(process.Get(), 0) != FALSE;
}

void WaitForProgramExit(const std::string& program, uint32_t timeoutMs) {
    std::string name;
    try {
        name = CleanProgramArgument(program);
    } catch (...) {
        return;  // no memory for the name: nothing can be found
    }
    const DWORD start = GetTickCount();
    // Tick differences stay right across the counter's wrap-around.
    const auto timedOut = [&] { return timeoutMs != 0 && GetTickCount() - start > timeoutMs; };
    Utils::Delay(0, 1000);
    if (CurrentSystemFamily() != SystemFamily::Win9x) {
        const uint32_t processId = FindPidByWindows(name);
        if (processId == 0) return;
        do {
            Utils::Delay(0, 1000);
        } while (IsPidAlive(processId) && !timedOut());
    } else {
        do {
            Utils::Delay(0, 1000);
        } while (FindPidBySnapshot(name, false) != 0 && !timedOut());
    }
}

bool IsProgramRunning(const std::string& program) {
    try {
        const std::string name = CleanProgramArgument(program);
        if (CurrentSystemFamily() != SystemFamily::Win9x) return FindPidByWindows(name) != 0;
        return FindPidBySnapshot(name, false) != 0;
    } catch (...) {
        return false;
    }
}

void WaitWhileWindowExists(const std::string& className, const std::string& title) {
    if (className.empty() && title.empty()) return;
    const char* classArg = className.empty() ? nullptr : className.c_str();
    const char* titleArg = title.empty() ? nullptr : title.c_str();
    while (FindWindowA(classArg, titleArg) != nullptr) Utils::YieldX(100);
}

}  // namespace ProcessViewer
