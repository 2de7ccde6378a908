#include "framework/ModalDialog.h"

#include <algorithm>

INT_PTR TModalDialog::DoModal() {
    // A Unicode dialog: the template's texts are UTF-16 and reach the controls
    // without a detour through the ANSI code page.
    const INT_PTR result =
        DialogBoxParamW(instance_, MAKEINTRESOURCEW(templateId_), parent_, DialogProc, reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
    return result;
}

BOOL TModalDialog::OnInitDialog() {
    UpdateData(false);
    return TRUE;
}

void TModalDialog::DoDataExchange(TDataExchange&) {}

bool TModalDialog::UpdateData(bool saveAndValidate) {
    TDataExchange exchange(window_, saveAndValidate);
    DoDataExchange(exchange);
    return exchange.Ok();
}

bool TModalDialog::OnCommand(WORD id, WORD, HWND) {
    if (id == IDOK || id == IDCANCEL) {
        EndDialog(id);
        return true;
    }
    return false;
}

bool TModalDialog::OnSysCommand(WPARAM, LPARAM) { return false; }

bool TModalDialog::OnPaint() { return false; }

HICON TModalDialog::OnQueryDragIcon() { return nullptr; }

bool TModalDialog::OnMessage(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

void TModalDialog::EndDialog(INT_PTR result) {
    if (window_ != nullptr) ::EndDialog(window_, result);
}

INT_PTR CALLBACK TModalDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TModalDialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<TModalDialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->window_ = window;
    } else {
        self = reinterpret_cast<TModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    // Messages that come before WM_INITDIALOG (WM_SETFONT, ...) get the default.
    if (self == nullptr) return FALSE;
    return self->HandleMessage(message, wParam, lParam);
}

INT_PTR TModalDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const BOOL result = OnInitDialog();
            CenterWindow();
            return result;
        }
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
        case WM_SYSCOMMAND:
            return OnSysCommand(wParam, lParam) ? TRUE : FALSE;
        case WM_PAINT:
            return OnPaint() ? TRUE : FALSE;
        case WM_QUERYDRAGICON:
            // One of the few messages whose result is the dialog procedure's
            // return value itself.
            return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
        case WM_NCDESTROY:
            window_ = nullptr;
            return FALSE;
        default: {
            LRESULT result = 0;
            if (!OnMessage(message, wParam, lParam, &result)) return FALSE;
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, result);
            return TRUE;
        }
    }
}

// Centres the dialog on its owner when that is shown, otherwise on the work
// area, as dialog applications are expected to open.
void TModalDialog::CenterWindow() {
    RECT area = {};
    HWND owner = GetWindow(window_, GW_OWNER);
    if (owner == nullptr || !IsWindowVisible(owner) || IsIconic(owner) || !GetWindowRect(owner, &area)) {
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return;
    }
    RECT box = {};
    if (!GetWindowRect(window_, &box)) return;
    const LONG width = box.right - box.left;
    const LONG height = box.bottom - box.top;
    RECT screen = {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0)) screen = area;
    LONG x = area.left + (area.right - area.left - width) / 2;
    LONG y = area.top + (area.bottom - area.top - height) / 2;
    // Keep the caption on the screen even when the owner is near its edge.
    x = std::max(screen.left, std::min(x, screen.right - width));
    y = std::max(screen.top, std::min(y, screen.bottom - height));
    SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
