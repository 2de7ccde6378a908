// Running a console program with its output captured.
#include <gtest/gtest.h>
#include <windows.h>

#include "ProcTestSupport.h"
#include "process/ExecPipeWin.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

using ExecPipe::RunAndCapture;
using proctest::ConsoleFixture;

namespace {

// Builds the same bytes as the console fixture's --big and --bigerr options: 'a'..'z' repeated, so
// index 26 is 'a' again.
std::string Pattern(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

}  // namespace

// Across these cases, RunAndCapture returns true exactly when the child's exit code is 0.
TEST(ExecPipe, CapturesBothStreamsAndTheExitCode) {
    struct Case {
        const char* args;
        bool result;
        uint32_t code;
        const char* output;
        const char* error;
    } cases[] = {
        {"--out hello --err oops", true, 0, "hello", "oops"},
        {"--out partial --exit 7", false, 7, "partial", ""},
        {"", true, 0, "", ""},
        // The value of STILL_ACTIVE as a real exit code must not keep the
        // launcher waiting for a child that has ended.
        {"--out x --exit 259", false, 259, "x", ""},
    };
    for (const Case& c : cases) {
        // The outputs start as "old" and the code as 12345, to prove each one is overwritten, even
        // with empty text.
        std::string error = "old", output = "old";
        uint32_t code = 12345;
        EXPECT_EQ(RunAndCapture(ConsoleFixture(), c.args, SW_HIDE, 1, error, output, code), c.result) << c.args;
        EXPECT_EQ(code, c.code) << c.args;
        EXPECT_EQ(output, c.output) << c.args;
        EXPECT_EQ(error, c.error) << c.args;
    }
}

TEST(ExecPipe, QuotesAPathWithABlankAndRunsAtIdlePriority) {
    testsupport::TempFolder temp;
    // The blanks in both the folder name and the file name force the program path to be quoted on
    // the command line that --cmdline echoes back.
    const std::string folder = temp.Path() + "with blank\\";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string program = folder + "proc console.exe";
    ASSERT_TRUE(CopyFileA(ConsoleFixture().c_str(), program.c_str(), FALSE));

    std::string error, output;
    uint32_t code = 1;
    ASSERT_TRUE(RunAndCapture(program, "--cmdline --priority", SW_HIDE, 1, error, output, code)) << error;
    const std::string expectedStart = "\"" + program + "\" --cmdline --priority";
    // Only the prefix is compared, because the --priority digits follow the command line with no
    // separator.
    EXPECT_EQ(output.substr(0, expectedStart.size()), expectedStart);
    // Wine starts every child at normal priority whatever the creation
    // flags ask for; Windows honours the idle class.
    const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    if (!wine) {
        EXPECT_EQ(output.substr(expectedStart.size()), std::to_string(IDLE_PRIORITY_CLASS));
    }
}

// Both streams carry more than one read can take, so both pipes must keep being drained while the
// child writes.
TEST(ExecPipe, DrainsOutputLargerThanOneReadFromBothPipes) {
    std::string error, output;
    uint32_t code = 1;
    ASSERT_TRUE(
        RunAndCapture(ConsoleFixture(), "--big 200000 --bigerr 70000 --out END", SW_HIDE, 1, error, output, code));
    // The 200000 pattern bytes plus "END" make 200003.
    EXPECT_EQ(output.size(), 200003u);
    EXPECT_TRUE(output == Pattern(200000) + "END") << "output differs";
    EXPECT_TRUE(error == Pattern(70000)) << "error text differs, size " << error.size();
}

TEST(ExecPipe, ConvertsOemOutputToAnsi) {
    // The expected bytes are in code page 1252, and the test only shows a conversion when the OEM
    // page differs.
    if (GetOEMCP() == GetACP() || GetACP() != 1252) GTEST_SKIP() << "needs distinct OEM and ANSI code pages (1252)";
    std::string error, output;
    uint32_t code = 1;
    ASSERT_TRUE(RunAndCapture(ConsoleFixture(), "--oem", SW_HIDE, 1, error, output, code));
    // The fixture wrote this text converted to OEM; the capture must turn it back into the ANSI
    // bytes.
    EXPECT_EQ(output, "Gr\xFC\xDF Caf\xE9");
}

TEST(ExecPipe, StartFailureGivesCode21AndTheReason) {
    testsupport::TempFolder temp;
    const std::string missing = temp.Path() + "no dir\\nothing.exe";
    std::string error = "old", output = "old";
    uint32_t code = 0;
    EXPECT_FALSE(RunAndCapture(missing, "-a", SW_HIDE, 1, error, output, code));
    EXPECT_EQ(code, 21u);
    EXPECT_EQ(output, "");
    // A failed start reports the quoted program, its arguments, " --- ", and then the system's
    // reason.
    const std::string prefix = "\"" + missing + "\" -a --- ";
    EXPECT_EQ(error.substr(0, prefix.size()), prefix);
    EXPECT_GT(error.size(), prefix.size()) << "the system's reason is missing";

    code = 0;
    // 40000 characters exceed the Windows command-line limit of 32767, which gives a fixed message
    // instead of the system's reason.
    EXPECT_FALSE(RunAndCapture(missing, std::string(40000, 'p'), SW_HIDE, 1, error, output, code));
    EXPECT_EQ(code, 21u);
    EXPECT_EQ(error, "Command line is too long");
}
