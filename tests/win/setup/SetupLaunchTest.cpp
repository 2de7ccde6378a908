// The setup launch end to end: a launcher packed around the stand-in setup
// program is started as a user would; the tests read what the setup program
// recorded (its command line, folder and show state), answer the launcher's
// questions and check its exit code and what it leaves behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "SetupTestSupport.h"
#include "setup/ExitCodes.h"
#include "support/LauncherPaths.h"
#include "support/MsgBoxRobot.h"
#include "support/Occurrences.h"
#include "support/SelfDeleteSlot.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TraceCapture.h"
#include "support/Waits.h"

using namespace testsupport;
using namespace setuptest;

namespace {

// A medium folder with the launcher and a record file, and a work folder
// as the launcher's current folder.
struct Scene {
    TempFolder medium;
    TempFolder work;
    std::string exe;
    std::string record;
    std::string folder;  // the launcher's SETUP folder

    Scene(const std::vector<std::string>& packArgs, int minute, int second, const std::string& name = "setup.exe") {
        exe = medium.Path() + name;
        record = work.Path() + "record.txt";
        const std::string packed = PackSetup(exe, packArgs, 6, minute, second);
        EXPECT_EQ(packed, "");
        folder = SetupFolderOf(exe);
        DeleteTree(folder);
    }
    std::string Cwd() const { return work.Path().substr(0, work.Path().size() - 1); }
    std::string SetupProgram() const { return folder + "\\fake_setup.exe"; }
};

std::string Token(const std::string& commandLine) {
    const size_t at = commandLine.find("/TH_ID=");
    if (at == std::string::npos) return "";
    const size_t end = commandLine.find(' ', at);
    return commandLine.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
}

TEST(SetupLaunch, ParametersOrderAndExitCode) {
    const struct {
        const char* run;
        const char* launcherParams;
        DWORD exitCode;
        const char* expectedTail;  // after the program path
    } cases[] = {
        {"fake_setup.exe*/exit=7 /b=2", "/a=1", 7, " /a=1 /exit=7 /b=2 /TH_ID="},
        // a program that really ends with 259 still ends the wait
        {"fake_setup.exe*/exit=259", "", 259, " /exit=259 /TH_ID="},
        // without "*" only the launcher's parameters
        {"fake_setup.exe", "/exit=3 /a=1", 3, " /exit=3 /a=1 /TH_ID="},
    };
    int second = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        Scene scene({"--run", c.run}, 1, second += 2);
        const std::string params =
            std::string("/rec=") + scene.record + (*c.launcherParams ? " " : "") + c.launcherParams;
        const LaunchResult run = RunLauncher(Quote(scene.exe) + " " + params, scene.Cwd());
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, c.exitCode);
        auto record = ReadRecord(scene.record);
        const std::string cmd = record["cmd"];
        const std::string expectedStart = scene.SetupProgram() + " /rec=" + scene.record;
        EXPECT_EQ(cmd.rfind(expectedStart, 0), 0u) << cmd;
        EXPECT_NE(cmd.find(std::string(c.expectedTail)), std::string::npos) << cmd;
        EXPECT_EQ(CountOccurrences(cmd, "/OriginExe=\"" + scene.exe + "\""), 1) << cmd;
        EXPECT_EQ(Token(cmd).substr(0, 1), "_") << cmd;
        EXPECT_EQ(record["cwd"], scene.Cwd());
        EXPECT_EQ(record["exe"], scene.SetupProgram());
        EXPECT_EQ(record["show"], std::to_string(SW_SHOWNORMAL));
        EXPECT_EQ(record["atom"], "1");
        // The SETUP folder is gone after the run.
        EXPECT_FALSE(PathExists(scene.folder));
    }
}

TEST(SetupLaunch, GivenOriginExeIsNotDoubledAndTraceShowsTheLine) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    Scene scene({"--run", "fake_setup.exe*/OriginExe=\"C:\\given.exe\" /exit=4"}, 2, 10);
    const LaunchResult run = RunLauncher(Quote(scene.exe) + " /rec=" + scene.record, scene.Cwd());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 4u);
    const std::string cmd = ReadRecord(scene.record)["cmd"];
    EXPECT_EQ(CountOccurrences(cmd, "/OriginExe="), 1) << cmd;
    EXPECT_NE(cmd.find("/OriginExe=\"C:\\given.exe\""), std::string::npos) << cmd;
    const std::string line = std::to_string(run.processId) + " ==== WinExec(Engine.exe) >>" + cmd + "<<";
    EXPECT_TRUE(capture.WaitForLine(line, 5000)) << line;
    EXPECT_TRUE(capture.WaitForLine("========= ForegroundOp=TRUE ==========", 1000));
}

TEST(SetupLaunch, SilentRunsAskNothingAndHideEverything) {
    const struct {
        bool silentPackage;
        const char* launcherParams;
    } cases[] = {{false, " /hide"}, {true, ""}};
    int second = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launcherParams);
        std::vector<std::string> args = {"--run", "fake_setup.exe*/exit=6", "--ask-temp-drive"};
        if (c.silentPackage) args.push_back("--silent");
        Scene scene(args, 3, second += 2);
        const LaunchResult run =
            RunLauncher(Quote(scene.exe) + " /rec=" + scene.record + c.launcherParams, scene.Cwd(), 30000);
        ASSERT_TRUE(run.ended) << "a question is up?";
        EXPECT_EQ(run.exitCode, 6u);
        EXPECT_FALSE(run.sawVisibleWindow);
        EXPECT_EQ(ReadRecord(scene.record)["show"], std::to_string(SW_HIDE));
        EXPECT_FALSE(PathExists(scene.folder));
    }
}

// Starts the launcher in the background; the test answers its box.
struct BoxScene : Scene {
    ChildProcess child;
    BoxScene(const std::vector<std::string>& packArgs, int minute, int second) : Scene(packArgs, minute, second) {
        EXPECT_TRUE(child.Start(Quote(exe) + " /rec=" + record, Cwd()));
    }
};

TEST(SetupLaunch, AskFlagAsksEvenWithRoom) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        BoxScene scene({"--run", "fake_setup.exe*/exit=5", "--ask-temp-drive"}, 4, yes ? 2 : 4);
        MsgBoxRobot box;
        ASSERT_TRUE(box.Attach(30000, scene.child.Id()));
        box.Sync();
        EXPECT_EQ(box.Caption(), "Confirm");
        EXPECT_NE(box.Text().find("Tiskel will extract files to your Temp Drive (C:)"), std::string::npos)
            << box.Text();
        EXPECT_NE(box.Text().find("Continue with Setup?"), std::string::npos);
        ASSERT_TRUE(box.Click(yes ? "&Yes" : "&No"));
        DWORD code = 99;
        ASSERT_TRUE(scene.child.Wait(30000, &code));
        // No: nothing installed by the user's choice.
        EXPECT_EQ(code, yes ? 5u : static_cast<DWORD>(StubSetup::kExitUserDeclined));
        EXPECT_EQ(PathExists(scene.record), yes);
        EXPECT_FALSE(PathExists(scene.folder));
    }
}

// Flips a byte in the middle of the package appended to the launcher.
void DamagePackage(const std::string& exe) {
    std::string bytes = ReadWholeFile(exe);
    const size_t imageSize = ReadWholeFile(SiblingPath("stub.exe")).size();
    ASSERT_GT(bytes.size(), imageSize + 1000);
    bytes[imageSize + (bytes.size() - imageSize) / 2] ^= 0x5A;
    ASSERT_TRUE(WriteWholeFile(exe, bytes));
}

TEST(SetupLaunch, BadChecksumShowsBadCrcAndRunsNothing) {
    Scene scene({"--run", "fake_setup.exe*/exit=5"}, 5, 2);
    DamagePackage(scene.exe);

    ChildProcess child;
    ASSERT_TRUE(child.Start(Quote(scene.exe) + " /rec=" + scene.record, scene.Cwd()));
    MsgBoxRobot box;
    ASSERT_TRUE(box.Attach(30000, child.Id()));
    box.Sync();
    EXPECT_EQ(box.Caption(), "Error");
    EXPECT_NE(box.Text().find("Bad CRC!"), std::string::npos) << box.Text();
    ASSERT_TRUE(box.Click("&OK"));
    DWORD code = 99;
    ASSERT_TRUE(child.Wait(30000, &code));
    EXPECT_EQ(code, static_cast<DWORD>(StubSetup::kExitDamagedPackage));
    EXPECT_FALSE(PathExists(scene.record));
    EXPECT_FALSE(PathExists(scene.folder));
}

// A silent run shows no box at all: the "Bad CRC!" box becomes a trace line
// and the run ends with the damaged-package code.
TEST(SetupLaunch, SilentRunWithBadChecksumEndsWithoutABox) {
    const struct {
        bool silentPackage;
        const char* launcherParams;
    } cases[] = {{false, " /hide"}, {true, ""}};
    int second = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launcherParams);
        TraceCapture capture;
        ASSERT_TRUE(capture.Ready());
        std::vector<std::string> args = {"--run", "fake_setup.exe*/exit=5"};
        if (c.silentPackage) args.push_back("--silent");
        Scene scene(args, 5, second += 2);
        DamagePackage(scene.exe);
        const LaunchResult run =
            RunLauncher(Quote(scene.exe) + " /rec=" + scene.record + c.launcherParams, scene.Cwd(), 30000);
        ASSERT_TRUE(run.ended) << "a box is up?";
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(StubSetup::kExitDamagedPackage));
        EXPECT_FALSE(run.sawVisibleWindow);
        EXPECT_TRUE(capture.WaitForLineStarting("ExtractPackage: silent run, no box: Error: Bad CRC!", 5000));
        EXPECT_FALSE(PathExists(scene.record));
        EXPECT_FALSE(PathExists(scene.folder));
    }
}

// A packaged "program" the system cannot start: an error box in the
// foreground, a trace line in a silent run; a failure either way.
TEST(SetupLaunch, SetupProgramThatCannotStartIsAFailure) {
    TempFolder source;
    const std::string text = source.Path() + "broken.txt";
    ASSERT_TRUE(WriteWholeFile(text, "not a program"));
    for (const bool foreground : {true, false}) {
        SCOPED_TRACE(foreground ? "foreground" : "/hide");
        TraceCapture capture;
        ASSERT_TRUE(capture.Ready());
        Scene scene({"--run", "broken_setup.exe*/exit=0", "--file", text + "=broken_setup.exe"}, 5,
                    foreground ? 20 : 22);
        ChildProcess child;
        ASSERT_TRUE(
            child.Start(Quote(scene.exe) + " /rec=" + scene.record + (foreground ? "" : " /hide"), scene.Cwd()));
        if (foreground) {
            MsgBoxRobot box;
            ASSERT_TRUE(box.Attach(60000, child.Id()));
            box.Sync();
            EXPECT_EQ(box.Caption(), "Error");
            EXPECT_NE(box.Text().find("Unable to start the setup program!"), std::string::npos) << box.Text();
            EXPECT_NE(box.Text().find("broken_setup.exe"), std::string::npos) << box.Text();
            ASSERT_TRUE(box.Click("&OK"));
        }
        DWORD code = 99;
        ASSERT_TRUE(child.Wait(60000, &code)) << "a box is up?";
        EXPECT_EQ(code, static_cast<DWORD>(StubSetup::kExitSetupNotStarted));
        EXPECT_FALSE(PathExists(scene.folder));
        if (!foreground) {
            EXPECT_TRUE(capture.WaitForLineStarting("ExtractPackage: silent run, no box: Error: ", 5000));
        }
    }
}

// A launcher whose full path is too long for a window class (256 characters
// and more, still below MAX_PATH) installs like any other.
TEST(SetupLaunch, LauncherPathTooLongForAWindowClassStillInstalls) {
    TempFolder probe;
    const size_t wanted = 257;
    ASSERT_LT(probe.Path().size() + 10, wanted);
    const std::string name = "setup" + std::string(wanted - probe.Path().size() - 9, 'x') + ".exe";
    Scene scene({"--run", "fake_setup.exe*/exit=7"}, 6, 40, name);
    ASSERT_GE(scene.exe.size(), 256u);
    ASSERT_LT(scene.exe.size(), static_cast<size_t>(MAX_PATH));
    const LaunchResult run = RunLauncher(Quote(scene.exe) + " /rec=" + scene.record, scene.Cwd());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 7u);
    EXPECT_TRUE(PathExists(scene.record));
    EXPECT_FALSE(PathExists(scene.folder));
}

TEST(SetupLaunch, WaitsForTheSetupDialogLeftOpen) {
    Scene scene({"--run", "fake_setup.exe*/dialogchild=4000 /takeatom /exit=2"}, 6, 2);
    const LaunchResult run = RunLauncher(Quote(scene.exe) + " /rec=" + scene.record, scene.Cwd());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 2u);
    // The launcher ended only after the dialog of the left-behind copy closed.
    EXPECT_EQ(ReadRecord(scene.record)["dialog"], "closed");
}

TEST(SetupLaunch, SpannedMediaRelaunchesAsksForDisk2AndInstalls) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    SpanDiskSettingSlot setting;
    ASSERT_TRUE(setting.Held());
    // Two copies of the stand-in (2.7 MB in the 64-bit build) fill more than
    // one 4 MB medium.
    Scene scene({"--run", "fake_setup.exe*/exit=9", "--file", SiblingPath("fixture_fake_setup.exe") + "=extra.bin",
                 "--spanned", "--store", "--split-size", "4M", "--record-size", "512K"},
                7, 2, "span_setup.exe");
    const std::string part2 = scene.exe + ".002";
    const std::string aside = scene.work.Path() + "part2";
    ASSERT_TRUE(PathExists(part2));
    ASSERT_TRUE(MoveFileA(part2.c_str(), aside.c_str()));

    const LaunchResult first = RunLauncher(Quote(scene.exe) + " /rec=" + scene.record + " /k=1", scene.Cwd());
    ASSERT_TRUE(first.ended);
    EXPECT_EQ(first.exitCode, 0u);

    // The relaunch copy asks for disk 2.
    const DWORD copyId = WaitForProcessNamed("Y_span_setup.exe", 30000);
    ASSERT_NE(copyId, 0u);
    MsgBoxRobot box;
    ASSERT_TRUE(box.Attach(30000, copyId));
    box.Sync();
    EXPECT_NE(box.Text().find("DISK #2"), std::string::npos) << box.Text();
    ASSERT_TRUE(MoveFileA(aside.c_str(), part2.c_str()));
    ASSERT_TRUE(box.Click("&OK"));

    const std::string copy = scene.folder + "\\Y_span_setup.exe";
    WaitUntilThere(scene.record, 30000);
    const auto record = ReadRecord(scene.record);
    const std::string cmd = record.count("cmd") ? record.at("cmd") : "";
    EXPECT_EQ(cmd.rfind(scene.SetupProgram() + " /rec=" + scene.record + " /k=1 /OriginExe=\"" + scene.exe +
                            "\" /exit=9 /TH_ID=",
                        0),
              0u)
        << cmd;
    EXPECT_EQ(cmd.find("/Span"), std::string::npos) << cmd;
    EXPECT_EQ(CountOccurrences(cmd, "/OriginExe="), 1) << cmd;
    // The copy ends and takes its folder with it.
    EXPECT_TRUE(WaitUntilGone(copy, 60000));
    EXPECT_TRUE(WaitUntilGone(scene.folder, 15000));
}

// The spanned-media launcher, /hide and a missing second part: the copy in
// the SETUP folder cannot ask for the disk and ends without a box.
TEST(SetupLaunch, SilentRunWithAMissingDiskEndsWithoutAPrompt) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    SpanDiskSettingSlot setting;
    ASSERT_TRUE(setting.Held());
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    Scene scene({"--run", "fake_setup.exe*/exit=9", "--file", SiblingPath("fixture_fake_setup.exe") + "=extra.bin",
                 "--spanned", "--store", "--split-size", "4M", "--record-size", "512K"},
                7, 30, "hidden_span.exe");
    const std::string part2 = scene.exe + ".002";
    ASSERT_TRUE(PathExists(part2));
    ASSERT_TRUE(DeleteFileA(part2.c_str()));

    const LaunchResult first = RunLauncher(Quote(scene.exe) + " /rec=" + scene.record + " /hide", scene.Cwd());
    ASSERT_TRUE(first.ended);
    EXPECT_FALSE(first.sawVisibleWindow);
    const DWORD copyId = WaitForProcessNamed("Y_hidden_span.exe", 30000);
    if (copyId != 0) {
        DWORD code = 99;
        ASSERT_TRUE(WaitForExitOf(copyId, 60000, &code)) << "a prompt is up?";
        EXPECT_EQ(code, static_cast<DWORD>(StubSetup::kExitDiskDeclined));
    }
    EXPECT_TRUE(capture.WaitForLineStarting("ExtractPackage: silent run, no disk prompt (Cancel): Attention: ", 30000));
    EXPECT_FALSE(PathExists(scene.record));
    EXPECT_TRUE(WaitUntilGone(scene.folder, 15000));
}

TEST(SetupLaunch, DeclinedDiskIsAFailure) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    SpanDiskSettingSlot setting;
    ASSERT_TRUE(setting.Held());
    Scene scene({"--run", "fake_setup.exe*/exit=9", "--file", SiblingPath("fixture_fake_setup.exe") + "=extra.bin",
                 "--spanned", "--store", "--split-size", "4M", "--record-size", "512K"},
                7, 20, "decline_setup.exe");
    const std::string part2 = scene.exe + ".002";
    ASSERT_TRUE(PathExists(part2));
    ASSERT_TRUE(DeleteFileA(part2.c_str()));

    const LaunchResult first = RunLauncher(Quote(scene.exe) + " /rec=" + scene.record, scene.Cwd());
    ASSERT_TRUE(first.ended);
    const DWORD copyId = WaitForProcessNamed("Y_decline_setup.exe", 30000);
    ASSERT_NE(copyId, 0u);
    MsgBoxRobot box;
    ASSERT_TRUE(box.Attach(30000, copyId));
    box.Sync();
    EXPECT_NE(box.Text().find("DISK #2"), std::string::npos) << box.Text();
    ASSERT_TRUE(box.Click("&Cancel"));
    DWORD code = 99;
    ASSERT_TRUE(WaitForExitOf(copyId, 60000, &code));
    EXPECT_EQ(code, static_cast<DWORD>(StubSetup::kExitDiskDeclined));
    EXPECT_FALSE(PathExists(scene.record));
    EXPECT_TRUE(WaitUntilGone(scene.folder, 15000));
}

}  // namespace
