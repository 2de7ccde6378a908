// Module Utils against the running system: own path and folders, the
// command line of a started program, user and computer, file versions, error
// texts, the developer switch and the exception trace line.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "base/FilesWin.h"
#include "base/Utils.h"
#include "env/RegisteredUser.h"
#include "support/StreamCapture.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

using namespace testsupport;

namespace {

// Checks the system-facing parts of Utils against the real machine: the program's own path and
// folders, user and computer names, version resources, error texts, trace lines, screen and locale
// values. Several tests start the sibling helper named by kProbe with a verb such as tail or
// devmode. They judge it by its exit code or by the file it writes. The UtilsRegisteredInfo
// fixture saves the owner and organization values under the machine's Windows key in SetUp and
// lets a test overwrite or delete them. In TearDown it writes the saved type and bytes back.
const std::string kProbe = "fixture_sys_probe.exe";

TEST(UtilsSystem, OwnPathAndFolders) {
    const std::string path = Utils::GetExePath();
    EXPECT_TRUE(Utils::EndsWith("\\sys_tests.exe", path, true)) << path;
    // With true only the bare program name comes back, without folder or extension.
    EXPECT_EQ(Utils::GetExePath(true), "sys_tests");
    EXPECT_EQ(Utils::GetExeFolder(true) + "sys_tests.exe", path);
    // true adds the trailing backslash and false leaves it off; the three system folders below
    // follow the same rule.
    EXPECT_EQ(Utils::GetExeFolder(false) + "\\", Utils::GetExeFolder(true));

    for (auto folder : {Utils::GetWindowsFolder, Utils::GetSystemFolder, Utils::GetTempFolder}) {
        const std::string with = folder(true);
        const std::string without = folder(false);
        EXPECT_TRUE(Files::DirectoryExists(without)) << without;
        EXPECT_EQ(without + "\\", with);
    }
}

TEST(UtilsSystem, CommandLineOfAStartedProgram) {
    TempFolder temp;
    const std::string report = temp.Path() + "tail.txt";
    // The OriginExe path is quoted because it contains a blank; the probe has to parse it along
    // with /HIDE and /SleepX=12.
    const std::string command =
        Quote(SiblingPath(kProbe)) + " tail " + Quote(report) + " /OriginExe=\"C:\\My Dir\\a.exe\" /HIDE /SleepX=12";
    ASSERT_EQ(RunAndWait(command, 20000), 0);
    // First comes the raw command line after the probe's own path, then the values the probe
    // derived: the OriginExe path without its quotes, 1, 12 and the probe's bare name.
    EXPECT_EQ(ReadWholeFile(report), "tail \"" + report + "\" /OriginExe=\"C:\\My Dir\\a.exe\" /HIDE /SleepX=12\n" +
                                         "C:\\My Dir\\a.exe\n1\n12\nfixture_sys_probe\n");
}

TEST(UtilsSystem, UserComputerAndOwner) {
    const std::string user = Utils::GetLoggedUserName();
    EXPECT_FALSE(user.empty());
    // The user name carries no surrounding blanks.
    EXPECT_EQ(user, Utils::Trim(user));
    EXPECT_FALSE(Utils::GetComputerNameText().empty());
    EXPECT_FALSE(Utils::GetUserDomain().empty());
    EXPECT_TRUE(Utils::IsWinNT());
}

// Changes the registered owner and organization of Windows for the test and
// puts the original values back afterwards.
class UtilsRegisteredInfo : public ::testing::Test {
protected:
    const char* kKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

    void SetUp() override {
        // Without write access the test is skipped, and key_ is set to null so TearDown restores
        // nothing.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_) != ERROR_SUCCESS) {
            key_ = nullptr;
            GTEST_SKIP() << "no write access to the machine's Windows key";
        }
        // Both values are saved before any test writes them, whether or not they exist.
        for (const char* name : {"RegisteredOwner", "RegisteredOrganization"}) Save(name);
    }
    void TearDown() override {
        if (key_ == nullptr) return;
        for (const auto& saved : saved_) {
            // A value that existed gets its original type and bytes back; one that didn't exist is
            // deleted, so the test leaves no new value behind.
            if (saved.exists) {
                RegSetValueExA(key_, saved.name, 0, saved.type, reinterpret_cast<const BYTE*>(saved.data.data()),
                               static_cast<DWORD>(saved.data.size()));
            } else {
                RegDeleteValueA(key_, saved.name);
            }
        }
        RegCloseKey(key_);
    }
    void Set(const char* name, const std::string& value) {
        // The size counts the terminating zero, which a REG_SZ value has to include.
        RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
    }
    void Delete(const char* name) { RegDeleteValueA(key_, name); }

private:
    struct Saved {
        const char* name;
        bool exists;
        DWORD type;
        std::string data;
    };
    void Save(const char* name) {
        // The buffer is pre-sized to 4096 bytes; on success size holds the byte count actually
        // read, and the data is cut to it, or to nothing when the query fails.
        Saved s{name, false, REG_NONE, std::string(4096, '\0')};
        DWORD size = static_cast<DWORD>(s.data.size());
        s.exists =
            RegQueryValueExA(key_, name, nullptr, &s.type, reinterpret_cast<BYTE*>(&s.data[0]), &size) == ERROR_SUCCESS;
        s.data.resize(s.exists ? size : 0);
        saved_.push_back(s);
    }

    HKEY key_ = nullptr;
    std::vector<Saved> saved_;
};

TEST_F(UtilsRegisteredInfo, TrimmedValuesOrTheirDefaults) {
    Set("RegisteredOwner", "  Erika Muster ");
    Set("RegisteredOrganization", " Corvalen\t");
    // Owner and Organization strip blanks and tabs from both ends.
    EXPECT_EQ(RegisteredUser::Owner(), "Erika Muster");
    EXPECT_EQ(RegisteredUser::Organization(), "Corvalen");
    Delete("RegisteredOwner");
    Delete("RegisteredOrganization");
    // With both values deleted, Owner falls back to the logged-on user name and Organization to an
    // empty text.
    EXPECT_EQ(RegisteredUser::Owner(), Utils::GetLoggedUserName());
    EXPECT_EQ(RegisteredUser::Organization(), "");
}

TEST(UtilsSystem, ExeVersionFromTheVersionResource) {
    const std::string probe = SiblingPath(kProbe);
    EXPECT_EQ(Utils::GetExeVersion(probe), "5.2.0.17");
    // With 2, 3 the result has three parts, each zero-padded to two digits; with 1, 2 it has two
    // parts and no padding.
    EXPECT_EQ(Utils::GetExeVersion(probe, 2, 3), "05.02.00");
    EXPECT_EQ(Utils::GetExeVersion(probe, 1, 2), "5.2");
}

TEST(UtilsSystem, ExeVersionFailureIsTracedAndEmpty) {
    TempFolder temp;
    const std::string missing = temp.Path() + "missing.exe";
    std::string result = "x";
    std::string trace;
    {
        // The capture lives only in this block, so trace holds exactly what the failing
        // GetExeVersion call wrote.
        StreamCapture capture;
        result = Utils::GetExeVersion(missing);
        trace = capture.Text();
    }
    EXPECT_EQ(result, "");
    // The trace line has the form " --- Utils.GetExeVersion() --- ", then the path, then " --- "
    // and the error text, ending in a newline.
    EXPECT_TRUE(Utils::StartsWith(" --- Utils.GetExeVersion() --- " + missing + " --- ", trace)) << trace;
    EXPECT_TRUE(Utils::EndsWith("\n", trace));

    // The test program itself has no version resource.
    StreamCapture capture;
    // An empty path still yields an empty result together with a trace line.
    EXPECT_EQ(Utils::GetExeVersion(""), "");
    EXPECT_NE(capture.Text().find("Utils.GetExeVersion()"), std::string::npos);
}

TEST(UtilsSystem, LastErrorTextKeepsTheErrorCode) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    const std::string text = Utils::GetLastErrorText();
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    // Building the text must leave the thread's last error alone, so a caller can still read the
    // code afterwards.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    SetLastError(0x2345FFFF);  // no message for this code
    // A code without a system message gives this fixed text instead of an empty one.
    EXPECT_EQ(Utils::GetLastErrorText(), "Error Reading \"SysUtils.SysErrorMessage(GetLastError)\"");
}

TEST(UtilsSystem, DeveloperSwitchNeedsTheExactCode) {
    const std::string probe = Quote(SiblingPath(kProbe)) + " devmode";
    // The probe inherits this process's environment.
    const struct {
        const char* value;
        long expected;
    } cases[] = {{"586", 1}, {"587", 0}, {" 586", 0}, {"", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        // A null value removes DVX, which covers the unset case before the child process is
        // started.
        SetEnvironmentVariableA("DVX", c.value);
        EXPECT_EQ(RunAndWait(probe, 20000), c.expected) << (c.value ? c.value : "(unset)");
    }
    // Removes DVX so that later tests and probes start without it.
    SetEnvironmentVariableA("DVX", nullptr);
}

TEST(UtilsSystem, TraceExceptionWritesOneLine) {
    StreamCapture capture;
    Utils::TraceException(std::runtime_error("Access denied"), "YieldX", "step 2");
    Utils::TraceException(std::runtime_error("Access denied"), "YieldX");
    // The context part " --- step 2" appears only when a context is passed.
    EXPECT_EQ(capture.Text(), " --- YieldX() --- step 2 --- Access denied\n --- YieldX() --- Access denied\n");
}

TEST(UtilsSystem, ScreenAndLocale) {
    EXPECT_GT(Utils::GetScreenDpi(), 0);
    // 72 points are one inch, so they convert to exactly the DPI in pixels.
    EXPECT_EQ(Utils::PointsToPixels(72), Utils::GetScreenDpi());
    EXPECT_EQ(Utils::PointsToPixels(0), 0);
    EXPECT_NE(Utils::GetDecimalSeparator(), '\0');
    EXPECT_NE(Utils::GetDateSeparator(), '\0');
    EXPECT_NE(Utils::GetTimeSeparator(), '\0');
}

}  // namespace
