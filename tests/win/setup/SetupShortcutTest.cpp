// The shortcuts an INFO descriptor asks to remove after a finished setup:
// removed on the agent's update run only. An ordinary installer in a folder
// that happens to hold an INFO/ORIGINAL pair (Downloads) deletes nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "SetupTestSupport.h"
#include "TestLaunchHost.h"
#include "descriptors/DescriptorNamesWin.h"
#include "setup/SetupProgram.h"
#include "support/LauncherPaths.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

using namespace testsupport;
using namespace setuptest;

namespace {

// An INFO/ORIGINAL pair in `folder` ("app.ini", "app.original") asking to
// remove both shortcuts, which it names as startLink and checkLink; both
// exist.
void WriteDescriptorPair(const std::string& folder, const std::string& startLink, const std::string& checkLink) {
    ASSERT_TRUE(WriteWholeFile(startLink, "l"));
    ASSERT_TRUE(WriteWholeFile(checkLink, "l"));
    ASSERT_TRUE(WriteWholeFile(folder + "app.original", "[UnInstall]\r\nStartUpLink=" + startLink +
                                                            "\r\nCheckforNewUpdateLink=" + checkLink + "\r\n"));
    ASSERT_TRUE(WriteWholeFile(folder + "app.ini",
                               "[NewSetup]\r\nRemoveStartUpShortcut=1\r\nRemoveCheckForNewUpdateShortcut=1\r\n"));
}

TEST(SetupShortcuts, RemovedOnlyOnTheUpdateRun) {
    for (const bool agent : {true, false}) {
        SCOPED_TRACE(agent ? "update run" : "ordinary setup");
        TempFolder temp;
        AUFiles::BindDescriptorFiles(temp.Path(), "|http://x/|app.ini|agent.exe|t|0|");
        const std::string startLink = temp.Path() + "start.lnk";
        const std::string checkLink = temp.Path() + "check.lnk";
        WriteDescriptorPair(temp.Path(), startLink, checkLink);
        TestLaunchHost host(agent);
        ASSERT_TRUE(
            StubSetup::RunSetupProgram(host, ProgramFolder(), "fixture_fake_setup.exe*/takeatom", "", false).Succeeded);
        EXPECT_EQ(PathExists(startLink), !agent);
        EXPECT_EQ(PathExists(checkLink), !agent);
    }
    AUFiles::BindDescriptorFiles("", "");
}

// End to end: an installer whose package names the INFO file "app.ini" (as
// one that installs the agent does), started from a folder holding such a
// pair; its setup program finishes (deletes the launch atom).
TEST(SetupShortcuts, OrdinaryInstallerLeavesFilesNamedBesideIt) {
    TempFolder downloads;
    TempFolder elsewhere;
    const std::string exe = downloads.Path() + "setup.exe";
    ASSERT_EQ(PackSetup(exe,
                        {"--run", "fake_setup.exe*/takeatom /exit=0", "--info-file", "app.ini", "--info-url",
                         "http://example.invalid/"},
                        9, 10, 2),
              "");
    DeleteTree(SetupFolderOf(exe));
    const std::string victim = elsewhere.Path() + "victim.txt";
    const std::string shortcut = elsewhere.Path() + "Check for updates.lnk";
    WriteDescriptorPair(downloads.Path(), victim, shortcut);
    const std::string record = elsewhere.Path() + "record.txt";

    const LaunchResult run = RunLauncher(Quote(exe) + " /rec=" + record, "");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    ASSERT_EQ(ReadRecord(record)["atom"], "1");  // the setup program ran and found the atom
    EXPECT_TRUE(PathExists(victim));
    EXPECT_TRUE(PathExists(shortcut));
}

}  // namespace
