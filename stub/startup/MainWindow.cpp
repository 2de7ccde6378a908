#include "net/InetHTTPWin.h"
#include "startup/MainWindow.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "agent/control/TransientCopyWin.h"
#include "agent/core/AgentStateWin.h"
#include "base/SystemLibrary.h"
#include "base/Utils.h"
#include "msgbox/VMsgBox.h"
#include "package/TGFileInfo.h"
#include "startup/MainWindowHost.h"
#include "startup/MainWindowLayout.h"
#include "startup/StubState.h"

namespace StubWin {
namespace {

// The progress bars need their class registered. Version 6 of the library
// registers it only through InitCommonControlsEx, which the first Windows 95
// releases lack: it is bound by name, and the old call serves without it.
void InitCommonControlsLibrary() {
    using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // From the comctl32 the program imports (version 6, side by side), not
    // a second copy loaded from the system folder.
    const auto initEx = SystemLibrary::BindLoadedAs<InitEx>("comctl32.dll", "InitCommonControlsEx");
    INITCOMMONCONTROLSEX init = {};
    init.dwSize = sizeof(init);
    init.dwICC = ICC_PROGRESS_CLASS;
    if (initEx == nullptr || !initEx(&init)) InitCommonControls();
}

// True when the class is registered now (by this call or an earlier one).
bool RegisterMainWindowClass(HINSTANCE instance) {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconA(instance, "MainIcon");
    wc.hbrBackground = nullptr;
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = MainWindowClass.c_str();
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void RunMessageLoop() {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;  // the quit message, or no queue to read
        TranslateMessage(&message);
        DispatchMessageA(&message);
        // A nested pump may have consumed the quit message.
        if (MainWindowDestroyed) break;
    }
}

}  // namespace

HWND CreateMainWindow() {
    InitCommonControlsLibrary();
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    MainWindow = nullptr;
    if (!RegisterMainWindowClass(instance)) return nullptr;

    int x = 0;
    int y = 0;
    Utils::CenterInWorkArea(kMainWindowWidth, kMainWindowHeight, x, y);
    const std::string title = Stub::OwnPackageInfo().Text("s0", kDefaultTitle);
    // The window lives until the process ends: destroying it would run the
    // teardown (SETUP folder, quit message), which only a close may start.
    MainWindow = CreateWindowExA(0, MainWindowClass.c_str(), title.c_str(), WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                                 x, y, kMainWindowWidth, kMainWindowHeight, nullptr, nullptr, instance, nullptr);
    return MainWindow;
}

void WinMain() {
    StubAU::StartTransientRun();

    CreateMainWindow();
    StubAU::SetAgentHost(MainWindowHost(), MainWindow);
    const TGFileInfo& package = Stub::OwnPackageInfo();
    VMsgBox::SetMsgBoxFont(package.FontName(), package.FontSize(), static_cast<uint8_t>(package.Charset()));

    if (MainWindow != nullptr) {
        ShowWindow(MainWindow, SW_HIDE);
        RunMessageLoop();
        if (MainWindow != nullptr) KillTimer(MainWindow, kWorkTimerId);
    }
    InetHTTP::SetAbortTransfers(true);
    InetHTTP::UnloadWinInet();
    StubAU::NotifyListener(StubAU::kEventLoopEnded, 0);
}

}  // namespace StubWin
