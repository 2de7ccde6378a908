/*
 * Looks up system and user folders from the registry, the system folders and the shell, and works
 * out the setup's origin executable and folder from the command line. It also gathers every
 * placeholder value for Placeholders::ExpandPlaceholders. The install folders and the origin paths
 * are held in function-local statics, and all other values are read again on each call.
 * ExpandPlaceholders gathers values only when the text contains '<'.
 */
#include "env/Common.h"

#include <windows.h>

#include <vector>

#include "base/FilesWin.h"
#include "base/Utils.h"
#include "env/RegisteredUser.h"
#include "env/RunTimeDir.h"
#include "env/ShellDir.h"
#include "env/Win64.h"

namespace Common {

namespace {

const char kCurrentVersionKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
const char kStartMenuKey[] = "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kFontsKey[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The folders stored by SetInstallFolders; they are empty until it is called.
struct InstallFolders {
    std::string install;
    std::string common;
    std::string auxiliary;
};

InstallFolders& Installed() {
    static InstallFolders folders;
    return folders;
}

std::string& OriginExeCache() {
    static std::string cache;
    return cache;
}

std::string& OriginDirCache() {
    static std::string cache;
    return cache;
}

bool Exists(const std::string& folder) { return !folder.empty() && Files::DirectoryExists(folder); }

// Empty text stays empty instead of becoming a lone backslash.
std::string Finish(const std::string& folder, bool trailing) {
    if (folder.empty()) return folder;
    return Utils::SetTrailingBackslash(folder, trailing);
}

// Registry folders come back without a trailing backslash, so callers add one through Finish as
// asked.
std::string ReadFolder(const char* key, const char* value) {
    return Finish(Utils::ReadRegistryText(key, value, "", Win64::Use64BitRegistryView()), false);
}

std::string CurrentFolder() {
    std::vector<char> buffer(MAX_PATH + 1);
    // GetCurrentDirectoryA returns the length without the NUL on success, but the needed size with
    // the NUL when the buffer is short, so n < size tells the two apart. The few retries cover the
    // folder changing between calls, and a failure gives empty text.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
        if (n == 0) return std::string();
        if (n < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(n + 1);  // n is the size needed, NUL included
    }
    return std::string();
}

}  // namespace

std::string GetProgramFilesDir(bool trailing) {
    return Finish(ReadFolder(kCurrentVersionKey, "ProgramFilesDir"), trailing);
}

std::string GetCommonFilesDir(bool trailing) {
    return Finish(ReadFolder(kCurrentVersionKey, "CommonFilesDir"), trailing);
}

std::string GetStartMenuDir(bool trailing) { return Finish(ReadFolder(kStartMenuKey, "Start Menu"), trailing); }

std::string GetFontDir(bool trailing) {
    const std::string fonts = ReadFolder(kFontsKey, "Fonts");
    // The registry value is used only when that folder exists; a missing Fonts entry gives the
    // Windows folder + \Fonts.
    return Finish(Exists(fonts) ? fonts : Utils::GetWindowsFolder(false) + "\\Fonts", trailing);
}

std::string GetSystem16Dir(bool trailing) {
    const std::string system = Utils::GetSystemFolder(false);
    // The erase at p - 1 treats p as 1-based, with 0 meaning not found; "C:\Windows\System32"
    // gives "C:\Windows\System".
    const int p = Utils::LastPos("32", system);
    if (p > 0) {
        std::string without = system;
        without.erase(static_cast<size_t>(p - 1), 2);
        if (Exists(without)) return Finish(without, trailing);
    }
    const std::string windowsSystem = Utils::GetWindowsFolder(false) + "\\System";
    return Finish(Exists(windowsSystem) ? windowsSystem : system, trailing);
}

// Unlike GetOriginExe, this looks at a given command tail and keeps nothing.
std::string OriginExeIn(const std::string& commandTail, const std::string& exePath) {
    const std::string origin = Utils::SwitchValueIn(commandTail, "/OriginExe", "");
    return origin.empty() ? exePath : origin;
}

std::string GetOriginExe() {
    std::string& cache = OriginExeCache();
    if (!cache.empty()) return cache;
    const std::string origin = Utils::GetSwitchValue("/OriginExe", "");
    // Without the switch nothing is cached, so each call reads the command line again.
    if (origin.empty()) return Utils::GetExePath();
    cache = origin;
    return cache;
}

std::string GetOriginDir(bool trailing) {
    std::string& cache = OriginDirCache();
    if (cache.empty()) {
        // The cache holds the folder without a trailing backslash, and Finish adds one per call.
        // An origin with no folder part falls back to the running executable's folder.
        cache = Finish(Utils::ExtractFolder(GetOriginExe()), false);
        if (cache.empty()) cache = Utils::GetExeFolder(false);
    }
    return Finish(cache, trailing);
}

void SetInstallFolders(const std::string& installDir, const std::string& commonDir, const std::string& auxiliaryDir) {
    InstallFolders& f = Installed();
    f.install = installDir;
    f.common = commonDir;
    f.auxiliary = auxiliaryDir;
}

Placeholders::PlaceholderValues GatherPlaceholderValues(bool folders) {
    Placeholders::PlaceholderValues v;
    v.loggedUserName = Utils::GetLoggedUserName();
    v.registeredOwner = RegisteredUser::Owner();
    v.companyName = RegisteredUser::Organization();
    v.computerName = Utils::GetComputerNameText();
    v.domainName = Utils::GetUserDomain();

    v.now = Utils::GetNowFields();
    v.dateSeparator = Utils::GetDateSeparator();
    v.timeSeparator = Utils::GetTimeSeparator();
    for (int i = 0; i < 12; ++i) {
        char name[128] = {};
        // The lookups rely on LOCALE_SMONTHNAME1 to LOCALE_SMONTHNAME12 being consecutive; a
        // failed lookup leaves that month at its default.
        if (GetLocaleInfoA(LOCALE_USER_DEFAULT, static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + i), name, sizeof(name)) > 0)
            v.monthNames[static_cast<size_t>(i)] = name;
    }
    v.currentDir = CurrentFolder();

    // Without folders, only the user, clock and current-folder values are filled, and the folder
    // fields keep their defaults.
    if (!folders) return v;
    const InstallFolders& f = Installed();
    v.installDir = f.install;
    v.installCommonDir = f.common;
    v.installAuxDir = f.auxiliary;
    v.windowsDir = Utils::GetWindowsFolder(false);
    v.systemDir = Utils::GetSystemFolder(false);
    v.system16Dir = GetSystem16Dir(false);
    v.startMenuDir = GetStartMenuDir(false);
    v.programFilesDir = GetProgramFilesDir(false);
    v.commonFilesDir = GetCommonFilesDir(false);
    v.fontDir = GetFontDir(false);
    v.exeDir = Utils::GetExeFolder(false);
    v.originDir = GetOriginDir(false);
    v.tempDir = Utils::GetTempFolder(false);
    // RunTimeDir numbers 1 to 8 land at indices 0 to 7.
    for (int n = 1; n <= 8; ++n) v.runTimeDirs[static_cast<size_t>(n - 1)] = RunTimeDir::GetRunTimeDir(n);

    v.userDir = ShellDir::GetUserDir(false);
    v.userAppDataDir = ShellDir::GetUserAppDataDir(false);
    v.userLocalAppDataDir = ShellDir::GetUserLocalAppDataDir(false);
    v.myDocumentsDir = ShellDir::GetMyDocumentsDir(false);
    v.userStartMenuDir = ShellDir::GetUserStartMenuDir(false);
    v.userStartProgramMenuDir = ShellDir::GetUserStartProgramMenuDir(false);
    v.userDesktopDir = ShellDir::GetUserDesktopDir(false);
    v.documentsAndSettingsDir = ShellDir::GetDocumentsAndSettingsDir(false);
    v.allUsersDir = ShellDir::GetAllUsersDir(false);
    v.allUsersAppDataDir = ShellDir::GetAllUsersAppDataDir(false);
    v.allUsersDocumentsDir = ShellDir::GetAllUsersDocumentsDir(false);
    v.allUsersStartMenuDir = ShellDir::GetAllUsersStartMenuDir(false);
    v.allUsersStartProgramMenuDir = ShellDir::GetAllUsersStartProgramMenuDir(false);
    v.allUsersDesktopDir = ShellDir::GetAllUsersDesktopDir(false);
    return v;
}

std::string ExpandPlaceholders(const std::string& text, const std::string& suffix, bool resolveRelative,
                               bool expandFolders) {
    Placeholders::PlaceholderValues values;
    // Text without '<' holds no placeholder, so the system is not queried; only the current folder
    // is read, and only when relative paths must be resolved.
    if (text.find('<') != std::string::npos)
        values = GatherPlaceholderValues(expandFolders);
    else if (resolveRelative)
        values.currentDir = CurrentFolder();
    return Placeholders::ExpandPlaceholders(text, suffix, resolveRelative, expandFolders, values);
}

}  // namespace Common
