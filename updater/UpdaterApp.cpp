// Tessmar Update: programs the configuration memory of an attached VX280.
#include <windows.h>

#include "UpdaterDlg.h"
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
  TUpdaterApp app(instance);
  return app.Run();
}
