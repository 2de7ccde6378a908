/*
 * Builds one topmost message box and runs it until its window is destroyed. RunBox hands its local
 * BoxState to CreateWindowExA as the create parameter, and BoxProc stores that pointer in
 * GWLP_USERDATA on WM_NCCREATE, so the window procedure and HandleBoxKey share the same state. The
 * setup runs in this order: font, class, window, Rich Edit text, sizing and layout, icon, buttons,
 * focus. A button click or the timeout writes state.result and posts WM_CLOSE. CloseBox then
 * re-enables the remembered window and destroys the box, and WM_DESTROY sets state.done, which
 * ends the loop. The text control's request-resize notifications are stored in state.requested for
 * the sizing step.
 */
#include "msgbox/MsgBoxWindow.h"

#include <richedit.h>

#include "base/Utils.h"
#include "msgbox/MsgBoxKeys.h"
#include "msgbox/MsgBoxModel.h"
#include "msgbox/MsgBoxText.h"
#include "msgbox/MsgMarkup.h"
#include "msgbox/VMsgBox.h"

namespace VMsgBox {

const char kBoxClassName[] = "VMsgBox";

namespace {

// The only timer the box uses; WM_CREATE starts it and CloseBox stops it.
constexpr UINT_PTR kTimeoutTimer = 1;
const COLORREF kBandColour = RGB(0, 78, 152);
// In developer mode this one question is shown off-centre by this much.
const char kDeveloperShiftText[] = "Do you want to store the new Entry in";
constexpr int kDeveloperShift = 150;

// Returns nullptr until WM_NCCREATE has stored the pointer, so earlier messages go to
// DefWindowProcA.
BoxState* StateOf(HWND window) { return reinterpret_cast<BoxState*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

// A brush is created for each fill and freed when the wrapper leaves scope; if creation fails,
// nothing is drawn.
void FillColour(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT r = {left, top, right, bottom};
    WinHandles::UniqueGdiObject brush(CreateSolidBrush(colour));
    if (brush.Get()) FillRect(dc, &r, static_cast<HBRUSH>(brush.Get()));
}

// System colour brushes are shared, so nothing is freed here.
void FillSys(HDC dc, int left, int top, int right, int bottom, int sysColour) {
    RECT r = {left, top, right, bottom};
    FillRect(dc, &r, GetSysColorBrush(sysColour));
}

// Paints from the bottom up: the window colour over everything, then a 1-pixel shadow row, a
// 1-pixel white row and a 35-pixel button-face strip, then the band down to the shadow row. With h
// = 200 the shadow is row 163, the white row is 164 and the strip covers rows 165 to 199.
void Paint(HWND window, const BoxState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(window, &client);
    const int w = client.right;
    const int h = client.bottom;
    FillSys(dc, 0, 0, w, h, COLOR_WINDOW);
    FillSys(dc, 0, h - 37, w, h - 36, COLOR_3DDKSHADOW);
    FillColour(dc, 0, h - 36, w, h - 35, RGB(255, 255, 255));
    FillSys(dc, 0, h - 35, w, h, COLOR_BTNFACE);
    FillColour(dc, 0, 0, kBandWidth, h - 37, kBandColour);
    if (state.icon) DrawIcon(dc, kIconLeft, kIconTop, state.icon);
    EndPaint(window, &ps);
}

// The remembered window is enabled and activated before the box is destroyed, so focus goes back
// to it rather than elsewhere.
void CloseBox(HWND window, BoxState& state) {
    if (state.remembered) {
        EnableWindow(state.remembered, TRUE);
        SetActiveWindow(state.remembered);
        SetFocus(state.remembered);
    }
    // The timer exists only under the same condition WM_CREATE used to start it.
    if (state.timeoutMs > 0) KillTimer(window, kTimeoutTimer);
    DestroyWindow(window);
}

bool CloseCommandGreyed(HWND window) {
    const UINT state = GetMenuState(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND);
    // GetMenuState returns -1 when the item is missing, and that case counts as not greyed.
    return state != static_cast<UINT>(-1) && (state & MF_GRAYED) != 0;
}

// Keeps WM_COMMAND from other children, such as the text control, from counting as a click; empty
// slots are skipped so a null sender never matches.
bool IsButton(const BoxState& state, HWND control) {
    for (HWND b : state.buttons) {
        if (b && b == control) return true;
    }
    return false;
}

LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is the first message that carries the create parameter; storing it here makes
    // StateOf work for every message after it.
    if (message == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    BoxState* state = StateOf(window);
    if (!state) return DefWindowProcA(window, message, wParam, lParam);
    const UINT autoPlay = AutoPlayCancelMessage();
    // Answering the registered AutoPlay query with 1 asks the shell to cancel AutoPlay while the
    // box is up; a value of 0 means the feature is off.
    if (autoPlay != 0 && message == autoPlay) return 1;
    switch (message) {
        case WM_CREATE:
            if (state->timeoutMs > 0) SetTimer(window, kTimeoutTimer, static_cast<UINT>(state->timeoutMs), nullptr);
            return 0;
        case WM_COMMAND: {
            const HWND from = reinterpret_cast<HWND>(lParam);
            if (!IsButton(*state, from)) break;
            // The result is the code CreateButtons stored in the button's own GWLP_USERDATA. The
            // close is posted, so the box is destroyed from the loop after this handler returns.
            state->result = static_cast<int>(GetWindowLongPtrA(from, GWLP_USERDATA));
            PostMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        }
        case WM_TIMER:
            // On timeout the leftmost slot's result is used, or kResultNone when that slot is
            // empty.
            state->result =
                state->buttons[0] ? static_cast<int>(GetWindowLongPtrA(state->buttons[0], GWLP_USERDATA)) : kResultNone;
            PostMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        case WM_SYSCOMMAND:
            // Windows ignores Alt+F4 and the title-bar close button while the
            // Close item of the system menu is greyed; Wine still closes the
            // window on Alt+F4. Checking here gives both the same behaviour.
            if ((wParam & 0xFFF0) == SC_CLOSE && CloseCommandGreyed(window)) return 0;
            break;
        case WM_CLOSE:
            CloseBox(window, *state);
            return 0;
        case WM_DESTROY:
            // This is the only place that ends RunBox's message loop.
            state->done = true;
            return 0;
        case WM_PAINT:
            Paint(window, *state);
            return 0;
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
            // Only the text control's request-resize is taken; other notifications get default
            // handling.
            if (hdr->code != EN_REQUESTRESIZE || hdr->hwndFrom != state->textControl) break;
            // REQRESIZE begins with its NMHDR, so the same lParam is read as the larger structure.
            const RECT& rc = reinterpret_cast<const REQRESIZE*>(lParam)->rc;
            state->requested = Size{rc.right - rc.left, rc.bottom - rc.top};
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HICON ChooseIcon(uint32_t flags) {
    // Only the icon bits of the flags select the icon; any other value falls back to the program's
    // own icon.
    switch (flags & kIconMask) {
        case kIconError:
            return LoadIconA(nullptr, MAKEINTRESOURCEA(32513));  // IDI_HAND
        case kIconQuestion:
            return LoadIconA(nullptr, MAKEINTRESOURCEA(32514));  // IDI_QUESTION
        case kIconExclamation:
            return LoadIconA(nullptr, MAKEINTRESOURCEA(32515));  // IDI_EXCLAMATION
        case kIconInformation:
            return LoadIconA(nullptr, MAKEINTRESOURCEA(32516));  // IDI_ASTERISK
        default:
            // A program without this resource shows no icon.
            return LoadIconA(GetModuleHandleA(nullptr), "MainIcon");
    }
}

// Creates up to three buttons, but the placement uses the full count. A button that fails to be
// created leaves its slot nullptr and its text empty, and later buttons keep their places.
void CreateButtons(BoxState& state, const std::vector<BoxButton>& defs, const Size& client) {
    const int count = static_cast<int>(defs.size());
    for (int i = 0; i < count && i < 3; ++i) {
        const Rect r = ButtonPlacement(client, i, count);
        HWND b = CreateWindowExA(0, "Button", defs[i].text.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, r.left,
                                 r.top, r.width, r.height, state.box, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!b) continue;
        // The font is the one RunBox keeps alive until after the loop ends.
        SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(state.font.Get()), FALSE);
        SetWindowLongPtrA(b, GWLP_USERDATA, static_cast<LONG_PTR>(defs[i].result));
        state.buttons[i] = b;
        state.buttonTexts[i] = defs[i].text;
    }
}

// The client rectangle starts at 0,0, so right and bottom are the width and height.
Size ClientSize(HWND window) {
    RECT r = {};
    GetClientRect(window, &r);
    return Size{r.right, r.bottom};
}

// Sizes the box around the text control, centres it and places the control.
void LayOut(BoxState& state, const Size& text, const BoxParams& params) {
    // The sizing-frame metrics are counted twice, once per side, by BoxOuterSize.
    const Size frame{GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)};
    const Size outer = BoxOuterSize(text, frame, GetSystemMetrics(SM_CYCAPTION));
    int left = 0;
    int top = 0;
    Utils::CenterInWorkArea(outer.width, outer.height, left, top);
    SetWindowPos(state.box, nullptr, left, top, outer.width, outer.height, SWP_NOZORDER);
    ShowWindow(state.box, SW_SHOW);
    if (state.textControl) {
        // The placement uses the client area after the resize above, not the planned outer size.
        const Rect place = TextPlacement(ClientSize(state.box), text);
        SetWindowPos(state.textControl, nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER);
        ShowWindow(state.textControl, SW_SHOW);
    }
    // Moves the box by the same amount right and down and keeps its size; this happens only when
    // the caller's text contains the marker string.
    if (Utils::IsDeveloperMode() && params.callerText.find(kDeveloperShiftText) != std::string::npos) {
        SetWindowPos(state.box, nullptr, left + kDeveloperShift, top + kDeveloperShift, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    }
}

}  // namespace

int RunBox(const BoxParams& params) {
    BoxState state;
    state.timeoutMs = params.timeoutMs;
    state.remembered = params.remembered;
    // FontHeightForPoints returns a negative height, which asks for character height rather than
    // cell height.
    state.font.Reset(CreateFontA(FontHeightForPoints(params.font.pointSize, Utils::GetScreenDpi()), 0, 0, 0, FW_NORMAL,
                                 FALSE, FALSE, FALSE, params.font.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, FF_SWISS, params.font.faceName.c_str()));

    // The box holds the Rich Edit library for its own lifetime as well.
    WinHandles::UniqueLibrary richEdit(LoadRichEditLibrary());
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = BoxProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    // A system colour index plus 1 is the Win32 way of naming a system colour as a class brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kBoxClassName;
    WinHandles::RegisteredClass boxClass(wc);

    // The window starts off-screen at 10 x 10; LayOut gives it its real size and position.
    WinHandles::UniqueWindow box(CreateWindowExA(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, kBoxClassName,
                                                 params.caption.c_str(), WS_VISIBLE | WS_CAPTION | WS_SYSMENU, -100,
                                                 -100, 10, 10, params.owner, nullptr, wc.hInstance, &state));
    state.box = box.Get();
    if (!state.box) {
        // The caller disabled this window before calling; CloseBox will never run here, so it is
        // enabled again now.
        if (state.remembered) EnableWindow(state.remembered, TRUE);
        return kResultNone;
    }
    if (params.flags & kFlagCloseDisabled) {
        // Greying the item is enough: WM_SYSCOMMAND then refuses SC_CLOSE.
        EnableMenuItem(GetSystemMenu(state.box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }

    const RichText rich = BuildRichText(params.text);
    // The control can be nullptr; SetRichText then does nothing and SizeTextControl measures on
    // the box alone.
    state.textControl = CreateTextControl(state.box, params.flags, state.font.Get());
    SetRichText(state.textControl, rich);
    const Size text = SizeTextControl(state, rich, params.font.faceName);
    LayOut(state, text, params);

    state.icon = ChooseIcon(params.flags);
    CreateButtons(state, ButtonsForSet(static_cast<int>(params.flags & kButtonSetMask), params.buttonTexts),
                  ClientSize(state.box));
    // The default-button bits of the flags, shifted down, give the slot to focus.
    FocusButton(state, static_cast<int>((params.flags & kDefaultButtonMask) >> kDefaultButtonShift));

    bool quit = false;
    WPARAM quitCode = 0;
    while (!state.done) {
        MSG msg = {};
        // GetMessageA returns 0 for WM_QUIT. The first one is held here rather than ending the
        // box, and it is posted again after the box closes.
        if (GetMessageA(&msg, nullptr, 0, 0) == 0 && !quit) {
            // Kept for the caller's own loop, which ends on it.
            quit = true;
            quitCode = msg.wParam;
            continue;
        }
        // Box keys are handled before translation, so a handled key never reaches the focused
        // control.
        if (HandleBoxKey(state, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    // The font and the class outlive the window's destroy message: the child
    // controls still hold the font then, and a class cannot be unregistered
    // while a window of it exists.
    state.font.Reset();
    boxClass.Reset();
    // A close through the title bar or Alt+F4 leaves the result at its initial 0.
    return state.result;
}

}  // namespace VMsgBox
