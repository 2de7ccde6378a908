// Special folders (modules ShellDir, Common, RunTimeDir) on Wine's real shell
// folders and registry, their fall-backs with the shell functions replaced
// through the binder seam, and placeholder expansion on the running system.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "base/FilesWin.h"
#include "base/SystemLibrary.h"
#include "base/Utils.h"
#include "env/Common.h"
#include "env/RegisteredUser.h"
#include "env/Placeholders.h"
#include "env/RunTimeDir.h"
#include "env/ShellDir.h"
#include "support/TempFolder.h"

using namespace testsupport;

namespace {

// Checks the special-folder getters of ShellDir and Common, and placeholder expansion, on the
// running system. ShellDir reaches the shell's folder functions through a binder that SetBinder
// can replace. WithoutSHFolder hides SHFolder.dll but keeps shell32; Fakes answers
// SHGetFolderPathA, and SHGetSpecialFolderPathA when fakeShell32 is set, from the fakeFolders map
// and records each requested id in fakeFolderCalls. ShellFolders restores the system binder and
// clears this shared fake state in TearDown, so a test that sets a binder must run under that
// fixture.
const int kPersonal = 5;
const int kCommonAppData = 35;
const int kFlagCreate = 0x8000;

// An empty path never counts as existing, so a getter that fails with an empty text fails these
// checks.
bool Exists(const std::string& folder) { return !folder.empty() && Files::DirectoryExists(folder); }

// Creates the folder and every missing folder above it.
bool MakeFolders(const std::string& path) {
    // Starting at index 3 skips the drive's own backslash: for C:\A\B the loop creates C:\A, then
    // the call below creates C:\A\B; failures for folders that already exist don't matter.
    for (size_t p = path.find('\\', 3); p != std::string::npos; p = path.find('\\', p + 1))
        CreateDirectoryA(path.substr(0, p).c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
    // Success is judged by whether the folder exists, not by return codes, so a folder that was
    // already there counts as made.
    return Exists(path);
}

// What the fake shell functions below answer: folder id -> path. An id that
// is not listed fails.
std::map<int, std::string> fakeFolders;
// Every id the fake was asked for, create flag included, in call order.
std::vector<int> fakeFolderCalls;
bool fakeShell32 = false;  // offer a fake "SHGetSpecialFolderPathA" too

HRESULT WINAPI FakeSHGetFolderPathA(HWND window, int folder, HANDLE token, DWORD flags, LPSTR path) {
    fakeFolderCalls.push_back(folder);
    // Only the plain call form gets an answer; a window, a token or non-zero flags make the fake
    // fail.
    if (window != nullptr || token != nullptr || flags != 0) return E_INVALIDARG;
    // The create flag is masked off before the lookup, so kPersonal | kFlagCreate finds the
    // kPersonal entry.
    const auto it = fakeFolders.find(folder & ~kFlagCreate);
    if (it == fakeFolders.end()) return E_FAIL;
    // lstrcpynA writes at most MAX_PATH characters, terminating zero included.
    lstrcpynA(path, it->second.c_str(), MAX_PATH);
    return S_OK;
}

BOOL WINAPI FakeSHGetSpecialFolderPathA(HWND, LPSTR path, int folder, BOOL create) {
    // A request to create fails, so only plain lookups are answered.
    if (create) return FALSE;
    const auto it = fakeFolders.find(folder);
    if (it == fakeFolders.end()) return FALSE;
    lstrcpynA(path, it->second.c_str(), MAX_PATH);
    return TRUE;
}

template <class Fn>
FARPROC AsProc(Fn fn) {
    // Casting through void* turns a typed function pointer into the FARPROC a binder must return.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fn));
}

// "SHFolder.dll" is absent; shell32 is the system's.
FARPROC WithoutSHFolder(const char* library, const char* function) {
    // A null result makes the library look absent to ShellDir.
    if (lstrcmpiA(library, "SHFolder.dll") == 0) return nullptr;
    return SystemLibrary::Bind(library, function);
}

// Both shell functions are the fakes above (shell32's only when asked).
FARPROC Fakes(const char* library, const char* function) {
    if (lstrcmpiA(library, "SHFolder.dll") == 0 && lstrcmpA(function, "SHGetFolderPathA") == 0)
        return AsProc(&FakeSHGetFolderPathA);
    if (fakeShell32 && lstrcmpiA(library, "shell32.dll") == 0 && lstrcmpA(function, "SHGetSpecialFolderPathA") == 0)
        return AsProc(&FakeSHGetSpecialFolderPathA);
    // Every other function is unavailable, so no real shell folder leaks into results.
    return nullptr;
}

// Puts a binder in place for one test and the system's back afterwards.
class ShellFolders : public ::testing::Test {
protected:
    void Use(ShellDir::Binder binder) { ShellDir::SetBinder(binder); }
    void TearDown() override {
        // SetBinder(nullptr) puts the system binder back, and the fake state is cleared, so the
        // next test starts with no folders and no recorded calls.
        ShellDir::SetBinder(nullptr);
        fakeFolders.clear();
        fakeFolderCalls.clear();
        fakeShell32 = false;
    }
};

using Getter = std::string (*)(bool);

struct NamedGetter {
    const char* name;
    Getter get;
};

// Each getter is paired with a name so that a failing loop iteration says which one it was.
const NamedGetter kShellGetters[] = {
    {"UserDir", ShellDir::GetUserDir},
    {"DocumentsAndSettingsDir", ShellDir::GetDocumentsAndSettingsDir},
    {"AllUsersDir", ShellDir::GetAllUsersDir},
    {"UserAppDataDir", ShellDir::GetUserAppDataDir},
    {"UserLocalAppDataDir", ShellDir::GetUserLocalAppDataDir},
    {"AllUsersAppDataDir", ShellDir::GetAllUsersAppDataDir},
    {"MyDocumentsDir", ShellDir::GetMyDocumentsDir},
    {"AllUsersDocumentsDir", ShellDir::GetAllUsersDocumentsDir},
    {"UserStartMenuDir", ShellDir::GetUserStartMenuDir},
    {"AllUsersStartMenuDir", ShellDir::GetAllUsersStartMenuDir},
    {"UserStartProgramMenuDir", ShellDir::GetUserStartProgramMenuDir},
    {"AllUsersStartProgramMenuDir", ShellDir::GetAllUsersStartProgramMenuDir},
    {"UserDesktopDir", ShellDir::GetUserDesktopDir},
    {"AllUsersDesktopDir", ShellDir::GetAllUsersDesktopDir},
    {"ProfileFolder", ShellDir::GetProfileFolder},
    {"FontDir", Common::GetFontDir},
    {"System16Dir", Common::GetSystem16Dir},
    {"ProgramFilesDir", Common::GetProgramFilesDir},
    {"CommonFilesDir", Common::GetCommonFilesDir},
    {"OriginDir", Common::GetOriginDir},
};

// On Wine every source is present: each folder exists, and the trailing
// flag adds exactly one backslash.
TEST_F(ShellFolders, EveryGetterGivesAnExistingFolder) {
    for (const NamedGetter& g : kShellGetters) {
        const std::string plain = g.get(false);
        EXPECT_TRUE(Exists(plain)) << g.name << ": " << plain;
        // The ASSERT comes first because back() on an empty string is undefined.
        ASSERT_FALSE(plain.empty()) << g.name;
        EXPECT_NE(plain.back(), '\\') << g.name;
        EXPECT_EQ(g.get(true), plain + "\\") << g.name;
    }
}

TEST_F(ShellFolders, FoldersOfTheShell) {
    // Asks for the personal folder and lets the shell create it when missing.
    const std::string documents = ShellDir::GetShellFolder(kPersonal | kFlagCreate);
    ASSERT_TRUE(Exists(documents)) << documents;
    EXPECT_EQ(ShellDir::GetMyDocumentsDir(false), Utils::SetTrailingBackslash(documents, false));
    EXPECT_EQ(ShellDir::GetUserDir(false), ShellDir::ParentFolder(documents));
    // The user folder is the parent of the documents folder, and the documents-and-settings folder
    // its grandparent.
    EXPECT_EQ(ShellDir::GetDocumentsAndSettingsDir(false), ShellDir::ParentFolder(ShellDir::ParentFolder(documents)));

    // Wine's common application data is C:\ProgramData: its parent is the drive.
    const std::string common = ShellDir::GetShellFolder(kCommonAppData | kFlagCreate);
    ASSERT_EQ(Utils::UpperCase(common), "C:\\PROGRAMDATA");
    // The parent of C:\ProgramData is the bare drive C:, and the trailing flag turns it into C:\.
    EXPECT_EQ(ShellDir::GetAllUsersDir(false), "C:");
    EXPECT_EQ(ShellDir::GetAllUsersDir(true), "C:\\");
    EXPECT_EQ(ShellDir::GetAllUsersAppDataDir(false), common);

    EXPECT_TRUE(Exists(ShellDir::GetSpecialFolder(11)));  // CSIDL_STARTMENU
    EXPECT_EQ(ShellDir::GetShellFolder(0x7FFF), "");      // no such folder
    EXPECT_EQ(ShellDir::GetSpecialFolder(0x7FFF), "");
}

TEST_F(ShellFolders, WithoutSHFolderTheProfileFallbacksApply) {
    Use(WithoutSHFolder);
    const std::string windows = Utils::GetWindowsFolder(false);
    // Without SHFolder.dll GetShellFolder has no source and returns empty text, so the getters
    // below fall back to fixed names under the Windows folder.
    EXPECT_EQ(ShellDir::GetShellFolder(kPersonal), "");
    EXPECT_EQ(ShellDir::GetProfileFolder(false), windows);  // no Profiles\<owner> folder
    EXPECT_EQ(ShellDir::GetUserAppDataDir(false), windows + "\\Application Data");
    // Roaming and local application data share the same fall-back.
    EXPECT_EQ(ShellDir::GetUserLocalAppDataDir(false), windows + "\\Application Data");
    EXPECT_EQ(ShellDir::GetUserAppDataDir(true), windows + "\\Application Data\\");
    EXPECT_EQ(ShellDir::GetMyDocumentsDir(false), windows + "\\My Documents");
    EXPECT_EQ(ShellDir::GetUserDir(false), windows);
    EXPECT_EQ(ShellDir::GetDocumentsAndSettingsDir(false), windows);
    EXPECT_EQ(ShellDir::GetAllUsersDir(false), windows);
    EXPECT_EQ(ShellDir::GetAllUsersAppDataDir(false), windows + "\\Application Data");
    EXPECT_EQ(ShellDir::GetAllUsersDocumentsDir(false), windows + "\\Documents");
    // shell32's folders are still there.
    EXPECT_EQ(ShellDir::GetUserDesktopDir(false), Utils::SetTrailingBackslash(ShellDir::GetSpecialFolder(16), false));
}

// Gives Windows a registered owner for one test when it has none, and puts
// the value back afterwards.
class RegisteredOwner {
public:
    RegisteredOwner() {
        // If the key can't be opened for reading and writing, key_ stays null and the destructor
        // does nothing.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0,
                          KEY_QUERY_VALUE | KEY_SET_VALUE, &key_) != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        char value[256] = {};
        DWORD size = sizeof(value);
        // had_ records whether a value existed, so the destructor knows whether to restore it or
        // delete it.
        had_ = RegQueryValueExA(key_, "RegisteredOwner", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
               ERROR_SUCCESS;
        old_ = had_ ? std::string(value) : std::string();
        // Only a missing or blank owner is replaced, because the profile folder is named after a
        // non-empty owner.
        if (Utils::Trim(old_).empty()) Set("Tester");
    }
    ~RegisteredOwner() {
        if (key_ == nullptr) return;
        if (had_)
            Set(old_);
        else
            RegDeleteValueA(key_, "RegisteredOwner");
        RegCloseKey(key_);
    }

private:
    void Set(const std::string& owner) {
        RegSetValueExA(key_, "RegisteredOwner", 0, REG_SZ, reinterpret_cast<const BYTE*>(owner.c_str()),
                       static_cast<DWORD>(owner.size() + 1));
    }
    HKEY key_ = nullptr;
    bool had_ = false;
    std::string old_;
};

TEST_F(ShellFolders, ProfileFolderOfTheRegisteredOwner) {
    RegisteredOwner registered;
    const std::string owner = RegisteredUser::Owner();
    ASSERT_FALSE(owner.empty());
    // The profile folder expected here is Profiles\<owner> under the Windows folder.
    const std::string profiles = Utils::GetWindowsFolder(true) + "Profiles";
    const std::string profile = profiles + "\\" + owner;
    // Remembering whether Profiles existed lets the test remove only what it created.
    const bool hadProfiles = Exists(profiles);
    ASSERT_TRUE(MakeFolders(profile)) << profile;
    EXPECT_EQ(ShellDir::GetProfileFolder(false), profile);
    EXPECT_EQ(ShellDir::GetProfileFolder(true), profile + "\\");
    Use(WithoutSHFolder);
    // Without SHFolder the application data and user folders now fall back under the owner's
    // profile folder instead of the Windows folder.
    EXPECT_EQ(ShellDir::GetUserAppDataDir(false), profile + "\\Application Data");
    EXPECT_EQ(ShellDir::GetUserDir(false), profile);
    // RemoveDirectoryA fails on a non-empty folder, so nothing that was there before the test can
    // be deleted.
    RemoveDirectoryA(profile.c_str());
    if (!hadProfiles) RemoveDirectoryA(profiles.c_str());
}

// Every source and fall-back in order, on folders of a temporary tree.
TEST_F(ShellFolders, FallbackChains) {
    TempFolder temp;
    // With the trailing backslash removed, each appended "\\..." part gets exactly one separator.
    const std::string root = Utils::SetTrailingBackslash(temp.Path(), false);
    const std::string user = root + "\\Users\\Bob";
    const std::string all = root + "\\All";
    ASSERT_TRUE(MakeFolders(user + "\\Documents"));
    ASSERT_TRUE(MakeFolders(all + "\\ProgramData"));
    ASSERT_TRUE(MakeFolders(user + "\\Start Menu"));

    // The personal answer ends in a backslash that the getters have to drop, as the expected
    // results below show.
    fakeFolders[kPersonal] = user + "\\Documents\\";
    fakeFolders[kCommonAppData] = all + "\\ProgramData";
    fakeFolders[26] = root + "\\missing";  // CSIDL_APPDATA names no folder
    Use(Fakes);

    const std::string windows = Utils::GetWindowsFolder(false);
    // Bob is the parent of Documents and Users is Bob's parent, the same derivation as with the
    // real shell.
    EXPECT_EQ(ShellDir::GetUserDir(false), user);
    EXPECT_EQ(ShellDir::GetDocumentsAndSettingsDir(false), root + "\\Users");
    EXPECT_EQ(ShellDir::GetMyDocumentsDir(false), user + "\\Documents");
    // The all-users folder is the parent of the common application data folder.
    EXPECT_EQ(ShellDir::GetAllUsersDir(false), all);
    EXPECT_EQ(ShellDir::GetAllUsersAppDataDir(false), all + "\\ProgramData");
    // The application data answer names a missing folder, and the all-users documents id has no
    // entry at all, so both fall back under the Windows folder.
    EXPECT_EQ(ShellDir::GetUserAppDataDir(false), windows + "\\Application Data");
    EXPECT_EQ(ShellDir::GetAllUsersDocumentsDir(false), windows + "\\Documents");
    ASSERT_FALSE(fakeFolderCalls.empty());
    // The first call asks with the create flag set.
    EXPECT_EQ(fakeFolderCalls.front() & kFlagCreate, kFlagCreate);

    // Without shell32's function: the user's folder when it exists, else the
    // all-users folder.
    EXPECT_EQ(ShellDir::GetUserStartMenuDir(false), user + "\\Start Menu");
    // No Programs folder was made below the user's Start Menu, so the all-users path comes back
    // even though it doesn't exist either.
    EXPECT_EQ(ShellDir::GetUserStartProgramMenuDir(false), all + "\\Start Menu\\Programs");
    EXPECT_EQ(ShellDir::GetUserDesktopDir(false), all + "\\Desktop");
    EXPECT_EQ(ShellDir::GetAllUsersStartMenuDir(false), all + "\\Start Menu");
    EXPECT_EQ(ShellDir::GetAllUsersStartProgramMenuDir(false), all + "\\Start Menu\\Programs");
    EXPECT_EQ(ShellDir::GetAllUsersDesktopDir(false), all + "\\Desktop");

    // shell32's folder is used when it exists.
    fakeShell32 = true;
    // The desktop answer points at the existing Documents folder so that shell32's answer can be
    // told apart from the fall-backs.
    fakeFolders[16] = user + "\\Documents";  // CSIDL_DESKTOPDIRECTORY
    fakeFolders[25] = root + "\\nowhere";    // CSIDL_COMMON_DESKTOPDIRECTORY
    EXPECT_EQ(ShellDir::GetUserDesktopDir(false), user + "\\Documents");
    // The common desktop answer names a missing folder, so the all-users fall-back stays.
    EXPECT_EQ(ShellDir::GetAllUsersDesktopDir(false), all + "\\Desktop");
}

TEST(CommonFolders, RegistryAndDerivedFolders) {
    const std::string windows = Utils::GetWindowsFolder(false);
    const std::string system = Utils::GetSystemFolder(false);
    // The system folder ...\system32; ...\system is used when it exists.
    const std::string system16 = windows + "\\system";
    // Upper case is used because the two sources may spell the folder's case differently.
    ASSERT_EQ(Utils::UpperCase(system), Utils::UpperCase(system16 + "32"));
    const bool hadSystem16 = Exists(system16);
    // While Windows\system is missing, GetSystem16Dir gives system32; the test then creates system
    // to see it chosen, and removes it again.
    if (!hadSystem16) {
        EXPECT_EQ(Common::GetSystem16Dir(false), system);
        ASSERT_TRUE(MakeFolders(system16));
    }
    EXPECT_EQ(Utils::UpperCase(Common::GetSystem16Dir(false)), Utils::UpperCase(system16));
    EXPECT_EQ(Utils::UpperCase(Common::GetSystem16Dir(true)), Utils::UpperCase(system16 + "\\"));
    if (!hadSystem16) RemoveDirectoryA(system16.c_str());

    EXPECT_TRUE(Exists(Common::GetProgramFilesDir(false)));
    EXPECT_TRUE(Exists(Common::GetCommonFilesDir(false)));
    EXPECT_TRUE(Exists(Common::GetFontDir(false)));
    const std::string startMenu = Common::GetStartMenuDir(false);
    // The start menu may be empty, but it never ends in a backslash when asked without one.
    EXPECT_TRUE(startMenu.empty() || startMenu.back() != '\\') << startMenu;
}

TEST(CommonFolders, OriginOfTheSetup) {
    // This test program got no "/OriginExe": the running executable.
    EXPECT_EQ(Common::GetOriginExe(), Utils::GetExePath());
    EXPECT_EQ(Common::GetOriginDir(false), Utils::GetExeFolder(false));
    EXPECT_EQ(Common::GetOriginDir(true), Utils::GetExeFolder(true));

    const std::string origin = Common::OriginExeIn("/OriginExe=\"D:\\Setup\\setup.exe\" /hide", "C:\\a\\stub.exe");
    EXPECT_EQ(origin, "D:\\Setup\\setup.exe");
    // Without /OriginExe in the command line, the second argument is returned unchanged.
    EXPECT_EQ(Common::OriginExeIn("/hide", "C:\\a\\stub.exe"), "C:\\a\\stub.exe");
    Placeholders::PlaceholderValues v;
    v.originDir = Utils::ExtractFolder(origin);
    EXPECT_EQ(v.originDir, "D:\\Setup");
    // <OriginDrive> expands to the drive of originDir, here D:\.
    EXPECT_EQ(Placeholders::ExpandPlaceholders("<OriginDrive>", "\\", false, true, v), "D:\\");
}

TEST(RunTimeDirs, AreEmpty) {
    // All ten run-time folders, 0 through 9, are empty.
    for (int n = 0; n <= 9; ++n) EXPECT_EQ(RunTimeDir::GetRunTimeDir(n), "") << n;
    EXPECT_EQ(RunTimeDir::GetRunTimeDir(1), "");  // computed once, then kept
}

TEST(ExpandOnTheSystem, FoldersUserValuesAndDate) {
    // These folders feed <InstallDir> and <InstallCommonDir>; the test's last line clears them so
    // later tests see none.
    Common::SetInstallFolders("C:\\App", "C:\\Common", "");
    // A backslash comes between the expanded folder and the text after the placeholder, giving
    // C:\App\run.exe.
    EXPECT_EQ(Common::ExpandPlaceholders("<InstallDir>run.exe", "\\", true, true), "C:\\App\\run.exe");
    EXPECT_EQ(Common::ExpandPlaceholders("<InstallCommonDir>", "\\", true, true), "C:\\Common");
    EXPECT_EQ(Common::ExpandPlaceholders("<WinDir>", "\\", true, true), Utils::GetWindowsFolder(false));
    // Text after <WinSys16Dir> is joined to the trailing-backslash form of the folder.
    EXPECT_EQ(Common::ExpandPlaceholders("<WinSys16Dir>x", "\\", true, true), Common::GetSystem16Dir(true) + "x");
    EXPECT_EQ(Common::ExpandPlaceholders("<UserAppDataDir>", "\\", true, true), ShellDir::GetUserAppDataDir(false));
    EXPECT_EQ(Common::ExpandPlaceholders("<TempDir>", "\\", true, true), Utils::GetTempFolder(false));
    EXPECT_EQ(Common::ExpandPlaceholders("<ComputerName>", "\\", true, true), Utils::GetComputerNameText());
    // With the last argument false, the placeholder stays as written.
    EXPECT_EQ(Common::ExpandPlaceholders("<InstallDir>", "\\", true, false), "<InstallDir>");
    EXPECT_EQ(Common::ExpandPlaceholders("<RunTimeDir_1>", "\\", true, true), "");

    const std::string date = Common::ExpandPlaceholders("<Date=6>", "\\", true, true);
    // <Date=6> yields ten characters with dashes at positions 4 and 7.
    ASSERT_EQ(date.size(), 10u) << date;
    EXPECT_EQ(date[4], '-');
    EXPECT_EQ(date[7], '-');
    Common::SetInstallFolders("", "", "");
}

// The pure resolution gives what the system's GetFullPathNameA gives.
TEST(ExpandOnTheSystem, RelativePathsAsTheSystemResolvesThem) {
    TempFolder temp;
    const std::string base = Utils::SetTrailingBackslash(temp.Path(), false) + "\\A\\B";
    ASSERT_TRUE(MakeFolders(base));
    char saved[MAX_PATH + 1] = {};
    // The current directory is saved so that it can be restored at the end.
    GetCurrentDirectoryA(sizeof(saved), saved);
    // Relative paths resolve against the current directory, so base becomes that directory for
    // GetFullPathNameA, matching the base passed to FullPath.
    ASSERT_TRUE(SetCurrentDirectoryA(base.c_str()));

    // The list covers parent and current-folder steps, doubled and forward slashes, a rooted path
    // without a drive, trailing dots and blanks, climbing above the root, and a UNC path.
    const char* paths[] = {"..\\c.exe",      "c.exe",        ".\\c.exe",          "..\\..\\x\\.\\y",
                           "C:\\a\\b\\..\\", "C:\\a\\b\\..", "C:\\a\\\\b",        "C:/a/b",
                           "\\x\\y",         "C:\\a\\b. .",  "C:\\a\\..\\..\\..", "\\\\srv\\share\\a\\..\\b"};
    for (const char* path : paths) {
        char full[1024] = {};
        const DWORD n = GetFullPathNameA(path, sizeof(full), full, nullptr);
        ASSERT_GT(n, 0u) << path;
        // n is the length GetFullPathNameA wrote, so the compared string has no trailing zeros.
        EXPECT_EQ(Placeholders::FullPath(path, base), std::string(full, n)) << path;
    }
    // A relative path given to ExpandPlaceholders is made absolute against the current directory.
    EXPECT_EQ(Common::ExpandPlaceholders("..\\c.exe", "\\", true, true), Placeholders::FullPath("..\\c.exe", base));
    // In the |-delimited text only the first field, ..\x, is resolved; y stays as it is.
    EXPECT_EQ(Common::ExpandPlaceholders("|..\\x|y|", "\\", true, false),
              "|" + Placeholders::FullPath("..\\x", base) + "|y|");
    // Restores the saved directory so later tests resolve paths as before.
    SetCurrentDirectoryA(saved);
}

}  // namespace
