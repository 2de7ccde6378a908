// The message box as a user meets it: each test starts a fixture program that
// shows one box, reads and drives it with the robot, and checks the answer
// the program exits with.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "msgbox/VMsgBox.h"
#include "support/MsgBoxRobot.h"
#include "support/TestProcess.h"
#include "support/TestWindows.h"
#include "support/Waits.h"

using namespace testsupport;

namespace {

// One "name=value" argument of the fixture, quoted.
std::string A(const std::string& name, const std::string& value) { return Quote(name + "=" + value); }

// A running fixture with its box attached.
class BoxRun {
public:
    // Starts the fixture with the given arguments, then gives the robot 15000 ms to find that
    // process's box. Sync runs before `up_` is set, so every test sees a box that has finished
    // opening. If the start fails, Attach is never tried and `up_` stays false; each test asserts
    // Up() before touching the robot.
    explicit BoxRun(const std::string& args) {
        if (child_.Start(Quote(SiblingPath("fixture_msgbox.exe")) + " " + args) && robot_.Attach(15000, child_.Id())) {
            robot_.Sync();
            up_ = true;
        }
    }
    bool Up() const { return up_; }
    MsgBoxRobot& Robot() { return robot_; }
    DWORD ProcessId() const { return child_.Id(); }
    // The fixture's exit code once it has ended; -1 when it does not end.
    long ExitCode(DWORD timeoutMs = 10000) {
        DWORD code = 0;
        return child_.Wait(timeoutMs, &code) ? static_cast<long>(code) : -1;
    }

private:
    ChildProcess child_;
    MsgBoxRobot robot_;
    bool up_ = false;
};

// Screenshots go to a "screenshots" subfolder of the test program's folder, one PNG per name.
std::string ScreenshotPath(const std::string& name) { return ProgramFolder() + "screenshots\\" + name + ".png"; }

// The text control's height before the layout stretched it, from its
// centred position: y = (client height - 36 - h) / 2.
long MeasuredTextHeight(MsgBoxRobot& robot) { return robot.ClientSize().cy - 36 - 2 * robot.TextRect().top; }

// If SystemParametersInfoA fails, `r` stays all zero, and the centring checks then compare against
// a zero-sized area.
RECT WorkArea() {
    RECT r = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

}  // namespace

// With owner=0 and the error entry, the caption becomes a heading: the text starts with the
// caption in capitals, then an empty line. The mask has one character per text character, '*' for
// bold and '.' for plain, and it keeps the line breaks, so only "ERROR" is bold. The button's
// result is 1, but this entry makes the fixture exit with 0 whatever is pressed.
TEST(MsgBoxError, ShowsTheCaptionAsBoldHeadingAndOneOkButton) {
    BoxRun run("entry=error owner=0 " + A("text", "Disk full."));
    ASSERT_TRUE(run.Up());
    MsgBoxRobot& robot = run.Robot();
    EXPECT_EQ(robot.Caption(), "Error");
    EXPECT_EQ(robot.Text(), "ERROR\r\n\r\nDisk full.\r\n");
    EXPECT_EQ(robot.BoldMask(), "*****\r\n\r\n..........\r\n");
    EXPECT_EQ(robot.FaceName(), "Tahoma");
    const std::vector<MsgBoxButton> buttons = robot.Buttons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].text, "&OK");
    EXPECT_EQ(buttons[0].result, 1);
    EXPECT_TRUE(buttons[0].isDefault);
    EXPECT_TRUE(buttons[0].hasFocus);
    robot.SaveScreenshot(ScreenshotPath("msgbox-error"));
    EXPECT_TRUE(robot.Click("&OK"));
    EXPECT_TRUE(robot.WaitClosed(5000));
    EXPECT_EQ(run.ExitCode(), 0);
}

// One row of the default table: an entry name with no caption or buttons given, and what the box
// should fill in.
struct EntryCase {
    std::string entry;
    std::string caption;
    std::string buttons;  // texts, each followed by "|"
};

// Gives googletest a short name for the parameter in failure output, instead of a byte dump.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.entry; }

class MsgBoxEntry : public ::testing::TestWithParam<EntryCase> {};

// Enter answers differently per entry, so only the end of the process is checked here: any code of
// 0 or more means the fixture exited rather than timing out with -1.
TEST_P(MsgBoxEntry, FillsInTheDefaultCaptionAndButtons) {
    BoxRun run("entry=" + GetParam().entry + " owner=1 text=x");
    ASSERT_TRUE(run.Up());
    EXPECT_EQ(run.Robot().Caption(), GetParam().caption);
    EXPECT_EQ(run.Robot().Text(), "x");
    std::string texts;
    for (const MsgBoxButton& b : run.Robot().Buttons()) texts += b.text + "|";
    EXPECT_EQ(texts, GetParam().buttons);
    run.Robot().PressKey(VK_RETURN);
    EXPECT_TRUE(run.Robot().WaitClosed(5000));
    EXPECT_GE(run.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, MsgBoxEntry,
                         ::testing::Values(EntryCase{"error", "Error", "&OK|"},
                                           EntryCase{"attention", "Attention", "&OK|"},
                                           EntryCase{"yesno", "Confirm", "&Yes|&No|"},
                                           EntryCase{"okcancel", "Confirm", "&OK|&Cancel|"}));

// ---------------------------------------------------------------------------
// Answers: every way of choosing a button, and of closing without one.
// ---------------------------------------------------------------------------

enum class Act { Enter, Key, AltKey, Click, TitleBarClose };

// One way of answering. `key` is read only by Key and AltKey, `text` only by Click. `code` is the
// fixture's exit code: for the rich entry the button's result, and for yesno and okcancel 1 or 0.
struct AnswerCase {
    std::string name;
    std::string args;
    Act act;
    UINT key;          // Key, AltKey
    std::string text;  // Click
    long code;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class MsgBoxAnswer : public ::testing::TestWithParam<AnswerCase> {};

// A Click on a button text the box lacks stops the test at once. The other actions cannot fail
// here, and a failure shows only as the box not closing.
TEST_P(MsgBoxAnswer, ReturnsTheChosenCode) {
    const AnswerCase& c = GetParam();
    BoxRun run(c.args);
    ASSERT_TRUE(run.Up());
    MsgBoxRobot& robot = run.Robot();
    switch (c.act) {
        case Act::Enter:
            robot.PressKey(VK_RETURN);
            break;
        case Act::Key:
            robot.PressKey(c.key);
            break;
        case Act::AltKey:
            robot.PressAltKey(c.key);
            break;
        case Act::Click:
            ASSERT_TRUE(robot.Click(c.text));
            break;
        case Act::TitleBarClose:
            robot.CloseFromTitleBar();
            break;
    }
    EXPECT_TRUE(robot.WaitClosed(5000));
    EXPECT_EQ(run.ExitCode(), c.code);
}

// The fixture parses `flags` as hexadecimal, so "10", "23" and "103" are hex values. The case
// names give the codes: OK 1, Cancel 2, Retry 4, Ignore 5, Yes 6, No 7.
const std::string kErrorLike = "owner=0 flags=10 caption=Error " + A("text", "Disk full.");
const std::string kYesNoCancel = "owner=1 flags=23 " + A("text", "Save?");

INSTANTIATE_TEST_SUITE_P(
    Table, MsgBoxAnswer,
    ::testing::Values(
        AnswerCase{"OK by Enter", kErrorLike, Act::Enter, 0, "", 1},
        AnswerCase{"OK by O", kErrorLike, Act::Key, 'O', "", 1},
        AnswerCase{"OK by Alt+O", kErrorLike, Act::AltKey, 'O', "", 1},
        AnswerCase{"OK by click", kErrorLike, Act::Click, 0, "&OK", 1},
        AnswerCase{"No by N", kYesNoCancel, Act::Key, 'N', "", 7},
        AnswerCase{"Cancel by Alt+C", kYesNoCancel, Act::AltKey, 'C', "", 2},
        AnswerCase{"Ignore by I", "flags=2 text=x", Act::Key, 'I', "", 5},
        AnswerCase{"Retry by click", "flags=5 text=x", Act::Click, 0, "&Retry", 4},
        AnswerCase{"Enter takes the default-button field", "flags=103 text=x", Act::Enter, 0, "", 7},
        AnswerCase{"localised texts", "flags=4 text=x " + A("buttons", "|&OK|&Abbrechen|&Ja|&Nein|"), Act::Key, 'J', "",
                   6},
        AnswerCase{"yes/no closed by the title bar is false", "entry=yesno text=x", Act::TitleBarClose, 0, "", 0},
        AnswerCase{"ok/cancel closed by the title bar is false", "entry=okcancel text=x", Act::TitleBarClose, 0, "", 0},
        AnswerCase{"yes/no: Yes is true", "entry=yesno text=x", Act::Key, 'Y', "", 1},
        AnswerCase{"ok/cancel: OK is true", "entry=okcancel text=x", Act::Enter, 0, "", 1}));

// Sync makes sure Escape has been handled before IsWindow looks, so a box that closed on Escape
// could not slip past. Enter then gives 6, showing the box still answers normally.
TEST(MsgBoxKeys, EscapeDoesNothing) {
    BoxRun run("flags=4 text=x");
    ASSERT_TRUE(run.Up());
    run.Robot().PressKey(VK_ESCAPE);
    run.Robot().Sync();
    EXPECT_TRUE(IsWindow(run.Robot().Box()));
    run.Robot().PressKey(VK_RETURN);
    EXPECT_EQ(run.ExitCode(), 6);
}

// `focused` returns the index of the button that has the focus and also looks like the default, or
// -1 if none does. Both must move together.
TEST(MsgBoxKeys, TabAndArrowsWrapOverTheButtons) {
    BoxRun run("flags=3 text=x");
    ASSERT_TRUE(run.Up());
    MsgBoxRobot& robot = run.Robot();
    auto focused = [&robot]() {
        const std::vector<MsgBoxButton> buttons = robot.Buttons();
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].hasFocus && buttons[i].isDefault) return static_cast<int>(i);
        }
        return -1;
    };
    EXPECT_EQ(focused(), 0);
    // Three buttons, starting at 0. Tab goes 0→1→2→0, Left from 0 wraps to 2, Right from 2 wraps
    // to 0, and Up and Down behave like Left and Right.
    const struct {
        UINT key;
        int slot;
    } steps[] = {{VK_TAB, 1}, {VK_TAB, 2}, {VK_TAB, 0}, {VK_LEFT, 2}, {VK_RIGHT, 0}, {VK_UP, 2}, {VK_DOWN, 0}};
    // Focus and default look settle through several messages of the box's
    // own thread; under load the robot may look in between, so poll.
    auto focusedSoon = [&focused](int slot) {
        // After the wait, focused() is read again, so a wait that timed out reports the slot
        // actually reached rather than a bare false.
        WaitUntil([&focused, slot] { return focused() == slot; }, 10000);
        return focused();
    };
    for (const auto& step : steps) {
        robot.PressKey(step.key);
        robot.Sync();
        EXPECT_EQ(focusedSoon(step.slot), step.slot) << "after key " << step.key;
    }
    // From slot 0, Left wraps to the last button, so Enter answers with its code, 2.
    robot.PressKey(VK_LEFT);
    robot.PressKey(VK_RETURN);
    EXPECT_EQ(run.ExitCode(), 2);  // Cancel, the last button
}

// ---------------------------------------------------------------------------
// Markup in the text control.
// ---------------------------------------------------------------------------

struct MarkupCase {
    std::string name;
    std::string args;
    std::string text;
    std::string mask;
};

void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class MsgBoxMarkup : public ::testing::TestWithParam<MarkupCase> {};

// Only the "bold runs" case saves a screenshot. Each case answers with OK, which the rich entry
// returns as 1.
TEST_P(MsgBoxMarkup, ShowsTextAndBoldRuns) {
    BoxRun run(GetParam().args);
    ASSERT_TRUE(run.Up());
    EXPECT_EQ(run.Robot().Text(), GetParam().text);
    EXPECT_EQ(run.Robot().BoldMask(), GetParam().mask);
    if (GetParam().name == "bold runs") run.Robot().SaveScreenshot(ScreenshotPath("msgbox-bold"));
    EXPECT_TRUE(run.Robot().Click("&OK"));
    EXPECT_EQ(run.ExitCode(), 1);
}

// Both "<B>" and "<b>" turn bold on. "<p>" and "<P>" become CRLF and "<T>" a tab, which counts as
// one plain mask character. In the second case none of the letters is bold. With a caption other
// than Error, the heading keeps the caption's case.
INSTANTIATE_TEST_SUITE_P(
    Table, MsgBoxMarkup,
    ::testing::Values(MarkupCase{"only b bold", A("text", "a<B>b</B>c<b>d"), "abcd", ".*.."},
                      MarkupCase{"closer before opener", A("text", "x</B>y<B>z</B>"), "xyz", "..."},
                      MarkupCase{"line break and tab", A("text", "one<p>two<T>three"), "one\r\ntwo\tthree",
                                 "...\r\n........."},
                      // A larger font, so that the bold runs show in the screenshot too.
                      MarkupCase{"bold runs",
                                 A("text", "Insert <B>disk 2</B> of <b>3</b>.<P>Then press <B>OK</B>.") + " " +
                                     A("font", "Tahoma,12,0"),
                                 "Insert disk 2 of 3.\r\nThen press OK.", ".......******....*.\r\n...........**."},
                      MarkupCase{"other caption keeps its case", "owner=0 caption=Setup text=x", "Setup\r\n\r\nx\r\n",
                                 "*****\r\n\r\n.\r\n"}));

// ---------------------------------------------------------------------------
// Layout.
// ---------------------------------------------------------------------------

TEST(MsgBoxLayout, BoxIsCentredWithButtonsAtTheBottomRight) {
    // The box is centred in the work area, not the whole screen. Buttons are 70×23, side by side
    // with no gap, and their top is 29 px above the client bottom. The last one ends 10 px from
    // the right edge: button 0 starts at cx−220, button 2 at cx−80. The text is stretched down to
    // 39 px above the bottom and centred in the part right of the first 54 px.
    BoxRun run("flags=3 text=x");
    ASSERT_TRUE(run.Up());
    MsgBoxRobot& robot = run.Robot();
    const RECT box = robot.WindowRect();
    const RECT work = WorkArea();
    EXPECT_EQ(box.right - box.left, 360);  // the minimum width
    EXPECT_EQ(box.left, work.left + (work.right - work.left - (box.right - box.left)) / 2);
    EXPECT_EQ(box.top, work.top + (work.bottom - work.top - (box.bottom - box.top)) / 2);
    const SIZE client = robot.ClientSize();
    const std::vector<MsgBoxButton> buttons = robot.Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i].rect.left, client.cx - 80 - 70 * (2 - i));
        EXPECT_EQ(buttons[i].rect.top, client.cy - 29);
        EXPECT_EQ(buttons[i].rect.right - buttons[i].rect.left, 70);
        EXPECT_EQ(buttons[i].rect.bottom - buttons[i].rect.top, 23);
    }
    const RECT text = robot.TextRect();
    EXPECT_EQ(text.bottom, client.cy - 39);  // stretched down to the button strip
    EXPECT_EQ(text.left, 54 + (client.cx - 54 - (text.right - text.left)) / 2);
}

// First measures one line's height in a box holding "x" and closes it. The long text must then be
// capped at 610 px wide and wrap to at least two such lines.
TEST(MsgBoxLayout, LongLineIs610PixelsWideAndWraps) {
    BoxRun oneLine("text=x");
    ASSERT_TRUE(oneLine.Up());
    const long lineHeight = MeasuredTextHeight(oneLine.Robot());
    oneLine.Robot().PressKey(VK_RETURN);
    EXPECT_EQ(oneLine.ExitCode(), 1);

    BoxRun run(A("text", std::string("A single line that is far too long to fit, ") +
                             "so the box caps its width and gives it more line heights instead. " +
                             "A single line that is far too long to fit, so the box caps its width."));
    ASSERT_TRUE(run.Up());
    const RECT text = run.Robot().TextRect();
    EXPECT_EQ(text.right - text.left, 610);
    EXPECT_GE(MeasuredTextHeight(run.Robot()), 2 * lineHeight);
    run.Robot().SaveScreenshot(ScreenshotPath("msgbox-long"));
    run.Robot().PressKey(VK_RETURN);
    EXPECT_EQ(run.ExitCode(), 1);
}

// An empty text still gets one line's height. Its width must be over 20 and under 30 px.
TEST(MsgBoxLayout, EmptyTextIsSizedForOneSpace) {
    BoxRun oneLine("text=x");
    ASSERT_TRUE(oneLine.Up());
    const long lineHeight = MeasuredTextHeight(oneLine.Robot());
    oneLine.Robot().PressKey(VK_RETURN);
    EXPECT_EQ(oneLine.ExitCode(), 1);

    BoxRun run("text=");
    ASSERT_TRUE(run.Up());
    EXPECT_EQ(run.Robot().Text(), "");
    EXPECT_EQ(MeasuredTextHeight(run.Robot()), lineHeight);
    const RECT text = run.Robot().TextRect();
    EXPECT_GT(text.right - text.left, 20);  // a space plus 10 plus 10
    EXPECT_LT(text.right - text.left, 30);
    run.Robot().PressKey(VK_RETURN);
    EXPECT_EQ(run.ExitCode(), 1);
}

// The child takes DVX from this process's environment when it starts, so clearing the variable
// right after the start affects only later fixtures. With that variable set to "586", this exact
// question moves 150 px right and 150 px down from where the same box was centred.
TEST(MsgBoxLayout, DeveloperSwitchMovesTheStoreEntryQuestion) {
    const std::string args = "flags=4 " + A("text", "Do you want to store the new Entry in the list?");
    BoxRun normal(args);
    ASSERT_TRUE(normal.Up());
    const RECT centred = normal.Robot().WindowRect();
    normal.Robot().PressKey(VK_RETURN);
    EXPECT_EQ(normal.ExitCode(), 6);

    SetEnvironmentVariableA("DVX", "586");
    BoxRun moved(args);
    SetEnvironmentVariableA("DVX", nullptr);
    ASSERT_TRUE(moved.Up());
    const RECT r = moved.Robot().WindowRect();
    EXPECT_EQ(r.left, centred.left + 150);
    EXPECT_EQ(r.top, centred.top + 150);
    moved.Robot().PressKey(VK_RETURN);
    EXPECT_EQ(moved.ExitCode(), 6);
}

// ---------------------------------------------------------------------------
// Reading direction, close command, owner, time-out, font, AutoPlay.
// ---------------------------------------------------------------------------

TEST(MsgBoxDirection, HebrewAndArabicReadRightToLeft) {
    // Charsets 177 and 178 are the GDI Hebrew and Arabic charsets. Each must make the text
    // right-aligned and right-to-left, while charset 0 gives neither.
    for (int charset : {177, 178}) {
        BoxRun run("owner=0 caption=Confirm text=x charset=" + std::to_string(charset));
        ASSERT_TRUE(run.Up());
        EXPECT_TRUE(run.Robot().TextRightAligned()) << charset;
        EXPECT_TRUE(run.Robot().TextRightToLeft()) << charset;
        if (charset == 177) run.Robot().SaveScreenshot(ScreenshotPath("msgbox-rtl"));
        run.Robot().PressKey(VK_RETURN);
        EXPECT_EQ(run.ExitCode(), 1);
    }
    BoxRun plain("text=x charset=0");
    ASSERT_TRUE(plain.Up());
    EXPECT_FALSE(plain.Robot().TextRightAligned());
    EXPECT_FALSE(plain.Robot().TextRightToLeft());
    plain.Robot().PressKey(VK_RETURN);
    EXPECT_EQ(plain.ExitCode(), 1);
}

// What a user saw trying to close a yes/no box without a button.
struct CloseAttempt {
    // Each field is written on the robot thread and read only after join.
    bool attached = false;
    bool closeGreyed = false;
    bool closedByAltF4 = false;
    bool closedByTitleBar = false;
    bool answer = false;
};

// Shows the box in the test itself, with the robot on a second thread: Wine
// cannot read the system menu of another process's window.
CloseAttempt TryToClose(VMsgBox::OwnerMode owner) {
    // AskYesNo blocks this thread in the box's message loop, so the robot must act from a second
    // thread. Alt+F4 is tried first and, if the box stays, the title-bar close. Only if both fail
    // does it click Yes, so `answer` tells which way the box ended.
    CloseAttempt a;
    std::thread user([&a] {
        MsgBoxRobot robot;
        a.attached = robot.Attach(10000, GetCurrentProcessId());
        if (!a.attached) return;
        robot.Sync();
        a.closeGreyed = robot.CloseDisabled();
        // Sync returns once the keys and the close they may post have been
        // handled: the box is gone by then or stays.
        robot.PressAltKey(VK_F4);
        robot.Sync();
        a.closedByAltF4 = !IsWindow(robot.Box());
        if (a.closedByAltF4) return;
        robot.CloseFromTitleBar();
        robot.Sync();
        a.closedByTitleBar = !IsWindow(robot.Box());
        if (!a.closedByTitleBar) robot.Click("&Yes");
    });
    // The time-out only ends the box when the robot thread fails.
    a.answer = VMsgBox::AskYesNo(owner, "x", "", 30000, 1, "");
    // Joining before return keeps `a` alive for the thread and makes its writes visible to the
    // caller.
    user.join();
    return a;
}

// kOwnerNoClose: the close command is greyed, neither Alt+F4 nor the title bar ends the box, and
// only the final click on Yes does.
TEST(MsgBoxClose, OwnerMode2GreysCloseAndIgnoresAltF4AndTheTitleBar) {
    const CloseAttempt a = TryToClose(VMsgBox::kOwnerNoClose);
    ASSERT_TRUE(a.attached);
    EXPECT_TRUE(a.closeGreyed);
    EXPECT_FALSE(a.closedByAltF4);
    EXPECT_FALSE(a.closedByTitleBar);
    EXPECT_TRUE(a.answer);  // clicked Yes at last
}

// kOwnerPlain: Alt+F4 ends the box, and closing without a button answers false.
TEST(MsgBoxClose, OwnerMode1ClosesOnAltF4) {
    const CloseAttempt a = TryToClose(VMsgBox::kOwnerPlain);
    ASSERT_TRUE(a.attached);
    EXPECT_FALSE(a.closeGreyed);
    EXPECT_TRUE(a.closedByAltF4);
    EXPECT_FALSE(a.answer);
}

// owner=1 takes the fixture's active window as owner; owner=handle passes it explicitly. Either
// way, the window must own the box and stay disabled while the box is open.
TEST(MsgBoxOwner, ActiveWindowOwnsTheBoxAndIsDisabledMeanwhile) {
    for (const char* owner : {"owner=1", "owner=handle"}) {
        BoxRun run(std::string("ownerwindow=1 text=x ") + owner);
        ASSERT_TRUE(run.Up()) << owner;
        const HWND window = WaitForWindow("MsgBoxFixtureOwner", "", 1000, run.ProcessId());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(run.Robot().Owner(), window) << owner;
        EXPECT_FALSE(IsWindowEnabled(window)) << owner;
        run.Robot().PressKey(VK_RETURN);
        // OK, and the window enabled (0x100) and active (0x200) again.
        EXPECT_EQ(run.ExitCode(), 0x301) << owner;
    }
}

struct TimeoutCase {
    std::string name;
    std::string args;
    long code;
    DWORD atLeastMs;
};

void PrintTo(const TimeoutCase& c, std::ostream* os) { *os << c.name; }

class MsgBoxTimeout : public ::testing::TestWithParam<TimeoutCase> {};

// The clock starts before the fixture is launched, so startup time is included. `atLeastMs` is
// therefore only a lower bound showing the box did not end early. ExitCode gets 20000 ms, well
// beyond both time-outs.
TEST_P(MsgBoxTimeout, TakesTheFirstButton) {
    const DWORD start = GetTickCount();
    BoxRun run(GetParam().args);
    ASSERT_TRUE(run.Up());
    EXPECT_EQ(run.ExitCode(20000), GetParam().code);
    EXPECT_GE(GetTickCount() - start, GetParam().atLeastMs);
}

INSTANTIATE_TEST_SUITE_P(Table, MsgBoxTimeout,
                         ::testing::Values(TimeoutCase{"yes/no unanswered is yes", "entry=yesno timeout=5000 text=x", 1,
                                                       5000},
                                           TimeoutCase{"no buttons gives 0", "flags=6 timeout=500 text=x", 0, 500}));

// The fixture splits "Courier New,12,0" into face, size and charset, and calls SetMsgBoxFont with
// them before the box.
TEST(MsgBoxFont, FollowsSetMsgBoxFont) {
    BoxRun run("text=x " + A("font", "Courier New,12,0"));
    ASSERT_TRUE(run.Up());
    EXPECT_EQ(run.Robot().FaceName(), "Courier New");
    run.Robot().PressKey(VK_RETURN);
    EXPECT_EQ(run.ExitCode(), 1);
}

// RegisterWindowMessageA returns the same number in both processes for the same name, so the test
// can send the fixture's message. The box replies 1 only when the fixture switched AutoPlay
// cancelling on, and 0 otherwise.
TEST(MsgBoxAutoPlay, BoxCancelsAutoPlayOnlyWhenSwitchedOn) {
    const UINT query = RegisterWindowMessageA("QueryCancelAutoPlay");
    for (bool on : {true, false}) {
        BoxRun run(std::string("text=x") + (on ? " autoplay=1" : ""));
        ASSERT_TRUE(run.Up());
        EXPECT_EQ(run.Robot().Send(query), on ? 1 : 0);
        run.Robot().PressKey(VK_RETURN);
        EXPECT_EQ(run.ExitCode(), 1);
    }
}

// Runs in the test process itself, so the first check holds only while nothing earlier in this
// process left the switch on. The final check shows that turning it off returns the message to 0.
TEST(MsgBoxAutoPlay, MessageIsRegisteredWhileOn) {
    EXPECT_EQ(VMsgBox::AutoPlayCancelMessage(), 0u);
    VMsgBox::SetAutoPlayCancel(true);
    EXPECT_EQ(VMsgBox::AutoPlayCancelMessage(), RegisterWindowMessageA("QueryCancelAutoPlay"));
    VMsgBox::SetAutoPlayCancel(false);
    EXPECT_EQ(VMsgBox::AutoPlayCancelMessage(), 0u);
}
