// Loading system libraries and binding functions by name: always the system
// folder's file, never one found by the search path.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <string>

#include "base/SystemLibrary.h"

namespace {

// Lower-cases byte by byte, casting to unsigned char first so that std::tolower never gets a
// negative value; paths are compared this way because file names on Windows ignore case.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// GetSystemDirectoryA returns the length without the terminator, or 0 on failure, which gives an
// empty string with no backslash added; otherwise the trailing backslash lets a file name be
// appended directly.
std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    std::string result(folder, length);
    if (!result.empty() && result.back() != '\\') result += '\\';
    return result;
}

TEST(SystemLibrary, PathIsInTheSystemFolder) {
    char path[MAX_PATH];
    ASSERT_TRUE(SystemLibrary::PathOf("PSAPI.dll", path, sizeof path));
    EXPECT_EQ(Lower(path), Lower(SystemFolder() + "PSAPI.dll"));

    // Too small a buffer: false and an empty text, never a cut path.
    char small[8] = "x";
    // Eight bytes cannot hold the system path; the buffer starts as "x" so the next check proves
    // PathOf cleared it rather than leaving it untouched.
    EXPECT_FALSE(SystemLibrary::PathOf("PSAPI.dll", small, sizeof small));
    EXPECT_STREQ(small, "");
    // path still holds the previous good result here, so the empty check shows a failed lookup
    // also clears the buffer.
    EXPECT_FALSE(SystemLibrary::PathOf("", path, sizeof path));
    EXPECT_STREQ(path, "");
}

TEST(SystemLibrary, LoadsTheSystemFoldersFile) {
    HMODULE module = SystemLibrary::Load("version.dll");
    ASSERT_NE(module, nullptr);
    char file[MAX_PATH] = {};
    // A return of 0 means no name was written; asserting it first keeps the comparison from
    // running on an empty buffer.
    ASSERT_GT(GetModuleFileNameA(module, file, sizeof file), 0u);
    EXPECT_EQ(Lower(file), Lower(SystemFolder() + "version.dll"));
    EXPECT_EQ(SystemLibrary::Load("no_such_library.dll"), nullptr);
}

TEST(SystemLibrary, BindsFunctionsByName) {
    // kernel32.dll is always loaded in a process, so GetProcAddress on its handle gives the
    // address Bind must match.
    EXPECT_EQ(SystemLibrary::Bind("kernel32.dll", "GetTickCount"),
              GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount"));
    EXPECT_EQ(SystemLibrary::Bind("kernel32.dll", "NoSuchFunction"), nullptr);
    EXPECT_EQ(SystemLibrary::Bind("no_such_library.dll", "GetTickCount"), nullptr);
    EXPECT_EQ(SystemLibrary::Bind("", "GetTickCount"), nullptr);
    EXPECT_EQ(SystemLibrary::Bind("kernel32.dll", ""), nullptr);
}

TEST(SystemLibrary, BindLoadedNeverLoads) {
    EXPECT_EQ(SystemLibrary::BindLoaded("kernel32.dll", "GetTickCount"),
              GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount"));
    // A system library this test program has not loaded stays unloaded.
    ASSERT_EQ(GetModuleHandleA("mapi32.dll"), nullptr);
    EXPECT_EQ(SystemLibrary::BindLoaded("mapi32.dll", "MAPIInitialize"), nullptr);
    EXPECT_EQ(GetModuleHandleA("mapi32.dll"), nullptr);
    EXPECT_EQ(SystemLibrary::BindLoaded("", "GetTickCount"), nullptr);
}

}  // namespace
