// The harness itself: a GUI program started from a test shows its window,
// gets its timer tick, and its exit code reaches the test.
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TestWindows.h"

using namespace testsupport;

TEST(Harness, GuiFixtureShowsWindowAndExitsWithItsCode) {
    ChildProcess child;
    ASSERT_TRUE(child.Start(Quote(SiblingPath("fixture_smoke_gui.exe"))));
    // Generous bounds: a busy machine starts a Wine process slowly, and the
    // fixture only ends once its window got the message.
    HWND window = WaitForWindow("SmokeGuiFixture", "Smoke", 60000, child.Id());
    ASSERT_NE(window, nullptr) << "the fixture's window never appeared";
    PostMessageA(window, WM_APP, 0, 0);
    DWORD code = 0;
    ASSERT_TRUE(child.Wait(60000, &code));
    EXPECT_EQ(code, 3u);
}

TEST(Harness, TempFolderIsRemovedWithItsFiles) {
    std::string path;
    {
        TempFolder temp;
        path = temp.Path();
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(WriteWholeFile(path + "a.txt", "abc"));
        SetFileAttributesA((path + "a.txt").c_str(), FILE_ATTRIBUTE_READONLY);
        EXPECT_EQ(ReadWholeFile(path + "a.txt"), "abc");
    }
    EXPECT_FALSE(PathExists(path));
}
