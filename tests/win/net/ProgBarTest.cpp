// The shared progress listener on two real progress controls, and the
// message pauses of TProgBar around its listener.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "net/VProgBarWin.h"
#include "support/Waits.h"

namespace {

// A hidden window with two progress controls, attached as the main
// window's bars while it lives.
class Bars {
public:
    Bars() {
        INITCOMMONCONTROLSEX init = {sizeof init, ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&init);
        parent_ = CreateWindowExA(0, "STATIC", "bars", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
        main_ = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 0, 200, 20, parent_, nullptr, nullptr, nullptr);
        activity_ =
            CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 30, 200, 20, parent_, nullptr, nullptr, nullptr);
        VProgBar::AttachBars(main_, activity_);
    }
    ~Bars() {
        VProgBar::AttachBars(nullptr, nullptr);
        DestroyWindow(parent_);
    }
    Bars(const Bars&) = delete;
    Bars& operator=(const Bars&) = delete;
    bool Ready() const { return main_ != nullptr && activity_ != nullptr; }
    HWND Main() const { return main_; }
    HWND Activity() const { return activity_; }

private:
    HWND parent_ = nullptr;
    HWND main_ = nullptr;
    HWND activity_ = nullptr;
};

LRESULT Pos(HWND bar) { return SendMessageA(bar, PBM_GETPOS, 0, 0); }
LRESULT High(HWND bar) { return SendMessageA(bar, PBM_GETRANGE, FALSE, 0); }

TEST(ProgBarNotify, DrivesBothBars) {
    Bars bars;
    ASSERT_TRUE(bars.Ready());
    HWND main = bars.Main();
    HWND activity = bars.Activity();
    VProgBar::ProgBarNotify(0, 0, 10, 1, 1, nullptr);
    EXPECT_EQ(High(main), 10);
    EXPECT_EQ(Pos(main), 1);
    EXPECT_EQ(High(activity), 5);
    EXPECT_EQ(Pos(activity), 0);

    std::vector<LRESULT> places;
    for (int i = 0; i < 7; ++i) {
        VProgBar::ProgBarNotify(1, 0, 0, 0, 0, nullptr);
        places.push_back(Pos(activity));
    }
    EXPECT_EQ(places, (std::vector<LRESULT>{1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(Pos(main), 8);  // 1 + 7 steps of 1

    VProgBar::ProgBarNotify(0, 0, 70000, 0, 1, nullptr);  // the control's classic range is 16 bits
    EXPECT_EQ(High(main), 70000 - 65536);
    VProgBar::ProgBarNotify(5, 0, 99, 3, 1, nullptr);  // other modes change nothing
    EXPECT_EQ(High(main), 70000 - 65536);
    VProgBar::ProgBarNotify(1, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(Pos(activity), 2);  // the counter goes on across ranges
}

// Records the listener calls and whether a posted message had run by then.
std::vector<int> calls;
bool messageRun = false;

void Listener(int32_t mode, int32_t minimum, int32_t maximum, int32_t position, int32_t step, char* text) {
    calls.insert(calls.end(), {mode, minimum, maximum, position, step, text == nullptr ? 0 : 1, messageRun ? 1 : 0});
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) { messageRun = true; }

// True once the thread's timer message waits in its queue (looked at, not
// taken, so only the bar's own pause can run it).
bool TimerDue() {
    MSG message;
    return PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE) != FALSE;
}

TEST(TProgBar, LetsMessagesRunAroundEachListenerCall) {
    TProgBar bar(Listener);
    // A thread timer's message arrives only through the message queue.
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, OnTimer);
    ASSERT_TRUE(testsupport::WaitUntil(TimerDue, 10000));
    bar.SetRange(1, 9);
    KillTimer(nullptr, timer);
    EXPECT_EQ(calls, (std::vector<int>{0, 0, 9, 1, 1, 0, 1}));

    calls.clear();
    messageRun = false;
    const UINT_PTR again = SetTimer(nullptr, 0, 1, OnTimer);
    ASSERT_TRUE(testsupport::WaitUntil(TimerDue, 10000));
    bar.Step();
    KillTimer(nullptr, again);
    EXPECT_EQ(calls, (std::vector<int>{1, 0, 0, 0, 0, 0, 1}));
}

TEST(TProgBar, TheSharedObjectIsCreatedOnce) {
    EXPECT_EQ(VProgBar::GlobalProgBar(), nullptr);
    TProgBar* shared = VProgBar::CreateGlobalProgBar();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(VProgBar::CreateGlobalProgBar(), shared);
    EXPECT_EQ(VProgBar::GlobalProgBar(), shared);
}

}  // namespace
