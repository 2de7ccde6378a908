// Waiting with messages flowing, time, window and shell helpers.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "base/FilesWin.h"
#include "base/Utils.h"
#include "support/StreamCapture.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/Waits.h"

using namespace testsupport;

namespace {

// Checks the message-pumping waits YieldX and Delay, the millisecond and second clocks, and
// helpers that query windows, center a rectangle in the work area and start programs through the
// shell. TestWindow creates a hidden window whose CountingProc adds one to the shared counter
// received for each kCount message and throws on kThrow. Tests reset received, post messages, call
// a wait and then check how many were dispatched. DrainMessages empties what a test left in the
// thread's queue, so it cannot reach the next test.
const UINT kCount = WM_APP + 1;
const UINT kThrow = WM_APP + 2;

int received = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCount) {
        ++received;
        return 0;
    }
    // YieldX is expected to catch this and write a single trace line.
    if (message == kThrow) throw std::runtime_error("handler failed");
    return DefWindowProcA(window, message, wParam, lParam);
}

// A hidden top-level window of class "SysTestWindow" that counts kCount.
class TestWindow {
public:
    explicit TestWindow(const char* title = "Sys test", HWND owner = nullptr) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = CountingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "SysTestWindow";
        RegisterClassA(&wc);  // fails harmlessly when already registered
        // Without WS_VISIBLE the window stays hidden; passing an owner makes it an owned top-level
        // window for the owner-chain test.
        window_ = CreateWindowA("SysTestWindow", title, WS_OVERLAPPED, 0, 0, 100, 100, owner, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    }
    ~TestWindow() { DestroyWindow(window_); }
    // Copying is deleted so that each window is destroyed exactly once.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Get() const { return window_; }

private:
    HWND window_ = nullptr;
};

void DrainMessages() {
    MSG msg;
    // PM_REMOVE without dispatching throws messages away, WM_QUIT included, so no handler runs.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(UtilsWait, YieldDispatchesWaitingMessages) {
    TestWindow window;
    ASSERT_NE(window.Get(), nullptr);
    received = 0;
    PostMessageA(window.Get(), kCount, 0, 0);
    PostMessageA(window.Get(), kCount, 0, 0);
    // A time of 0 still dispatches everything already posted, so both messages arrive before
    // YieldX returns.
    Utils::YieldX(0);
    EXPECT_EQ(received, 2);
}

TEST(UtilsWait, YieldLeavesTheQuitMessageForTheLoop) {
    TestWindow window;
    received = 0;
    // The quit flag is set for this thread; neither YieldX nor Delay may consume it, so a real
    // message loop can still end, with 7 as its exit code.
    PostQuitMessage(7);
    Utils::YieldX(0);
    Utils::Delay(0, 30);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    DrainMessages();
}

TEST(UtilsWait, YieldTracesAThrowingHandler) {
    TestWindow window;
    PostMessageA(window.Get(), kThrow, 0, 0);
    StreamCapture capture;
    Utils::YieldX(0);
    // The handler's text appears in YieldX's trace format, which shows the exception was caught
    // instead of ending the test.
    EXPECT_EQ(capture.Text(), " --- YieldX() --- handler failed\n");
    DrainMessages();
}

TEST(UtilsWait, DelayWaitsWhileMessagesFlow) {
    TestWindow window;
    received = 0;
    PostMessageA(window.Get(), kCount, 0, 0);
    const int64_t start = Utils::GetMilliseconds();
    // A message is already waiting, so Delay has to both dispatch it and wait the full 200 ms.
    Utils::Delay(0, 200);
    const int64_t took = Utils::GetMilliseconds() - start;
    EXPECT_GE(took, 200);
    EXPECT_EQ(received, 1);

    // A time of 0 still dispatches once.
    PostMessageA(window.Get(), kCount, 0, 0);
    Utils::Delay(0, 0);
    EXPECT_EQ(received, 2);
}

TEST(UtilsWait, ClocksAdvance) {
    const int64_t a = Utils::GetMilliseconds();
    Sleep(100);
    const int64_t b = Utils::GetMilliseconds();
    // 90 instead of 100 leaves room for the timer's resolution.
    EXPECT_GE(b - a, 90);

    const int64_t now = Utils::GetNowSeconds();
    // The seconds clock and the seconds built from the current date fields must agree within 2,
    // which also covers a second boundary crossed between the two calls.
    const int64_t expected = Utils::FieldsToAgentSeconds(Utils::GetNowFields());
    EXPECT_LE(std::llabs(now - expected), 2);
    // Later than 1 January 2020 (43831 days after 30 December 1899).
    EXPECT_GT(now, 43831LL * 86400);
}

TEST(UtilsWindowHelpers, ClassTitleAndOwner) {
    TestWindow top("Top");
    TestWindow middle("Middle", top.Get());
    TestWindow bottom("Bottom", middle.Get());
    EXPECT_EQ(Utils::GetWindowClass(bottom.Get()), "SysTestWindow");
    EXPECT_EQ(Utils::GetWindowTitle(bottom.Get()), "Bottom");
    EXPECT_EQ(Utils::GetWindowClass(nullptr), "");
    EXPECT_EQ(Utils::GetWindowTitle(nullptr), "");
    // GetTopOwner follows the owner chain from bottom through middle to top; a window without an
    // owner is its own top owner, and null stays null.
    EXPECT_EQ(Utils::GetTopOwner(bottom.Get()), top.Get());
    EXPECT_EQ(Utils::GetTopOwner(top.Get()), top.Get());
    EXPECT_EQ(Utils::GetTopOwner(nullptr), nullptr);
}

TEST(UtilsWindowHelpers, CenterInWorkArea) {
    RECT area;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    int x = 0, y = 0;
    Utils::CenterInWorkArea(301, 101, x, y);
    // Equal margins on both sides (up to the odd pixel).
    EXPECT_LE(std::abs((x - area.left) - (area.right - (x + 301))), 1);
    EXPECT_LE(std::abs((y - area.top) - (area.bottom - (y + 101))), 1);
}

TEST(UtilsWindowHelpers, ShellOpenStartsAProgramWithParameters) {
    TempFolder temp;
    const std::string marker = temp.Path() + "opened.txt";
    // The probe's touch verb writes "touched" into the quoted file; true means the program was
    // started.
    ASSERT_TRUE(Utils::ShellOpen(SiblingPath("fixture_sys_probe.exe"), "touch " + Quote(marker), SW_HIDE));
    // Once the probe has written and closed the file, it can be deleted, and
    // the folder with it when the test ends.
    EXPECT_TRUE(
        WaitUntil([&marker] { return ReadWholeFile(marker) == "touched" && DeleteFileA(marker.c_str()); }, 30000));

    // A missing program and an empty path both make ShellOpen return false.
    EXPECT_FALSE(Utils::ShellOpen(temp.Path() + "missing.exe", "", SW_HIDE));
    EXPECT_FALSE(Utils::ShellOpen("", "", SW_HIDE));
}

}  // namespace
