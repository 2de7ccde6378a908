/*
 * Sends PBM_SETPOS to the attached control and returns the control's reply.
 */
#include "framework/ProgressBar.h"

#include <commctrl.h>

int TProgressBar::SetPos(int position) {
    if (control_ == nullptr) return 0;
    return static_cast<int>(SendMessageW(control_, PBM_SETPOS, static_cast<WPARAM>(position), 0));
}
