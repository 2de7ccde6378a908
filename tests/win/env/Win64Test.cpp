// 64-bit Windows detection by its four tests, and the library preloading.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <set>
#include <string>

#include "base/SystemLibrary.h"
#include "env/Win64.h"
#include "support/TestProcess.h"

using namespace testsupport;

namespace {

// A system as the finder below shows it: the functions it has, and what
// IsWow64Process answers.
std::set<std::string> present;
BOOL wow64Succeeds = TRUE;
BOOL wow64Answer = TRUE;
int nativeInfoCalls = 0;

void WINAPI FakeGetNativeSystemInfo(LPSYSTEM_INFO info) {
    ++nativeInfoCalls;
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
}

BOOL WINAPI FakeIsWow64Process(HANDLE, PBOOL wow64) {
    *wow64 = wow64Answer;
    return wow64Succeeds;
}

// Any non-null address will do for the functions that are only looked up.
void WINAPI Present() {}

template <class Fn>
FARPROC AsProc(Fn fn) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fn));
}

FARPROC FakeFinder(const char* module, const char* function) {
    const std::string key = std::string(module) + "!" + function;
    if (present.count(key) == 0) return nullptr;
    if (key == "kernel32.dll!GetNativeSystemInfo") return AsProc(FakeGetNativeSystemInfo);
    if (key == "kernel32.dll!IsWow64Process") return AsProc(FakeIsWow64Process);
    return AsProc(Present);
}

const std::set<std::string> kAll = {"kernel32.dll!GetNativeSystemInfo",
                                    "kernel32.dll!IsWow64Process",
                                    "kernel32.dll!Wow64DisableWow64FsRedirection",
                                    "kernel32.dll!Wow64RevertWow64FsRedirection",
                                    "kernel32.dll!GetSystemWow64DirectoryA",
                                    "advapi32.dll!RegDeleteKeyExA"};

TEST(Win64, AllFourTestsMustHold) {
    present = kAll;
    wow64Succeeds = TRUE;
    wow64Answer = TRUE;
    nativeInfoCalls = 0;
    EXPECT_TRUE(Win64::Evaluate64BitWindows(FakeFinder, GetCurrentProcess()));
    EXPECT_EQ(nativeInfoCalls, 1);

    for (const std::string& missing : kAll) {
        present = kAll;
        present.erase(missing);
        EXPECT_FALSE(Win64::Evaluate64BitWindows(FakeFinder, GetCurrentProcess())) << "without " << missing;
    }

    present = kAll;
    wow64Answer = FALSE;  // a 32-bit Windows, or a 64-bit program
    EXPECT_FALSE(Win64::Evaluate64BitWindows(FakeFinder, GetCurrentProcess()));
    wow64Answer = TRUE;
    wow64Succeeds = FALSE;
    EXPECT_FALSE(Win64::Evaluate64BitWindows(FakeFinder, GetCurrentProcess()));
}

TEST(Win64, OldWindowsWithoutAnyOfTheFunctions) {
    present.clear();
    nativeInfoCalls = 0;
    EXPECT_FALSE(Win64::Evaluate64BitWindows(FakeFinder, GetCurrentProcess()));
    EXPECT_EQ(nativeInfoCalls, 0);
}

TEST(Win64, ThisProgramIsNoWow64Process) {
    // This test program is a 64-bit build: never WOW64, so never "yes".
    EXPECT_FALSE(Win64::Is64BitWindows());
    EXPECT_FALSE(Win64::Is64BitWindows());  // the kept answer
    EXPECT_FALSE(Win64::Use64BitRegistryView());
    EXPECT_NE(SystemLibrary::Bind("kernel32.dll", "GetNativeSystemInfo"), nullptr);
    EXPECT_NE(SystemLibrary::Bind("advapi32.dll", "RegDeleteKeyExA"), nullptr);
    EXPECT_EQ(SystemLibrary::Bind("no_such.dll", "X"), nullptr);
}

TEST(Win64, PreloadingRestoresTheErrorMode) {
    const UINT original = SetErrorMode(SEM_FAILCRITICALERRORS);
    Win64::PreloadLibraries();
    EXPECT_EQ(SetErrorMode(original), static_cast<UINT>(SEM_FAILCRITICALERRORS));
}

TEST(Win64, LibrariesAreLoadedBeforeTheProgramRuns) {
    // The probe checks the modules first thing in main. MSLS31.dll is not
    // part of Wine: its absence must not stop the program either.
    const long loaded = RunAndWait(Quote(SiblingPath("fixture_sys_probe.exe")) + " preload", 20000);
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(loaded & 1, 1) << "RICHED32.DLL";
    EXPECT_EQ(loaded & 2, 2) << "USP10.dll";
    EXPECT_EQ(loaded & 4, 4) << "shell32.dll";
}

}  // namespace
