// The spanned-media relaunch: the copy's name, parameters and command line,
// and the SETUP folder it lives in.
#include <gtest/gtest.h>

#include "base/UtilsCmdLine.h"
#include "setup/SetupFolder.h"
#include "startup/StubRoles.h"
#include "startup/SpanRelaunch.h"

namespace {

TEST(SpanRelaunch, CopyNameAndParameters) {
    EXPECT_EQ(StubWin::RelaunchCopyName("setup.exe"), "Y_setup.exe");
    EXPECT_EQ(StubWin::RelaunchParameters("", "D:\\setup.exe"),
              "/SpanCdLvl=2 /SpanDiskFName1=\"D:\\setup.exe.001\" /OriginExe=\"D:\\setup.exe\"");
    // The launcher's own parameters come first and are handed on.
    EXPECT_EQ(StubWin::RelaunchParameters("/hide /X=\"a b\"", "D:\\My Disk\\setup.exe"),
              "/hide /X=\"a b\" /SpanCdLvl=2 /SpanDiskFName1=\"D:\\My Disk\\setup.exe.001\" "
              "/OriginExe=\"D:\\My Disk\\setup.exe\"");
}

TEST(SpanRelaunch, OwnSpanSwitchesAreReplaced) {
    const struct {
        const char* own;
        const char* expected;
    } cases[] = {
        {"/SpanCdLvl=1", ""},
        {"/a=1 /SpanCdLvl=1 /b", "/a=1 /b"},
        {"/spancdlvl = 1 /SPANDISKFNAME1=\"E:\\x y\\s.exe.001\" /hide", "/hide"},
        {"/SpanCdLvl=2 /SpanCdLvl=1", ""},
        // Not span switches: another name, no value, a name that only starts alike.
        {"/SpanCdLvlX=1 /SpanCdLvl /X=\"a /SpanCdLvl=1\"", "/SpanCdLvlX=1 /SpanCdLvl /X=\"a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        EXPECT_EQ(StubWin::WithoutSpanSwitches(c.own), c.expected);
        // The copy reads level 2 and the first part beside the original.
        const std::string params = StubWin::RelaunchParameters(c.own, "D:\\setup.exe");
        EXPECT_EQ(StubWin::SpanLevelIn(params), 2);
        EXPECT_EQ(Utils::SwitchValueIn(params, "/SpanDiskFName1=", ""), "D:\\setup.exe.001");
    }
}

TEST(SpanRelaunch, CommandLineQuotesTheProgram) {
    EXPECT_EQ(StubWin::QuotedCommandLine("C:\\Temp Dir\\SETUP_1\\Y_setup.exe", "/SpanCdLvl=2"),
              "\"C:\\Temp Dir\\SETUP_1\\Y_setup.exe\" /SpanCdLvl=2");
    EXPECT_EQ(StubWin::QuotedCommandLine("C:\\a.exe", ""), "\"C:\\a.exe\"");
}

TEST(SetupFolderName, TimeOfDayOfThePackedDate) {
    // 2024-03-05 14:03:08: date 0x5865 in the high half, time 14 << 11 | 3 << 5 | 4.
    const uint32_t date = (0x5865u << 16) | (14u << 11) | (3u << 5) | 4u;
    EXPECT_EQ(StubSetup::SetupFolderName("C:\\Temp\\", date), "C:\\Temp\\SETUP_28772");
    // Another day, same time of day: the same folder.
    EXPECT_EQ(StubSetup::SetupFolderName("C:\\Temp\\", (0x1234u << 16) | 28772u), "C:\\Temp\\SETUP_28772");
    EXPECT_EQ(StubSetup::SetupFolderName("C:\\Temp\\", 0xFFFFFFFFu), "C:\\Temp\\SETUP_65535");
    EXPECT_EQ(StubSetup::SetupFolderName("C:\\Temp\\", 0), "C:\\Temp\\SETUP_0");
    EXPECT_EQ(StubSetup::SetupFolderName("", 28772u), "");
}

}  // namespace
