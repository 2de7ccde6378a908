// The roles of the launcher, as started programs show them: windows, agent
// log, trace lines, exit codes, and a second start of the same file.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LauncherTestSupport.h"
#include "base/Files.h"
#include "support/MainWindowRobot.h"
#include "support/SelfDeleteSlot.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TraceCapture.h"
#include "support/Waits.h"

using namespace testsupport;
using namespace launchertest;

namespace {

const std::vector<std::string> kAgentPackage = {"--auto-update-agent", "--agent-name", "appupd.exe", "--agent-log",
                                                "--info-file", "appupd.ini"};

std::vector<std::string> Decisions(const char* running, const char* plain, const char* transient) {
  return {std::string("X_ExeIsRunning=") + running, std::string("ThisIs_Plain_AutoUpdate_Exe=") + plain,
          std::string("ThisIs_X_AutoUpdate_Exe=") + transient};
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
  std::vector<std::string> logBetween;  // log between Start and End of DoRunStubWin; empty: no log at all
  bool deletesItself;
};

TEST(StubRoles, EachRoleDoesItsWork) {
  using V = std::vector<std::string>;
  auto concat = [](V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const RoleCase cases[] = {
      {"setup launcher", {}, "setup.exe", nullptr, "=path", true, {}, false},
      {"installed agent", kAgentPackage, "appupd.exe", nullptr, "", true, Decisions("FALSE", "TRUE", "FALSE"), false},
      {"installed agent, copy running", kAgentPackage, "appupd.exe", ".AutoUpdate.X_appupd", "", true,
       Decisions("TRUE", "TRUE", "FALSE"), false},
      {"transient copy", kAgentPackage, "X_appupd.exe", nullptr, ".AutoUpdate.X_appupd", false,
       concat(Decisions("FALSE", "FALSE", "TRUE"),
              {"CheckTestMode", "WinMain", ".. CloseMainWindow() - Start", ".. CloseMainWindow() - End",
               ".. CloseMainWindow() - Start", ".. CloseMainWindow() - End", ".. DestroyMainWindow() - Start",
               ".. DestroyMainWindow() - End", "DeleteMySelf"}),
       true},
      {"agent file under another name", kAgentPackage, "renamed.exe", nullptr, ".AutoUpdate.renamed", false,
       concat(Decisions("FALSE", "FALSE", "FALSE"),
              {".. CloseMainWindow() - Start", ".. CloseMainWindow() - End", ".. CloseMainWindow() - Start",
               ".. CloseMainWindow() - End", ".. DestroyMainWindow() - Start", ".. DestroyMainWindow() - End"}),
       false},
  };
  SelfDeleteSlot slot;  // the transient copy deletes itself
  ASSERT_TRUE(slot.Held());
  int minute = 0;
  for (const RoleCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const std::string exe = temp.Path() + c.exeName;
    ASSERT_EQ(PackLauncher(exe, c.package, 4, 10 + minute++, 12), "");
    std::unique_ptr<StandInWindow> standIn;
    if (c.standInClass) standIn.reset(new StandInWindow(c.standInClass));

    ChildProcess child;
    ASSERT_TRUE(child.Start(Quote(exe)));
    DWORD code = 99;
    const std::string windowClass = std::string(c.windowClass) == "=path" ? exe : c.windowClass;
    if (windowClass.empty()) {
      bool sawWindow = true;
      ASSERT_TRUE(WaitWatchingWindows(child, 30000, sawWindow));
      EXPECT_FALSE(sawWindow);
    } else {
      MainWindowRobot robot;
      ASSERT_TRUE(robot.Attach(windowClass, 30000, child.Id()));
      EXPECT_FALSE(robot.Visible());
      if (!c.quitsByItself) {
        // Several ticks of the work timer go by; the agent's tick ends nothing.
        EXPECT_FALSE(child.Wait(3000));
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

    const std::vector<LogLine> log = ReadAgentLog(AgentLogOf(exe));
    if (c.logBetween.empty()) {
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_EQ(RunMessages(Messages(log)), c.logBetween);
    }
    if (c.deletesItself) {
      EXPECT_TRUE(WaitUntilGone(exe, 30000));
      EXPECT_TRUE(WaitUntilGone(SelfDeleteSlot::BatchPath(), 10000));
    } else {
      // The batch would have been started before the end.
      EXPECT_FALSE(PathExists(SelfDeleteSlot::BatchPath()));
      EXPECT_TRUE(PathExists(exe));
    }
  }
}

TEST(StubRoles, AgentLogNeedsTheAgentByteAndFlagBit4) {
  struct Case {
    std::vector<std::string> package;
    bool logs;
  };
  const Case cases[] = {
      {{"--auto-update-agent", "--agent-name", "appupd.exe", "--agent-log"}, true},
      {{"--auto-update-agent", "--agent-name", "appupd.exe"}, false},
      {{"--agent-name", "appupd.exe", "--agent-log"}, false},
  };
  for (const Case& c : cases) {
    TempFolder temp;
    const std::string exe = temp.Path() + "appupd.exe";
    ASSERT_EQ(PackLauncher(exe, c.package, 4, 20, 0), "");
    ChildProcess child;
    ASSERT_TRUE(child.Start(Quote(exe) + " /Note=5"));
    DWORD code = 99;
    if (!c.logs) {
      // Without the agent byte the file is a setup launcher: it ends at its first tick.
      ASSERT_TRUE(child.Wait(30000, &code));
      EXPECT_EQ(code, 0u);
      EXPECT_FALSE(PathExists(AgentLogOf(exe)));
      continue;
    }
    ASSERT_TRUE(child.Wait(30000, &code));
    EXPECT_EQ(code, 0u);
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
                                               "DoRunStubWin() --- End",
                                               "=== EXIT === " + exe,
                                               ""};
    EXPECT_EQ(Messages(log), expected);
    for (const LogLine& line : log) EXPECT_EQ(line.prefix, "   ");
  }
}

TEST(StubRoles, TransientCopyLogsWithItsPrefix) {
  SelfDeleteSlot slot;
  ASSERT_TRUE(slot.Held());
  TempFolder temp;
  const std::string exe = temp.Path() + "X_appupd.exe";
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
  TraceCapture capture;
  ASSERT_TRUE(capture.Ready());
  struct Case {
    std::vector<std::string> package;
    const char* exeName;
    const char* flag;
  };
  const Case cases[] = {{{}, "setup.exe", "FALSE"}, {kAgentPackage, "appupd.exe", "TRUE"}};
  for (const Case& c : cases) {
    TempFolder temp;
    const std::string exe = temp.Path() + c.exeName;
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
    const std::vector<std::string> expected = {pid + " ==== STUB START ====> " + commandLine + "<",
                                               pid + " ==== ThisIs_AutoUpdateProg=" + c.flag, endLine};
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
  bool sawWindow = true;
  ASSERT_TRUE(WaitWatchingWindows(second, 30000, sawWindow));
  EXPECT_FALSE(sawWindow);
  DWORD code = 99;
  ASSERT_TRUE(second.Wait(0, &code));
  EXPECT_EQ(code, 0u);
}

}  // namespace
