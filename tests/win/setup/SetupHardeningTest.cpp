// What other programs cannot make the elevated launcher do: run bytes
// planted where it extracts, have the setup program's file changed while it
// runs, or extract a package of their choosing through "/SpanDiskFName1=".
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "SetupTestSupport.h"
#include "setup/ExitCodes.h"
#include "support/LauncherPaths.h"
#include "support/SelfDeleteSlot.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/Waits.h"

using namespace testsupport;
using namespace setuptest;

namespace {

std::string WithoutBackslash(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

// Something planted under the name of the SETUP folder before the launch:
// the launcher never uses that name, so what was planted never runs; the
// genuine setup program runs from the next name.
TEST(SetupHardening, WhatIsPlantedAtTheSetupFolderNeverRuns) {
    for (const bool plantFolder : {true, false}) {
        SCOPED_TRACE(plantFolder ? "a folder holding a setup program" : "a file under the folder's name");
        TempFolder medium;
        TempFolder work;
        const std::string exe = medium.Path() + "setup.exe";
        const std::string record = work.Path() + "record.txt";
        ASSERT_EQ(PackSetup(exe, {"--run", "fake_setup.exe*/exit=5"}, 8, 1, plantFolder ? 2 : 4), "");
        const std::string folder = SetupFolderOf(exe);
        const std::string next = folder + "_1";
        DeleteTree(folder);
        DeleteTree(next);
        if (plantFolder) {
            ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
            ASSERT_TRUE(WriteWholeFile(folder + "\\fake_setup.exe", "MZ planted"));
        } else {
            ASSERT_TRUE(WriteWholeFile(folder, "planted"));
        }
        const LaunchResult run = RunLauncher(Quote(exe) + " /rec=" + record + " /hide", WithoutBackslash(work.Path()));
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 5u);
        EXPECT_EQ(ReadRecord(record)["exe"], next + "\\fake_setup.exe");
        EXPECT_FALSE(PathExists(next));
        if (plantFolder) {
            // A folder nobody holds is a leftover: deleted, its name skipped.
            EXPECT_FALSE(PathExists(folder));
        } else {
            EXPECT_EQ(ReadWholeFile(folder), "planted");
            DeleteFileA(folder.c_str());
        }
    }
}

// While the setup program runs, its file can be neither written nor
// deleted (nor renamed) by anyone: the launcher holds it.
TEST(SetupHardening, TheSetupProgramsFileIsHeldWhileItRuns) {
    TempFolder medium;
    TempFolder work;
    const std::string exe = medium.Path() + "setup.exe";
    const std::string record = work.Path() + "record.txt";
    ASSERT_EQ(PackSetup(exe, {"--run", "fake_setup.exe*/tryown /exit=6"}, 8, 2, 2), "");
    DeleteTree(SetupFolderOf(exe));
    const LaunchResult run = RunLauncher(Quote(exe) + " /rec=" + record + " /hide", WithoutBackslash(work.Path()));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 6u);
    auto values = ReadRecord(record);
    EXPECT_EQ(values["ownwrite"], "0");
    EXPECT_EQ(values["owndelete"], "0");
}

// "/SpanDiskFName1=" naming another package: followed only by a relaunch
// copy whose package lists its parts, and then the foreign package fails
// the check. The foreign setup program never runs.
TEST(SetupHardening, AForeignPackageNamedOnTheCommandLineNeverRuns) {
    SelfDeleteSlot slot;  // span level 2 removes the launcher when it ends
    ASSERT_TRUE(slot.Held());
    TempFolder foreignMedium;
    TempFolder work;
    const std::string foreignRecord = work.Path() + "foreign.txt";
    const std::string foreign = foreignMedium.Path() + "other.exe";
    ASSERT_EQ(PackSetup(foreign, {"--run", "fake_setup.exe*/rec=" + foreignRecord + " /exit=44"}, 8, 3, 2), "");

    const struct {
        const char* name;
        bool spannedLauncher;  // its package lists its parts (field 7)
        const char* switches;
        DWORD exitCode;  // 3: its own setup program ran
    } cases[] = {
        {"normal start", false, "", 3},
        {"span level 2, no part list", false, " /SpanCdLvl=2", 3},
        {"span level 2, part list", true, " /SpanCdLvl=2", StubSetup::kExitDamagedPackage},
    };
    int second = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder medium;
        const std::string exe = medium.Path() + "setup.exe";
        const std::string record = work.Path() + "own.txt";
        DeleteFileA(record.c_str());
        std::vector<std::string> args = {"--run", "fake_setup.exe*/exit=3"};
        if (c.spannedLauncher) args.push_back("--spanned");
        ASSERT_EQ(PackSetup(exe, args, 8, 3, second += 2), "");
        DeleteTree(SetupFolderOf(exe));
        const std::string line =
            Quote(exe) + " /rec=" + record + c.switches + " /SpanDiskFName1=\"" + foreign + "\" /hide";
        const LaunchResult run = RunLauncher(line, WithoutBackslash(work.Path()));
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(PathExists(record), c.exitCode == 3);
        EXPECT_FALSE(PathExists(foreignRecord));
        EXPECT_TRUE(SelfDeleteSlot::WaitUntilNoBatch(30000));
    }
}

// A spanned package whose second part was swapped for a valid part of
// another packing: the relaunch copy proves every part against the list its
// launcher carries, so it reads nothing of the swapped part and runs nothing.
TEST(SetupHardening, ASwappedPartIsADamagedPackage) {
    SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    SpanDiskSettingSlot setting;
    ASSERT_TRUE(setting.Held());
    TempFolder medium;
    TempFolder other;
    TempFolder work;
    const std::string record = work.Path() + "record.txt";
    const std::vector<std::string> args = {"--run",         "fake_setup.exe*/exit=9",
                                           "--file",        SiblingPath("fixture_fake_setup.exe") + "=extra.bin",
                                           "--spanned",     "--store",
                                           "--split-size",  "4M",
                                           "--record-size", "512K"};
    const std::string exe = medium.Path() + "swap_setup.exe";
    ASSERT_EQ(PackSetup(exe, args, 8, 4, 2), "");
    // The other packing differs in its last file, so its second part is
    // another part with a sound checksum of its own.
    const std::string note = other.Path() + "note.txt";
    ASSERT_TRUE(WriteWholeFile(note, "another packing"));
    std::vector<std::string> otherArgs = args;
    otherArgs.push_back("--file");
    otherArgs.push_back(note + "=note.txt");
    const std::string otherExe = other.Path() + "swap_setup.exe";
    ASSERT_EQ(PackSetup(otherExe, otherArgs, 8, 4, 4), "");
    ASSERT_NE(ReadWholeFile(exe + ".002"), ReadWholeFile(otherExe + ".002"));
    ASSERT_TRUE(CopyFileA((otherExe + ".002").c_str(), (exe + ".002").c_str(), FALSE));
    DeleteTree(SetupFolderOf(exe));

    const LaunchResult first = RunLauncher(Quote(exe) + " /rec=" + record + " /hide", WithoutBackslash(work.Path()));
    ASSERT_TRUE(first.ended);
    EXPECT_EQ(first.exitCode, 0u);
    const DWORD copyId = WaitForProcessNamed("Y_swap_setup.exe", 30000);
    ASSERT_NE(copyId, 0u);
    DWORD code = 99;
    ASSERT_TRUE(WaitForExitOf(copyId, 60000, &code));
    EXPECT_EQ(code, static_cast<DWORD>(StubSetup::kExitDamagedPackage));
    EXPECT_FALSE(PathExists(record));
    EXPECT_TRUE(WaitUntilGone(SetupFolderOf(exe), 15000));
}

}  // namespace
