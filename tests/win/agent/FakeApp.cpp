// The application an update replaces, as the agent's tests need it: one
// top-level window (or none), and a way of ending chosen by the test.
//   /mode=close     ends on WM_CLOSE (the default)
//   /mode=quit      ignores WM_CLOSE, ends on WM_QUIT
//   /mode=ignore    ignores both (ends only by force)
//   /mode=nowindow  has no window at all (ends only by force)
// Without "/mode=" the mode is read from the file "fakeapp.mode" beside the
// program, so that a restart by its bare path keeps the test's mode.
// Every start and every WM_CLOSE is appended to "fakeapp.log" beside the
// program: "start version=<content of app.version> cmd=<command line>" and
// "close <wParam> <lParam>". Started with "/_ZZ=99" (as a fresh agent) it
// only records its start and ends. Ends by itself after 10 minutes at the latest,
// so that nothing outlives a broken test for long.
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/UtilsCmdLine.h"

namespace {

std::string g_folder;
std::string g_mode;

std::string OwnFolder() {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string path = buffer;
    return path.substr(0, path.find_last_of('\\') + 1);
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

void Record(const std::string& line) {
    std::ofstream(g_folder + "fakeapp.log", std::ios::binary | std::ios::app) << line << "\n";
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            Record("close " + std::to_string(wParam) + " " + std::to_string(lParam));
            if (g_mode == "close") DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    g_folder = OwnFolder();
    g_mode = Utils::SwitchValueIn(GetCommandLineA(), "/mode=", "");
    if (g_mode.empty()) g_mode = ReadWhole(g_folder + "fakeapp.mode");
    if (g_mode.empty()) g_mode = "close";
    Record("start version=" + ReadWhole(g_folder + "app.version") + " cmd=" + GetCommandLineA());
    // Started as a fresh agent (the tests install this program as the agent
    // file too): the record is all that is asked of it.
    if (Utils::HasSwitchIn(GetCommandLineA(), "/_ZZ=99")) return 0;

    const DWORD start = GetTickCount();
    const DWORD limit = 10 * 60 * 1000;
    if (g_mode == "nowindow") {
        while (GetTickCount() - start < limit) Sleep(200);
        return 0;
    }
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "FakeAppWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "FakeAppWindow", "Fake App", WS_OVERLAPPEDWINDOW, 20, 20, 240, 120, nullptr,
                                  nullptr, instance, nullptr);
    ShowWindow(window, show);
    SetTimer(window, 1, 1000, nullptr);
    MSG message;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            if (g_mode != "ignore") break;
            Record("quit ignored");
            continue;
        }
        if (GetTickCount() - start > limit) break;
        DispatchMessageA(&message);
    }
    return 0;
}
