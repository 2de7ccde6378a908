// The installed agent and its transient copy as real processes under Wine:
// the copy is made and started, requests of the command line reach it, the
// control messages answer and steer it, its schedule and test mode decide
// where and whether it fetches the INFO file, and it deletes itself when it
// ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "AgentScene.h"
#include "support/HttpTestServer.h"
#include "TokenEncode.h"
#include "agent/announce/InformWindowWin.h"
#include "agent/control/TransientCopyWin.h"
#include "agent/schedule/UpdateCycle.h"
#include "base/Utils.h"
#include "process/ProcessViewerWin.h"
#include "support/MsgBoxRobot.h"
#include "support/TempFolder.h"

using namespace agenttest;
using namespace testsupport;

namespace {

constexpr UINT kShutDownMsg = 1123;
constexpr UINT kLocalMsg = 1124;
constexpr UINT kAgentMsg = 1125;
// The listener's own message number.
constexpr UINT kListenerMsg = WM_APP + 16;

constexpr DWORD kStartBound = 60000;
constexpr DWORD kEventBound = 60000;

const char* const kInfoText = "[NewSetup]\r\nVersionNew=1\r\nStamp=7\r\nProgramName=AgentTest\r\n";

std::string ListenerSwitch(const Listener& listener) {
    return "/WM_MSG=" + std::to_string(reinterpret_cast<uintptr_t>(listener.Window())) + ":" +
           std::to_string(listener.Message());
}

LRESULT Command(HWND copy, WPARAM code, LPARAM argument) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(copy, kAgentMsg, code, argument, SMTO_NORMAL, 30000, &result);
    return static_cast<LRESULT>(result);
}

// Answers the one box of the copy's process with its first button; returns
// the box's text, or "<no box>".
std::string AnswerCopyBox(DWORD processId, DWORD timeoutMs) {
    MsgBoxRobot robot;
    if (!robot.Attach(timeoutMs, processId)) return "<no box>";
    return AnswerBox(robot, false);
}

DWORD ProcessOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

class AgentProcessTest : public ::testing::Test {};

TEST_F(AgentProcessTest, InstalledAgentStartsOneCopyThatTakesRequestsAndDeletesItselfWhenStopped) {
    AgentScene scene("start");
    ASSERT_EQ(scene.SetUpError(), "");
    ASSERT_TRUE(scene.RunAgent(""));
    const HWND copy = scene.WaitCopyWindow(kStartBound);
    ASSERT_NE(copy, nullptr) << "no transient copy runs";
    EXPECT_TRUE(PathExists(scene.CopyPath()));

    // A second start while the copy runs makes no new copy but forwards the
    // listener: event 50 names the copy that ran already.
    Listener listener(kListenerMsg);
    ASSERT_TRUE(scene.RunAgent(ListenerSwitch(listener)));
    ASSERT_TRUE(listener.WaitFor(50, 1, kEventBound));
    ASSERT_TRUE(listener.WaitFor(51, 1, kEventBound));
    EXPECT_EQ(listener.Details(50).front(), reinterpret_cast<LPARAM>(copy));
    EXPECT_EQ(listener.Details(51).front(), 1125);

    ASSERT_TRUE(scene.RunAgent("/STOP=2"));
    EXPECT_TRUE(scene.WaitCopyGone(kStartBound)) << "the copy did not end or left its file";
    // Its message loop's end is told to the listener.
    EXPECT_TRUE(listener.WaitFor(43, 1, kEventBound));
}

TEST_F(AgentProcessTest, CommandsReadAndWriteTheOriginalFileAndFetchTheInfoFile) {
    AgentScene scene("commands");
    ASSERT_EQ(scene.SetUpError(), "");
    ASSERT_TRUE(scene.PublishInfo(kInfoText));
    Listener listener(kListenerMsg);
    ASSERT_TRUE(scene.RunAgent(ListenerSwitch(listener)));
    ASSERT_TRUE(listener.WaitFor(50, 1, kEventBound));
    const HWND copy = reinterpret_cast<HWND>(listener.Details(50).front());

    EXPECT_EQ(Command(copy, 7, 0), 0) << "the idle agent's activity";
    const std::string before = ReadWholeFile(scene.OriginalPath());
    EXPECT_EQ(Command(copy, 99, 5), 0);
    EXPECT_EQ(Command(copy, 6, 5), 0);
    // 12 (write ProbeSecondsInterval) above bit 31: no command of the table.
    if (sizeof(WPARAM) > 4) {
        EXPECT_EQ(Command(copy, static_cast<WPARAM>(0x10000000Cull), 5), 0);
    }
    EXPECT_EQ(ReadWholeFile(scene.OriginalPath()), before) << "an unknown command changed the ORIGINAL file";

    EXPECT_EQ(Command(copy, 12, 3600), 0);
    EXPECT_EQ(Command(copy, 13, -5), 0);
    EXPECT_EQ(Command(copy, 14, 45000), 0);
    EXPECT_EQ(Command(copy, 15, 46000), 0);
    EXPECT_EQ(Command(copy, 8, 0), 3600);
    EXPECT_EQ(Command(copy, 9, 0), -5);
    EXPECT_EQ(Command(copy, 10, 0), 45000);
    EXPECT_EQ(Command(copy, 11, 0), 46000);
    EXPECT_EQ(Command(copy, 4, 0), 1) << "VersionOriginal";
    const std::string original = ReadWholeFile(scene.OriginalPath());
    for (const char* entry : {"ProbeSecondsInterval=3600", "ReAskSecondsInterval=-5", "ProbeSecondsLast=45000",
                              "ReAskSecondsLast=46000", "__ProbeSecondsLast=", "__ReAskSecondsLast="}) {
        EXPECT_NE(original.find(entry), std::string::npos) << entry << " missing in\n" << original;
    }

    // Just the INFO file, between the events 40 (1) and 40 (2).
    EXPECT_EQ(Command(copy, 32, 0), 0);
    ASSERT_TRUE(listener.WaitFor(40, 2, kEventBound));
    EXPECT_EQ(listener.Details(40), (std::vector<LPARAM>{1, 2}));
    EXPECT_EQ(ReadWholeFile(scene.InfoPath()), kInfoText);
    EXPECT_EQ(scene.InfoRequests(), 1);
    EXPECT_EQ(Command(copy, 5, 0), 1) << "VersionNew of the fetched INFO file";

    // A listener with message 0 gets nothing: a second fetch (a new INFO
    // text, so its arrival is seen) posts no event, which shows once the
    // listener registers again and its events 50 follow directly.
    const std::string second = std::string(kInfoText) + "ValidVersions=1\r\n";
    ASSERT_TRUE(scene.PublishInfo(second));
    SendMessageTimeoutA(copy, kLocalMsg, reinterpret_cast<WPARAM>(listener.Window()), 0, SMTO_NORMAL, 30000, nullptr);
    EXPECT_EQ(Command(copy, 32, 0), 0);
    ASSERT_TRUE(WaitUntilPumping([&] { return ReadWholeFile(scene.InfoPath()) == second; }, kEventBound));
    SendMessageTimeoutA(copy, kLocalMsg, reinterpret_cast<WPARAM>(listener.Window()), kListenerMsg, SMTO_NORMAL, 30000,
                        nullptr);
    ASSERT_TRUE(listener.WaitFor(50, 2, kEventBound));
    listener.Pump();
    EXPECT_EQ(listener.Details(40).size(), 2u) << "events reached a listener with message 0";

    PostMessageA(copy, kShutDownMsg, 0, 0);
    EXPECT_TRUE(scene.WaitCopyGone(kStartBound));
}

TEST_F(AgentProcessTest, TestRequestFromAColdStartChecksOnceAndEndsTheCopyEachTime) {
    AgentScene scene("test2");
    ASSERT_EQ(scene.SetUpError(), "");
    ASSERT_TRUE(scene.PublishInfo(kInfoText));
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(scene.RunAgent("/TEST=2"));
        const HWND copy = scene.WaitCopyWindow(kStartBound);
        ASSERT_NE(copy, nullptr);
        // An on-demand check asks first (Yes), and when it did nothing it
        // reports that with one box.
        MsgBoxRobot question;
        ASSERT_TRUE(question.Attach(kEventBound, ProcessOf(copy))) << "no question before the check";
        size_t buttons = 0;
        ASSERT_NE(AnswerBox(question, false, &buttons), "<no buttons>");
        EXPECT_EQ(buttons, 2u);
        ASSERT_TRUE(question.WaitClosed(kEventBound));
        const std::string report = AnswerCopyBox(ProcessOf(copy), kEventBound);
        ASSERT_NE(report, "<no box>");
        ASSERT_NE(report, "<no buttons>");
        EXPECT_NE(report.find("No new version of AgentTest."), std::string::npos) << report;
        ASSERT_TRUE(scene.WaitCopyGone(kStartBound)) << "the copy did not end after its test\n" << scene.Logs();
        EXPECT_EQ(scene.InfoRequests(), round);
    }
}

// The tick that posts the quit message does no check, even when one is due
// at it. "/STOP=0 /TEST=0" to a running copy posts the end request before
// the update-now request: whichever tick follows the first is the quit tick
// and would have been due, however the ticks fall on a loaded machine.
TEST_F(AgentProcessTest, QuitTickDoesNoCheckButAnUntouchedDueTickDoes) {
    AgentScene scene("quittick");
    ASSERT_EQ(scene.SetUpError(), "");
    ASSERT_TRUE(scene.PublishInfo(kInfoText));
    ASSERT_TRUE(scene.RunAgent(""));
    ASSERT_NE(scene.WaitCopyWindow(kStartBound), nullptr);
    ASSERT_TRUE(scene.RunAgent("/STOP=0 /TEST=0"));
    ASSERT_TRUE(scene.WaitCopyGone(kStartBound));
    EXPECT_EQ(scene.InfoRequests(), 0) << "the quit tick went on to a check";

    // Without the stop the same request checks once.
    Listener listener(kListenerMsg);
    ASSERT_TRUE(scene.RunAgent(ListenerSwitch(listener) + " /TEST=0"));
    ASSERT_TRUE(listener.WaitFor(40, 2, kEventBound));
    EXPECT_EQ(scene.InfoRequests(), 1);
}

TEST_F(AgentProcessTest, TestModeTakesTheInfoFileFromItsFolderEveryFiveSeconds) {
    AgentScene scene("testmode");
    ASSERT_EQ(scene.SetUpError(), "");
    TempFolder local;
    const std::string localInfo = std::string(kInfoText) + "ProgramName=FromFolder\r\n";
    ASSERT_TRUE(WriteWholeFile(local.Path() + scene.InfoName(), localInfo));
    TestModeRegistry registry("1", TestModeRegistry::Today(), local.Path().substr(0, local.Path().size() - 1));
    ASSERT_TRUE(registry.Ok());
    ASSERT_TRUE(scene.WriteOriginal(
        {{"ProbeSecondsInterval", "86400"}, {"ProbeSecondsLast", std::to_string(Utils::GetNowSeconds())}}));
    Listener listener(kListenerMsg);
    ASSERT_TRUE(scene.RunAgent(ListenerSwitch(listener)));
    // Two checks, five seconds apart, despite the interval of a day.
    ASSERT_TRUE(listener.WaitFor(40, 4, kEventBound));
    EXPECT_EQ(ReadWholeFile(scene.InfoPath()), localInfo);
    EXPECT_EQ(scene.InfoRequests(), 0) << "test mode asked the server";
}

TEST_F(AgentProcessTest, TestModeOfYesterdayIsOff) {
    AgentScene scene("yesterday");
    ASSERT_EQ(scene.SetUpError(), "");
    ASSERT_TRUE(scene.PublishInfo(kInfoText));
    TempFolder local;
    ASSERT_TRUE(WriteWholeFile(local.Path() + scene.InfoName(), "[NewSetup]\r\nVersionNew=9\r\n"));
    TestModeRegistry registry("1", TestModeRegistry::Yesterday(), local.Path().substr(0, local.Path().size() - 1));
    ASSERT_TRUE(registry.Ok());
    Listener listener(kListenerMsg);
    ASSERT_TRUE(scene.RunAgent(ListenerSwitch(listener) + " /TEST=1"));
    ASSERT_TRUE(listener.WaitFor(40, 2, kEventBound));
    EXPECT_EQ(ReadWholeFile(scene.InfoPath()), kInfoText);
    EXPECT_EQ(scene.InfoRequests(), 1);
    // "/TEST=1" from a cold start ends the copy two ticks later.
    EXPECT_TRUE(scene.WaitCopyGone(kStartBound));
}

TEST_F(AgentProcessTest, CopyAppliesTheOverrideListItWasStartedWith) {
    AgentScene scene("overrides");
    ASSERT_EQ(scene.SetUpError(), "");
    ASSERT_TRUE(scene.PublishInfo(kInfoText));
    ASSERT_TRUE(scene.WriteOriginal({{"ProbeSecondsInterval", "0"}}));
    // Slot 0 = 1: ask before every check. The answer No ends the check.
    ASSERT_TRUE(scene.RunAgent("/TRANSIENT=|1|255|255|255|255|255|255|255| /DELAY=0"));
    const HWND copy = scene.WaitCopyWindow(kStartBound);
    ASSERT_NE(copy, nullptr);
    MsgBoxRobot robot;
    ASSERT_TRUE(robot.Attach(kEventBound, ProcessOf(copy))) << "the copy did not ask before its check";
    size_t buttons = 0;
    EXPECT_NE(AnswerBox(robot, true, &buttons), "<no buttons>");
    EXPECT_EQ(buttons, 2u) << "not a yes/no question";
    PostMessageA(copy, kShutDownMsg, 0, 0);
    EXPECT_TRUE(scene.WaitCopyGone(kStartBound));
    EXPECT_EQ(scene.InfoRequests(), 0) << "the declined check fetched the INFO file";
}

// While the copy asks its download question, requests of other programs
// still reach its main window (not the box, which would drop them): a
// listener registers at once, the question stays open, and "/STOP=0" ends
// the copy at the first tick after the question was answered.
TEST_F(AgentProcessTest, RequestsReachTheCopyWhileItsQuestionIsOpen) {
    AgentScene scene("boxopen");
    ASSERT_EQ(scene.SetUpError(), "");
    ASSERT_TRUE(httptest::Publish("boxopen_setup.exe", std::string(1000, 'u')));
    ASSERT_TRUE(scene.PublishInfo(
        "[NewSetup]\r\nVersionNew=2\r\nStamp=8\r\nProgramName=BoxOpen\r\nDownloadURL_UPDATE=" + scene.InfoLocation() +
        "\r\nNameOfUpdateFile=boxopen_setup.exe\r\nSizeOfUpdateFile=1000\r\n"
        "RequestConfirmationBeforeDownload=1\r\n"));
    ASSERT_TRUE(scene.WriteOriginal({{"ProbeSecondsInterval", "0"}}));
    ASSERT_TRUE(scene.RunAgent(""));
    const HWND copy = scene.WaitCopyWindow(kStartBound);
    ASSERT_NE(copy, nullptr);
    MsgBoxRobot question;
    ASSERT_TRUE(question.Attach(kEventBound, ProcessOf(copy))) << "no question before the download\n" << scene.Logs();

    Listener listener(kListenerMsg);
    ASSERT_TRUE(scene.RunAgent(ListenerSwitch(listener) + " /STOP=0"));
    ASSERT_TRUE(listener.WaitFor(50, 1, kEventBound)) << "the request was lost while the question was open";
    EXPECT_EQ(listener.Details(50).front(), reinterpret_cast<LPARAM>(copy));
    EXPECT_TRUE(IsWindow(question.Box())) << "the question did not stay open";
    EXPECT_TRUE(PathExists(scene.CopyPath()));

    size_t buttons = 0;
    EXPECT_NE(AnswerBox(question, true, &buttons), "<no buttons>");
    EXPECT_EQ(buttons, 2u) << "not the yes/no question";
    EXPECT_TRUE(scene.WaitCopyGone(kStartBound)) << "the copy did not end after the answer\n" << scene.Logs();
    EXPECT_EQ(ReadWholeFile(scene.Folder() + "boxopen_setup.exe"), "") << "the declined update was fetched";
}

// A check whose record cannot be written into the ORIGINAL file acts no
// further (no question, no download) and ends the automatic checks of the
// run, though every tick is due by its schedule; an on-demand check reports
// why.
TEST_F(AgentProcessTest, OriginalFileThatCannotBeWrittenEndsTheChecksOfTheRun) {
    AgentScene scene("readonly");
    ASSERT_EQ(scene.SetUpError(), "");
    ASSERT_TRUE(httptest::Publish("readonly_setup.exe", std::string(1000, 'r')));
    ASSERT_TRUE(scene.PublishInfo(
        "[NewSetup]\r\nVersionNew=2\r\nStamp=8\r\nProgramName=ReadOnly\r\nDownloadURL_UPDATE=" + scene.InfoLocation() +
        "\r\nNameOfUpdateFile=readonly_setup.exe\r\nSizeOfUpdateFile=1000\r\n"
        "RequestConfirmationBeforeDownload=1\r\n"));
    // -2: every tick from the fourth on is due.
    ASSERT_TRUE(scene.WriteOriginal({{"ProbeSecondsInterval", "-2"}}));
    // Held open without write sharing: it reads, but cannot be written.
    HANDLE hold = CreateFileA(scene.OriginalPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    const std::string refusal = StubAU::UnwritableRecordText("ProbeSecondsLast", scene.OriginalPath());

    ASSERT_TRUE(scene.RunAgent(""));
    ASSERT_TRUE(WaitUntilPumping([&] { return scene.Logs().find(refusal) != std::string::npos; }, kEventBound))
        << scene.Logs();
    const HWND copy = scene.WaitCopyWindow(kStartBound);
    ASSERT_NE(copy, nullptr);
    // Three more ticks are counted before the copy quits, each due by the
    // schedule; a question would hold the copy.
    PostMessageA(copy, kShutDownMsg, 3, 0);
    EXPECT_TRUE(scene.WaitCopyGone(kStartBound)) << "the copy went on checking\n" << scene.Logs();
    EXPECT_EQ(scene.InfoRequests(), 1);
    EXPECT_FALSE(PathExists(scene.Folder() + "readonly_setup.exe"));

    // On demand: asked first (Yes), then the reason in an error box.
    ASSERT_TRUE(scene.RunAgent("/TEST=2"));
    const HWND second = scene.WaitCopyWindow(kStartBound);
    ASSERT_NE(second, nullptr);
    MsgBoxRobot question;
    ASSERT_TRUE(question.Attach(kEventBound, ProcessOf(second)));
    ASSERT_NE(AnswerBox(question, false), "<no buttons>");
    ASSERT_TRUE(question.WaitClosed(kEventBound));
    const std::string report = AnswerCopyBox(ProcessOf(second), kEventBound);
    EXPECT_NE(report.find("Cannot write ProbeSecondsLast"), std::string::npos) << report;
    EXPECT_TRUE(scene.WaitCopyGone(kStartBound)) << scene.Logs();
    EXPECT_EQ(scene.InfoRequests(), 2);
    EXPECT_FALSE(PathExists(scene.Folder() + "readonly_setup.exe"));
    CloseHandle(hold);
}

// A listener is a window of its own with a message of its own: the
// broadcast handle (every top-level window would get the events, this
// listener's too) and a system message (WM_CLOSE would close the listener)
// are refused, logged, and leave no listener.
TEST_F(AgentProcessTest, ListenerOfEveryWindowOrOfASystemMessageIsRefused) {
    AgentScene scene("listener");
    ASSERT_EQ(scene.SetUpError(), "");
    ASSERT_TRUE(scene.RunAgent(""));
    const HWND copy = scene.WaitCopyWindow(kStartBound);
    ASSERT_NE(copy, nullptr);
    Listener listener(kListenerMsg);
    const auto registerListener = [&](WPARAM window, LPARAM message) {
        SendMessageTimeoutA(copy, kLocalMsg, window, message, SMTO_NORMAL, 30000, nullptr);
    };
    registerListener(0xFFFF, kListenerMsg);
    registerListener(reinterpret_cast<WPARAM>(listener.Window()), WM_CLOSE);
    registerListener(reinterpret_cast<WPARAM>(listener.Window()), WM_USER - 1);
    // The events of a proper registration come after anything the refused
    // ones would have posted to this thread.
    registerListener(reinterpret_cast<WPARAM>(listener.Window()), kListenerMsg);
    ASSERT_TRUE(listener.WaitFor(50, 1, kEventBound));
    ASSERT_TRUE(listener.WaitFor(51, 1, kEventBound));
    listener.Pump();
    EXPECT_TRUE(IsWindow(listener.Window())) << "a system message reached the listener";
    EXPECT_EQ(listener.Details(50).size(), 1u) << "a broadcast reached the listener";
    EXPECT_NE(scene.Logs().find("wm_LocalMsg refused"), std::string::npos) << scene.Logs();
    PostMessageA(copy, kShutDownMsg, 0, 0);
    EXPECT_TRUE(scene.WaitCopyGone(kStartBound));
}

// The copy cannot be replaced while it is in use (by the agent of another
// session, say): an older file there is not started in place of this agent,
// while one equal to this agent still is.
TEST_F(AgentProcessTest, CopyInUseThatDiffersIsNotStarted) {
    AgentScene scene("inuse");
    ASSERT_EQ(scene.SetUpError(), "");
    const std::string agent = ReadWholeFile(scene.AgentPath());
    ASSERT_TRUE(WriteWholeFile(scene.CopyPath(), agent + std::string(512, '\0')));
    HANDLE hold = CreateFileA(scene.CopyPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(scene.RunAgent(""));
    // The installed agent ends after it started the copy: a started copy
    // would be listed now.
    EXPECT_EQ(ProcessViewer::FindPidBySnapshot("X_" + scene.AgentName(), false), 0u) << "the older copy was started";
    EXPECT_NE(scene.Logs().find(StubAU::CopyNotStartedLine(scene.CopyPath())), std::string::npos) << scene.Logs();
    CloseHandle(hold);

    ASSERT_TRUE(WriteWholeFile(scene.CopyPath(), agent));
    hold = CreateFileA(scene.CopyPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(scene.RunAgent(""));
    EXPECT_NE(scene.WaitCopyWindow(kStartBound), nullptr) << "the copy equal to this agent was not started";
    CloseHandle(hold);
}

// The announcement window waits for its reader inside a tick, and the ticks
// wait for it; an end request (wm_ShutDown 0) still ends the agent: the
// window gives way and the next tick quits.
TEST_F(AgentProcessTest, ShutDownZeroWhileTheInformWindowIsOpenEndsTheAgent) {
    AgentScene scene("informquit");
    ASSERT_EQ(scene.SetUpError(), "");
    const std::string inform = "x|" + Stubpack::ScrambleToken(kToken, 17) + "|a|b|Hello";
    ASSERT_TRUE(httptest::Publish("informquit.inform", inform));
    ASSERT_TRUE(
        scene.PublishInfo("[NewSetup]\r\nVersionNew=2\r\nStamp=7\r\nProgramName=InformQuit\r\n"
                          "DownloadURL_UPDATE=" +
                          scene.InfoLocation() +
                          "\r\n[General]\r\nAutoInform=1\r\n"
                          "[AutoInform]\r\nNameOfInformFile=informquit.inform\r\nSizeOfInformFile=" +
                          std::to_string(inform.size()) + "\r\nDownloadURL_INFORM=http://example.test/\r\n"));
    ASSERT_TRUE(scene.WriteOriginal({{"ProbeSecondsInterval", "0"}}));
    ASSERT_TRUE(scene.RunAgent(""));
    const HWND copy = scene.WaitCopyWindow(kStartBound);
    ASSERT_NE(copy, nullptr);
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntilPumping(
        [&] {
            window = FindWindowA(StubInformDlg::kInformClassName, nullptr);
            return window && IsWindowVisible(window) && ProcessOf(window) == ProcessOf(copy);
        },
        kEventBound))
        << "no announcement window\n"
        << scene.Logs();

    // The way another process asks: the installed agent forwards "/STOP=0"
    // to the copy's main window.
    ASSERT_TRUE(scene.RunAgent("/STOP=0"));
    EXPECT_TRUE(scene.WaitCopyGone(kStartBound)) << "the agent did not end\n" << scene.Logs();
    EXPECT_FALSE(IsWindow(window));
    // The window was shown: its version counts as announced.
    EXPECT_NE(ReadWholeFile(scene.OriginalPath()).find("VersionOriginal=2"), std::string::npos);
}

}  // namespace
