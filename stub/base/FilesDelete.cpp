// Files: deleting files, folder trees and the running executable itself.
#include <windows.h>

#include <vector>

#include "base/FilesWin.h"
#include "base/FilesWrite.h"
#include "base/PrivateFolder.h"
#include "base/Utils.h"
#include "base/WinHandles.h"

namespace Files {

namespace {

using WinHandles::UniqueFind;
using WinHandles::UniqueHandle;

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

namespace {

// An entry opened as itself: a link, not what it points to. A folder is
// opened for listing and shared for reading and writing but not deleting,
// so that while the walk holds it nobody can rename it and put a link in its
// place; a file only for its attributes, which takes no share at all (the
// file is deleted by name once the handle is closed).
struct OpenedEntry {
    UniqueHandle handle;
    TreeStep step = TreeStep::Leave;
};

OpenedEntry OpenEntry(const std::string& path) {
    OpenedEntry entry;
    if (!Utils::IsWinNT()) {
        // The 9x family has no links, and no handles for folders.
        const DWORD attributes = GetFileAttributesA(path.c_str());
        entry.step = TreeStepFor(attributes != INVALID_FILE_ATTRIBUTES, attributes);
        return entry;
    }
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;
    entry.handle.Reset(CreateFileA(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, flags, nullptr));
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!entry.handle || !GetFileInformationByHandle(entry.handle.Get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        // Not a folder (or busy): asked again for the attributes alone.
        entry.handle.Reset(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       flags, nullptr));
        if (!entry.handle || !GetFileInformationByHandle(entry.handle.Get(), &info)) {
            entry.handle.Reset();
            return entry;
        }
    }
    entry.step = TreeStepFor(true, info.dwFileAttributes);
    if (entry.step != TreeStep::EmptyFolder) entry.handle.Reset();
    return entry;
}

void DeleteEntry(const std::string& path, bool clearAttributes);

// Deletes what the held folder holds, then (the hold let go) the folder.
void EmptyAndRemoveFolder(OpenedEntry& folder, const std::string& path, bool clearAttributes) {
    const std::string base = Utils::SetTrailingBackslash(path, true);
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    {
        UniqueFind find(FindFirstFileA((base + "*.*").c_str(), &data));
        if (find) {
            do {
                if (!IsDotEntry(data.cFileName)) names.push_back(base + data.cFileName);
            } while (FindNextFileA(find.Get(), &data));
        }
    }
    // What the listing said an entry is does not count: it may have been
    // replaced since.
    for (const std::string& name : names) DeleteEntry(name, clearAttributes);
    folder.handle.Reset();
    RemoveDirectoryA(Utils::SetTrailingBackslash(path, false).c_str());
}

void DeleteEntry(const std::string& path, bool clearAttributes) {
    OpenedEntry entry = OpenEntry(path);
    switch (entry.step) {
        case TreeStep::Leave:
            break;
        case TreeStep::RemovePlainFile:
            if (clearAttributes) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
            break;
        case TreeStep::RemoveFileLink:
            DeleteFileA(path.c_str());
            break;
        case TreeStep::RemoveFolderLink:
            RemoveDirectoryA(path.c_str());
            break;
        case TreeStep::EmptyFolder:
            EmptyAndRemoveFolder(entry, path, clearAttributes);
            break;
    }
}

}  // namespace

bool DeleteFolderTree(const std::string& folder, bool clearAttributes) {
    if (folder.empty()) return false;
    const std::string path = Utils::SetTrailingBackslash(folder, false);
    OpenedEntry top = OpenEntry(path);
    // A link under the folder's name goes as a link; a file of that name is
    // no folder to delete.
    const bool existed = top.step == TreeStep::EmptyFolder || top.step == TreeStep::RemoveFolderLink;
    if (top.step == TreeStep::EmptyFolder) EmptyAndRemoveFolder(top, path, clearAttributes);
    if (top.step == TreeStep::RemoveFolderLink) RemoveDirectoryA(path.c_str());
    if (top.step == TreeStep::RemoveFileLink) DeleteFileA(path.c_str());
    return existed && !DirectoryExists(path);
}

namespace {

constexpr int kBatchNameTries = 20;

// Where the command interpreter keeps the batch open while it runs (Wine's
// does), the batch's last command deletes the file but cannot remove its
// folder. Such empty folders of earlier batches go here; RemoveDirectory
// removes nothing but an empty folder (or a link, as a link).
void RemoveEmptyBatchFolders(const std::string& base) {
    std::vector<std::string> folders;
    WIN32_FIND_DATAA data;
    {
        UniqueFind find(FindFirstFileA((base + SelfDeleteFolderName("*")).c_str(), &data));
        if (!find) return;
        do {
            folders.push_back(base + data.cFileName);
        } while (FindNextFileA(find.Get(), &data));
    }
    for (const std::string& folder : folders) RemoveDirectoryA(folder.c_str());
}

// A batch file of a name never used before, created new: with security, in
// a folder of its own created new with this process's access list (nobody
// else can put a batch of that name in place or edit it while it runs), else
// straight in the temporary folder. `batchFolder` is left empty in the latter
// case. False when no such file could be made.
bool CreateSelfDeleteBatch(const std::string& temp, std::string& batchPath, std::string& batchFolder,
                           UniqueHandle& file) {
    const std::string base = Utils::SetTrailingBackslash(temp, true);
    RemoveEmptyBatchFolders(base);
    for (int attempt = 0; attempt < kBatchNameTries; ++attempt) {
        const std::string unique = std::to_string(GetCurrentProcessId()) + "_" + Utils::RandomText(10000, 99999);
        batchFolder.clear();
        std::string folder = base;
        if (Utils::IsWinNT()) {
            batchFolder = base + SelfDeleteFolderName(unique);
            if (!CreatePrivateFolder(batchFolder)) continue;
            folder = batchFolder + "\\";
        }
        batchPath = folder + SelfDeleteBatchName(unique);
        file = CreateNewForWriting(batchPath);
        if (file) return true;
        if (!batchFolder.empty()) RemoveDirectoryA(batchFolder.c_str());
    }
    return false;
}

}  // namespace

void StartSelfDelete(bool removeFolder) {
    const std::string exe = Utils::GetExePath();
    const std::string folder = Utils::GetExeFolder(false);
    const std::string temp = Utils::GetTempFolder(false);
    if (exe.empty() || temp.empty()) return;
    std::string batchPath;
    std::string batchFolder;
    UniqueHandle file;
    if (!CreateSelfDeleteBatch(temp, batchPath, batchFolder, file)) return;
    const std::string batch = ToOem(SelfDeleteBatch(exe, folder, batchPath, removeFolder, batchFolder));
    const bool written = !batch.empty() && WriteAll(file.Get(), batch.data(), batch.size());
    file.Reset();
    if (!written) {
        DeleteFileA(batchPath.c_str());
        if (!batchFolder.empty()) RemoveDirectoryA(batchFolder.c_str());
        return;
    }
    Utils::TraceLine("StartSelfDelete: " + batchPath);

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
