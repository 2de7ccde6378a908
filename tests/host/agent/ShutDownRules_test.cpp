// The shutdown step's decisions: the five methods by their exact text, the
// running path from a downloaded file, the stop state and the restart.
#include "agent/install/RunningProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using StubAU::ShutDownMethod;

// Method texts are compared byte for byte. Any other letter case, an extra blank, or trailing
// bytes after a NUL fall to WaitOnly. Only DontShutDown skips the wait.
TEST(ShutDownRules, MethodsAreComparedExactly) {
    struct Case {
        std::string text;
        ShutDownMethod method;
    };
    const Case cases[] = {
        {"Issue a Message Box", ShutDownMethod::IssueMessageBox},
        {"Using WM_CLOSE", ShutDownMethod::UsingWmClose},
        {"Using WM_QUIT", ShutDownMethod::UsingWmQuit},
        {"Using Terminate Process", ShutDownMethod::UsingTerminate},
        {"Don't Shut Down", ShutDownMethod::DontShutDown},
        {"using wm_close", ShutDownMethod::WaitOnly},
        {"USING WM_CLOSE", ShutDownMethod::WaitOnly},
        {"Using WM_CLOSE ", ShutDownMethod::WaitOnly},
        {" Using WM_QUIT", ShutDownMethod::WaitOnly},
        {"Don't shut down", ShutDownMethod::WaitOnly},
        {"", ShutDownMethod::WaitOnly},
        {std::string("Using WM_CLOSE\0x", 16), ShutDownMethod::WaitOnly},
    };
    for (const Case& c : cases) EXPECT_EQ(StubAU::ShutDownMethodOf(c.text), c.method) << c.text;
    EXPECT_FALSE(StubAU::WaitsForExit(ShutDownMethod::DontShutDown));
    EXPECT_TRUE(StubAU::WaitsForExit(ShutDownMethod::WaitOnly));
    EXPECT_TRUE(StubAU::WaitsForExit(ShutDownMethod::IssueMessageBox));
}

TEST(ShutDownRules, RunningPathMustBeAbsoluteAndUnquoted) {
    struct Case {
        std::string path;
        bool usable;
    };
    // A path is usable with a drive letter and either slash, or as a UNC path with a server part.
    // Drive-relative and root-relative paths, a bare root, a malformed UNC path, a digit as the
    // drive, quotes, CR or LF, and an embedded NUL are all refused. RunningPathOf and
    // RestartCommandLine give "" for a refused path, and RestartCommandLine wraps a usable path in
    // quotes.
    const Case cases[] = {
        {"C:\\App\\app.exe", true},
        {"c:/App/app.exe", true},
        {"\\\\server\\share\\app.exe", true},
        {"", false},
        {"app.exe", false},
        {"App\\app.exe", false},
        {"C:app.exe", false},       // relative to the drive's current folder
        {"\\App\\app.exe", false},  // relative to the current drive
        {"C:\\", false},            // a bare root names no program
        {"\\\\", false},
        {"\\\\\\x", false},
        {"1:\\App\\app.exe", false},
        {"\"C:\\App\\app.exe\"", false},
        {"C:\\App\\app.exe\" /evil", false},
        {"C:\\App\\app.exe\r\nx", false},
        {std::string("C:\\App\\a\0.exe", 13), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StubAU::IsUsableRunningPath(c.path), c.usable) << c.path;
        EXPECT_EQ(StubAU::RunningPathOf(c.path), c.usable ? c.path : "") << c.path;
        EXPECT_EQ(StubAU::RestartCommandLine(c.path), c.usable ? "\"" + c.path + "\"" : "") << c.path;
    }
}

// A path that cannot be restarted still names the program to stop by its
// file name, without the blanks and quotes around it; one with a quote or
// control character inside names nothing.
TEST(ShutDownRules, StopPathOfARelativeOrQuotedPath) {
    // Surrounding blanks and quotes, even doubled ones, are stripped, and relative paths are kept
    // as they are. A quote or a CR or LF left inside, or an empty text, gives "".
    const struct {
        std::string expanded;
        std::string stop;
    } cases[] = {
        {"app.exe", "app.exe"},
        {"..\\app.exe", "..\\app.exe"},
        {" \"C:\\App\\app.exe\" ", "C:\\App\\app.exe"},
        {"\"\"app.exe\"\"", "app.exe"},
        {"C:\\App\\app.exe\" /evil", ""},
        {"C:\\App\\\"app.exe", ""},
        {"app\r\n.exe", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StubAU::StopPathOf(c.expanded), c.stop) << c.expanded;
}

// When the program was not running, the state is kNotRunning whatever follows. If it was running,
// the state is kStillRunning when it still runs and kStopped when it ended. A restart is wanted
// only when asked for and the state is kStopped.
TEST(ShutDownRules, StopStateAndRestart) {
    EXPECT_EQ(StubAU::StopStateOf(false, false), StubAU::kNotRunning);
    EXPECT_EQ(StubAU::StopStateOf(false, true), StubAU::kNotRunning);
    EXPECT_EQ(StubAU::StopStateOf(true, true), StubAU::kStillRunning);
    EXPECT_EQ(StubAU::StopStateOf(true, false), StubAU::kStopped);
    EXPECT_TRUE(StubAU::RestartWanted(true, StubAU::kStopped));
    EXPECT_FALSE(StubAU::RestartWanted(true, StubAU::kStillRunning));
    EXPECT_FALSE(StubAU::RestartWanted(true, StubAU::kNotRunning));
    EXPECT_FALSE(StubAU::RestartWanted(false, StubAU::kStopped));
}

TEST(ShutDownRules, Texts) {
    // Every PROG_NAME in exactly that case is replaced by the file-name part of the path. An empty
    // path removes it.
    EXPECT_EQ(StubAU::CloseRequestText("Please close PROG_NAME.", "C:\\App\\app.exe"), "Please close app.exe.");
    EXPECT_EQ(StubAU::CloseRequestText("PROG_NAME or PROG_NAME, not prog_name", "C:\\A\\b.exe"),
              "b.exe or b.exe, not prog_name");
    EXPECT_EQ(StubAU::CloseRequestText("Close PROG_NAME", ""), "Close ");
    // The trace line is the two flags as TRUE or FALSE, then the path between ">" and "<".
    EXPECT_EQ(StubAU::FinishTraceLine(true, false, "C:\\App\\app.exe"), "TRUE FALSE >C:\\App\\app.exe<");
    EXPECT_EQ(StubAU::FinishTraceLine(false, true, ""), "FALSE TRUE ><");
}

}  // namespace
