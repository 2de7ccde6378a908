// Tessmar Update: programs the configuration memory of an attached VX280.
#include <windows.h>

#include "UpdaterDlg.h"
#include "base/SystemLibrary.h"
#include "framework/DialogApp.h"

namespace {

// Exit code when the main dialog could not even be created.
constexpr int kExitNoDialog = 2;

class TUpdaterApp : public TDialogApp {
public:
    explicit TUpdaterApp(HINSTANCE instance) : TDialogApp(instance, "Tessmar Update") {}

protected:
    int InitInstance() override {
        TUpdaterDlg dialog(Instance(), Name());
        if (dialog.DoModal() == -1) return kExitNoDialog;
        return dialog.ExitCode();
    }
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Libraries loaded from here on come from the system folder only.
    // FTD2XX.dll, imported at load time, was found beside the program or on
    // the path before this runs, as the device library is meant to be.
    SystemLibrary::HardenSearchPath();
    TUpdaterApp app(instance);
    return app.Run();
}
