// Finding, closing, ending and waiting for programs.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>

#include "ProcTestSupport.h"
#include "process/ProcessViewerWin.h"
#include "support/StreamCapture.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/Waits.h"

using namespace ProcessViewer;
using proctest::RunningGui;
using testsupport::StreamCapture;

namespace {

// Milliseconds that `action` takes.
DWORD Timed(const std::function<void()>& action) {
    // Unsigned subtraction keeps the span right even if the tick count wraps between the two
    // reads.
    const DWORD start = GetTickCount();
    action();
    return GetTickCount() - start;
}

}  // namespace

// A wait that does not end on its own lasts for ever, or until a child that
// sleeps 60 seconds ends; half a minute tells that apart from a prompt return
// on any machine, however busy, without timing the prompt return itself.
constexpr DWORD kWaitedForTheChild = 30000;

TEST(ProcessViewer, EveryWayFindsARunningProgram) {
    RunningGui gui("proc_find.exe", 0);
    ASSERT_TRUE(gui.Ready());
    const uint32_t pid = gui.Id();
    const std::string path = gui.Path();
    const std::string shortPath = ShortPathOf(path);
    testsupport::TempFolder temp;
    // Each case pairs a lookup with the pid it must return, or 0. The expectations are: base-name
    // matching ignores padding and letter case; full-path matching rejects a bare name; window and
    // task-list searches match the file name in any folder; a missing task-list tool yields 0. The
    // empty case sums three lookups, so any nonzero result fails it.
    struct Case {
        const char* way;
        std::function<uint32_t()> find;
        uint32_t expected;
    } cases[] = {
        {"modules, full path", [&] { return FindPidByModules(path, true); }, pid},
        {"modules, short path", [&] { return FindPidByModules(shortPath, true); }, pid},
        {"modules, base name", [&] { return FindPidByModules(" PROC_FIND.exe", false); }, pid},
        {"modules, base name with full-path matching", [&] { return FindPidByModules("proc_find.exe", true); }, 0},
        {"snapshot, file name", [&] { return FindPidBySnapshot("proc_find.exe", false); }, pid},
        {"windows, another folder", [&] { return FindPidByWindows("C:\\Elsewhere\\proc_find.exe"); }, pid},
        {"task list",
         [&] { return FindPidByTaskListUsing("C:\\Elsewhere\\proc_find.exe", proctest::TaskListFixture()); }, pid},
        {"task list tool missing",
         [&] { return FindPidByTaskListUsing("proc_find.exe", temp.Path() + "tasklist.exe"); }, 0},
        {"modules, not running", [&] { return FindPidByModules("proc_none.exe", false); }, 0},
        {"snapshot, not running", [&] { return FindPidBySnapshot("proc_none.exe", false); }, 0},
        {"windows, not running", [&] { return FindPidByWindows("proc_none.exe"); }, 0},
        {"empty program",
         [&] { return FindPidByModules("", false) + FindPidBySnapshot("", false) + FindPidByWindows(""); }, 0},
    };
    // The lambdas capture shortPath by reference, so checking it after building the table but
    // before running any case is enough.
    ASSERT_FALSE(shortPath.empty());
    for (const Case& c : cases) EXPECT_EQ(c.find(), c.expected) << c.way;
}

TEST(ProcessViewer, IsProgramRunningWithAQuotedPathFromAnotherFolder) {
    RunningGui gui("proc_running.exe", 0);
    ASSERT_TRUE(gui.Ready());
    // Quotes, surrounding spaces and a folder the copy is not in are expected not to matter; after
    // the kill the same name must report not running.
    EXPECT_TRUE(IsProgramRunning("  \"C:\\App\\proc_running.exe\" "));
    gui.Child().Kill();
    EXPECT_FALSE(IsProgramRunning("\"C:\\App\\proc_running.exe\""));
}

TEST(ProcessViewer, ProgramWithoutWindowsCountsAsNotRunning) {
    testsupport::TempFolder temp;
    const std::string program = temp.Path() + "proc_nowindow.exe";
    ASSERT_TRUE(CopyFileA(proctest::ConsoleFixture().c_str(), program.c_str(), FALSE));
    testsupport::ChildProcess child;
    // A hidden console program that sleeps 60 s and owns no top-level window.
    ASSERT_TRUE(child.Start(testsupport::Quote(program) + " --sleep 60000", "", SW_HIDE));
    // The snapshot sees the process; the window list does not.
    testsupport::WaitUntil([] { return FindPidBySnapshot("proc_nowindow.exe", false) != 0; }, 30000);
    EXPECT_EQ(FindPidBySnapshot("proc_nowindow.exe", false), child.Id());
    // Window-based checks ignore it: it counts as not running, there is nothing to terminate, and
    // a wait with timeout 0 must return well before the 60 s sleep ends.
    EXPECT_FALSE(IsProgramRunning(program));
    EXPECT_FALSE(TerminateProgram(program, false));
    EXPECT_LT(Timed([&] { WaitForProgramExit(program, 0); }), kWaitedForTheChild);
    EXPECT_FALSE(child.Wait(0)) << "nothing may have ended it";
}

TEST(ProcessViewer, MainWindowWinsOverItsDialogs) {
    RunningGui gui("proc_main.exe", 2);
    ASSERT_TRUE(gui.Ready());
    // The owned dialogs belong to the same process, yet the main window must be picked, both by
    // full path and by base name; a bare name under full-path matching finds nothing.
    EXPECT_EQ(FindProgramMainWindow(gui.Path(), true), gui.Main());
    EXPECT_EQ(FindProgramMainWindow("proc_main.exe", false), gui.Main());
    EXPECT_EQ(FindProgramMainWindow("proc_main.exe", true), nullptr);
    EXPECT_EQ(FindProgramMainWindow("proc_none.exe", false), nullptr);
}

TEST(ProcessViewer, CloseRequestReachesTheMainWindow) {
    RunningGui gui("proc_close.exe", 2);
    ASSERT_TRUE(gui.Ready());
    StreamCapture trace;
    // The trace names the target handle in decimal. Exit code 30 proves the main window got the
    // message with its parameters, because a WM_CLOSE on a dialog only destroys that dialog
    // through DefWindowProcA.
    EXPECT_TRUE(CloseProgram(gui.Path(), true));
    EXPECT_EQ(trace.Text(), "Wnd=" + std::to_string(reinterpret_cast<uintptr_t>(gui.Main())) + "\n");
    DWORD code = 0;
    ASSERT_TRUE(gui.Child().Wait(15000, &code)) << "the close request did not reach the main window";
    EXPECT_EQ(code, 30u) << "30: WM_CLOSE with wParam 15 and lParam 255 on the main window";
}

TEST(ProcessViewer, QuitRequestEndsTheMessageLoop) {
    RunningGui gui("proc_quit.exe", 1);
    ASSERT_TRUE(gui.Ready());
    // The fixture returns the wParam of the WM_QUIT that ends its loop, so 15 shows the posted
    // quit arrived.
    EXPECT_TRUE(QuitProgram("proc_quit.exe", false));
    DWORD code = 0;
    ASSERT_TRUE(gui.Child().Wait(15000, &code));
    EXPECT_EQ(code, 15u);
}

TEST(ProcessViewer, PostToAProgramThatIsNotRunningFails) {
    StreamCapture trace;
    EXPECT_FALSE(PostProcessMessage("proc_none.exe", false, WM_CLOSE, 0, 0));
    // With no window found, the trace reports handle 0.
    EXPECT_EQ(trace.Text(), "Wnd=0\n");
}

TEST(ProcessViewer, TerminateEndsTheProgramWithCodeZero) {
    RunningGui gui("proc_kill.exe", 0);
    ASSERT_TRUE(gui.Ready());
    {
        StreamCapture trace;
        EXPECT_TRUE(TerminateProgram(gui.Path(), true));
        EXPECT_EQ(trace.Text(), TerminateTraceLine(gui.Id(), true, gui.Path()) + "\n");
    }
    // Starts at 1 so that a 0 can only come from the child.
    DWORD code = 1;
    ASSERT_TRUE(gui.Child().Wait(15000, &code));
    EXPECT_EQ(code, 0u);
    StreamCapture trace;
    // Once the program is gone, the lookup yields pid 0 and termination fails.
    EXPECT_FALSE(TerminateProgram(gui.Path(), true));
    EXPECT_EQ(trace.Text(), TerminateTraceLine(0, true, gui.Path()) + "\n");
}

TEST(ProcessViewer, WaitForProgramExitReturnsWhenTheProgramEnds) {
    // The fixture's timer destroys its main window after 3 s and the fixture exits 0; the path is
    // passed quoted.
    RunningGui gui("proc_ends.exe", 0, "--close-after 3000");
    ASSERT_TRUE(gui.Ready());
    const DWORD took = Timed([&] { WaitForProgramExit("\"" + gui.Path() + "\"", 0); });
    // Wait(0) succeeds only if the child has already ended.
    EXPECT_TRUE(gui.Child().Wait(0)) << "returned while the program still runs";
    EXPECT_LT(took, kWaitedForTheChild);
}

TEST(ProcessViewer, WaitForProgramExitGivesUpAfterTheTimeOut) {
    RunningGui gui("proc_stays.exe", 0);
    ASSERT_TRUE(gui.Ready());
    // The fixture never closes itself, so the wait must run out its 2.5 s and leave the program
    // alive.
    const DWORD took = Timed([&] { WaitForProgramExit(gui.Path(), 2500); });
    EXPECT_GE(took, 2500u);
    EXPECT_LT(took, kWaitedForTheChild);
    EXPECT_FALSE(gui.Child().Wait(0));
}

TEST(ProcessViewer, WaitWhileWindowExistsReturnsOnceItIsGone) {
    // The fixture destroys the titled main window after 2 s, which should end the wait.
    RunningGui gui("proc_window.exe", 0, "--close-after 2000 --title \"Proc wait window\"");
    ASSERT_TRUE(gui.Ready());
    WaitWhileWindowExists("ProcGuiMain", "Proc wait window");
    EXPECT_EQ(FindWindowA("ProcGuiMain", "Proc wait window"), nullptr);
    // No matching window, or an empty class and title, must return at once rather than wait.
    EXPECT_LT(Timed([] { WaitWhileWindowExists("ProcNoSuchClass", ""); }), kWaitedForTheChild);
    EXPECT_LT(Timed([] { WaitWhileWindowExists("", ""); }), kWaitedForTheChild);
}

TEST(ProcessViewer, ProcessIdListHoldsLivingProcessesOnly) {
    const std::vector<uint32_t> ids = GetProcessIdList();
    EXPECT_NE(std::find(ids.begin(), ids.end(), GetCurrentProcessId()), ids.end());
    EXPECT_TRUE(IsPidAlive(GetCurrentProcessId()));

    testsupport::ChildProcess child;
    ASSERT_TRUE(child.Start(testsupport::Quote(proctest::ConsoleFixture()), "", SW_HIDE));
    // Started with no switches, the console fixture is expected to end within 15 s; once it has,
    // its id must not count as alive.
    ASSERT_TRUE(child.Wait(15000));
    EXPECT_FALSE(IsPidAlive(child.Id()));
}
