// The parameters of a command line and the switch syntax.
#include "base/UtilsCmdLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row holds the full command line, the program's own file name and full path as passed to
// CommandTailOf, and the expected tail.
struct TailCase {
    std::string commandLine;
    std::string exeFileName;
    std::string exePath;
    std::string expected;
};

class UtilsCommandTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(UtilsCommandTail, IsTheTextAfterTheOwnPath) {
    const TailCase& c = GetParam();
    // The command line goes into the failure message so a failing row can be told apart from the
    // others.
    EXPECT_EQ(Utils::CommandTailOf(c.commandLine, c.exeFileName, c.exePath), c.expected)
        << "command line: " << c.commandLine;
}

// Shared name and path for the table; only the row that tests the full path alone leaves the name
// empty.
const std::string kName = "setup.exe";
const std::string kPath = "C:\\My Dir\\setup.exe";

// The first row shows the tail being trimmed at its end while the double blank inside it is kept;
// an empty command line gives an empty tail.
INSTANTIATE_TEST_SUITE_P(
    Table, UtilsCommandTail,
    ::testing::Values(TailCase{"\"C:\\My Dir\\setup.exe\" /a=1  /hide ", kName, kPath, "/a=1  /hide"},
                      TailCase{"C:\\dir\\setup.exe /x", kName, kPath, "/x"},
                      TailCase{"\"C:\\DIR\\SETUP.EXE\"", kName, kPath, ""},  // letter case ignored
                      TailCase{"\"C:\\dir\\setup.exe\"  ", kName, kPath, ""},
                      // One character left after the name is no parameter.
                      TailCase{"C:\\dir\\setup.exe\" ", kName, kPath, ""},
                      TailCase{"\"C:\\dir\\setup.exe\"x", kName, kPath, ""},
                      // Name found through the path's own quote, not through a later
                      // mention in the parameters.
                      TailCase{"\"C:\\a\\setup.exe\" /OriginExe=\"D:\\setup.exe\"", kName, kPath,
                               "/OriginExe=\"D:\\setup.exe\""},
                      // Started without the extension: the own name does not occur.
                      TailCase{"setup /x", kName, kPath, "setup /x"},
                      // Only the full path known: it is cut out where it stands.
                      TailCase{"run C:\\My Dir\\setup.exe /y", "", kPath, "run  /y"}, TailCase{"", kName, kPath, ""}));

// A single tail holds every switch form read below: a quoted value with a blank, a bare switch,
// blanks around "=", an empty value, slashes inside a value, a value that is no number and a
// negative value.
const std::string kTail = "/OriginExe=\"C:\\My Dir\\a.exe\" /hide /a = 1 /Empty= /url=http://h/p /WAIT=abc /N=-42";

struct ValueCase {
    std::string tail;
    std::string name;
    std::string expected;
};

class UtilsSwitchValue : public ::testing::TestWithParam<ValueCase> {};

// "def" is the default, so each row that expects "def" is a case where no value is found.
TEST_P(UtilsSwitchValue, FollowsTheSwitchSyntax) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(Utils::SwitchValueIn(c.tail, c.name, "def"), c.expected) << "name: " << c.name;
}

// The name is trimmed and matched without letter case, with or without its leading "/" and
// trailing "="; the quotes around the OriginExe value are removed, and "/Empty=" gives an empty
// text rather than the default.
INSTANTIATE_TEST_SUITE_P(Table, UtilsSwitchValue,
                         ::testing::Values(ValueCase{kTail, "/OriginExe", "C:\\My Dir\\a.exe"},
                                           ValueCase{kTail, " /originexe= ", "C:\\My Dir\\a.exe"},
                                           ValueCase{kTail, "OriginExe", "C:\\My Dir\\a.exe"},
                                           ValueCase{kTail, "/hide", "def"},  // no value
                                           ValueCase{kTail, "/Missing", "def"}, ValueCase{kTail, "/SpanCdLvl=", "def"},
                                           ValueCase{kTail, "", "def"}, ValueCase{kTail, "/", "def"},
                                           ValueCase{kTail, "/a", "1"},  // blanks before "=" ignored
                                           ValueCase{kTail, "/Empty", ""}, ValueCase{kTail, "/url", "http://h/p"},
                                           ValueCase{kTail, "/N", "-42"},
                                           // A "-" name looks for "-" switches only.
                                           ValueCase{kTail, "-OriginExe", "def"}, ValueCase{"-a=5 -b=6", "-b", "6"},
                                           ValueCase{"-a=5 -b=6", "/b", "def"}, ValueCase{"", "/a", "def"}));

TEST(UtilsSwitchInt, ReadsDecimalIntegersOnly) {
    // "abc" is no decimal number, so the default 0 comes back.
    EXPECT_EQ(Utils::SwitchIntIn(kTail, "/WAIT=", 0), 0);
    EXPECT_EQ(Utils::SwitchIntIn(kTail, "/N", 7), -42);
    EXPECT_EQ(Utils::SwitchIntIn(kTail, "/Missing", 7), 7);
    // An empty value also gives the default, not 0.
    EXPECT_EQ(Utils::SwitchIntIn(kTail, "/Empty", 7), 7);
    // A blank after "=" is skipped before the digits are read.
    EXPECT_EQ(Utils::SwitchIntIn("/SleepX= 12 /x", "/SleepX=", 0), 12);
    // 99999999999 is beyond the 32-bit range and is still returned whole, so the result is 64-bit.
    EXPECT_EQ(Utils::SwitchIntIn("/big=99999999999", "/big", 0), 99999999999LL);
}

// The name is trimmed and compared without letter case, and the match must end at a blank or at
// the end of the tail, so "/hid" and "/hidex" do not count.
TEST(UtilsHasSwitch, NeedsTheWholeNameFollowedByABlank) {
    EXPECT_TRUE(Utils::HasSwitchIn(kTail, "/hide"));
    EXPECT_TRUE(Utils::HasSwitchIn(kTail, " /HIDE "));
    EXPECT_TRUE(Utils::HasSwitchIn("/a=1 /hide", "/hide"));  // at the very end
    EXPECT_FALSE(Utils::HasSwitchIn(kTail, "/hid"));
    EXPECT_FALSE(Utils::HasSwitchIn("/hidex", "/hide"));
    // An empty name or an empty tail never finds a switch.
    EXPECT_FALSE(Utils::HasSwitchIn(kTail, ""));
    EXPECT_FALSE(Utils::HasSwitchIn("", "/hide"));
}

}  // namespace
