// The roles of the launcher, as started programs show them: windows, agent
// log, trace lines, exit codes, and a second start of the same file.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LauncherTestSupport.h"
#include "base/FilesWin.h"
#include "process/ProcessViewerWin.h"
#include "support/PackLauncher.h"
#include "support/LauncherRun.h"
#include "support/MainWindowRobot.h"
#include "support/SelfDeleteSlot.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TraceCapture.h"
#include "support/Waits.h"

using namespace testsupport;
using namespace launchertest;

namespace {

const std::vector<std::string> kAgentPackage = {"--auto-update-agent", "--agent-name", "appupd.exe",
                                                "--agent-log",         "--info-file",  "appupd.ini"};

std::vector<std::string> Decisions(const char* running, const char* plain, const char* transient) {
    return {std::string("X_ExeIsRunning=") + running, std::string("ThisIs_Plain_AutoUpdate_Exe=") + plain,
            std::string("ThisIs_X_AutoUpdate_Exe=") + transient};
}

// wm_ShutDown: the transient copy quits at the (wParam+1)-th tick after it.
constexpr UINT kShutDownMsg = 1123;

// Stands in the expected log for the path of the transient copy.
const char* const kCopyMark = "<copy>";

// The transient copy the installed agent at exePath makes: "X_" and its
// name, in its folder.
std::string CopyOf(const std::string& exePath) {
    const size_t slash = exePath.find_last_of('\\');
    return exePath.substr(0, slash + 1) + "X_" + exePath.substr(slash + 1);
}

// The main window of the copy started from copyPath, waiting up to
// timeoutMs; nullptr when none appeared.
HWND WaitCopyWindow(const std::string& copyPath, DWORD timeoutMs) {
    HWND window = nullptr;
    WaitUntil([&] { return (window = ProcessViewer::FindProgramMainWindow(copyPath, true)) != nullptr; }, timeoutMs);
    return window;
}

// Tells the running copy to quit at its next tick and waits until its window
// and its file (it deletes itself) are gone, then until its self-deleting
// batch is gone too. True when nothing of the copy is left.
bool EndCopy(const std::string& copyPath) {
    const HWND window = WaitCopyWindow(copyPath, 30000);
    if (window != nullptr) PostMessageA(window, kShutDownMsg, 0, 0);
    const bool gone = WaitUntil(
        [&] { return ProcessViewer::FindProgramMainWindow(copyPath, true) == nullptr && !PathExists(copyPath); },
        30000);
    return SelfDeleteSlot::WaitUntilNoBatch(10000) && gone;
}

// Ends a copy a test leaves running when it stops early, before the copy's
// folder is removed.
class CopyGuard {
public:
    explicit CopyGuard(const std::string& copyPath) : copyPath_(copyPath) {}
    ~CopyGuard() {
        if (PathExists(copyPath_)) EndCopy(copyPath_);
    }
    CopyGuard(const CopyGuard&) = delete;
    CopyGuard& operator=(const CopyGuard&) = delete;

private:
    std::string copyPath_;
};

// The lines of one process in a log the installed agent and its copy share:
// those with its prefix (" X " for the copy, three blanks otherwise).
std::vector<LogLine> LinesWithPrefix(const std::vector<LogLine>& log, const std::string& prefix) {
    std::vector<LogLine> own;
    for (const LogLine& line : log) {
        if (line.prefix == prefix) own.push_back(line);
    }
    return own;
}

// The expected lines with kCopyMark replaced by copyPath.
std::vector<std::string> WithCopyPath(std::vector<std::string> lines, const std::string& copyPath) {
    for (std::string& line : lines) {
        const size_t at = line.find(kCopyMark);
        if (at != std::string::npos) line.replace(at, std::string(kCopyMark).size(), copyPath);
    }
    return lines;
}

// The messages between "DoRunStubWin() --- Start" and "--- End".
std::vector<std::string> RunMessages(const std::vector<std::string>& log) {
    std::vector<std::string> run;
    bool inside = false;
    for (const std::string& m : log) {
        if (m == "DoRunStubWin() --- End") break;
        if (inside) run.push_back(m);
        if (m == "DoRunStubWin() --- Start") inside = true;
    }
    return run;
}

// How many lines of the agent log of the launcher at exePath say message.
int CountMessages(const std::string& exePath, const std::string& message) {
    const std::vector<std::string> messages = Messages(ReadAgentLog(AgentLogOf(exePath)));
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

struct RoleCase {
    const char* what;
    std::vector<std::string> package;
    const char* exeName;
    const char* standInClass;  // a window the test holds open, or nullptr
    const char* windowClass;   // the class of the window the launcher must open ("" none; "=path" its own path)
    bool quitsByItself;        // ends without being closed
    std::vector<std::string> logBetween;  // own log between Start and End of DoRunStubWin; empty: no log at all
    bool deletesItself;
    bool makesCopy;  // starts the transient copy X_<name> next to itself
};

TEST(StubRoles, EachRoleDoesItsWork) {
    using V = std::vector<std::string>;
    auto concat = [](V a, const V& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const RoleCase cases[] = {
        {"setup launcher", {}, "setup.exe", nullptr, "=path", true, {}, false, false},
        {"installed agent", kAgentPackage, "appupd.exe", nullptr, "", true,
         concat(
             Decisions("FALSE", "TRUE", "FALSE"),
             {"CreateAndRun_X_Exe() --- Start", "Wait 0 SEC", "Create X_ File ", std::string("WinExec: ") + kCopyMark,
              "CreateAndRun_X_Exe() --- End", "HandleParamOK() --- Start", "HandleParamOK() --- End"}),
         false, true},
        {"installed agent, copy running", kAgentPackage, "appupd.exe", ".AutoUpdate.X_appupd", "", true,
         concat(Decisions("TRUE", "TRUE", "FALSE"), {"CreateAndRun_X_Exe() --- Start", "CreateAndRun_X_Exe() --- End",
                                                     "HandleParamOK() --- Start", "HandleParamOK() --- End"}),
         false, false},
        {"transient copy", kAgentPackage, "X_appupd.exe", nullptr, ".AutoUpdate.X_appupd", false,
         concat(Decisions("FALSE", "FALSE", "TRUE"),
                {"CheckTestMode", "WinMain", ".. CloseMainWindow() - Start", ".. CloseMainWindow() - End",
                 ".. CloseMainWindow() - Start", ".. CloseMainWindow() - End", ".. DestroyMainWindow() - Start",
                 ".. DestroyMainWindow() - End", "DeleteMySelf"}),
         true, false},
        {"agent file under another name", kAgentPackage, "renamed.exe", nullptr, ".AutoUpdate.renamed", false,
         concat(Decisions("FALSE", "FALSE", "FALSE"),
                {".. CloseMainWindow() - Start", ".. CloseMainWindow() - End", ".. CloseMainWindow() - Start",
                 ".. CloseMainWindow() - End", ".. DestroyMainWindow() - Start", ".. DestroyMainWindow() - End"}),
         false, false},
    };
    SelfDeleteSlot slot;  // the transient copy deletes itself
    ASSERT_TRUE(slot.Held());
    TraceCapture capture;  // the agent's ticks trace their count
    ASSERT_TRUE(capture.Ready());
    int minute = 0;
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::string exe = temp.Path() + c.exeName;
        const CopyGuard guard(CopyOf(exe));
        ASSERT_EQ(PackLauncher(exe, c.package, 4, 10 + minute++, 12), "");
        std::unique_ptr<StandInWindow> standIn;
        if (c.standInClass) standIn.reset(new StandInWindow(c.standInClass));

        ChildProcess child;
        ASSERT_TRUE(child.Start(Quote(exe)));
        DWORD code = 99;
        const std::string windowClass = std::string(c.windowClass) == "=path" ? exe : c.windowClass;
        if (windowClass.empty()) {
            const LaunchResult watched = WatchUntilEnd(child, 30000);
            ASSERT_TRUE(watched.ended);
            EXPECT_FALSE(watched.sawWindow);
        } else {
            MainWindowRobot robot;
            ASSERT_TRUE(robot.Attach(windowClass, 30000, child.Id()));
            EXPECT_FALSE(robot.Visible());
            if (!c.quitsByItself) {
                // Several ticks of the work timer go by (the counter starts at -3);
                // the agent's tick ends nothing.
                EXPECT_TRUE(capture.WaitForLine(std::to_string(child.Id()) + " AutoUpdateTimerCount=0", 30000));
                EXPECT_FALSE(child.Wait(0));
                robot.PostClose();
                // The first close has been handled once its end is logged and a
                // message sent after it is answered: the window is still there.
                EXPECT_TRUE(WaitUntil([&exe] { return CountMessages(exe, ".. CloseMainWindow() - End") == 1; }, 30000));
                DWORD_PTR answer = 0;
                EXPECT_NE(SendMessageTimeoutA(robot.Window(), WM_NULL, 0, 0, SMTO_NORMAL, 30000, &answer), 0);
                EXPECT_TRUE(IsWindow(robot.Window()));
                robot.PostClose();
                EXPECT_TRUE(robot.WaitGone(10000));
            }
        }
        ASSERT_TRUE(child.Wait(30000, &code));
        EXPECT_EQ(code, 0u);

        const std::string copy = CopyOf(exe);
        const std::vector<LogLine> log = ReadAgentLog(AgentLogOf(exe));
        if (c.logBetween.empty()) {
            EXPECT_TRUE(log.empty());
        } else {
            const char* prefix = std::string(c.exeName).compare(0, 2, "X_") == 0 ? " X " : "   ";
            EXPECT_EQ(RunMessages(Messages(LinesWithPrefix(log, prefix))), WithCopyPath(c.logBetween, copy));
        }
        if (c.deletesItself) {
            EXPECT_TRUE(WaitUntilGone(exe, 30000));
            EXPECT_TRUE(SelfDeleteSlot::WaitUntilNoBatch(10000));
        } else {
            // The batch would have been started before the end.
            EXPECT_TRUE(SelfDeleteSlot::Batches().empty());
            EXPECT_TRUE(PathExists(exe));
        }
        if (c.makesCopy) {
            EXPECT_NE(WaitCopyWindow(copy, 30000), nullptr);
            EXPECT_TRUE(EndCopy(copy));
        } else {
            EXPECT_FALSE(PathExists(copy));
        }
    }
}

TEST(StubRoles, AgentLogNeedsTheAgentByteAndFlagBit4) {
    struct Case {
        std::vector<std::string> package;
        bool logs;
        bool makesCopy;  // the agent byte: an installed agent, which starts its transient copy
    };
    const Case cases[] = {
        {{"--auto-update-agent", "--agent-name", "appupd.exe", "--agent-log"}, true, true},
        {{"--auto-update-agent", "--agent-name", "appupd.exe"}, false, true},
        {{"--agent-name", "appupd.exe", "--agent-log"}, false, false},
    };
    SelfDeleteSlot slot;  // the transient copy deletes itself
    ASSERT_TRUE(slot.Held());
    for (const Case& c : cases) {
        TempFolder temp;
        const std::string exe = temp.Path() + "appupd.exe";
        const std::string copy = CopyOf(exe);
        const CopyGuard guard(copy);
        ASSERT_EQ(PackLauncher(exe, c.package, 4, 20, 0), "");
        ChildProcess child;
        ASSERT_TRUE(child.Start(Quote(exe) + " /Note=5"));
        DWORD code = 99;
        ASSERT_TRUE(child.Wait(30000, &code));
        EXPECT_EQ(code, 0u);
        if (c.makesCopy) {
            EXPECT_NE(WaitCopyWindow(copy, 30000), nullptr);
            EXPECT_TRUE(EndCopy(copy));
        } else {
            // Without the agent byte the file is a setup launcher: it ends at its first tick.
            EXPECT_FALSE(PathExists(copy));
        }
        if (!c.logs) {
            EXPECT_FALSE(PathExists(AgentLogOf(exe)));
            continue;
        }
        // The copy writes the same log, each of its lines with the prefix " X ".
        const std::vector<LogLine> log = ReadAgentLog(AgentLogOf(exe));
        const std::vector<std::string> expected = {"",
                                                   "",
                                                   "=== START === " + exe,
                                                   "CommandLine=" + Quote(exe) + " /Note=5",
                                                   "Agent Version=1.0.0.0",
                                                   "DoRunStubWin() --- Start",
                                                   "X_ExeIsRunning=FALSE",
                                                   "ThisIs_Plain_AutoUpdate_Exe=TRUE",
                                                   "ThisIs_X_AutoUpdate_Exe=FALSE",
                                                   "CreateAndRun_X_Exe() --- Start",
                                                   "Wait 0 SEC",
                                                   "Create X_ File ",
                                                   "WinExec: " + copy,
                                                   "CreateAndRun_X_Exe() --- End",
                                                   "HandleParamOK() --- Start",
                                                   "HandleParamOK() --- End",
                                                   "DoRunStubWin() --- End",
                                                   "=== EXIT === " + exe,
                                                   ""};
        EXPECT_EQ(Messages(LinesWithPrefix(log, "   ")), expected);
        const std::vector<LogLine> copyLines = LinesWithPrefix(log, " X ");
        EXPECT_EQ(LinesWithPrefix(log, "   ").size() + copyLines.size(), log.size());
        ASSERT_GT(copyLines.size(), 2u);
        EXPECT_EQ(copyLines[2].message, "=== START === " + copy);
    }
}

TEST(StubRoles, TransientCopyLogsWithItsPrefix) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    TempFolder temp;
    const std::string exe = temp.Path() + "X_appupd.exe";
    const CopyGuard guard(exe);
    ASSERT_EQ(PackLauncher(exe, kAgentPackage, 4, 30, 0), "");
    ChildProcess child;
    ASSERT_TRUE(child.Start(Quote(exe)));
    MainWindowRobot robot;
    ASSERT_TRUE(robot.Attach(".AutoUpdate.X_appupd", 30000, child.Id()));
    robot.PostClose();
    robot.PostClose();
    DWORD code = 99;
    ASSERT_TRUE(child.Wait(30000, &code));
    EXPECT_EQ(code, 0u);
    const std::vector<LogLine> log = ReadAgentLog(AgentLogOf(exe));
    ASSERT_GT(log.size(), 4u);
    EXPECT_EQ(log[2].message, "=== START === " + exe);
    for (const LogLine& line : log) EXPECT_EQ(line.prefix, " X ") << line.message;
    EXPECT_TRUE(WaitUntilGone(exe, 30000));
}

TEST(StubRoles, EntryAndEndTraceLines) {
    SelfDeleteSlot slot;  // the installed agent's transient copy deletes itself
    ASSERT_TRUE(slot.Held());
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    struct Case {
        std::vector<std::string> package;
        const char* exeName;
        const char* flag;
        bool makesCopy;  // the installed agent traces the making of its transient copy
    };
    const Case cases[] = {{{}, "setup.exe", "FALSE", false}, {kAgentPackage, "appupd.exe", "TRUE", true}};
    for (const Case& c : cases) {
        TempFolder temp;
        const std::string exe = temp.Path() + c.exeName;
        const CopyGuard guard(CopyOf(exe));
        ASSERT_EQ(PackLauncher(exe, c.package, 4, 40, 0), "");
        const std::string commandLine = Quote(exe) + " /Some=\"thing else\" /hide";
        ChildProcess child;
        ASSERT_TRUE(child.Start(commandLine));
        DWORD code = 99;
        ASSERT_TRUE(child.Wait(30000, &code));
        EXPECT_EQ(code, 0u);
        const std::string pid = std::to_string(child.Id());
        const std::string endLine = pid + " ==== STUB END ====> " + commandLine + "<";
        ASSERT_TRUE(capture.WaitForLine(endLine, 10000));
        std::vector<std::string> expected = {pid + " ==== STUB START ====> " + commandLine + "<",
                                             pid + " ==== ThisIs_AutoUpdateProg=" + c.flag};
        if (c.makesCopy) {
            // No "/_ZZ=" value follows the first.
            expected.push_back(pid + " CreateAndRun_X_Exe-1 ");
            expected.push_back(pid + " CreateAndRun_X_Exe-2");
        }
        expected.push_back(endLine);
        EXPECT_EQ(capture.LinesStartingWith(pid + " "), expected);
        // The end line is followed by an empty line (lines of other programs may
        // come between; they begin with their own process id).
        const std::vector<std::string> lines = capture.Lines();
        size_t at = 0;
        while (at < lines.size() && lines[at] != endLine) ++at;
        ++at;
        while (at < lines.size() && !lines[at].empty() && lines[at].compare(0, pid.size() + 1, pid + " ") != 0) ++at;
        ASSERT_LT(at, lines.size());
        EXPECT_EQ(lines[at], "");
        if (c.makesCopy) {
            EXPECT_NE(WaitCopyWindow(CopyOf(exe), 30000), nullptr);
            EXPECT_TRUE(EndCopy(CopyOf(exe)));
        }
    }
}

TEST(StubRoles, SecondStartOfTheSameSetupFileDoesNothing) {
    TempFolder temp;
    const std::string exe = temp.Path() + "setup.exe";
    ASSERT_EQ(PackLauncher(exe, {"--text", "English:s0=Second"}, 4, 50, 0), "");
    // The first start's window: a setup launcher's class is its own path.
    StandInWindow first(exe);
    ASSERT_NE(first.Window(), nullptr);
    ChildProcess second;
    ASSERT_TRUE(second.Start(Quote(exe)));
    const LaunchResult watched = WatchUntilEnd(second, 30000);
    ASSERT_TRUE(watched.ended);
    EXPECT_FALSE(watched.sawWindow);
    DWORD code = 99;
    ASSERT_TRUE(second.Wait(0, &code));
    EXPECT_EQ(code, 0u);
}

}  // namespace
