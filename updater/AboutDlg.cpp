#include "AboutDlg.h"

#include "resource.h"

TAboutDlg::TAboutDlg(HINSTANCE instance, HWND parent) : TModalDialog(instance, IDD_ABOUTBOX, parent) {}
