/*
 * Holds the launcher's process-wide state. The own package is a file-local object reached only
 * through OwnPackageInfo, and it is replaced wholesale on load and free. Flags, the exit code, the
 * main window class and the window handles are plain globals.
 */
#include "startup/StubState.h"

#include "package/TGFileInfo.h"

namespace Stub {
namespace {
TGFileInfo g_ownPackage;
}  // namespace

TGFileInfo& OwnPackageInfo() { return g_ownPackage; }

void LoadOwnPackageInfo(const std::string& path) { g_ownPackage = TGFileInfo(path); }

void FreeOwnPackageInfo() { g_ownPackage = TGFileInfo(); }

bool ThisIs_AutoUpdateProg = false;
int ProcessExitCode = 0;

}  // namespace Stub

namespace StubWin {

std::string MainWindowClass;
HWND MainWindow = nullptr;
HWND StatusText = nullptr;
HWND MainProgressBar = nullptr;
HWND ActivityBar = nullptr;
bool MainWindowDestroyed = false;

}  // namespace StubWin
