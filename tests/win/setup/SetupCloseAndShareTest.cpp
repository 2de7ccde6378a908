// The SETUP folder under pressure: a second close while the launcher still
// extracts into it, and two launchers whose folders would have the same name
// (a copy keeps its time of day).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "SetupTestSupport.h"
#include "setup/ExitCodes.h"
#include "setup/SetupFolder.h"
#include "support/MainWindowRobot.h"
#include "support/LauncherPaths.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TraceCapture.h"
#include "support/Waits.h"

using namespace testsupport;
using namespace setuptest;

namespace {

// Writes `megabytes` MiB that do not compress.
bool WriteNoise(const std::string& path, int megabytes) {
    std::string data(static_cast<size_t>(megabytes) << 20, '\0');
    uint32_t state = 2463534242u;
    for (char& c : data) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state);
    }
    return WriteWholeFile(path, data);
}

// Two close requests while the package is being extracted: the first only
// stops transfers, the second destroys the window. The extraction still
// writes into the SETUP folder, so the folder goes only at the end of the
// launch, and the setup program never starts.
TEST(SetupClose, SecondCloseDuringExtractionStartsNothingAndLeavesNothing) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    TempFolder medium;
    TempFolder work;
    const std::string big = work.Path() + "big.bin";
    ASSERT_TRUE(WriteNoise(big, 48));
    const std::string exe = medium.Path() + "setup.exe";
    ASSERT_EQ(PackSetup(exe, {"--run", "fake_setup.exe*/exit=5", "--store", "--file", big + "=zz_big.bin"}, 9, 30, 2),
              "");
    DeleteFileA(big.c_str());
    const std::string folder = SetupFolderOf(exe);
    DeleteTree(folder);
    const std::string record = work.Path() + "record.txt";

    ChildProcess child;
    ASSERT_TRUE(child.Start(Quote(exe) + " /rec=" + record));
    MainWindowRobot robot;
    ASSERT_TRUE(robot.Attach(exe, 30000, child.Id()));
    // The first record is the setup program: the extraction has begun.
    ASSERT_TRUE(WaitUntilThere(folder + "\\fake_setup.exe", 60000));
    robot.PostClose();
    robot.PostClose();

    DWORD code = 99;
    ASSERT_TRUE(child.Wait(120000, &code));
    EXPECT_EQ(code, static_cast<DWORD>(StubSetup::kExitUserDeclined));
    EXPECT_FALSE(PathExists(record)) << "the setup program ran";
    EXPECT_FALSE(PathExists(folder));
    EXPECT_TRUE(capture.WaitForLineStarting("DeleteSetupFolder: in use; deleted when the launch ends", 5000));
}

// A second launcher with the same time of day starts while the first one's
// setup program runs: it takes the next name, and the first one's files stay.
TEST(SetupShare, SameTimeOfDayTakesAnotherFolder) {
    TempFolder first;
    TempFolder second;
    TempFolder work;
    const std::string exeA = first.Path() + "setup.exe";
    const std::string exeB = second.Path() + "setup.exe";
    ASSERT_EQ(PackSetup(exeA, {"--run", "fake_setup.exe*/exit=3"}, 9, 40, 2), "");
    ASSERT_TRUE(CopyFileA(exeA.c_str(), exeB.c_str(), FALSE));  // keeps the time
    const std::string folderA = SetupFolderOf(exeA);
    ASSERT_EQ(SetupFolderOf(exeB), folderA);
    const std::string folderB = StubSetup::SetupFolderCandidate(folderA, 1);
    DeleteTree(folderA);
    DeleteTree(folderB);
    const std::string recordA = work.Path() + "a.txt";
    const std::string recordB = work.Path() + "b.txt";
    const std::string go = work.Path() + "go";

    ChildProcess a;
    ASSERT_TRUE(a.Start(Quote(exeA) + " /rec=" + recordA + " /waitfor=" + go));
    ASSERT_TRUE(WaitUntilThere(recordA, 60000));  // A's setup program runs
    EXPECT_EQ(ReadRecord(recordA)["exe"], folderA + "\\fake_setup.exe");

    const LaunchResult b = RunLauncher(Quote(exeB) + " /rec=" + recordB, "");
    ASSERT_TRUE(b.ended);
    EXPECT_EQ(b.exitCode, 3u);
    EXPECT_EQ(ReadRecord(recordB)["exe"], folderB + "\\fake_setup.exe");
    EXPECT_TRUE(PathExists(folderA + "\\fake_setup.exe")) << "B wiped A's folder";
    EXPECT_FALSE(PathExists(folderB));

    ASSERT_TRUE(WriteWholeFile(go, "go"));
    DWORD code = 99;
    ASSERT_TRUE(a.Wait(60000, &code));
    EXPECT_EQ(code, 3u);
    EXPECT_FALSE(PathExists(folderA));
}

}  // namespace
