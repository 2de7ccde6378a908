// tracecap - a debug viewer for the trace stream of the launcher and agent.
//
//     tracecap [file]
//
// Registers the viewer window class ".VDebug." and receives every piece of
// trace text that programs on this desktop send. The window lists the
// received lines; with a file argument each piece is also appended to that
// file, byte for byte as it arrived (pieces carry their CR LF line ends), so
// the file is the exact trace. Closing the window ends the capture.
//
// Exit codes: 0 after the window was closed; 1 when the file cannot be
// opened; 2 on a wrong command line or when another viewer already runs
// (the sender talks to one viewer window only).
#include <windows.h>

#include <cstdlib>
#include <string>

#include "base/SystemLibrary.h"
#include "base/WinHandles.h"
#include "tools/tracecap/PieceLines.h"
#include "tools/tracecap/TraceReceiver.h"

namespace {

// Lines kept in the list; older ones scroll away.
constexpr LRESULT kMaxListLines = 10000;
constexpr int kListId = 100;
const char kTitle[] = "Trace capture";

// The capture file; CreateFile reports failure as INVALID_HANDLE_VALUE,
// which the owner treats as no handle.
using FileHandle = WinHandles::UniqueHandle;

struct Capture {
    FileHandle file;
    TraceCap::PieceLines lines;
    HWND list = nullptr;
};

Capture* g_capture = nullptr;

void AddListLine(HWND list, const std::string& line) {
    if (list == nullptr) return;
    if (SendMessageA(list, LB_GETCOUNT, 0, 0) >= kMaxListLines) SendMessageA(list, LB_DELETESTRING, 0, 0);
    const LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    if (index >= 0) SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

void HandlePiece(Capture& capture, const std::string& piece) {
    if (capture.file.Valid()) {
        DWORD written = 0;
        // A lost piece must not stop the capture; the list still shows it.
        ::WriteFile(capture.file.Get(), piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr);
    }
    for (const std::string& line : capture.lines.Add(piece)) AddListLine(capture.list, line);
}

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string piece;
    if (TraceCap::ReadPiece(message, wParam, lParam, piece)) {
        try {
            if (g_capture != nullptr) HandlePiece(*g_capture, piece);
        } catch (...) {
            // Out of memory: this piece is lost, the capture goes on.
        }
        return 0;
    }
    switch (message) {
        case WM_CREATE: {
            HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 0,
                                        0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                                        GetModuleHandleA(nullptr), nullptr);
            if (list != nullptr) {
                SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
                SendMessageA(list, LB_SETHORIZONTALEXTENT, 4000, 0);
            }
            if (g_capture != nullptr) g_capture->list = list;
            return 0;
        }
        case WM_SIZE:
            if (g_capture != nullptr && g_capture->list != nullptr) {
                MoveWindow(g_capture->list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

int Fail(const std::string& text, int code) {
    MessageBoxA(nullptr, text.c_str(), kTitle, MB_OK | MB_ICONERROR);
    return code;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    SystemLibrary::HardenSearchPath();
    if (__argc > 2) return Fail("Usage: tracecap [file]", 2);
    if (TraceCap::PieceMessageId() == 0) return Fail("The trace message cannot be registered.", 2);
    if (FindWindowA(TraceCap::kViewerClassName, nullptr) != nullptr) {
        return Fail("Another trace viewer is already running.", 2);
    }

    Capture capture;
    std::string title = kTitle;
    if (__argc == 2) {
        const std::string path = __argv[1];
        capture.file = FileHandle(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!capture.file.Valid()) return Fail("The file cannot be opened:\n" + path, 1);
        title += " - " + path;
    }
    g_capture = &capture;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ViewerProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = TraceCap::kViewerClassName;
    if (!RegisterClassA(&wc)) return Fail("The viewer window class cannot be registered.", 2);
    HWND window = CreateWindowA(TraceCap::kViewerClassName, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 800, 500, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return Fail("The viewer window cannot be created.", 2);
    ShowWindow(window, show);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    g_capture = nullptr;
    return 0;
}
