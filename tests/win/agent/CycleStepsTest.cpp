// The install half of the update cycle under Wine, step by step, against
// real processes: the shutdown step with the fake application in each of
// its modes, the finish step's restart, the gate over real descriptor files
// (with the loopback server for the size test), and the restart of the
// agent.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CycleTestSupport.h"
#include "agent/core/AgentStateWin.h"
#include "agent/install/ShutDownStepWin.h"
#include "agent/install/RunningProgram.h"
#include "agent/check/PublishedFileNameWin.h"
#include "agent/check/UpdateGateWin.h"
#include "agent/schedule/UpdateCycle.h"
#include "agent/install/InstallFlowWin.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorNamesWin.h"
#include "package/TGFileInfo.h"
#include "setup/SetupFolderWin.h"
#include "support/HttpTestServer.h"
#include "signing/SignatureMutations.h"
#include "signing/SigningScenes.h"
#include "support/MsgBoxRobot.h"
#include "support/PackLauncher.h"
#include "support/Waits.h"

namespace {

using cycletest::Installation;
using cycletest::TraceLines;

std::string Info(const std::string& method, const std::string& runningProcess, const std::string& more = "") {
    return "[NewSetup]\r\nShutDownMethod=" + method + "\r\nRunningProcess=" + runningProcess +
           "\r\nRestartProcess=1\r\n" + more;
}

// The agent log from `offset` on.
std::string LogSince(size_t offset) {
    const std::string log = testsupport::ReadWholeFile(VDebug::GetLogFileName());
    return offset < log.size() ? log.substr(offset) : std::string();
}

const char* const kOriginal = "[OriginalSetup]\r\nVersionOriginal=1\r\n[AutoUpdate]\r\ns15=Please close PROG_NAME.\r\n";

// The shutdown step in a thread of its own, as it may wait for a long time.
class ShutDownRun {
public:
    ShutDownRun() : state_(std::make_shared<State>()) {
        std::shared_ptr<State> state = state_;
        thread_ = std::thread([state] {
            state->outcome = StubAU::ShutDownRunningProgram();
            state->done = true;
        });
    }
    // A step still waiting (a failed test) is left to end with the process.
    ~ShutDownRun() {
        if (WaitDone(30000)) {
            thread_.join();
        } else {
            thread_.detach();
        }
    }
    bool Done() const { return state_->done; }
    bool WaitDone(DWORD timeoutMs) {
        const std::shared_ptr<State> state = state_;
        return testsupport::WaitUntil([state] { return state->done.load(); }, timeoutMs);
    }
    const StubAU::ShutDownOutcome& Outcome() const { return state_->outcome; }

private:
    struct State {
        std::atomic<bool> done{false};
        StubAU::ShutDownOutcome outcome;
    };
    std::shared_ptr<State> state_;
    std::thread thread_;
};

// Each mode of the application with the method that ends it: the step
// stops it and reports stop state 2; a program without a window counts as
// not running and stays.
TEST(CycleShutDown, EachMethodStopsTheApplicationItAddresses) {
    struct Row {
        const char* mode;
        const char* method;
        int32_t stopState;
        bool ended;
    };
    const Row rows[] = {
        {"close", "Using WM_CLOSE", StubAU::kStopped, true},
        {"quit", "Using WM_QUIT", StubAU::kStopped, true},
        {"ignore", "Using Terminate Process", StubAU::kStopped, true},
        {"nowindow", "Using WM_CLOSE", StubAU::kNotRunning, false},
    };
    for (const Row& row : rows) {
        Installation install;
        install.WriteOriginal(kOriginal);
        install.WriteInfo(Info(row.method, "<InstallDir>CycleApp.exe"));
        ASSERT_TRUE(install.StartApp(row.mode)) << row.mode;
        const StubAU::ShutDownOutcome outcome = StubAU::ShutDownRunningProgram();
        EXPECT_EQ(outcome.RunningPath, install.AppPath()) << row.mode;
        EXPECT_EQ(outcome.StopState, row.stopState) << row.mode;
        EXPECT_EQ(outcome.RestartWanted, row.stopState == StubAU::kStopped) << row.mode;
        if (row.ended) {
            EXPECT_TRUE(install.App().Wait(10000)) << row.mode;
        } else {
            EXPECT_TRUE(install.AppRunning()) << row.mode;
        }
        if (std::string(row.method) == "Using WM_CLOSE" && row.ended) {
            EXPECT_EQ(install.AppLog().back(), "close 15 255");
        }
    }
}

// "Don't Shut Down": nothing is posted, nothing waited for; stop state 1.
TEST(CycleShutDown, DontShutDownLeavesTheApplicationRunning) {
    Installation install;
    install.WriteOriginal(kOriginal);
    install.WriteInfo(Info("Don't Shut Down", "<InstallDir>CycleApp.exe"));
    ASSERT_TRUE(install.StartApp("close"));
    const StubAU::ShutDownOutcome outcome = StubAU::ShutDownRunningProgram();
    EXPECT_EQ(outcome.StopState, StubAU::kStillRunning);
    EXPECT_FALSE(outcome.RestartWanted);
    EXPECT_TRUE(install.AppRunning());
    EXPECT_EQ(install.AppLog().size(), 1u);  // its start only: no close request
}

// A method in another letter case is no method: nothing is posted, and the
// step waits until the user closes the application.
TEST(CycleShutDown, MethodInWrongCaseWaitsUntilTheUserCloses) {
    Installation install;
    install.WriteOriginal(kOriginal);
    install.WriteInfo(Info("using wm_close", "<InstallDir>CycleApp.exe"));
    ASSERT_TRUE(install.StartApp("close"));
    TraceLines trace;
    ShutDownRun run;
    ASSERT_TRUE(trace.WaitForLineEnding(" ==== PerformAutoUpdate-8 ====", 30000));
    EXPECT_FALSE(run.Done());
    EXPECT_TRUE(install.AppRunning());
    // The user closes it.
    PostMessageA(cycletest::WindowOfProcess(install.App().Id()), WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.WaitDone(30000));
    EXPECT_EQ(run.Outcome().StopState, StubAU::kStopped);
    const std::vector<std::string> log = install.AppLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "close 0 0");  // the user's request, none of the agent's
}

// "Issue a Message Box": the request names the program's file and comes
// back after every press until the program is closed.
TEST(CycleShutDown, MessageBoxMethodAsksUntilClosed) {
    Installation install;
    install.WriteOriginal(kOriginal);
    install.WriteInfo(Info("Issue a Message Box", "<InstallDir>CycleApp.exe"));
    ASSERT_TRUE(install.StartApp("close"));
    TraceLines trace;
    ShutDownRun run;
    testsupport::MsgBoxRobot first;
    ASSERT_TRUE(first.Attach(30000, GetCurrentProcessId()));
    first.Sync();
    // Owner mode 0: the caption repeated as a heading.
    const std::string request = "ATTENTION\r\n\r\nPlease close CycleApp.exe.\r\n";
    EXPECT_EQ(first.Text(), request);
    EXPECT_EQ(first.Caption(), "Attention");
    ASSERT_TRUE(first.Click("&OK"));
    ASSERT_TRUE(first.WaitClosed(10000));
    // Still running: asked again.
    testsupport::MsgBoxRobot second;
    ASSERT_TRUE(second.Attach(30000, GetCurrentProcessId()));
    second.Sync();
    EXPECT_EQ(second.Text(), request);
    PostMessageA(cycletest::WindowOfProcess(install.App().Id()), WM_CLOSE, 0, 0);
    ASSERT_TRUE(install.App().Wait(10000));
    ASSERT_TRUE(second.Click("&OK"));
    ASSERT_TRUE(run.WaitDone(30000));
    EXPECT_EQ(run.Outcome().StopState, StubAU::kStopped);
    EXPECT_TRUE(trace.Has("s1=Please close CycleApp.exe.<"));
}

// A relative or quoted RunningProcess still stops the application, found
// by its file name, whatever the method; only its restart is refused. A
// quote left inside the path names no program: it keeps running.
TEST(CycleShutDown, RelativeOrQuotedRunningPathStopsTheApplicationWithoutRestart) {
    const struct {
        const char* path;
        const char* method;
        bool stops;
        bool restarts;
    } rows[] = {
        {"CycleApp.exe", "Using WM_CLOSE", true, false},
        {"..\\CycleApp.exe", "Using Terminate Process", true, false},
        // The INI read drops the quotes around a whole value: an absolute path.
        {"\"<InstallDir>CycleApp.exe\"", "Using WM_CLOSE", true, true},
        {"\"<InstallDir>CycleApp.exe\" /x", "Using Terminate Process", false, false},
        {"<InstallDir>\"CycleApp.exe\"", "Using Terminate Process", false, false},
    };
    for (const auto& row : rows) {
        Installation install;
        install.WriteOriginal(kOriginal);
        install.WriteInfo(Info(row.method, row.path));
        ASSERT_TRUE(install.StartApp("close")) << row.path;
        const StubAU::ShutDownOutcome outcome = StubAU::ShutDownRunningProgram();
        EXPECT_EQ(outcome.StopState, row.stops ? StubAU::kStopped : StubAU::kNotRunning) << row.path;
        EXPECT_EQ(outcome.RestartWanted, row.restarts) << row.path;
        if (row.stops) {
            EXPECT_TRUE(install.App().Wait(10000)) << row.path;
        } else {
            EXPECT_EQ(outcome.RunningPath, "") << row.path;
            EXPECT_TRUE(install.AppRunning()) << row.path;
        }
    }
}

// Closes the application the finish step started again (the only window
// of its class); false when none appeared.
bool CloseRestartedApplication() {
    HWND restarted = nullptr;
    if (!testsupport::WaitUntil([&restarted] { return (restarted = FindWindowA("FakeAppWindow", nullptr)) != nullptr; },
                                20000)) {
        return false;
    }
    DWORD id = 0;
    GetWindowThreadProcessId(restarted, &id);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
    PostMessageA(restarted, WM_CLOSE, 0, 0);
    if (process != nullptr) {
        if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
        CloseHandle(process);
    }
    return true;
}

// The finish step starts the stopped program again by its path, also after
// a failed setup, and without a question in a scheduled check.
TEST(CycleFinish, RestartsTheStoppedApplication) {
    Installation install;
    install.WriteOriginal(kOriginal);
    install.WriteInfo(Info("Using WM_CLOSE", "<InstallDir>CycleApp.exe"));
    TraceLines trace;
    StubAU::ShutDownOutcome outcome;
    outcome.RunningPath = install.AppPath();
    outcome.StopState = StubAU::kStopped;
    outcome.RestartWanted = true;
    EXPECT_TRUE(StubAU::FinishUpdate(false, outcome));
    ASSERT_TRUE(install.WaitForAppLog("start", 1, 20000));
    EXPECT_EQ(install.AppLog()[0], "start version= cmd=\"" + install.AppPath() + "\"");
    EXPECT_TRUE(trace.Has("TRUE TRUE >" + install.AppPath() + "<"));
    // The restarted application is closed again (the only one of its class).
    EXPECT_TRUE(CloseRestartedApplication());
}

// The gate over the files, one row per code and per mend.
TEST(CycleGate, CodesOverRealFiles) {
    struct Row {
        const char* name;
        std::string info;
        std::string original;
        int32_t forced;
        int32_t code;
    };
    Installation install;
    const std::string pub = install.Folder() + "pub";
    CreateDirectoryA(pub.c_str(), nullptr);
    testsupport::WriteWholeFile(pub + "\\NewSetup.exe", std::string(1000, 'x'));
    ASSERT_TRUE(httptest::Publish("gate_setup.exe", std::string(1000, 'y')));
    const std::string local = "[NewSetup]\r\nDownloadURL_UPDATE=" + pub + "\r\nNameOfUpdateFile=sub\\NewSetup.exe\r\n";
    const std::string web = "[NewSetup]\r\nDownloadURL_UPDATE=" + httptest::Url("/files") + "\r\n";
    const std::string v1 = "[OriginalSetup]\r\nVersionOriginal=1\r\nStamp=7\r\n";
    const Row rows[] = {
        {"ok", local + "VersionNew=2\r\nStamp=8\r\nSizeOfUpdateFile=1000\r\n", v1, 0, 6},
        {"no original", local + "VersionNew=2\r\nStamp=8\r\nSizeOfUpdateFile=1000\r\n", "[OriginalSetup]\r\n", 0, 1},
        {"original beyond 32 bits", local + "VersionNew=2\r\nStamp=8\r\nSizeOfUpdateFile=1000\r\n",
         "[OriginalSetup]\r\nVersionOriginal=4294967297\r\n", 0, 1},
        {"same stamp", local + "VersionNew=2\r\nStamp=7\r\nSizeOfUpdateFile=1000\r\n", v1, 0, 2},
        {"re-ask sum beyond 64 bits", local + "VersionNew=2\r\nStamp=7\r\nSizeOfUpdateFile=1000\r\n",
         v1 + "ReAskSecondsInterval=9223372036854775807\r\nReAskSecondsLast=10\r\n", 0, 2},
        {"re-ask due", local + "VersionNew=2\r\nStamp=7\r\nSizeOfUpdateFile=1000\r\n",
         v1 + "ReAskSecondsInterval=60\r\nReAskSecondsLast=10\r\n", 0, 6},
        {"same stamp on demand", local + "VersionNew=2\r\nStamp=7\r\nSizeOfUpdateFile=1000\r\n", v1, 1, 6},
        {"same version", local + "VersionNew=1\r\nStamp=8\r\nSizeOfUpdateFile=1000\r\n", v1, 0, 3},
        {"new version beyond 32 bits", local + "VersionNew=4294967301\r\nStamp=8\r\nSizeOfUpdateFile=1000\r\n",
         "[OriginalSetup]\r\nVersionOriginal=3\r\n", 0, 3},
        {"valid versions", local + "VersionNew=2\r\nStamp=8\r\nSizeOfUpdateFile=1000\r\nValidVersions=10, 1\r\n", v1, 0,
         4},
        {"size", local + "VersionNew=2\r\nStamp=8\r\nSizeOfUpdateFile=1100\r\n", v1, 0, 5},
        {"http size", web + "NameOfUpdateFile=gate_setup.exe\r\nVersionNew=2\r\nStamp=8\r\nSizeOfUpdateFile=1050\r\n",
         v1, 0, 6},
        {"2147483647 with a 404",
         web + "NameOfUpdateFile=gate_missing.exe\r\nVersionNew=2\r\nStamp=8\r\nSizeOfUpdateFile=2147483647\r\n", v1, 0,
         5},
    };
    for (const Row& row : rows) {
        install.WriteInfo(row.info);
        testsupport::WriteWholeFile(install.Folder() + "app.original", row.original);
        StubAU::Agent().ForcedCycleState = row.forced;
        int32_t code = -1;
        std::string reason;
        EXPECT_EQ(StubAU::GetOkToPerformAU(true, code, reason), row.code == 6) << row.name;
        EXPECT_EQ(code, row.code) << row.name;
    }
    StubAU::Agent().ForcedCycleState = 0;
    int32_t code = -1;
    std::string reason;
    EXPECT_FALSE(StubAU::GetOkToPerformAU(false, code, reason));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(reason, "Error downloading .INFO file");
}

// NameOfUpdateFile gives one stored name for the download, the launch and
// the deletion: its file-name part, never one of the agent's own files.
TEST(CycleUpdateFileName, FileNamePartOnlyAndNeverTheAgentsOwn) {
    Installation install;
    const struct {
        const char* value;
        const char* stored;
    } rows[] = {
        {"NewSetup.exe", "NewSetup.exe"},
        {"..\\..\\Windows\\NewSetup.exe", "NewSetup.exe"},
        {"C:\\Other\\NewSetup.exe", "NewSetup.exe"},
        {"Agent.exe", ""},
        {"sub\\app.original", ""},
        {"..\\", ""},
    };
    for (const auto& row : rows) {
        install.WriteInfo(std::string("[NewSetup]\r\nNameOfUpdateFile=") + row.value + "\r\n");
        EXPECT_EQ(StubAU::UpdateFileName(), row.stored) << row.value;
    }
}

// One shot (PerformShot) in this process against the loopback server: an
// installed agent packed beside the fake application (with its update
// token, and the further stubpack options), its INFO file published as
// `name` + ".info", its descriptor files bound.
class ShotScene {
public:
    explicit ShotScene(const std::string& name, const std::string& token = kShotToken,
                       const std::vector<std::string>& more = {})
        : name_(name) {
        agent_ = install_.Folder() + "Agent.exe";
        std::vector<std::string> args = {"--auto-update-agent", "--agent-name",          "Agent.exe",
                                         "--info-url",          httptest::Url("/files"), "--info-file",
                                         name + ".info",        "--update-token",        token};
        args.insert(args.end(), more.begin(), more.end());
        error_ = testsupport::PackLauncher(agent_, args);
        if (!error_.empty()) return;
        const std::string descriptor = TGFileInfo(agent_).PackageDescriptor();
        AUFiles::BindDescriptorFiles(install_.Folder(), descriptor);
        StubAU::BindAgentPackage(descriptor);
        StubAU::Agent().ForcedCycleState = StubAU::kCycleScheduled;
    }
    static constexpr const char* kShotToken = "cycle-shot-token";
    const std::string& Error() const { return error_; }
    Installation& Install() { return install_; }
    std::string Folder() const { return install_.Folder(); }
    std::string Original() const { return AUFiles::GetOriginalFileName(); }
    bool PublishInfo(const std::string& text) const { return httptest::Publish(name_ + ".info", text); }
    void WriteOriginal(const std::string& entries) const {
        std::string folder = install_.Folder();
        folder.pop_back();
        testsupport::WriteWholeFile(Original(), "[OriginalSetup]\r\nVersionOriginal=1\r\nStamp=1\r\n" + entries +
                                                    "[Directories]\r\nTargetDir=" + folder + "\r\n");
    }
    std::string OriginalValue(const char* key) const {
        char value[64] = {};
        GetPrivateProfileStringA("OriginalSetup", key, "<none>", value, sizeof value, Original().c_str());
        return value;
    }
    // Runs the shot in a thread of its own; `user` acts meanwhile (answers
    // boxes of this process).
    template <typename User>
    void Shot(User user) {
        std::thread shot([] { StubAU::PerformShot(); });
        user();
        shot.join();
    }

private:
    std::string name_;
    Installation install_;
    std::string agent_;
    std::string error_;
};

// A declined update: the publication counts as acted upon (ReAskSecondsLast
// and Stamp written), the version does not change.
TEST(CycleShot, DeclinedUpdateRecordsTheReAskTimeAndStampButNoVersion) {
    ShotScene scene("shot_declined");
    ASSERT_EQ(scene.Error(), "");
    ASSERT_TRUE(httptest::Publish("shot_declined_setup.exe", std::string(1000, 'd')));
    ASSERT_TRUE(
        scene.PublishInfo("[NewSetup]\r\nVersionNew=2\r\nStamp=5\r\nDownloadURL_UPDATE=" + httptest::Url("/files") +
                          "\r\nNameOfUpdateFile=shot_declined_setup.exe\r\nSizeOfUpdateFile=1000\r\n"
                          "RequestConfirmationBeforeDownload=1\r\n"));
    scene.WriteOriginal("");
    std::string question;
    scene.Shot([&] {
        testsupport::MsgBoxRobot robot;
        if (!robot.Attach(60000, GetCurrentProcessId())) return;
        robot.Sync();
        question = robot.Text();
        robot.Click("&No");
        robot.WaitClosed(30000);
    });
    EXPECT_FALSE(question.empty()) << "no question before the download";
    EXPECT_NE(scene.OriginalValue("ReAskSecondsLast"), "<none>");
    EXPECT_NE(scene.OriginalValue("ProbeSecondsLast"), "<none>");
    EXPECT_EQ(scene.OriginalValue("Stamp"), "5");
    EXPECT_EQ(scene.OriginalValue("VersionOriginal"), "1");
    EXPECT_FALSE(testsupport::PathExists(scene.Folder() + "shot_declined_setup.exe"));
}

// Gate code 3 (the version is not higher): only the fetch is recorded.
TEST(CycleShot, VersionNotHigherStampsNothing) {
    ShotScene scene("shot_same");
    ASSERT_EQ(scene.Error(), "");
    ASSERT_TRUE(scene.PublishInfo("[NewSetup]\r\nVersionNew=1\r\nStamp=5\r\n"));
    scene.WriteOriginal("");
    scene.Shot([] {});
    EXPECT_NE(scene.OriginalValue("ProbeSecondsLast"), "<none>");
    EXPECT_EQ(scene.OriginalValue("ReAskSecondsLast"), "<none>");
    EXPECT_EQ(scene.OriginalValue("Stamp"), "1");
    EXPECT_EQ(scene.OriginalValue("VersionOriginal"), "1");
}

// A setup that fails (the fake setup without /takeatom, through the real
// launch): the version stays, the downloaded file and the SETUP folder are
// gone, and the application it stopped runs again.
TEST(CycleShot, FailedSetupKeepsTheVersionCleansUpAndRestartsTheApplication) {
    ShotScene scene("shot_fail");
    ASSERT_EQ(scene.Error(), "");
    const std::string published = httptest::FilesFolder() + "shot_fail_setup.exe";
    ASSERT_EQ(testsupport::PackLauncher(
                  published, {"--file", testsupport::SiblingPath("fixture_cycle_setup.exe") + "=update_setup.exe",
                              "--run", "update_setup.exe", "--update-token", ShotScene::kShotToken}),
              "");
    const std::string size = std::to_string(testsupport::ReadWholeFile(published).size());
    ASSERT_TRUE(
        scene.PublishInfo("[NewSetup]\r\nVersionNew=2\r\nStamp=5\r\nDownloadURL_UPDATE=" + httptest::Url("/files") +
                          "\r\nNameOfUpdateFile=shot_fail_setup.exe\r\nSizeOfUpdateFile=" + size +
                          "\r\nShutDownMethod=Using WM_CLOSE\r\nRestartProcess=1\r\n"
                          "RunningProcess=<InstallDir>CycleApp.exe\r\n"));
    scene.WriteOriginal("");
    ASSERT_TRUE(scene.Install().StartApp("close"));
    scene.Shot([] {});
    EXPECT_TRUE(scene.Install().App().Wait(10000)) << "the application was not stopped";
    EXPECT_NE(testsupport::ReadWholeFile(scene.Folder() + "setup.rec"), "") << "the setup did not run";
    EXPECT_EQ(scene.OriginalValue("VersionOriginal"), "1");
    EXPECT_FALSE(testsupport::PathExists(scene.Folder() + "shot_fail_setup.exe"));
    EXPECT_FALSE(testsupport::PathExists(StubSetup::SetupFolderPath()));
    ASSERT_TRUE(scene.Install().WaitForAppLog("start", 2, 60000)) << "the application was not started again";
    EXPECT_TRUE(CloseRestartedApplication());
}

// NameOfUpdateFile naming the application's own file (App.exe beside the
// agent): the update is fetched, tested and run from a folder the agent
// creates for it, and only that is deleted, so App.exe stays byte for byte
// as it was, after a successful update as after a refused one.
TEST(CycleShot, UpdateNamedLikeTheApplicationsFileLeavesThatFileAlone) {
    const struct {
        const char* name;
        const char* token;
        const char* versionAfter;
    } cases[] = {
        {"installed", ShotScene::kShotToken, "2"},
        {"refused: another token", "another-token", "1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShotScene scene("shot_appname" + std::to_string(++n));
        ASSERT_EQ(scene.Error(), "");
        const std::string app = scene.Folder() + "App.exe";
        const std::string appBytes = "MZ the application's own program, version 1";
        ASSERT_TRUE(testsupport::WriteWholeFile(app, appBytes));
        const std::string published = httptest::FilesFolder() + "App.exe";
        ASSERT_EQ(testsupport::PackLauncher(
                      published, {"--file", testsupport::SiblingPath("fixture_cycle_setup.exe") + "=update_setup.exe",
                                  "--file", testsupport::SiblingPath("fixture_cycle_app.exe") + "=CycleApp.exe",
                                  "--run", "update_setup.exe*/takeatom", "--update-token", c.token}),
                  "");
        const std::string size = std::to_string(testsupport::ReadWholeFile(published).size());
        ASSERT_TRUE(
            scene.PublishInfo("[NewSetup]\r\nVersionNew=2\r\nStamp=5\r\nDownloadURL_UPDATE=" + httptest::Url("/files") +
                              "\r\nNameOfUpdateFile=App.exe\r\nSizeOfUpdateFile=" + size + "\r\n"));
        scene.WriteOriginal("");
        // No new agent after the update: this process is the agent.
        StubAU::Agent().AgentLifeTicks = 5;
        // The refusal's error box is answered.
        scene.Shot([&] {
            if (c.versionAfter[0] == '2') return;
            testsupport::MsgBoxRobot robot;
            if (!robot.Attach(60000, GetCurrentProcessId())) return;
            robot.Sync();
            robot.Click("&OK");
            robot.WaitClosed(30000);
        });
        StubAU::Agent().AgentLifeTicks = -1;
        EXPECT_EQ(scene.OriginalValue("VersionOriginal"), c.versionAfter);
        EXPECT_EQ(testsupport::PathExists(scene.Folder() + "setup.rec"), c.versionAfter[0] == '2');
        EXPECT_EQ(testsupport::ReadWholeFile(app), appBytes);
        EXPECT_EQ(cycletest::DownloadFolderLeft(scene.Folder()), "");
    }
}

// An agent that pins its publisher's key (key a) installs an UPDATE file
// signed with that key, and VersionOriginal then becomes the version its
// signed package states. One signed with another key, with SHA-1 only, or
// carrying the signature block of another signed file is refused before
// anything runs: the version stays, the log names the failed rule, and the
// user sees the error box.
TEST(CyclePinned, OnlyAnUpdateSignedWithThePinnedKeyInstalls) {
    using signingscenes::SignedBytes;
    const struct {
        const char* name;
        std::string file;
        const char* versionAfter;
        const char* log;
    } cases[] = {
        {"signed with the pinned key", SignedBytes("signed-a-cycle-update-v5.exe"), "5",
         "signature checked: signed with a pinned publisher key"},
        {"signed by another key", SignedBytes("signed-other-cycle-update-v5.exe"), "1",
         "signature refused: key-not-pinned"},
        {"SHA-1 only", SignedBytes("signed-sha1-cycle-update-v5.exe"), "1", "signature refused: digest-not-sha256"},
        {"signature block of another signed file",
         signingtest::GraftSignature(SignedBytes("signed-a-update-v5.exe"),
                                     SignedBytes("unsigned-cycle-update-v5.exe")),
         "1", "signature refused: file-digest-mismatch"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.empty());
        const std::string tag = "shot_pin" + std::to_string(++n);
        ShotScene scene(tag, signingscenes::kCycleUpdateToken, {"--publisher-key", signingscenes::SignedPath("a.pem")});
        ASSERT_EQ(scene.Error(), "");
        const std::string published = tag + "_setup.exe";
        ASSERT_TRUE(httptest::Publish(published, c.file));
        ASSERT_TRUE(scene.PublishInfo(
            "[NewSetup]\r\nVersionNew=5\r\nStamp=5\r\nDownloadURL_UPDATE=" + httptest::Url("/files") +
            "\r\nNameOfUpdateFile=" + published + "\r\nSizeOfUpdateFile=" + std::to_string(c.file.size()) + "\r\n"));
        scene.WriteOriginal("");
        const bool logging = VDebug::AgentLogTrace();
        VDebug::SetAgentLogTrace(true);
        const size_t logStart = testsupport::ReadWholeFile(VDebug::GetLogFileName()).size();
        StubAU::Agent().AgentLifeTicks = 5;  // no new agent: this process is the agent
        std::string box;
        scene.Shot([&] {
            if (c.versionAfter[0] == '5') return;
            testsupport::MsgBoxRobot robot;
            if (!robot.Attach(60000, GetCurrentProcessId())) return;
            robot.Sync();
            box = robot.Text();
            robot.Click("&OK");
            robot.WaitClosed(30000);
        });
        StubAU::Agent().AgentLifeTicks = -1;
        VDebug::SetAgentLogTrace(logging);
        const std::string log = LogSince(logStart);
        EXPECT_NE(log.find(published + ": " + c.log), std::string::npos) << log;
        EXPECT_EQ(scene.OriginalValue("VersionOriginal"), c.versionAfter);
        EXPECT_EQ(testsupport::PathExists(scene.Folder() + "setup.rec"), c.versionAfter[0] == '5');
        if (c.versionAfter[0] == '5') {
            EXPECT_EQ(testsupport::ReadWholeFile(scene.Folder() + "app.version"), "5");
        } else {
            EXPECT_NE(box.find("Bad Signature!"), std::string::npos) << box;
        }
        EXPECT_EQ(cycletest::DownloadFolderLeft(scene.Folder()), "");
    }
}

// Under a pin the INFO file, which nobody signs, may not name a program
// outside the ORIGINAL file's TargetDir to stop: the application running
// from another folder is left running (nothing stopped, nothing
// restarted), the log says why, and the signed update installs.
TEST(CyclePinned, RunningProcessOutsideTargetDirIsLeftRunning) {
    // First: an installation binds the agent's files to itself.
    Installation elsewhere;
    ShotScene scene("shot_pin_outside", signingscenes::kCycleUpdateToken,
                    {"--publisher-key", signingscenes::SignedPath("a.pem")});
    ASSERT_EQ(scene.Error(), "");
    ASSERT_TRUE(elsewhere.StartApp("close"));
    const std::string file = signingscenes::SignedBytes("signed-a-cycle-update-v5.exe");
    ASSERT_TRUE(httptest::Publish("shot_pin_outside_setup.exe", file));
    ASSERT_TRUE(scene.PublishInfo(
        "[NewSetup]\r\nVersionNew=5\r\nStamp=5\r\nDownloadURL_UPDATE=" + httptest::Url("/files") +
        "\r\nNameOfUpdateFile=shot_pin_outside_setup.exe\r\nSizeOfUpdateFile=" + std::to_string(file.size()) +
        "\r\nShutDownMethod=Using WM_CLOSE\r\nRestartProcess=1\r\nRunningProcess=" + elsewhere.AppPath() + "\r\n"));
    scene.WriteOriginal("");
    const bool logging = VDebug::AgentLogTrace();
    VDebug::SetAgentLogTrace(true);
    const size_t logStart = testsupport::ReadWholeFile(VDebug::GetLogFileName()).size();
    StubAU::Agent().AgentLifeTicks = 5;
    scene.Shot([] {});
    StubAU::Agent().AgentLifeTicks = -1;
    VDebug::SetAgentLogTrace(logging);
    const std::string log = LogSince(logStart);
    EXPECT_NE(log.find("RunningProcess outside TargetDir"), std::string::npos) << log;
    EXPECT_TRUE(elsewhere.AppRunning()) << "the program outside TargetDir was stopped";
    EXPECT_EQ(elsewhere.AppLog().size(), 1u) << "the program outside TargetDir was touched";
    EXPECT_EQ(scene.OriginalValue("VersionOriginal"), "5");
    PostMessageA(cycletest::WindowOfProcess(elsewhere.App().Id()), WM_CLOSE, 0, 0);
    EXPECT_TRUE(elsewhere.App().Wait(30000));
}

// The agent's main window for ReStartAutoUpdateExe: notes the WM_DESTROY
// that ends an agent.
class AgentWindow {
public:
    AgentWindow() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_DESTROY) destroyed_ = true;
            return DefWindowProcA(window, message, wParam, lParam);
        };
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "CycleTestAgentWindow";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, "CycleTestAgentWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
        destroyed_ = false;
        StubAU::SetAgentHost(StubSetup::NoWindowHost(), window_);
    }
    ~AgentWindow() {
        StubAU::SetAgentHost(StubSetup::NoWindowHost(), nullptr);
        DestroyWindow(window_);
    }
    // Handles what is queued for the window now.
    bool DestroyReceived() {
        MSG message;
        while (PeekMessageA(&message, window_, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        return destroyed_;
    }

private:
    HWND window_ = nullptr;
    static bool destroyed_;
};
bool AgentWindow::destroyed_ = false;

TEST(CycleRestart, StartsTheInstalledAgentAndEndsThisOne) {
    Installation install;
    CopyFileA(install.AppPath().c_str(), (install.Folder() + "Agent.exe").c_str(), FALSE);
    VDebug::SetAgentLogTrace(true);
    const size_t logStart = testsupport::ReadWholeFile(VDebug::GetLogFileName()).size();
    AgentWindow window;
    StubAU::Agent().AgentLifeTicks = -1;
    StubAU::Agent().FlagOverrides[5] = 0;
    StubAU::ReStartAutoUpdateExe();
    EXPECT_TRUE(window.DestroyReceived());
    ASSERT_TRUE(install.WaitForAppLog("start", 1, 20000));
    EXPECT_EQ(install.AppLog()[0], "start version= cmd=\"" + install.Folder() +
                                       "Agent.exe\" /_ZZ=99 /WAIT=10 /TRANSIENT=|255|255|255|255|255|0|255|255|");
    const std::string log = LogSince(logStart);
    EXPECT_NE(log.find(".. WinExec - \"" + install.Folder() + "Agent.exe\" /_ZZ=99"), std::string::npos) << log;
    EXPECT_NE(log.find(".. PostMessage(WM_DESTROY)"), std::string::npos) << log;
    StubAU::Agent().FlagOverrides[5] = 255;
}

// Due to quit by itself (AgentLifeTicks 2): no new agent, this one stays.
// An agent file that cannot start: this one stays too, and says why.
TEST(CycleRestart, KeepsThisAgentWhenNoNewOneStarts) {
    Installation install;
    CopyFileA(install.AppPath().c_str(), (install.Folder() + "Agent.exe").c_str(), FALSE);
    VDebug::SetAgentLogTrace(true);
    AgentWindow window;

    size_t logStart = testsupport::ReadWholeFile(VDebug::GetLogFileName()).size();
    StubAU::Agent().AgentLifeTicks = 2;
    StubAU::ReStartAutoUpdateExe();
    EXPECT_FALSE(window.DestroyReceived());
    std::string log = LogSince(logStart);
    EXPECT_NE(log.find(StubAU::kRestartSkippedLifeTicks), std::string::npos) << log;
    EXPECT_EQ(log.find(".. WinExec"), std::string::npos) << log;

    DeleteFileA((install.Folder() + "Agent.exe").c_str());
    logStart = testsupport::ReadWholeFile(VDebug::GetLogFileName()).size();
    StubAU::Agent().AgentLifeTicks = -1;
    StubAU::ReStartAutoUpdateExe();
    EXPECT_FALSE(window.DestroyReceived());
    log = LogSince(logStart);
    EXPECT_NE(log.find(".. WinExec - "), std::string::npos) << log;
    EXPECT_NE(log.find(StubAU::RestartFailedLine("")), std::string::npos) << log;
    EXPECT_EQ(log.find(".. PostMessage(WM_DESTROY)"), std::string::npos) << log;
}

}  // namespace
