// A modal dialog built from a dialog template resource. A derived class
// overrides the handlers of the messages it cares about; everything else gets
// the system's default dialog handling.
#pragma once

#include <windows.h>

#include "framework/DataExchange.h"

class TModalDialog {
public:
    // templateId: the dialog resource in module instance; parent: the owner
    // window (null for none).
    TModalDialog(HINSTANCE instance, int templateId, HWND parent = nullptr)
        : instance_(instance), templateId_(templateId), parent_(parent) {}
    virtual ~TModalDialog() = default;
    TModalDialog(const TModalDialog&) = delete;
    TModalDialog& operator=(const TModalDialog&) = delete;

    // Shows the dialog and runs it until EndDialog. Returns the value given to
    // EndDialog, or -1 when the dialog could not be created.
    INT_PTR DoModal();

    // The dialog window while the dialog runs; null otherwise.
    HWND Handle() const { return window_; }
    HINSTANCE Instance() const { return instance_; }

protected:
    // WM_INITDIALOG. The base binds the controls (UpdateData(false)); derived
    // classes call it first. Returns TRUE to let the system set the focus.
    virtual BOOL OnInitDialog();

    // Binds and moves data between controls and members; see TDataExchange.
    virtual void DoDataExchange(TDataExchange& exchange);

    // Runs DoDataExchange in the given direction. Returns false when a control
    // was missing.
    bool UpdateData(bool saveAndValidate);

    // WM_COMMAND. The base ends the dialog with IDOK or IDCANCEL for those two
    // commands. Returns true when the command was handled.
    virtual bool OnCommand(WORD id, WORD notifyCode, HWND control);

    // WM_SYSCOMMAND. Returns true when handled; false leaves the command to
    // the system (close, move, minimise, ...). The base handles nothing.
    virtual bool OnSysCommand(WPARAM command, LPARAM lParam);

    // WM_PAINT. Returns true when the handler painted; false lets the system
    // paint. The base paints nothing.
    virtual bool OnPaint();

    // WM_QUERYDRAGICON. Returns the icon to drag while minimised; null for the
    // system's default. The base returns null.
    virtual HICON OnQueryDragIcon();

    // Any other message (private messages in particular). Returns true when
    // handled, with the message's result in *result; false for the default.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Ends the dialog; DoModal returns result.
    void EndDialog(INT_PTR result);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CenterWindow();

    HINSTANCE instance_;
    int templateId_;
    HWND parent_;
    HWND window_ = nullptr;
};
