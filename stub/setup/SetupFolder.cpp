#include "setup/SetupFolder.h"

#include <windows.h>

#include "base/Files.h"
#include "base/Utils.h"
#include "setup/SetupFolderName.h"

namespace StubSetup {

std::string SetupFolderPath() {
    static const std::string path =
        SetupFolderName(Utils::GetTempFolder(true), Files::GetFileDate(Utils::GetExePath()));
    return path;
}

std::string GetSetupFolder() {
    static bool used = false;
    const std::string path = SetupFolderPath();
    if (path.empty()) return path;
    if (!used) {
        used = true;
        Files::DeleteFolderTree(path, true);
    }
    CreateFolderWithParents(path);
    return path;
}

bool DeleteSetupFolder() { return Files::DeleteFolderTree(SetupFolderPath(), true); }

bool CreateFolderWithParents(const std::string& folder) {
    const std::string path = Utils::ExcludeTrailingBackslash(folder);
    if (path.empty()) return false;
    if (Files::DirectoryExists(path)) return true;
    const std::string parent = Utils::ExtractFolder(path);
    // A drive ("C:") or the root of a network path cannot be created.
    if (parent.size() > 2 && parent.size() < path.size()) CreateFolderWithParents(parent);
    return CreateDirectoryA(path.c_str(), nullptr) || Files::DirectoryExists(path);
}

}  // namespace StubSetup
