// A tiny GUI program for the harness's own test: it creates a window and
// exits with code 3 once it has had one timer tick and the test has told it
// (WM_APP) that it saw the window - so the window stays until it was seen,
// however slowly the test's search runs.
#include <windows.h>

namespace {

bool ticked = false;
bool seen = false;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            KillTimer(window, 1);
            ticked = true;
            if (seen) DestroyWindow(window);
            return 0;
        case WM_APP:
            seen = true;
            if (ticked) DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(3);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "SmokeGuiFixture";
    if (!RegisterClassA(&wc)) return 1;
    HWND window = CreateWindowA(wc.lpszClassName, "Smoke", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 200, 100,
                                nullptr, nullptr, instance, nullptr);
    if (!window) return 2;
    ShowWindow(window, show);
    SetTimer(window, 1, 200, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
