// The main dialog of Tessmar Update: one button that programs the attached
// VX280, and a progress bar.
#pragma once

#include "framework/ModalDialog.h"
#include "framework/ProgressBar.h"

// Moves the progress bar to the position in WPARAM; the result is 0.
inline constexpr UINT kMsgSetProgress = 3023;

class TUpdaterDlg : public TModalDialog {
public:
    // appName: the title of the dialog's error messages.
    TUpdaterDlg(HINSTANCE instance, const char* appName);

    // The exit code for the program once the dialog has closed: 0 after a
    // closed dialog or a re-attached device, 1 when the device must be
    // re-plugged.
    int ExitCode() const { return exitCode_; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(TDataExchange& exchange) override;
    bool OnCommand(WORD id, WORD notifyCode, HWND control) override;
    bool OnSysCommand(WPARAM command, LPARAM lParam) override;
    bool OnPaint() override;
    HICON OnQueryDragIcon() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnUpdateFirmware();
    void ShowError(const char* message);

    const char* appName_;
    HICON icon_;
    TProgressBar progress_;
    int exitCode_ = 0;
    bool busy_ = false;
    // The dialog was told to close (close box, Alt+F4, Esc) while the warning
    // was shown; the sequence must then stop before it opens the device.
    bool closing_ = false;
};
