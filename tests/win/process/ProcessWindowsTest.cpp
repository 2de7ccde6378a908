// The top-level window list and the executable behind a window.
#include <gtest/gtest.h>
#include <windows.h>

#include "ProcTestSupport.h"
#include "base/VSUB.h"
#include "process/Process.h"

using proctest::RunningGui;

TEST(ProcessWindows, ListsTheOwnerOfEveryTopLevelWindow) {
    RunningGui gui("proc_list.exe", 2);
    ASSERT_TRUE(gui.Ready());
    const std::string pair = "proc_list.exe=" + std::to_string(gui.Id());

    // Listing without pids must still name the fixture's executable.
    EXPECT_TRUE(SUB::Exists(Process::ListTopLevelWindows(false), "proc_list.exe", true));
    const std::string pairs = Process::ListTopLevelWindows(true);
    int windowsOfFixture = 0;
    // Counts list entries equal to this copy's name=pid pair; the main window and both owned
    // dialogs are each top-level, so there are at least 3.
    for (int i = 0; i < SUB::Count(pairs); ++i) windowsOfFixture += SUB::Get(pairs, i, "") == pair ? 1 : 0;
    EXPECT_GE(windowsOfFixture, 3) << "main window and two dialogs: " << pairs;

    EXPECT_EQ(Process::ExeNameOfWindow(gui.Main()), "proc_list.exe");
    EXPECT_EQ(Process::ExeNameOfWindow(nullptr), "");

    const TProcessData data = Process::ReadTopLevelWindows();
    const std::string handle = std::to_string(reinterpret_cast<uintptr_t>(gui.Main()));
    // The lists in data are parallel: the main window's handle, in decimal, gives the index used
    // to read every other column.
    const int at = SUB::IndexOf(data.windows, handle, false, -1);
    ASSERT_GE(at, 0);
    DWORD pid = 0;
    // The expected thread id comes straight from the system for the same window.
    const DWORD thread = GetWindowThreadProcessId(gui.Main(), &pid);
    EXPECT_EQ(SUB::Get(data.processIds, at, ""), std::to_string(gui.Id()));
    EXPECT_EQ(SUB::Get(data.exeNames, at, ""), "proc_list.exe");
    EXPECT_EQ(SUB::Get(data.classNames, at, ""), "ProcGuiMain");
    EXPECT_EQ(SUB::Get(data.titles, at, ""), "Proc GUI main");
    EXPECT_EQ(SUB::Get(data.threadIds, at, ""), std::to_string(thread));
    EXPECT_EQ(SUB::Get(data.visible, at, ""), "1");
}
