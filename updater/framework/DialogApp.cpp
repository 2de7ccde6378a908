#include "framework/DialogApp.h"

#include <commctrl.h>

int TDialogApp::Run() {
    // Dialog templates may use the common controls (the progress bar), whose
    // window classes exist only once registered. Three-dimensional controls are
    // the system's own look, and there are no embedded ActiveX controls, so
    // nothing else needs enabling.
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
    return InitInstance();
}
