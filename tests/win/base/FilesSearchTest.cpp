// Searching trees and drives for files and folders.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/FilesWin.h"
#include "base/Utils.h"
#include "support/TempFolder.h"

using namespace testsupport;

namespace {

// Each test gets a fresh temporary tree: root\a\deep\wanted.txt, root\b\other.txt and the empty
// folder root\b\Target\inner.
class FilesSearch : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = temp_.Path() + "root";
        // Parents come before children, and "" creates root itself first, because CreateDirectoryA
        // makes only the last folder of a path.
        for (const char* folder : {"", "\\a", "\\a\\deep", "\\b", "\\b\\Target", "\\b\\Target\\inner"}) {
            ASSERT_TRUE(CreateDirectoryA((root_ + folder).c_str(), nullptr));
        }
        ASSERT_TRUE(WriteWholeFile(root_ + "\\a\\deep\\wanted.txt", "x"));
        ASSERT_TRUE(WriteWholeFile(root_ + "\\b\\other.txt", "x"));
    }

    TempFolder temp_;
    std::string root_;
};

TEST_F(FilesSearch, FileInTree) {
    EXPECT_EQ(Files::FindFileInTree(root_, "wanted.txt"), root_ + "\\a\\deep\\wanted.txt");
    // The match ignores case, and the result carries the name as it was asked for rather than as
    // stored; a trailing backslash on the root is not doubled.
    EXPECT_EQ(Files::FindFileInTree(root_ + "\\", "WANTED.TXT"), root_ + "\\a\\deep\\WANTED.TXT");
    EXPECT_EQ(Files::FindFileInTree(root_ + "\\b", "other.txt"), root_ + "\\b\\other.txt");
    // Only the given subtree is searched, so a file in a sibling folder is not found.
    EXPECT_EQ(Files::FindFileInTree(root_ + "\\b", "wanted.txt"), "");
    // A folder of that name is no file.
    EXPECT_EQ(Files::FindFileInTree(root_, "deep"), "");
    EXPECT_EQ(Files::FindFileInTree(root_ + "\\missing", "wanted.txt"), "");
    EXPECT_EQ(Files::FindFileInTree("", "wanted.txt"), "");
}

TEST_F(FilesSearch, FolderInTree) {
    // Unlike files, a found folder is returned with its name as stored on disk, "Target" for
    // "target".
    EXPECT_EQ(Files::FindFolderInTree(root_, "target"), root_ + "\\b\\Target");
    EXPECT_EQ(Files::FindFolderInTree(root_, "deep"), root_ + "\\a\\deep");
    // The starting folder itself counts as a match, and its trailing backslash is dropped from the
    // result.
    EXPECT_EQ(Files::FindFolderInTree(root_ + "\\b\\Target\\", "Target"), root_ + "\\b\\Target");
    // Only whole folder names count.
    EXPECT_EQ(Files::FindFolderInTree(root_, "arget"), "");
    EXPECT_EQ(Files::FindFolderInTree(root_, "missing"), "");
}

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        // The counter is reached through the window's user data, which the test sets before
        // posting.
        ++*reinterpret_cast<int*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(FilesSearch, MessagesFlowDuringTheSearch) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SysSearchTestWindow";
    // The result is not checked: if the class is already registered the call fails, but
    // CreateWindowA still finds the class by name.
    RegisterClassA(&wc);
    HWND window =
        CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    int count = 0;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&count));
    // The test never pumps messages itself, so a count of 1 after the search shows that the search
    // dispatched the queued message exactly once.
    PostMessageA(window, WM_APP, 0, 0);
    EXPECT_EQ(Files::FindFileInTree(root_, "missing.txt"), "");
    EXPECT_EQ(count, 1);
    DestroyWindow(window);
}

TEST_F(FilesSearch, OnDrives) {
    // A file in the root of C: is found without walking the drive.
    const std::string name = "sys_test_" + std::to_string(GetCurrentProcessId()) + ".txt";
    ASSERT_TRUE(WriteWholeFile("C:\\" + name, "x"));
    EXPECT_EQ(Files::FindFileOnDrives(name, DRIVE_FIXED), "C:\\" + name);
    // A type of -1 matches no drive, so nothing is found even though the file exists.
    EXPECT_EQ(Files::FindFileOnDrives(name, -1), "");
    DeleteFileA(("C:\\" + name).c_str());

    // A full path is only checked, never searched for.
    const std::string folder = root_ + "\\b\\Target";
    // The drive type is taken from the first three characters, so the path must start with a drive
    // letter, a colon and a backslash.
    ASSERT_EQ(folder.compare(1, 2, ":\\"), 0);
    EXPECT_EQ(Files::FindFolderOnDrives(folder, static_cast<int>(GetDriveTypeA(folder.substr(0, 3).c_str()))), folder);
    // The folder exists but lies on a drive of another type, so it is not reported.
    EXPECT_EQ(Files::FindFolderOnDrives(folder, DRIVE_CDROM), "");
    EXPECT_EQ(Files::FindFolderOnDrives(folder + "\\missing", DRIVE_FIXED), "");
    EXPECT_EQ(Files::FindFolderOnDrives(folder, -1), "");
    EXPECT_EQ(Files::FindFolderOnDrives("", DRIVE_FIXED), "");
}

}  // namespace
