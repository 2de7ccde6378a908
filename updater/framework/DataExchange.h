// The data exchange between a dialog's controls and the members of its
// class, run by TModalDialog::UpdateData.
#pragma once

#include <windows.h>

class TProgressBar;

class TDataExchange {
public:
    // saveAndValidate: true to move data from the controls to the members,
    // false to move it from the members to the controls.
    TDataExchange(HWND dialog, bool saveAndValidate) : dialog_(dialog), save_(saveAndValidate) {}

    bool SaveAndValidate() const { return save_; }
    // False once a binding found no control with its id.
    bool Ok() const { return ok_; }

    // Binds bar to the dialog's control id. When the dialog has no such
    // control, bar is left as it is and Ok() becomes false.
    void Control(int id, TProgressBar& bar);

private:
    HWND dialog_;
    bool save_;
    bool ok_ = true;
};
