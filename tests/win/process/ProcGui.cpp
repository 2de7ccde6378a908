// A GUI program for the process tests: a visible, titled main window (class
// "ProcGuiMain") and dialogs owned by it (class "ProcGuiDialog"). Arguments:
//   --dialogs N       N visible, titled dialogs owned by the main window
//   --title TEXT      the main window's title (default "Proc GUI main")
//   --close-after MS  closes itself after MS milliseconds (exit code 0)
// Exit codes tell how it was asked to end: 30 WM_CLOSE with wParam 15 and
// lParam 255 on the main window, 31 any other WM_CLOSE there, the wParam of
// a WM_QUIT posted to it (15 from a quit request).
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

int exitCode = 0;

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            exitCode = wParam == 15 && lParam == 255 ? 30 : 31;
            DestroyWindow(window);
            return 0;
        case WM_TIMER:
            KillTimer(window, 1);
            exitCode = 0;
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(exitCode);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool Register(HINSTANCE instance, const char* name, WNDPROC proc) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int dialogs = 0;
    int closeAfter = 0;
    std::string title = "Proc GUI main";
    for (int i = 1; i + 1 < __argc; i += 2) {
        const std::string arg = __argv[i];
        if (arg == "--dialogs") dialogs = std::atoi(__argv[i + 1]);
        if (arg == "--title") title = __argv[i + 1];
        if (arg == "--close-after") closeAfter = std::atoi(__argv[i + 1]);
    }
    if (!Register(instance, "ProcGuiMain", MainProc) || !Register(instance, "ProcGuiDialog", DefWindowProcA)) return 1;
    HWND main = CreateWindowA("ProcGuiMain", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr,
                              nullptr, instance, nullptr);
    if (main == nullptr) return 2;
    for (int k = 1; k <= dialogs; ++k) {
        const std::string caption = "Proc GUI dialog " + std::to_string(k);
        CreateWindowA("ProcGuiDialog", caption.c_str(), WS_POPUP | WS_CAPTION | WS_VISIBLE, 60 + 30 * k, 60 + 30 * k,
                      200, 100, main, nullptr, instance, nullptr);
    }
    if (closeAfter > 0) SetTimer(main, 1, static_cast<UINT>(closeAfter), nullptr);
    MSG msg = {};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
