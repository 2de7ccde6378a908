// A progress bar control ("msctls_progress32") of a dialog.
#pragma once

#include <windows.h>

// Refers to the control; the dialog owns the window itself.
class TProgressBar {
public:
    void Attach(HWND control) { control_ = control; }
    HWND Handle() const { return control_; }

    // Moves the bar to position. Returns the previous position; 0 when no
    // control is attached.
    int SetPos(int position);

private:
    HWND control_ = nullptr;
};
