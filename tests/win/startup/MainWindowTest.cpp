// The launcher's main window: built in this process for its layout, texts
// and messages, and closed in a running launcher.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "LauncherTestSupport.h"
#include "base/Utils.h"
#include "msgbox/VMsgBox.h"
#include "net/InetHTTPWin.h"
#include "package/TGFileInfo.h"
#include "startup/MainWindow.h"
#include "startup/StubState.h"
#include "support/PackLauncher.h"
#include "support/LauncherPaths.h"
#include "support/MainWindowRobot.h"
#include "support/MsgBoxRobot.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TestWindows.h"
#include "support/TraceCapture.h"
#include "support/Waits.h"

using namespace testsupport;
using namespace launchertest;

namespace {

bool QuitPending() {
    MSG message;
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

LOGFONTA FontOf(HWND control) {
    LOGFONTA font = {};
    const HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0));
    if (handle != nullptr) GetObjectA(handle, sizeof(font), &font);
    return font;
}

// The main window built in the test's own process, from the package of a
// launcher packed for the test.
class MainWindowHere : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.Path().empty());
        TGFileInfo::ForgetLanguageChoice();
        Stub::ThisIs_AutoUpdateProg = false;
        InetHTTP::SetAbortTransfers(false);
        StubWin::MainWindowDestroyed = false;
        StubWin::MainWindowClass = "StartupTest.MainWindow";
    }
    void TearDown() override {
        if (StubWin::MainWindow != nullptr) DestroyWindow(StubWin::MainWindow);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        Stub::FreeOwnPackageInfo();
        TGFileInfo::ForgetLanguageChoice();
        VMsgBox::SetAutoPlayCancel(false);
    }
    // Packs a launcher with these stubpack arguments and makes its package the
    // process's own; then builds the window.
    HWND Build(const std::vector<std::string>& package) {
        const std::string exe = temp_.Path() + "setup" + std::to_string(++count_) + ".exe";
        const std::string error = PackLauncher(exe, package, 6, 0, 0);
        EXPECT_EQ(error, "");
        // Each package speaks its own language section (a launcher chooses once).
        TGFileInfo::ForgetLanguageChoice();
        Stub::LoadOwnPackageInfo(exe);
        robot_.AttachTo(StubWin::CreateMainWindow());
        return robot_.Window();
    }

    TempFolder temp_;
    MainWindowRobot robot_;
    int count_ = 0;
};

TEST_F(MainWindowHere, SizeStylePlaceAndTitle) {
    struct Case {
        std::vector<std::string> package;
        const char* title;
    };
    for (const Case& c :
         {Case{{}, "Tiskel Installation Suite"}, Case{{"--text", "English:s0=Mein Setup"}, "Mein Setup"}}) {
        ASSERT_NE(Build(c.package), nullptr);
        EXPECT_EQ(robot_.Title(), c.title);
        EXPECT_EQ(Utils::GetWindowClass(robot_.Window()), "StartupTest.MainWindow");
        const RECT r = robot_.WindowRect();
        EXPECT_EQ(r.right - r.left, 492);
        EXPECT_EQ(r.bottom - r.top, 110);
        RECT area = {};
        ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
        EXPECT_EQ(r.left, area.left + (area.right - area.left - 492) / 2);
        EXPECT_EQ(r.top, area.top + (area.bottom - area.top - 110) / 2);
        const LONG_PTR style = robot_.Style();
        EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN), WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN);
        EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE), 0);
        // The system adds the edge to every window with a caption.
        EXPECT_EQ(robot_.ExStyle() & ~WS_EX_WINDOWEDGE, 0);
        DestroyWindow(robot_.Window());
    }
}

TEST_F(MainWindowHere, ControlsLeftToRightAndRightToLeft) {
    struct Case {
        const char* charset;
        bool rightToLeft;
    };
    for (const Case& c : {Case{"0", false}, Case{"177", true}, Case{"178", true}, Case{"186", false}}) {
        SCOPED_TRACE(c.charset);
        ASSERT_NE(Build({"--text", std::string("English:Charset=") + c.charset}), nullptr);
        ASSERT_EQ(robot_.Controls().size(), 3u);

        const ChildControl status = robot_.ControlAt("Static", 20);
        ASSERT_EQ(status.window, StubWin::StatusText);
        EXPECT_EQ(status.rect.left, c.rightToLeft ? 122 : 70);
        EXPECT_EQ(status.rect.right - status.rect.left, 340);
        EXPECT_EQ(status.rect.bottom - status.rect.top, 18);
        EXPECT_EQ(status.text, "");
        EXPECT_NE(status.style & WS_VISIBLE, 0);
        EXPECT_EQ((status.style & SS_TYPEMASK) == SS_RIGHT, c.rightToLeft);
        EXPECT_EQ((status.exStyle & WS_EX_RTLREADING) != 0, c.rightToLeft);
        const LOGFONTA font = FontOf(status.window);
        EXPECT_STREQ(font.lfFaceName, "Tahoma");
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_EQ(font.lfCharSet, ANSI_CHARSET);
        EXPECT_EQ(font.lfWeight, FW_DONTCARE);

        const ChildControl bar = robot_.ControlAt("msctls_progress32", 38);
        ASSERT_EQ(bar.window, StubWin::MainProgressBar);
        EXPECT_EQ(bar.rect.left, 70);
        EXPECT_EQ(bar.rect.right - bar.rect.left, 392);
        EXPECT_EQ(bar.rect.bottom - bar.rect.top, 13);
        EXPECT_NE(bar.style & WS_VISIBLE, 0);

        const ChildControl activity = robot_.ControlAt("msctls_progress32", 20);
        ASSERT_EQ(activity.window, StubWin::ActivityBar);
        EXPECT_EQ(activity.rect.left, c.rightToLeft ? 70 : 416);
        EXPECT_EQ(activity.rect.right - activity.rect.left, 46);
        EXPECT_EQ(activity.rect.bottom - activity.rect.top, 13);
        EXPECT_EQ(activity.style & WS_VISIBLE, 0);
        DestroyWindow(robot_.Window());
    }
}

TEST_F(MainWindowHere, SetStatusTextSetsDirectionFontAndText) {
    ASSERT_NE(Build({}), nullptr);
    const HWND status = StubWin::StatusText;
    const HGDIOBJ firstFont = reinterpret_cast<HGDIOBJ>(SendMessageA(status, WM_GETFONT, 0, 0));

    StubWin::SetStatusText(status, "\xE7\xE9\xF5\xE5\xF5 \xF7\xE1\xF6\xE9\xED", "Arial", 177, 10);
    EXPECT_EQ(WindowText(status), "\xE7\xE9\xF5\xE5\xF5 \xF7\xE1\xF6\xE9\xED");
    EXPECT_EQ(GetWindowLongPtrA(status, GWL_EXSTYLE), WS_EX_RTLREADING);
    EXPECT_EQ(GetWindowLongPtrA(status, GWL_STYLE), WS_CHILD | WS_VISIBLE | SS_RIGHT);
    LOGFONTA font = FontOf(status);
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfCharSet, 177);
    EXPECT_EQ(font.lfHeight, -Utils::PointsToPixels(10));
    // The font it had is deleted once it has the new one.
    EXPECT_EQ(GetObjectType(firstFont), 0u);

    const HGDIOBJ rtlFont = reinterpret_cast<HGDIOBJ>(SendMessageA(status, WM_GETFONT, 0, 0));
    StubWin::SetStatusText(status, "Extracting Files...", "Tahoma", 0, 8);
    EXPECT_EQ(WindowText(status), "Extracting Files...");
    EXPECT_EQ(GetWindowLongPtrA(status, GWL_EXSTYLE), 0);
    EXPECT_EQ(GetWindowLongPtrA(status, GWL_STYLE), WS_CHILD | WS_VISIBLE);
    font = FontOf(status);
    EXPECT_STREQ(font.lfFaceName, "Tahoma");
    EXPECT_EQ(font.lfHeight, -Utils::PointsToPixels(8));
    EXPECT_EQ(GetObjectType(rtlFont), 0u);
}

TEST_F(MainWindowHere, FirstCloseOnlyStopsTransfersSecondDestroys) {
    const HWND window = Build({});
    ASSERT_NE(window, nullptr);
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(InetHTTP::AbortTransfers());
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(StubWin::MainWindowDestroyed);
    EXPECT_FALSE(QuitPending());

    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(StubWin::MainWindowDestroyed);
    EXPECT_TRUE(QuitPending());
    EXPECT_EQ(StubWin::MainWindow, nullptr);
    EXPECT_EQ(StubWin::StatusText, nullptr);
}

TEST_F(MainWindowHere, TimerRunsTheSetupOnlyWhenNoAgent) {
    const HWND window = Build({});
    ASSERT_NE(window, nullptr);
    Stub::ThisIs_AutoUpdateProg = true;
    SendMessageA(window, WM_TIMER, 1, 0);
    EXPECT_FALSE(QuitPending());
    Stub::ThisIs_AutoUpdateProg = false;
    // The setup launch runs on this test program, which carries no package:
    // it reports a damaged setup, answered here from a second thread. What the
    // last bytes of the program happen to say as a package header may ask the
    // space question first; it is answered Yes, so the extraction runs.
    std::string boxText;
    std::thread answer([&boxText] {
        for (int boxes = 0; boxes < 4; ++boxes) {
            MsgBoxRobot box;
            if (!box.Attach(30000, GetCurrentProcessId())) return;
            box.Sync();
            const std::string text = box.Text();
            const bool damaged = text.find("Bad CRC!") != std::string::npos;
            if (damaged) boxText = text;
            if (!box.Click("&OK") && !box.Click("&Yes")) box.PressKey(VK_RETURN);
            box.WaitClosed(30000);
            if (damaged) return;
        }
    });
    SendMessageA(window, WM_TIMER, 1, 0);
    answer.join();
    EXPECT_NE(boxText.find("Bad CRC!"), std::string::npos) << boxText;
    EXPECT_TRUE(QuitPending());
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(MainWindowHere, AnswersTheAutoPlayQueryWhileAsked) {
    const HWND window = Build({});
    ASSERT_NE(window, nullptr);
    const UINT query = RegisterWindowMessageA("QueryCancelAutoPlay");
    EXPECT_EQ(SendMessageA(window, query, 0, 0), 0);
    VMsgBox::SetAutoPlayCancel(true);
    EXPECT_EQ(SendMessageA(window, query, 0, 0), 1);
}

TEST(MainWindowRunning, CloseTwiceEndsTheLoopAndRemovesTheSetupFolder) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    TempFolder temp;
    const std::string exe = temp.Path() + "renamed.exe";
    ASSERT_EQ(PackLauncher(exe,
                           {"--auto-update-agent", "--agent-name", "appupd.exe", "--agent-log", "--text",
                            "English:s0=Agent Title"},
                           6, 30, 30),
              "");
    const std::string folder = SetupFolderOf(exe);
    DeleteTree(folder);
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(folder + "\\extracted.txt", "data"));

    ChildProcess child;
    ASSERT_TRUE(child.Start(Quote(exe)));
    MainWindowRobot robot;
    ASSERT_TRUE(robot.Attach(".AutoUpdate.renamed", 30000, child.Id()));
    EXPECT_EQ(robot.Title(), "Agent Title");

    robot.PostClose();
    EXPECT_TRUE(WaitUntil(
        [&exe] {
            const std::vector<std::string> log = Messages(ReadAgentLog(AgentLogOf(exe)));
            return !log.empty() && log.back() == ".. CloseMainWindow() - End";
        },
        10000));
    EXPECT_TRUE(IsWindow(robot.Window()));
    EXPECT_TRUE(PathExists(folder + "\\extracted.txt"));

    robot.PostClose();
    EXPECT_TRUE(robot.WaitGone(10000));
    DWORD code = 99;
    ASSERT_TRUE(child.Wait(30000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(PathExists(folder));
    EXPECT_TRUE(capture.WaitForLine("- wm_Destroy -", 5000));
}

}  // namespace
