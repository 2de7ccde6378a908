#include "support/LauncherPaths.h"

#include "base/FilesWin.h"
#include "base/Utils.h"
#include "setup/SetupFolder.h"

namespace testsupport {

std::string SetupFolderOf(const std::string& exePath) {
    return StubSetup::SetupFolderName(Utils::GetTempFolder(true), Files::GetFileDate(exePath));
}

}  // namespace testsupport
