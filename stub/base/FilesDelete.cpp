// Files: deleting files, folder trees and the running executable itself.
#include <windows.h>

#include <vector>

#include "base/Files.h"
#include "base/Utils.h"
#include "base/WinHandles.h"

namespace Files {

namespace {

using WinHandles::UniqueFind;
using WinHandles::UniqueHandle;

const char kSelfDeleteBatch[] = "_DEL_ME_.BAT";

bool IsDotEntry(const char* name) {
    return (name[0] == '.' && name[1] == '\0') || (name[0] == '.' && name[1] == '.' && name[2] == '\0');
}

// The command interpreter reads batch files in the OEM code page, while our
// paths are in the ANSI code page; a path with letters beyond ASCII would
// otherwise name another file.
std::string ToOem(const std::string& text) {
    if (text.empty()) return text;
    std::string oem(text.size(), '\0');
    if (!CharToOemBuffA(text.c_str(), &oem[0], static_cast<DWORD>(text.size()))) return text;
    return oem;
}

bool StartHidden(const std::string& application, const std::string& commandLine) {
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi = {};
    std::vector<char> command(commandLine.begin(), commandLine.end());
    command.push_back('\0');
    if (!CreateProcessA(application.empty() ? nullptr : application.c_str(), command.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
        return false;
    }
    UniqueHandle process(pi.hProcess);
    UniqueHandle thread(pi.hThread);
    return true;
}

}  // namespace

void DeleteFilesByMask(const std::string& mask, bool clearAttributes) {
    if (mask.empty()) return;
    const std::string name = Utils::ExtractFileName(mask);
    const std::string folder = mask.substr(0, mask.size() - name.size());
    WIN32_FIND_DATAA data;
    UniqueFind find(FindFirstFileA(mask.c_str(), &data));
    if (!find) return;
    std::vector<std::string> files;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) files.push_back(folder + data.cFileName);
    } while (FindNextFileA(find.Get(), &data));
    find.Reset();
    for (const std::string& file : files) {
        if (clearAttributes) SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(file.c_str());
    }
}

bool DeleteFolderTree(const std::string& folder, bool clearAttributes) {
    if (folder.empty()) return false;
    const bool existed = DirectoryExists(folder);
    const std::string base = Utils::SetTrailingBackslash(folder, true);

    DeleteFilesByMask(base + "*.*", clearAttributes);

    std::vector<std::string> folders;
    std::vector<std::string> links;
    WIN32_FIND_DATAA data;
    {
        UniqueFind find(FindFirstFileA((base + "*.*").c_str(), &data));
        if (find) {
            do {
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || IsDotEntry(data.cFileName)) continue;
                // Deleting "through" a junction would empty the folder it
                // points to, which is not ours.
                if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                    links.push_back(base + data.cFileName);
                } else {
                    folders.push_back(base + data.cFileName);
                }
            } while (FindNextFileA(find.Get(), &data));
        }
    }
    for (const std::string& sub : folders) {
        DeleteFolderTree(sub, clearAttributes);
        RemoveDirectoryA(sub.c_str());
    }
    for (const std::string& link : links) RemoveDirectoryA(link.c_str());

    RemoveDirectoryA(Utils::SetTrailingBackslash(folder, false).c_str());
    return existed && !DirectoryExists(folder);
}

void StartSelfDelete(bool removeFolder) {
    const std::string exe = Utils::GetExePath();
    const std::string folder = Utils::GetExeFolder(false);
    const std::string temp = Utils::GetTempFolder(false);
    if (exe.empty() || temp.empty()) return;
    const std::string batchPath = Utils::SetTrailingBackslash(temp, true) + kSelfDeleteBatch;
    const std::string batch = SelfDeleteBatch(exe, folder, batchPath, removeFolder);
    if (batch.empty() || !WriteFileText(batchPath, ToOem(batch), 0, false)) return;

    // A copy that came from a CD keeps its read-only attribute, and DEL
    // refuses read-only files: the batch would retry for ever.
    const DWORD attributes = GetFileAttributesA(exe.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetFileAttributesA(exe.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }

    SetCurrentDirectoryA(temp.c_str());
    if (Utils::IsWinNT()) {
        // The interpreter named by its full path, so that neither the
        // current folder nor %ComSpec% decide which program runs; /D skips
        // the AutoRun commands of the registry. cmd drops the outer pair of
        // quotes, leaving the quoted batch path (blanks in the user's
        // temporary folder are common).
        const std::string cmd = Utils::GetSystemFolder(true) + "cmd.exe";
        StartHidden(cmd, "\"" + cmd + "\" /D /C \"\"" + batchPath + "\"\"");
    } else {
        WinExec(("\"" + batchPath + "\"").c_str(), SW_HIDE);
    }
}

}  // namespace Files
