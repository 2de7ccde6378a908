#include "UpdaterDlg.h"

#include "AboutDlg.h"
#include "DeviceProgramming.h"
#include "base/WinHandles.h"
#include "resource.h"

TUpdaterDlg::TUpdaterDlg(HINSTANCE instance, const char* appName)
    : TModalDialog(instance, IDD_TESSMARUPDATE_DIALOG),
      appName_(appName),
      icon_(LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

BOOL TUpdaterDlg::OnInitDialog() {
    TModalDialog::OnInitDialog();

    HMENU systemMenu = GetSystemMenu(Handle(), FALSE);
    if (systemMenu != nullptr) {
        // The item's text is Chinese: it is read and added as UTF-16, so it
        // survives on systems whose ANSI code page has no Chinese characters.
        wchar_t about[128] = {};
        if (LoadStringW(Instance(), IDS_ABOUTBOX, about, static_cast<int>(sizeof(about) / sizeof(about[0]))) > 0) {
            AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, about);
        }
    }

    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    return TRUE;
}

void TUpdaterDlg::DoDataExchange(TDataExchange& exchange) {
    TModalDialog::DoDataExchange(exchange);
    exchange.Control(IDC_PROGRESS, progress_);
}

bool TUpdaterDlg::OnCommand(WORD id, WORD notifyCode, HWND control) {
    if (id == IDC_UPDATE_FIRMWARE && notifyCode == BN_CLICKED) {
        OnUpdateFirmware();
        return true;
    }
    // The close box, Alt+F4 and Esc all arrive as IDCANCEL. The dialog ends
    // (hides) at once; a sequence waiting on the warning sees it afterwards.
    if (id == IDOK || id == IDCANCEL) closing_ = true;
    return TModalDialog::OnCommand(id, notifyCode, control);
}

bool TUpdaterDlg::OnSysCommand(WPARAM command, LPARAM) {
    if ((command & 0xFFF0) != IDM_ABOUTBOX) return false;
    TAboutDlg about(Instance(), Handle());
    about.DoModal();
    return true;
}

bool TUpdaterDlg::OnPaint() {
    if (!IsIconic(Handle())) return false;
    WinHandles::PaintScope paint(Handle());
    if (paint.Dc() == nullptr) return true;
    SendMessageW(Handle(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.Dc()), 0);
    RECT client = {};
    GetClientRect(Handle(), &client);
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(paint.Dc(), x, y, icon_);
    return true;
}

HICON TUpdaterDlg::OnQueryDragIcon() { return icon_; }

bool TUpdaterDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != kMsgSetProgress) return false;
    progress_.SetPos(static_cast<int>(wParam));
    UpdateData(false);
    *result = 0;
    return true;
}

void TUpdaterDlg::OnUpdateFirmware() {
    // The warning box below has no owner, so the dialog stays clickable while
    // it is shown; a second click then must not start a second sequence.
    if (busy_) return;
    busy_ = true;

    MessageBoxExA(nullptr, "Please unplug all non-VX280 devices!", "Warning", MB_OK,
                  MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    // Closed meanwhile: the user no longer wants the device written, and no
    // window would be left to report on it.
    if (closing_) {
        busy_ = false;
        // The wake-up that ending the dialog posts was taken by the warning's
        // own message loop; without another message the dialog's loop would
        // wait for ever.
        PostMessageA(Handle(), WM_NULL, 0, 0);
        return;
    }

    TD2xxDevice device;
    const DeviceProgramming::Result result = DeviceProgramming::Run(device);
    switch (result.outcome) {
        case DeviceProgramming::Outcome::kFailed:
            device.Close();
            ShowError(result.message);
            break;
        case DeviceProgramming::Outcome::kReattached:
            MessageBoxA(Handle(), "Updating firmware successfully!", "", MB_OK);
            device.Close();
            exitCode_ = 0;
            EndDialog(IDOK);
            break;
        case DeviceProgramming::Outcome::kReplugNeeded:
            MessageBoxA(Handle(), "Updating firmware finished,Please re-plug device!", "", MB_OK);
            device.Close();
            exitCode_ = 1;
            EndDialog(IDOK);
            break;
    }
    busy_ = false;
}

void TUpdaterDlg::ShowError(const char* message) { MessageBoxA(Handle(), message, appName_, MB_OK); }
