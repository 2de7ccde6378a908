// The about dialog: a caption and nothing else; it closes like any dialog.
#pragma once

#include "framework/ModalDialog.h"

class TAboutDlg : public TModalDialog {
public:
    TAboutDlg(HINSTANCE instance, HWND parent);
};
