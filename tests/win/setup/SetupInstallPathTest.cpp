// The install path as the user sees it: the main window during extraction,
// a signed launcher, and the room on the temporary drive (the space
// question, a silent run with short room, the alternative folder), the last
// run inside the test process with the room the test hands in.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "SetupTestSupport.h"
#include "TestLaunchHost.h"
#include "setup/ExitCodes.h"
#include "setup/SetupProgram.h"
#include "setup/StubSetupWin.h"
#include "support/MainWindowRobot.h"
#include "support/MsgBoxRobot.h"
#include "support/LauncherPaths.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/Waits.h"

using namespace testsupport;
using namespace setuptest;

namespace {

// A foreground run shows the main window while it extracts, with the
// package's "s1" as status line and the activity bar when header flag bit 3
// asks for it, and hides the window before the setup program runs.
TEST(SetupInstallPath, ForegroundWindowDuringExtractionOnly) {
    int second = 0;
    for (const bool activityBar : {true, false}) {
        SCOPED_TRACE(activityBar ? "activity bar" : "no activity bar");
        TempFolder medium;
        TempFolder work;
        const std::string exe = medium.Path() + "setup.exe";
        std::vector<std::string> args = {"--run", "fake_setup.exe*/exit=4", "--text", "English:s1=Unpacking the files"};
        if (activityBar) args.push_back("--activity-bar");
        ASSERT_EQ(PackSetup(exe, args, 10, 10, second += 2), "");
        DeleteTree(SetupFolderOf(exe));
        const std::string record = work.Path() + "record.txt";
        const std::string go = work.Path() + "go";

        ChildProcess child;
        ASSERT_TRUE(child.Start(Quote(exe) + " /rec=" + record + " /waitfor=" + go));
        MainWindowRobot robot;
        ASSERT_TRUE(robot.Attach(exe, 30000, child.Id()));
        ASSERT_TRUE(WaitUntil([&] { return robot.Visible(); }, 30000)) << "never shown";
        EXPECT_EQ(robot.ControlAt("Static", 20).text, "Unpacking the files");
        const ChildControl activity = robot.ControlAt("msctls_progress32", 20);
        ASSERT_NE(activity.window, nullptr);
        EXPECT_EQ((activity.style & WS_VISIBLE) != 0, activityBar);

        ASSERT_TRUE(WaitUntilThere(record, 60000));  // the setup program runs
        EXPECT_TRUE(WaitUntil([&] { return !robot.Visible(); }, 10000)) << "still shown while the setup runs";
        ASSERT_TRUE(WriteWholeFile(go, "go"));
        DWORD code = 99;
        ASSERT_TRUE(child.Wait(60000, &code));
        EXPECT_EQ(code, 4u);
    }
}

// A signed launcher: a signature appended after the package's end is no
// part of the package, and the launcher installs as an unsigned one.
TEST(SetupInstallPath, SignedLauncherInstalls) {
    TempFolder medium;
    TempFolder work;
    const std::string signature = work.Path() + "signature.bin";
    ASSERT_TRUE(WriteWholeFile(signature, std::string(12288, '\x5A')));
    const std::string exe = medium.Path() + "signed.exe";
    ASSERT_EQ(PackSetup(exe, {"--run", "fake_setup.exe*/exit=7", "--trailing", signature}, 10, 20, 2), "");
    const std::string folder = SetupFolderOf(exe);
    DeleteTree(folder);
    const std::string record = work.Path() + "record.txt";
    const LaunchResult run = RunLauncher(Quote(exe) + " /rec=" + record, "");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 7u);
    EXPECT_EQ(ReadRecord(record)["exe"], folder + "\\fake_setup.exe");
    EXPECT_FALSE(PathExists(folder));
}

// The room the test hands in.
class FakeRoom final : public StubSetup::RoomProbe {
public:
    FakeRoom(double freeBytes, std::string root) : freeBytes_(freeBytes), root_(std::move(root)) {}
    double FreeBytes(const std::string&) const override { return freeBytes_; }
    std::string AlternativeRoot() const override { return root_; }

private:
    double freeBytes_;
    std::string root_;
};

// Answers every box of this process with `button` until stopped, keeping
// the text of the last one.
class BoxAnswerer {
public:
    explicit BoxAnswerer(const char* button)
        : thread_([this, button] {
              while (!stop_) {
                  MsgBoxRobot box;
                  if (!box.Attach(200, GetCurrentProcessId())) continue;
                  box.Sync();
                  text_ = box.Text();
                  ++count_;
                  box.Click(button);
                  box.WaitClosed(10000);
              }
          }) {}
    ~BoxAnswerer() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int Count() const { return count_; }
    const std::string& Text() const { return text_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> count_{0};
    std::string text_;
    std::thread thread_;
};

TEST(SetupInstallPath, ShortRoomAsksOrMovesToTheAlternativeFolder) {
    const struct {
        const char* name;
        bool foreground;
        bool alternative;    // an alternative root is found
        const char* answer;  // the button the user presses
        bool asked;
        bool runs;
    } cases[] = {
        {"foreground, No", true, false, "&No", true, false},
        {"foreground, Yes", true, false, "&Yes", true, true},
        {"silent", false, false, "&No", false, true},
        {"alternative folder, silent", false, true, "&No", false, true},
    };
    TempFolder medium;
    const std::string exe = medium.Path() + "setup.exe";
    ASSERT_EQ(PackSetup(exe, {"--run", "fake_setup.exe*/exit=6"}, 10, 30, 2), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder work;
        const std::string folder = work.Path() + "SETUP";
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        const std::string root = work.Path() + "TEMP";
        const std::string record = work.Path() + "record.txt";
        TestLaunchHost host(false);
        const FakeRoom room(1024, c.alternative ? root : "");

        BoxAnswerer answerer(c.answer);
        const StubSetup::LaunchResult result =
            StubSetup::PrepareAndRunSetup(host, folder, exe, "", "/rec=" + record, c.foreground, room);
        answerer.Stop();

        EXPECT_EQ(answerer.Count(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_NE(answerer.Text().find("Limited Free Space on your Temp Drive!"), std::string::npos)
                << answerer.Text();
        }
        EXPECT_EQ(result.ExitCode, c.runs ? 6 : StubSetup::kExitUserDeclined);
        const std::string ranFrom = ReadRecord(record)["exe"];
        if (!c.runs) {
            EXPECT_FALSE(PathExists(record));
            EXPECT_FALSE(PathExists(folder + "\\fake_setup.exe"));
        } else if (c.alternative) {
            // Extracted into root_NNNNN, which is removed again.
            EXPECT_EQ(ranFrom.rfind(root + "_", 0), 0u) << ranFrom;
            const std::string alternativeFolder = ranFrom.substr(0, ranFrom.rfind('\\'));
            EXPECT_FALSE(PathExists(alternativeFolder));
            EXPECT_FALSE(PathExists(folder + "\\fake_setup.exe"));
        } else {
            EXPECT_EQ(ranFrom, folder + "\\fake_setup.exe");
        }
    }
}

}  // namespace
