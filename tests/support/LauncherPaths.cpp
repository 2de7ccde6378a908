#include "support/LauncherPaths.h"

#include "base/Files.h"
#include "base/Utils.h"
#include "setup/SetupFolderName.h"

namespace testsupport {

std::string SetupFolderOf(const std::string& exePath) {
    return StubSetup::SetupFolderName(Utils::GetTempFolder(true), Files::GetFileDate(exePath));
}

}  // namespace testsupport
