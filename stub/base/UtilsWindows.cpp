/*
 * Win32 helpers for waiting while the thread's message queue keeps being served, plus a
 * millisecond clock, window name and owner lookups, work-area centring and shell launching. Delay
 * ties the pieces together: it fixes a deadline once from GetMilliseconds, then calls YieldX
 * repeatedly, each round dispatching every pending message and then sleeping one slice, until the
 * clock passes the deadline. GetMilliseconds keeps the counter's conversion factor in a
 * function-local static, read on the first call and reused afterwards.
 */
#include "base/UtilsWindows.h"

#include <shellapi.h>

#include <exception>

#include "base/Utils.h"

namespace Utils {

void YieldX(int milliseconds) {
    try {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Leave the quit for the message loop that owns the thread;
                // a wait must not end the program's main loop by eating it.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    } catch (const std::exception& e) {
        TraceException(e, "YieldX");
    } catch (...) {
        TraceExceptionText("unknown exception", "YieldX");
    }
    // The sleep comes after the queue is emptied, so messages that arrive during the sleep wait
    // for the next call.
    if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
}

void Delay(int step, int milliseconds) {
    const int pause = DelayStep(step, milliseconds);
    const int64_t deadline = GetMilliseconds() + milliseconds;
    // A do-while, so even a wait of 0 ms dispatches the queue once.
    do {
        YieldX(pause);
    } while (GetMilliseconds() < deadline);
}

int64_t GetMilliseconds() {
    static double factor = -1.0;  // -1 not yet read, 0 no counter
    if (factor < 0) {
        LARGE_INTEGER frequency;
        // Counts-to-milliseconds factor: a frequency of 10,000,000 gives 0.0001, so a counter of
        // 25,000,000 reads as 2500 ms. A failed or zero frequency stores 0, and every later call
        // then uses the tick count.
        factor = QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0
                     ? 1000.0 / static_cast<double>(frequency.QuadPart)
                     : 0.0;
    }
    LARGE_INTEGER counter;
    if (factor > 0 && QueryPerformanceCounter(&counter)) {
        return static_cast<int64_t>(static_cast<double>(counter.QuadPart) * factor);
    }
    return static_cast<int64_t>(GetTickCount());
}

int64_t GetNowSeconds() { return FieldsToAgentSeconds(GetNowFields()); }

std::string GetWindowClass(HWND window) {
    if (window == nullptr) return std::string();
    std::string buffer(10241, '\0');
    // GetClassNameA returns the copied length without the terminating NUL, and substr cuts the
    // buffer to that length.
    const int n = GetClassNameA(window, &buffer[0], static_cast<int>(buffer.size()));
    return n > 0 ? buffer.substr(0, static_cast<size_t>(n)) : std::string();
}

std::string GetWindowTitle(HWND window) {
    if (window == nullptr) return std::string();
    char buffer[1024] = {};
    // Passing sizeof(buffer) leaves room for the NUL, so at most 1023 title characters are kept.
    const int n = GetWindowTextA(window, buffer, sizeof(buffer));
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

HWND GetTopOwner(HWND window) {
    // Owner chains are short; the limit only guards against a chain that
    // changes while it is followed.
    for (int i = 0; window != nullptr && i < 10000; ++i) {
        HWND owner = GetWindow(window, GW_OWNER);
        if (owner == nullptr) break;
        window = owner;
    }
    return window;
}

void CenterInWorkArea(int width, int height, int& x, int& y) {
    RECT area = {};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
        area.left = 0;
        area.top = 0;
        area.right = GetSystemMetrics(SM_CXSCREEN);
        area.bottom = GetSystemMetrics(SM_CYSCREEN);
    }
    // For a work area 0..1920 by 0..1040 and an 800 x 600 rectangle, x = (1920 - 800) / 2 = 560
    // and y = (1040 - 600) / 2 = 220; a rectangle larger than the area gives an offset before its
    // left or top edge.
    x = area.left + (area.right - area.left - width) / 2;
    y = area.top + (area.bottom - area.top - height) / 2;
}

bool ShellOpen(const std::string& file, const std::string& parameters, int showMode) {
    if (file.empty()) return false;
    HINSTANCE result = ShellExecuteA(GetDesktopWindow(), nullptr, file.c_str(),
                                     parameters.empty() ? nullptr : parameters.c_str(), nullptr, showMode);
    // ShellExecuteA returns a pseudo-handle whose value is an error code when it is 32 or less.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace Utils
