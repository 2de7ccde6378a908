// The setup program run inside the test process: exit code, the launch atom
// as the sign of a finished setup, the shortcuts the INFO descriptor asks to
// remove, a program that cannot start; and the small Win32 helpers of the
// launch (disk-prompt setting, alternative folder).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "SetupTestSupport.h"
#include "TestLaunchHost.h"
#include "base/FilesWin.h"
#include "descriptors/DescriptorNamesWin.h"
#include "setup/AltTempRoot.h"
#include "setup/ExitCodes.h"
#include "setup/LaunchAtom.h"
#include "setup/SetupProgram.h"
#include "setup/StubSetup.h"
#include "setup/StubSetupWin.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

using namespace testsupport;

namespace {

// The token comes from the calling thread's id, so the atom check after each run looks for the
// atom this thread's launch would have added.
std::string OwnToken() { return StubSetup::LaunchToken(GetCurrentThreadId()); }

TEST(SetupProgram, ExitCodeAtomAndShortcuts) {
    // Each case gives the command handed as is to RunSetupProgram. It also gives the expected
    // Succeeded value (which is also whether start.lnk goes), the expected exit code, and whether
    // the program ran and so wrote its record.
    const struct {
        const char* run;
        bool removed;
        int exitCode;
        bool started;
    } cases[] = {
        {"fixture_fake_setup.exe*/takeatom /exit=4", true, 4, true},
        {"fixture_fake_setup.exe*/exit=5", false, 5, true},
        {"no_such_setup.exe", false, StubSetup::kExitSetupNotStarted, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        TempFolder temp;
        // Binds the descriptor files to the temporary folder, so the INFO file "app.ini" and its
        // ORIGINAL "app.original" are read from there.
        AUFiles::BindDescriptorFiles(temp.Path(), "|http://x/|app.ini|agent.exe|t|0|");
        const std::string startLink = temp.Path() + "start.lnk";
        const std::string checkLink = temp.Path() + "check.lnk";
        ASSERT_TRUE(WriteWholeFile(startLink, "l"));
        ASSERT_TRUE(WriteWholeFile(checkLink, "l"));
        // The ORIGINAL names both shortcut paths, but the INFO asks to remove only the start-up
        // one, so check.lnk must survive every case.
        ASSERT_TRUE(WriteWholeFile(
            temp.Path() + "app.original",
            "[UnInstall]\r\nStartUpLink=" + startLink + "\r\nCheckforNewUpdateLink=" + checkLink + "\r\n"));
        ASSERT_TRUE(WriteWholeFile(temp.Path() + "app.ini",
                                   "[NewSetup]\r\nRemoveStartUpShortcut=1\r\nRemoveCheckForNewUpdateShortcut=0\r\n"));
        const std::string record = temp.Path() + "record.txt";
        // The agent's update run: only there are shortcuts removed.
        setuptest::TestLaunchHost agent(true);
        std::string startError;
        const StubSetup::LaunchResult result =
            StubSetup::RunSetupProgram(agent, ProgramFolder(), c.run, "/rec=" + record, false, &startError);
        EXPECT_EQ(result.Succeeded, c.removed);
        EXPECT_EQ(result.ExitCode, c.exitCode);
        EXPECT_EQ(PathExists(record), c.started);
        if (c.started) {
            // The program records the show-window value it was started with; the launch must hide
            // it.
            EXPECT_EQ(setuptest::ReadRecord(record)["show"], std::to_string(SW_HIDE));
            EXPECT_EQ(startError, "");
        } else {
            // The failed start is reported, not waited on: the call has
            // returned with the reason for the caller's box.
            EXPECT_NE(startError.find("Unable to start the setup program!"), std::string::npos) << startError;
            EXPECT_NE(startError.find("no_such_setup.exe"), std::string::npos) << startError;
        }
        // The atom is gone either way; only a finished setup removes shortcuts,
        // and only those the INFO descriptor names.
        EXPECT_EQ(GlobalFindAtomA(StubSetup::LaunchAtomName(OwnToken()).c_str()), 0);
        EXPECT_EQ(PathExists(startLink), !c.removed);
        EXPECT_TRUE(PathExists(checkLink));
    }
    // Unbound after the loop, so later tests do not read descriptors from a temporary folder that
    // no longer exists.
    AUFiles::BindDescriptorFiles("", "");
}

TEST(SetupProgram, LaunchAtomSignal) {
    const std::string name = StubSetup::LaunchAtomName("_test_signal");
    {
        StubSetup::LaunchAtom atom(name);
        ASSERT_TRUE(atom.Added());
        EXPECT_NE(GlobalFindAtomA(name.c_str()), 0);
        // Deleting the atom from outside plays the part of a setup program that has finished.
        GlobalDeleteAtom(GlobalFindAtomA(name.c_str()));
        // The removal is reported once: the first call takes the signal, and the second sees
        // nothing more.
        EXPECT_TRUE(atom.TakeRemovedSignal());
        EXPECT_FALSE(atom.TakeRemovedSignal());
    }
    {
        StubSetup::LaunchAtom atom(name);
        EXPECT_FALSE(atom.TakeRemovedSignal());
        EXPECT_EQ(GlobalFindAtomA(name.c_str()), 0);
    }
    { StubSetup::LaunchAtom atom(name); }
    // Once the atom object is out of scope, no atom of that name is left.
    EXPECT_EQ(GlobalFindAtomA(name.c_str()), 0);
}

TEST(SetupProgram, ForcePromptOnlyForOne) {
    // The named mutex keeps the tests that extract spanned packages from reading the value while
    // this test changes it.
    setuptest::SpanDiskSettingSlot slot;
    ASSERT_TRUE(slot.Held());
    const std::string key = "Software\\Corvalen\\Tiskel\\SpanDisk";
    const struct {
        const char* value;  // nullptr: no value
        bool expected;
    } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"yes", false}, {" 1", false}};
    for (const auto& c : cases) {
        HKEY handle = nullptr;
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
        if (c.value != nullptr) {
            // The size counts the terminating NUL, as REG_SZ data expects.
            RegSetValueExA(handle, "ForcePrompt", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.value),
                           static_cast<DWORD>(strlen(c.value) + 1));
        } else {
            RegDeleteValueA(handle, "ForcePrompt");
        }
        RegCloseKey(handle);
        EXPECT_EQ(StubSetup::ForcePrompt(), c.expected) << (c.value ? c.value : "(none)");
    }
    // The key is removed afterwards, so the setting does not outlast the test.
    RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

TEST(SetupProgram, AlternativeFolderIsFreshBelowTheRoot) {
    TempFolder temp;
    const std::string root = temp.Path() + "TEMP";
    const std::string first = StubSetup::MakeAlternativeFolder(root);
    // The check uses rfind from position 0 as a prefix test: the folder must be the root plus "_".
    ASSERT_EQ(first.rfind(root + "_", 0), 0u) << first;
    // Parses the digits after the underscore; for example, root ".../TEMP" and result
    // ".../TEMP_12345" give 12345, which must lie in 10000..100000.
    const long number = std::stol(first.substr(root.size() + 1));
    EXPECT_GE(number, 10000);
    EXPECT_LE(number, 100000);
    EXPECT_TRUE(Files::DirectoryExists(first));
}

}  // namespace
