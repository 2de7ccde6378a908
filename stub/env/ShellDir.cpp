/*
 * Resolves the user and all-users shell folders. Each call binds the shell function by name
 * through g_binder, which SetBinder can replace, and keeps a shell result only when it names an
 * existing folder. Otherwise it builds a path from the profile, Windows, user or all-users folder.
 * Intermediate results are always made without a trailing backslash, so tails such as "\\Desktop"
 * join with one separator, and Finish applies the caller's `trailing` choice only at the end.
 * GetUserDir and GetAllUsersDir feed the start-menu and desktop fall-backs.
 */
#include "env/ShellDir.h"

#include "base/FilesWin.h"
#include "base/SystemLibrary.h"
#include "base/Utils.h"
#include "env/RegisteredUser.h"

namespace ShellDir {

namespace {

// CSIDL values of the platform (written out: older headers lack some).
const int kPrograms = 2;
const int kPersonal = 5;
const int kStartMenu = 11;
const int kDesktopDirectory = 16;
const int kCommonStartMenu = 22;
const int kCommonPrograms = 23;
const int kCommonDesktopDirectory = 25;
const int kAppData = 26;
const int kLocalAppData = 28;
const int kCommonAppData = 35;
const int kCommonDocuments = 46;
// Known as CSIDL_FLAG_CREATE; ExistingShellFolder adds it to the id so SHGetFolderPathA creates a
// missing folder instead of failing.
const int kFlagCreate = 0x8000;

using SHGetFolderPathAFn = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);
using SHGetSpecialFolderPathAFn = BOOL(WINAPI*)(HWND, LPSTR, int, BOOL);

// The default binder, used at start and whenever SetBinder receives nullptr.
FARPROC SystemBinder(const char* library, const char* function) {
    return SystemLibrary::BindAs<FARPROC>(library, function);
}

// Shared by GetShellFolder and GetSpecialFolder; SetBinder never leaves it null.
Binder g_binder = SystemBinder;

template <class Fn>
Fn Bound(const char* library, const char* function) {
    // The cast goes through void* to turn the FARPROC into the wanted function type; a null
    // address stays null, and every caller checks for it.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(g_binder(library, function)));
}

// The empty check comes first, so an empty text is never passed to Files::DirectoryExists.
bool Exists(const std::string& folder) { return !folder.empty() && Files::DirectoryExists(folder); }

// The result as the caller asked for it; an empty text stays empty.
std::string Finish(const std::string& folder, bool trailing) {
    if (folder.empty()) return folder;
    return Utils::SetTrailingBackslash(folder, trailing);
}

// Shell results are stored without a trailing backslash so that fall-back tails can be appended
// directly.
std::string NoTrailing(const std::string& folder) { return Finish(folder, false); }

// The shell folder when it exists, else the empty text.
std::string ExistingShellFolder(int folderId) {
    const std::string folder = GetShellFolder(folderId | kFlagCreate);
    return Exists(folder) ? NoTrailing(folder) : std::string();
}

// Unlike ExistingShellFolder, this adds no create flag, and GetSpecialFolder passes FALSE for
// creation, so a missing folder gives the empty text.
std::string ExistingSpecialFolder(int folderId) {
    const std::string folder = GetSpecialFolder(folderId);
    return Exists(folder) ? NoTrailing(folder) : std::string();
}

// The special folder when it exists, else the user folder plus `tail` when
// that exists, else the all-users folder plus `tail`.
std::string UserOrAllUsers(int folderId, const std::string& tail) {
    // Example: with CSIDL_DESKTOPDIRECTORY absent and a user folder "C:\Users\U", the path
    // "C:\Users\U\Desktop" is tried; if it is missing, the all-users candidate is returned
    // unchecked.
    std::string folder = ExistingSpecialFolder(folderId);
    if (!folder.empty()) return folder;
    folder = GetUserDir(false) + tail;
    if (Exists(folder)) return folder;
    return GetAllUsersDir(false) + tail;
}

}  // namespace

Binder SetBinder(Binder binder) {
    const Binder previous = g_binder;
    // A nullptr binder is replaced by SystemBinder, so Bound never calls through a null binder.
    g_binder = binder != nullptr ? binder : SystemBinder;
    return previous;
}

std::string GetShellFolder(int folderId) {
    const auto fn = Bound<SHGetFolderPathAFn>("SHFolder.dll", "SHGetFolderPathA");
    if (fn == nullptr) return std::string();
    char buffer[1025] = {};
    // Any non-zero HRESULT counts as failure, including success codes other than 0.
    if (fn(nullptr, folderId, nullptr, 0, buffer) != 0) return std::string();
    // The last character is forced to NUL, so building the string cannot read past the buffer even
    // when the callee filled all of it.
    buffer[sizeof(buffer) - 1] = '\0';
    return buffer;
}

std::string GetSpecialFolder(int folderId) {
    const auto fn = Bound<SHGetSpecialFolderPathAFn>("shell32.dll", "SHGetSpecialFolderPathA");
    if (fn == nullptr) return std::string();
    // The function writes at most MAX_PATH characters; the larger buffer
    // leaves room to spare.
    char buffer[1025] = {};
    // The last argument, FALSE, asks the shell not to create the folder.
    if (!fn(nullptr, buffer, folderId, FALSE)) return std::string();
    buffer[sizeof(buffer) - 1] = '\0';
    return buffer;
}

std::string ParentFolder(const std::string& path) {
    return Utils::ExtractFolder(Utils::ExcludeTrailingBackslash(path));
}

std::string GetProfileFolder(bool trailing) {
    const std::string windows = Utils::GetWindowsFolder(false);
    // The Windows folder is taken with its trailing backslash here so that "Profiles\\" follows
    // exactly one separator.
    const std::string profile = Utils::GetWindowsFolder(true) + "Profiles\\" + RegisteredUser::Owner();
    return Finish(Exists(profile) ? profile : windows, trailing);
}

std::string GetUserDir(bool trailing) {
    const std::string documents = ExistingShellFolder(kPersonal);
    // Example: documents "C:\Users\U\Documents" gives "C:\Users\U"; this parent is not checked for
    // existence.
    return Finish(!documents.empty() ? ParentFolder(documents) : GetProfileFolder(false), trailing);
}

std::string GetDocumentsAndSettingsDir(bool trailing) {
    const std::string documents = ExistingShellFolder(kPersonal);
    if (!documents.empty()) {
        const std::string user = ParentFolder(documents);
        // Two levels up, e.g. "C:\Users\U\Documents" gives "C:\Users", but only when the user
        // folder itself exists.
        if (Exists(user)) return Finish(ParentFolder(user), trailing);
    }
    return GetProfileFolder(trailing);
}

std::string GetAllUsersDir(bool trailing) {
    const std::string data = ExistingShellFolder(kCommonAppData);
    // Example: "C:\ProgramData" gives "C:".
    return Finish(!data.empty() ? ParentFolder(data) : Utils::GetWindowsFolder(false), trailing);
}

std::string GetUserAppDataDir(bool trailing) {
    const std::string folder = ExistingShellFolder(kAppData);
    // The fall-back path is not checked for existence.
    return Finish(!folder.empty() ? folder : GetProfileFolder(false) + "\\Application Data", trailing);
}

std::string GetUserLocalAppDataDir(bool trailing) {
    const std::string folder = ExistingShellFolder(kLocalAppData);
    // The fall-back uses the same "\\Application Data" tail as GetUserAppDataDir.
    return Finish(!folder.empty() ? folder : GetProfileFolder(false) + "\\Application Data", trailing);
}

std::string GetAllUsersAppDataDir(bool trailing) {
    const std::string folder = ExistingShellFolder(kCommonAppData);
    return Finish(!folder.empty() ? folder : Utils::GetWindowsFolder(false) + "\\Application Data", trailing);
}

std::string GetMyDocumentsDir(bool trailing) {
    const std::string folder = ExistingShellFolder(kPersonal);
    return Finish(!folder.empty() ? folder : GetProfileFolder(false) + "\\My Documents", trailing);
}

std::string GetAllUsersDocumentsDir(bool trailing) {
    const std::string folder = ExistingShellFolder(kCommonDocuments);
    return Finish(!folder.empty() ? folder : Utils::GetWindowsFolder(false) + "\\Documents", trailing);
}

std::string GetUserStartMenuDir(bool trailing) { return Finish(UserOrAllUsers(kStartMenu, "\\Start Menu"), trailing); }

std::string GetAllUsersStartMenuDir(bool trailing) {
    // Uses the special folder, not the shell folder, so this lookup never creates the folder.
    const std::string folder = ExistingSpecialFolder(kCommonStartMenu);
    return Finish(!folder.empty() ? folder : GetAllUsersDir(false) + "\\Start Menu", trailing);
}

std::string GetUserStartProgramMenuDir(bool trailing) {
    return Finish(UserOrAllUsers(kPrograms, "\\Start Menu\\Programs"), trailing);
}

std::string GetAllUsersStartProgramMenuDir(bool trailing) {
    const std::string folder = ExistingSpecialFolder(kCommonPrograms);
    return Finish(!folder.empty() ? folder : GetAllUsersDir(false) + "\\Start Menu\\Programs", trailing);
}

std::string GetUserDesktopDir(bool trailing) {
    return Finish(UserOrAllUsers(kDesktopDirectory, "\\Desktop"), trailing);
}

std::string GetAllUsersDesktopDir(bool trailing) {
    const std::string folder = ExistingSpecialFolder(kCommonDesktopDirectory);
    return Finish(!folder.empty() ? folder : GetAllUsersDir(false) + "\\Desktop", trailing);
}

}  // namespace ShellDir
