// The main dialog of Tessmar Update as a user meets it: its controls, the
// progress message, the about box, and a screenshot for the record.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "Screenshot.h"
#include "UpdaterSession.h"
#include "support/TestProcess.h"
#include "support/TestWindows.h"
#include "support/Waits.h"

using namespace testsupport;
using updatertest::UpdaterSession;

namespace {

constexpr UINT kMsgSetProgress = 3023;

// The about box: a dialog of the program titled " Update".
HWND WaitForAboutBox(const UpdaterSession& session) {
    return WaitForWindow("#32770", " Update", 10000, session.ProcessId());
}

// Opens the about box the way a user does: the system menu from the
// keyboard, up from the first item to the last one, Enter.
void ChooseLastSystemMenuItem(const UpdaterSession& session) {
    PostMessageA(session.Dialog(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    HWND menu = WaitForWindow("#32768", "", 10000, session.ProcessId());
    ASSERT_NE(menu, nullptr) << "the system menu did not open";
    WaitUntil([menu] { return IsWindowVisible(menu) != FALSE; }, 10000);
    PostMessageA(menu, WM_KEYDOWN, VK_UP, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

}  // namespace

TEST(UpdaterDialog, ShowsButtonProgressBarAndText) {
    UpdaterSession session("attached=0");
    HWND dialog = session.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, updatertest::kButtonId)), "Update Firmware");
    EXPECT_EQ(WindowClass(GetDlgItem(dialog, updatertest::kProgressId)), "msctls_progress32");
    bool textFound = false;
    for (HWND child : ChildWindows(dialog)) {
        if (WindowText(child) == "Please press button below to update firmware") textFound = true;
    }
    EXPECT_TRUE(textFound);
    EXPECT_TRUE(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    // Its icon cannot be asked for from another process under Wine (the
    // answer is always null); the screenshot test shows it in the caption.
    session.Close();
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_TRUE(session.CallLog().empty()) << "no click, no call of the library";
}

TEST(UpdaterDialog, PrivateMessageMovesTheProgressBar) {
    UpdaterSession session("attached=0");
    HWND dialog = session.Dialog();
    ASSERT_NE(dialog, nullptr);
    HWND progress = GetDlgItem(dialog, updatertest::kProgressId);
    EXPECT_EQ(SendMessageA(progress, PBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(SendMessageA(dialog, kMsgSetProgress, 40, 0), 0);
    EXPECT_EQ(SendMessageA(progress, PBM_GETPOS, 0, 0), 40);
    EXPECT_EQ(SendMessageA(dialog, kMsgSetProgress, 75, 0), 0);
    EXPECT_EQ(SendMessageA(progress, PBM_GETPOS, 0, 0), 75);
}

TEST(UpdaterDialog, AboutItemOfTheSystemMenuOpensTheAboutBox) {
    UpdaterSession session("attached=0");
    HWND dialog = session.Dialog();
    ASSERT_NE(dialog, nullptr);
    // The item itself, and then its command sent directly with other low bits
    // (the system keeps those for itself).
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "through the system menu" : "command 0x13");
        if (way == 0) {
            ASSERT_NO_FATAL_FAILURE(ChooseLastSystemMenuItem(session));
        } else {
            PostMessageA(dialog, WM_SYSCOMMAND, 0x13, 0);
        }
        HWND about = WaitForAboutBox(session);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(GetWindow(about, GW_OWNER), dialog);
        EXPECT_FALSE(IsWindowEnabled(dialog)) << "the about box is modal";
        PostMessageA(about, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitForWindowGone(about, 10000));
        EXPECT_TRUE(IsWindow(dialog));
    }
    session.Close();
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(UpdaterDialog, ScreenshotOfTheMainDialog) {
    UpdaterSession session("attached=0");
    HWND dialog = session.Dialog();
    ASSERT_NE(dialog, nullptr);
    // Top left, above everything: the dialogs of tests running alongside open
    // in the middle of the screen.
    SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    SendMessageA(dialog, WM_NULL, 0, 0);
    // The picture reaches the screen some time after the paint: capture until
    // it shows more than a blank.
    const std::string path = ProgramFolder() + "updater-dialog.bmp";
    size_t colours = 0;
    WaitUntil([&] { return (colours = updatertest::CaptureWindow(dialog, path)) > 2; }, 30000);
    EXPECT_GT(colours, 2u) << "the capture in " << path << " looks blank";
    session.Close();
    EXPECT_EQ(session.WaitForExit(), 0);
}
