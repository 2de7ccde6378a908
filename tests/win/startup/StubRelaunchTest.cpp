// The spanned-media relaunch: the first medium's launcher copies itself into
// its SETUP folder and restarts there hidden; a start with span level 2
// removes itself and its folder when it ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "LauncherTestSupport.h"
#include "base/FilesWin.h"
#include "base/Utils.h"
#include "startup/StubRolesWin.h"
#include "support/PackLauncher.h"
#include "support/FileTimes.h"
#include "support/LauncherPaths.h"
#include "support/SelfDeleteSlot.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TraceCapture.h"
#include "support/Waits.h"

using namespace testsupport;
using namespace launchertest;

namespace {

TEST(StubRelaunch, FirstMediumRestartsFromItsSetupFolder) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    TempFolder medium;
    ASSERT_TRUE(CreateDirectoryA((medium.Path() + "app").c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(medium.Path() + "app\\readme.txt", "hello"));
    const std::string exe = medium.Path() + "setup.exe";
    ASSERT_EQ(PackLauncher(exe, {"--spanned", "--folder", medium.Path() + "app"}, 5, 10, 20), "");
    // A folder of the SETUP folder's name from an earlier run is never
    // reused: it goes, and the copy gets the next name, made new.
    const std::string stale = SetupFolderOf(exe);
    const std::string folder = stale + "_1";
    const std::string copy = folder + "\\Y_setup.exe";
    DeleteTree(stale);
    DeleteTree(folder);
    ASSERT_TRUE(CreateDirectoryA(stale.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(stale + "\\stale.txt", "old"));

    const std::string commandLine = Quote(exe) + " /lang=x";
    DWORD code = 99;
    ChildProcess child;
    ASSERT_TRUE(child.Start(commandLine));
    ASSERT_TRUE(child.Wait(30000, &code));
    EXPECT_EQ(code, 0u);
    // The copy runs for a timer tick at least: it is still there now.
    ASSERT_TRUE(PathExists(copy));
    EXPECT_FALSE(PathExists(stale));
    const FILETIME copyTime = LastWrite(copy);
    const FILETIME exeTime = LastWrite(exe);
    EXPECT_EQ(CompareFileTime(&copyTime, &exeTime), 0);

    const std::string copyLine =
        Quote(copy) + " /lang=x /SpanCdLvl=2 /SpanDiskFName1=\"" + exe + ".001\" /OriginExe=\"" + exe + "\"";
    ASSERT_TRUE(capture.WaitForLine(std::to_string(child.Id()) + " ==== STUB END ====> " + commandLine + "<", 10000));
    const std::string startTail = " ==== STUB START ====> " + copyLine + "<";
    const bool started = WaitUntil(
        [&capture, &startTail] {
            for (const std::string& line : capture.Lines()) {
                if (line.size() > startTail.size() &&
                    line.compare(line.size() - startTail.size(), startTail.size(), startTail) == 0) {
                    return true;
                }
            }
            return false;
        },
        10000);
    EXPECT_TRUE(started) << copyLine;

    // The copy ends after its first tick and removes itself and the folder.
    EXPECT_TRUE(WaitUntilGone(copy, 30000));
    EXPECT_TRUE(WaitUntilGone(folder, 10000));
    EXPECT_TRUE(SelfDeleteSlot::WaitUntilNoBatch(10000));
    EXPECT_TRUE(PathExists(exe));
}

TEST(StubRelaunch, SpanLevel2RemovesItselfWhateverThePackage) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    struct Case {
        const char* level;
        bool removes;
    };
    int second = 0;
    for (const Case& c : {Case{"2", true}, Case{"1", false}}) {
        SCOPED_TRACE(c.level);
        TempFolder temp;
        const std::string folder = temp.Path() + "run here";
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        const std::string exe = folder + "\\Y_setup.exe";
        ASSERT_EQ(PackLauncher(exe, {}, 5, 20, second += 2), "");
        DWORD code = 99;
        ChildProcess child;
        ASSERT_TRUE(child.Start(Quote(exe) + " /SpanCdLvl=" + c.level));
        ASSERT_TRUE(child.Wait(30000, &code));
        EXPECT_EQ(code, 0u);
        if (c.removes) {
            EXPECT_TRUE(WaitUntilGone(exe, 30000));
            EXPECT_TRUE(WaitUntilGone(folder, 10000));
            EXPECT_TRUE(SelfDeleteSlot::WaitUntilNoBatch(10000));
        } else {
            // The batch would have been started before the end.
            EXPECT_TRUE(SelfDeleteSlot::Batches().empty());
            EXPECT_TRUE(PathExists(exe));
        }
    }
}

// The batch runs with the launcher's rights: one planted under the old fixed
// name in the temporary folder is never run, and every run writes a batch of
// its own name (created new, in a folder of its own).
TEST(StubRelaunch, APlantedBatchNeverRunsAndEachRunHasItsOwn) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    TempFolder work;
    const std::string planted = Utils::GetTempFolder(true) + "_DEL_ME_.BAT";
    const std::string marker = work.Path() + "planted batch ran.txt";
    const std::string plantedText = "echo ran > \"" + marker + "\"\r\n";
    ASSERT_TRUE(WriteWholeFile(planted, plantedText));
    int second = 40;
    for (const char* name : {"first run", "second run"}) {
        SCOPED_TRACE(name);
        TempFolder temp;
        const std::string folder = temp.Path() + name;
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        const std::string exe = folder + "\\Y_setup.exe";
        ASSERT_EQ(PackLauncher(exe, {}, 5, 20, second += 2), "");
        DWORD code = 99;
        ChildProcess child;
        ASSERT_TRUE(child.Start(Quote(exe) + " /SpanCdLvl=2"));
        ASSERT_TRUE(child.Wait(30000, &code));
        EXPECT_TRUE(WaitUntilGone(folder, 30000));
        EXPECT_TRUE(SelfDeleteSlot::WaitUntilNoBatch(10000));
    }
    std::vector<std::string> batches;
    for (const std::string& line : capture.Lines()) {
        const size_t at = line.find("StartSelfDelete: ");
        if (at != std::string::npos) batches.push_back(line.substr(at + std::string("StartSelfDelete: ").size()));
    }
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_NE(batches[0], batches[1]);
    for (const std::string& batch : batches) {
        EXPECT_NE(Utils::UpperCase(batch), Utils::UpperCase(planted)) << batch;
        EXPECT_NE(Utils::UpperCase(Utils::ExtractFolder(batch)), Utils::UpperCase(Utils::GetTempFolder(false)))
            << batch;
        EXPECT_FALSE(PathExists(batch)) << batch;
    }
    EXPECT_FALSE(PathExists(marker));
    EXPECT_EQ(ReadWholeFile(planted), plantedText);
    DeleteFileA(planted.c_str());
}

TEST(StubRelaunch, CopyIsStartedHidden) {
    // A folder with blanks: the program path must reach the system quoted.
    TempFolder temp;
    const std::string folder = temp.Path() + "Temp Dir";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string program = folder + "\\show state.exe";
    ASSERT_TRUE(CopyFileA(SiblingPath("fixture_show_state.exe").c_str(), program.c_str(), FALSE));
    const std::string report = temp.Path() + "report.txt";
    ASSERT_TRUE(StubWin::StartHidden(program, Quote(report)));
    EXPECT_TRUE(WaitUntil([&report] { return !ReadWholeFile(report).empty(); }, 30000));
    EXPECT_EQ(ReadWholeFile(report), "flags=1 show=0");
}

}  // namespace
