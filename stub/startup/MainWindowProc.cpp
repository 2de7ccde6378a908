#include <windows.h>
#include <commctrl.h>

#include <exception>

#include "agent/control/AgentCommandsWin.h"
#include "agent/schedule/AgentTickWin.h"
#include "base/Charsets.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WinHandles.h"
#include "base/WriteLog.h"
#include "msgbox/VMsgBox.h"
#include "net/InetHTTPWin.h"
#include "net/VProgBarWin.h"
#include "package/TGFileInfo.h"
#include "setup/SetupFolderWin.h"
#include "setup/StubSetupWin.h"
#include "startup/ControlMessages.h"
#include "startup/MainWindow.h"
#include "startup/MainWindowHost.h"
#include "startup/MainWindowLayout.h"
#include "startup/StatusFont.h"
#include "startup/StubState.h"

namespace StubWin {
namespace {

HWND CreateControl(HWND parent, DWORD exStyle, const char* className, DWORD style, const ControlRect& r) {
    return CreateWindowExA(exStyle, className, "", style, r.x, r.y, r.width, r.height, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

void BuildControls(HWND window) {
    const bool rightToLeft = Utils::IsRightToLeftCharset(Stub::OwnPackageInfo().Charset());
    const MainWindowLayout layout = LayoutFor(rightToLeft);
    // Right to left the status line reads and aligns as SetStatusText will
    // set it, so it is laid out that way from the start.
    StatusText = CreateControl(window, rightToLeft ? WS_EX_RTLREADING : 0, "Static",
                               WS_CHILD | WS_VISIBLE | (rightToLeft ? SS_RIGHT : 0), layout.statusText);
    MainProgressBar = CreateControl(window, 0, PROGRESS_CLASSA, WS_CHILD | WS_VISIBLE, layout.mainProgressBar);
    ActivityBar = CreateControl(window, 0, PROGRESS_CLASSA, WS_CHILD, layout.activityBar);
    VProgBar::AttachBars(MainProgressBar, ActivityBar);
    SetTimer(window, kWorkTimerId, kWorkTimerMs, nullptr);
    GiveControlFont(StatusText, CreateStatusFont(kStatusFontFace, ANSI_CHARSET, kStatusFontHeight));
}

void Paint(HWND window) {
    WinHandles::PaintScope paint(window);
    if (paint.Dc() == nullptr) return;
    RECT client = {};
    GetClientRect(window, &client);
    FillRect(paint.Dc(), &client, GetSysColorBrush(COLOR_BTNFACE));
    // A shared icon of the module: not to be destroyed.
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), "MainIcon");
    if (icon != nullptr) DrawIcon(paint.Dc(), kIconX, kIconY, icon);
}

void ForgetWindow(HWND window) {
    if (window != MainWindow) return;
    MainWindow = nullptr;
    StatusText = nullptr;
    MainProgressBar = nullptr;
    ActivityBar = nullptr;
    VProgBar::AttachBars(nullptr, nullptr);
}

// Handles the message; true with `result` set when the default handling must
// not follow.
bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const UINT autoPlay = VMsgBox::AutoPlayCancelMessage();
    if (autoPlay != 0 && message == autoPlay) {
        result = 1;  // cancel AutoPlay of the disc just inserted
        return true;
    }
    switch (message) {
        case WM_CREATE:
            BuildControls(window);
            return false;
        case WM_DESTROY:
            VDebug::Trace() << "- wm_Destroy -" << VDebug::endl;
            DestroyMainWindow();
            return false;
        case WM_QUIT:
            VDebug::Trace() << "- wm_Quit -" << VDebug::endl;
            DestroyMainWindow();
            return false;
        case WM_NCDESTROY:
            ForgetWindow(window);
            return false;
        case WM_PAINT:
            Paint(window);
            return false;
        case WM_CLOSE:
            result = 0;
            return !CloseMainWindow();
        case WM_TIMER:
            // By the package, not by the role: an agent file started under
            // another name does the agent's work too.
            if (Stub::ThisIs_AutoUpdateProg) {
                StubAU::AutoUpdateTimerTick();
            } else {
                // The setup launch runs once.
                KillTimer(window, kWorkTimerId);
                const StubSetup::LaunchResult launched =
                    StubSetup::StartPackageSetup(MainWindowHost(), Stub::OwnPackageInfo());
                MainWindowHost().KeepExitCode(launched.ExitCode);
            }
            return false;
        case wm_ShutDown:
            StubAU::HandleShutDownMsg(wParam, lParam);
            return false;
        case wm_LocalMsg:
            StubAU::HandleLocalMsg(wParam, lParam);
            return false;
        case wm_AgentMsg:
            result = StubAU::HandleAgentMsg(wParam, lParam);
            return true;
        default:
            return false;
    }
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // An exception must not unwind through the system's frames.
    try {
        LRESULT result = 0;
        if (HandleMessage(window, message, wParam, lParam, result)) return result;
    } catch (const std::exception& e) {
        Utils::TraceException(e, "MainWindowProc");
    } catch (...) {
        Utils::TraceExceptionText("unknown exception", "MainWindowProc");
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool CloseMainWindow() {
    VDebug::WriteLog(".. CloseMainWindow() - Start");
    const bool mayDestroy = InetHTTP::AbortTransfers();
    InetHTTP::SetAbortTransfers(true);
    VDebug::WriteLog(".. CloseMainWindow() - End");
    return mayDestroy;
}

void DestroyMainWindow() {
    VDebug::WriteLog(".. DestroyMainWindow() - Start");
    InetHTTP::SetAbortTransfers(true);
    // A close may destroy the window in the middle of a launch: the folder
    // goes once nothing writes into it or runs from it any more.
    StubSetup::DeleteSetupFolderWhenUnused();
    PostQuitMessage(0);
    MainWindowDestroyed = true;
    VDebug::WriteLog(".. DestroyMainWindow() - End");
}

}  // namespace StubWin
