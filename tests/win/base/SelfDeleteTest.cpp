// A program that arranges its own deletion is gone shortly after it ends,
// with and without its folder; odd characters in its path change nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/FilesWin.h"
#include "base/Utils.h"
#include "support/SelfDeleteSlot.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/Waits.h"

using namespace testsupport;

namespace {

// Copies the probe into a new folder `folderName` inside temp, runs it with
// "selfdelete" (and "folder"), and returns the copy's path.
std::string RunSelfDeletingCopy(const TempFolder& temp, const std::string& folderName, bool removeFolder) {
    const std::string folder = temp.Path() + folderName;
    const std::string exe = folder + "\\Y_probe.exe";
    if (!CreateDirectoryA(folder.c_str(), nullptr)) return std::string();
    if (!CopyFileA(SiblingPath("fixture_sys_probe.exe").c_str(), exe.c_str(), FALSE)) return std::string();
    ChildProcess child;
    if (!child.Start(Quote(exe) + " selfdelete" + (removeFolder ? " folder" : ""), temp.Path())) {
        return std::string();
    }
    DWORD code = 99;
    if (!child.Wait(20000, &code) || code != 0) return std::string();
    return exe;
}

TEST(FilesSelfDelete, ExecutableGoesFolderStays) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    TempFolder temp;
    const std::string exe = RunSelfDeletingCopy(temp, "keep folder", false);
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(WaitUntilGone(exe, 30000)) << exe;
    EXPECT_TRUE(SelfDeleteSlot::WaitUntilNoBatch(10000));
    EXPECT_TRUE(Files::DirectoryExists(Utils::ExtractFolder(exe)));
}

TEST(FilesSelfDelete, ExecutableAndFolderGo) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    TempFolder temp;
    const std::string exe = RunSelfDeletingCopy(temp, "remove folder", true);
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(WaitUntilGone(exe, 30000)) << exe;
    EXPECT_TRUE(WaitUntilGone(Utils::ExtractFolder(exe), 10000));
    EXPECT_TRUE(SelfDeleteSlot::WaitUntilNoBatch(10000));
}

TEST(FilesSelfDelete, OddCharactersInThePath) {
    // "%TEMP%" would name another folder if the batch expanded it; "&" and
    // "^" would split or change its commands outside quotes.
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    TempFolder temp;
    const std::string exe = RunSelfDeletingCopy(temp, "100% %TEMP% a&b ^c (x)", true);
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(WaitUntilGone(exe, 30000)) << exe;
    EXPECT_TRUE(WaitUntilGone(Utils::ExtractFolder(exe), 10000));
}

TEST(FilesSelfDelete, LettersBeyondAscii) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    TempFolder temp;
    const std::string exe = RunSelfDeletingCopy(temp, "Jos\xE9 \xC4rger", true);  // "José Ärger" in Windows-1252
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(WaitUntilGone(exe, 30000)) << exe;
    EXPECT_TRUE(WaitUntilGone(Utils::ExtractFolder(exe), 10000));
}

}  // namespace
