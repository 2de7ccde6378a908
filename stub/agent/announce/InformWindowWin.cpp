#include "agent/announce/InformWindowWin.h"

#include <richedit.h>

#include "agent/announce/InformWindow.h"
#include "base/SystemLibrary.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WinHandles.h"
#include "base/WriteLog.h"

namespace StubInformDlg {

const char kInformClassName[] = "VRichEditBox";

namespace {

constexpr int kButtonId = 1;

// What the window procedure needs; lives on RunInformWindow's stack for as
// long as the window exists.
struct WindowState {
    HWND text = nullptr;
    HWND button = nullptr;
    std::string pageUrl;
    PageOpener openPage = nullptr;
    bool destroyed = false;
    // The smallest size the user may drag the window to.
    POINT minTrack = {};
};

WindowState* StateOf(HWND window) { return reinterpret_cast<WindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

void Place(HWND control, const Rect& r) {
    if (!control) return;
    MoveWindow(control, r.Left, r.Top, r.Width, r.Height, TRUE);
    ShowWindow(control, SW_SHOW);
}

void Layout(HWND window, const WindowState& state) {
    RECT client = {};
    GetClientRect(window, &client);
    const InformLayout layout = InformClientLayout(client.right, client.bottom, state.button != nullptr);
    Place(state.text, layout.Text);
    if (layout.HasButton) Place(state.button, layout.Button);
}

void FillSys(HDC dc, int left, int top, int right, int bottom, int sysColour) {
    RECT r = {left, top, right, bottom};
    FillRect(dc, &r, GetSysColorBrush(sysColour));
}

void Paint(HWND window, const WindowState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (!dc) return;
    RECT client = {};
    GetClientRect(window, &client);
    FillSys(dc, 0, 0, client.right, client.bottom, COLOR_WINDOW);
    if (state.button) {
        const InformLayout layout = InformClientLayout(client.right, client.bottom, true);
        FillSys(dc, 0, layout.LineTop, client.right, layout.LineTop + 1, COLOR_3DDKSHADOW);
        FillSys(dc, 0, layout.BandTop, client.right, client.bottom, COLOR_BTNFACE);
    }
    EndPaint(window, &ps);
}

LRESULT CALLBACK InformProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    WindowState* state = StateOf(window);
    if (!state) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_SIZE:
            Layout(window, *state);
            return 0;
        case WM_PAINT:
            Paint(window, *state);
            return 0;
        case WM_GETMINMAXINFO:
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = state->minTrack;
            return 0;
        case WM_COMMAND:
            if (state->button && reinterpret_cast<HWND>(lParam) == state->button && HIWORD(wParam) == BN_CLICKED) {
                if (!state->openPage || !state->openPage(state->pageUrl)) {
                    // A page the shell cannot open is ignored; the window still closes.
                    VDebug::Trace() << GetCurrentProcessId() << " InformWindow - the page could not be opened"
                                    << VDebug::endl;
                }
                PostMessageA(window, WM_CLOSE, 0, 0);
                return 0;
            }
            break;
        case WM_DESTROY:
            state->destroyed = true;
            // A window destroyed inside a sent message (a close sent by another
            // thread or program, the owner going away) ends no wait for a
            // posted one: wake the loop so that it sees the window gone.
            PostMessageA(nullptr, WM_NULL, 0, 0);
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HFONT MakeFont(int height, int charSet, const std::string& face) {
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, static_cast<BYTE>(charSet), OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, face.c_str());
}

// Hands text to the rich edit control: as rich text when it is RTF, else
// as plain text.
struct StreamSource {
    const std::string* text;
    size_t offset;
};

DWORD CALLBACK StreamIn(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    const size_t left = source->text->size() - source->offset;
    const size_t count = wanted < 0 ? 0 : (static_cast<size_t>(wanted) < left ? static_cast<size_t>(wanted) : left);
    source->text->copy(reinterpret_cast<char*>(buffer), count, source->offset);
    source->offset += count;
    *given = static_cast<LONG>(count);
    return 0;
}

void SetAnnouncement(HWND control, const std::string& text) {
    if (Utils::StartsWith("{\\rtf", text, false)) {
        StreamSource source = {&text, 0};
        EDITSTREAM stream = {};
        stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
        stream.pfnCallback = StreamIn;
        SendMessageA(control, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
        if (stream.dwError == 0) return;
    }
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TraceRefusedUrl(const std::string& url) {
    VDebug::Trace() << GetCurrentProcessId() << " ShowInform - page URL refused (not http or https): >" << url << "<"
                    << VDebug::endl;
    VDebug::WriteLog("ShowInform() - page URL refused (not http or https): " + url);
}

}  // namespace

bool OpenPageWithShell(const std::string& url) { return Utils::ShellOpen(url, "", SW_SHOWNORMAL); }

bool RunInformWindow(const InformValues& values) {
    // Only from the system folder: the agent runs with the rights of the
    // installed program, and its folder may hold files that came with it.
    if (!SystemLibrary::Load("RICHED32.DLL")) {
        VDebug::Trace() << GetCurrentProcessId() << " InformWindow - RICHED32.DLL not available" << VDebug::endl;
        return false;
    }
    // The fonts and the class outlive the window (declared first, gone
    // last): the controls hold the fonts until they are destroyed, and a
    // class cannot be unregistered while a window of it exists.
    WinHandles::UniqueGdiObject buttonFont(MakeFont(ButtonFontHeight(values.PointSize, Utils::GetScreenDpi()),
                                                    values.CharSet, ButtonFontFace(values.FaceName)));
    WinHandles::UniqueGdiObject textFont(MakeFont(kTextFontCellHeight, values.CharSet, TextFontFace(values.FaceName)));

    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = InformProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kInformClassName;
    // A class left registered (by an earlier window still open further up
    // this thread's stack) is used as it is.
    WinHandles::RegisteredClass informClass(wc);

    RECT area = {};
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) area = RECT{0, 0, screenW, screenH};
    const WorkArea work = {area.left, area.top, area.right, area.bottom};
    const Rect place = InformWindowRect(values.Width, values.Height, screenW, screenH, work);
    const Rect smallest = InformWindowRect(kMinInformWidth, kMinInformHeight, screenW, screenH, work);

    WindowState state;
    state.pageUrl = values.PageUrl;
    state.openPage = values.OpenPage;
    state.minTrack = POINT{smallest.Width, smallest.Height};
    HWND owner = values.Owner && IsWindow(values.Owner) ? values.Owner : nullptr;
    // Created hidden and shown once complete, so that a failure leaves
    // nothing on screen.
    WinHandles::UniqueWindow window(CreateWindowExA(WS_EX_DLGMODALFRAME, kInformClassName, values.Title.c_str(),
                                                    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, place.Left, place.Top,
                                                    place.Width, place.Height, owner, nullptr, instance, &state));
    if (!window.Get()) {
        VDebug::Trace() << GetCurrentProcessId() << " InformWindow - the window could not be created" << VDebug::endl;
        return false;
    }
    const HWND w = window.Get();
    state.text = CreateWindowExA(0, "RICHEDIT", "",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_WANTRETURN, 0, 0,
                                 10, 10, w, nullptr, instance, nullptr);
    if (!state.text) {
        VDebug::Trace() << GetCurrentProcessId() << " InformWindow - the text control could not be created"
                        << VDebug::endl;
        return false;
    }
    SendMessageA(state.text, WM_SETFONT, reinterpret_cast<WPARAM>(textFont.Get()), FALSE);
    SendMessageA(state.text, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_WINDOW)));
    SendMessageA(state.text, EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE);
    SetAnnouncement(state.text, values.Text);
    if (!values.PageUrl.empty()) {
        state.button =
            CreateWindowExA(0, "BUTTON", values.ButtonText.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                            0, 0, kButtonWidth, kButtonHeight, w,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), instance, nullptr);
        if (state.button) SendMessageA(state.button, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont.Get()), FALSE);
    }
    Layout(w, state);
    ShowWindow(w, SW_SHOW);
    if (state.button) {
        SetFocus(state.button);
        SetActiveWindow(w);
        SendMessageA(state.button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }

    bool quit = false;
    WPARAM quitCode = 0;
    while (!state.destroyed) {
        MSG msg = {};
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The thread is asked to end: the window closes and the quit is
            // kept for the caller's own loop, which ends on it.
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        if (got == -1) break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (!state.destroyed && values.CloseRequested && values.CloseRequested()) break;
    }
    window.Reset();
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    return true;
}

bool ShowInform(const InformValues& values) {
    const std::string url = InformPageUrl(values.PageUrl);
    if (url.empty() && !Utils::Trim(values.PageUrl).empty()) TraceRefusedUrl(Utils::Trim(values.PageUrl));
    switch (InformActionOf(values.Text, url)) {
        case InformAction::OpenPage: {
            const bool opened = values.OpenPage && values.OpenPage(url);
            if (!opened) VDebug::WriteLog("ShowInform() - the page could not be opened: " + url);
            return opened;
        }
        case InformAction::ShowWindow: {
            InformValues checked = values;
            checked.PageUrl = url;
            return RunInformWindow(checked);
        }
        case InformAction::Nothing:
            break;
    }
    return false;
}

}  // namespace StubInformDlg
