#include "base/FilesSearch.h"

#include <windows.h>

#include "base/FilesWin.h"
#include "base/Utils.h"
#include "base/WinHandles.h"

namespace Files {

namespace {

bool IsSubfolder(const WIN32_FIND_DATAA& data) {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
    const std::string name = data.cFileName;
    return name != "." && name != "..";
}

// Calls search(subfolder) for every subfolder of folder, dispatching the
// thread's messages after each entry; the first non-empty answer ends it.
template <class Search>
std::string WalkSubfolders(const std::string& folder, Search search) {
    const std::string base = Utils::SetTrailingBackslash(folder, true);
    WIN32_FIND_DATAA data;
    WinHandles::UniqueFind find(FindFirstFileA((base + "*.*").c_str(), &data));
    if (!find) return std::string();
    do {
        std::string found;
        if (IsSubfolder(data)) found = search(base + data.cFileName);
        Utils::YieldX(0);
        if (!found.empty()) return found;
    } while (FindNextFileA(find.Get(), &data));
    return std::string();
}

bool DriveHasType(char letter, int driveType) {
    const std::string root = std::string(1, letter) + ":\\";
    return driveType >= 0 && static_cast<int>(GetDriveTypeA(root.c_str())) == driveType;
}

}  // namespace

std::string FindFileInTree(const std::string& folder, const std::string& fileName) {
    if (folder.empty() || fileName.empty()) return std::string();
    const std::string candidate = Utils::SetTrailingBackslash(folder, true) + fileName;
    if (FileExists(candidate)) return candidate;
    return WalkSubfolders(folder, [&](const std::string& sub) { return FindFileInTree(sub, fileName); });
}

std::string FindFileOnDrives(const std::string& fileName, int driveType) {
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (!DriveHasType(letter, driveType)) continue;
        const std::string found = FindFileInTree(std::string(1, letter) + ":\\", fileName);
        if (!found.empty()) return found;
    }
    return std::string();
}

std::string FindFolderInTree(const std::string& folder, const std::string& folderName) {
    if (folder.empty() || folderName.empty()) return std::string();
    const std::string self = Utils::SetTrailingBackslash(folder, false);
    if (Utils::EndsWith("\\" + folderName, self, true)) return self;
    return WalkSubfolders(folder, [&](const std::string& sub) { return FindFolderInTree(sub, folderName); });
}

std::string FindFolderOnDrives(const std::string& folderNameOrPath, int driveType) {
    if (folderNameOrPath.empty()) return std::string();
    if (folderNameOrPath.compare(1, 2, ":\\") == 0) {
        const char letter = Utils::UpperChar(folderNameOrPath[0]);
        return DriveHasType(letter, driveType) && DirectoryExists(folderNameOrPath) ? folderNameOrPath : std::string();
    }
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (!DriveHasType(letter, driveType)) continue;
        const std::string found = FindFolderInTree(std::string(1, letter) + ":\\", folderNameOrPath);
        if (!found.empty()) return found;
    }
    return std::string();
}

}  // namespace Files
