// Resource and control identifiers of Tessmar Update (shared by the .rc file
// and the code).
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_TESSMARUPDATE_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_UPDATE_FIRMWARE 1001
#define IDC_PROGRESS 1003
// The about item of the system menu. System commands keep their low four
// bits for the system, so the item's identifier has them clear.
#define IDM_ABOUTBOX 0x0010

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
