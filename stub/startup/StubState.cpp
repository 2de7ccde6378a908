#include "startup/StubState.h"

#include "package/TGFileInfo.h"

namespace Stub {
namespace {
TGFileInfo ownPackage;
}  // namespace

TGFileInfo& OwnPackageInfo() { return ownPackage; }

void LoadOwnPackageInfo(const std::string& path) { ownPackage = TGFileInfo(path); }

void FreeOwnPackageInfo() { ownPackage = TGFileInfo(); }

bool ThisIs_AutoUpdateProg = false;

}  // namespace Stub

namespace StubWin {

std::string MainWindowClass;
HWND MainWindow = nullptr;
HWND StatusText = nullptr;
HWND MainProgressBar = nullptr;
HWND ActivityBar = nullptr;
bool MainWindowDestroyed = false;

}  // namespace StubWin
