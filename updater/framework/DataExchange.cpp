/*
 * Looks the control up by id in the dialog and records a miss in ok_.
 */
#include "framework/DataExchange.h"

#include "framework/ProgressBar.h"

void TDataExchange::Control(int id, TProgressBar& bar) {
    HWND control = GetDlgItem(dialog_, id);
    if (control == nullptr) {
        ok_ = false;
        return;
    }
    bar.Attach(control);
}
