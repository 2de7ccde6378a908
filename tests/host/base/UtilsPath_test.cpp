// Backslash rules of paths and file names, with and without a double-byte
// code page.
#include "base/UtilsPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool NoLead(unsigned char) { return false; }
// A Shift-JIS-like code page: 0x81..0x9F and 0xE0..0xFC start a character.
bool SjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// "表" in Shift-JIS is 0x95 0x5C: its second byte is a backslash.
const std::string kHyo = "\x95\x5C";

struct PathCase {
    std::string input;
    bool flag;
    std::string expected;
};

class UtilsTrailingBackslash : public ::testing::TestWithParam<PathCase> {};
TEST_P(UtilsTrailingBackslash, Sets) {
    const PathCase& c = GetParam();
    EXPECT_EQ(Utils::SetTrailingBackslash(c.input, c.flag, SjisLead), c.expected) << c.input;
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsTrailingBackslash,
                         ::testing::Values(PathCase{"C:\\Temp\\", false, "C:\\Temp"},
                                           PathCase{"C:\\Temp", true, "C:\\Temp\\"},
                                           PathCase{"C:\\Temp\\", true, "C:\\Temp\\"}, PathCase{"C:\\", false, "C:"},
                                           PathCase{"C:\\", true, "C:\\"}, PathCase{"C:", true, "C:\\"},
                                           PathCase{"", true, "\\"}, PathCase{"", false, ""},
                                           // Too short to lose its backslash.
                                           PathCase{"a\\", false, "a\\"},
                                           // A trail byte is part of the name.
                                           PathCase{"C:\\" + kHyo, false, "C:\\" + kHyo},
                                           PathCase{"C:\\" + kHyo, true, "C:\\" + kHyo + "\\"},
                                           PathCase{"C:\\" + kHyo + "\\", false, "C:\\" + kHyo}));

TEST(UtilsExcludeTrailingBackslash, RemovesOneSeparator) {
    EXPECT_EQ(Utils::ExcludeTrailingBackslash("\\", NoLead), "");
    EXPECT_EQ(Utils::ExcludeTrailingBackslash("C:\\", NoLead), "C:");
    EXPECT_EQ(Utils::ExcludeTrailingBackslash("a\\", NoLead), "a");
    EXPECT_EQ(Utils::ExcludeTrailingBackslash("C:\\a\\\\", NoLead), "C:\\a\\");
    EXPECT_EQ(Utils::ExcludeTrailingBackslash("C:\\a", NoLead), "C:\\a");
    EXPECT_EQ(Utils::ExcludeTrailingBackslash("", NoLead), "");
    EXPECT_EQ(Utils::ExcludeTrailingBackslash("C:\\" + kHyo, SjisLead), "C:\\" + kHyo);
}

class UtilsCollapse : public ::testing::TestWithParam<PathCase> {};
TEST_P(UtilsCollapse, LeavesOneBackslashPerRun) {
    const PathCase& c = GetParam();
    EXPECT_EQ(Utils::CollapseBackslashes(c.input, c.flag, SjisLead), c.expected) << c.input;
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsCollapse,
                         ::testing::Values(PathCase{"C:\\\\dir\\\\\\file", false, "C:\\dir\\file"},
                                           PathCase{"\\\\srv\\share", false, "\\\\srv\\share"},
                                           PathCase{"\\\\\\\\srv\\\\share", false, "\\\\srv\\share"},
                                           PathCase{"|C:\\\\b|\\\\srv\\a|", false, "|C:\\b|\\\\srv\\a|"},
                                           // The first field of a list is collapsed like any path.
                                           PathCase{"|\\\\\\srv|", false, "|\\srv|"},
                                           PathCase{"C:\\dir\\\\", false, "C:\\dir\\"},
                                           PathCase{"C:\\dir\\\\", true, "C:\\dir"},
                                           // A network path that ends with a backslash is no list.
                                           PathCase{"\\\\srv\\\\\\x\\", false, "\\\\srv\\x\\"},
                                           PathCase{"\\\\", false, "\\\\"}, PathCase{"\\\\", true, "\\\\"},
                                           PathCase{"ab", true, "ab"}, PathCase{"", false, ""},
                                           // A trail byte followed by a real separator is no pair.
                                           PathCase{"C:\\" + kHyo + "\\a", false, "C:\\" + kHyo + "\\a"},
                                           PathCase{"C:\\" + kHyo + "\\\\a", false, "C:\\" + kHyo + "\\a"}));

TEST(UtilsFileNames, ExtractNameFolderAndExtension) {
    EXPECT_EQ(Utils::ExtractNameNoExt("C:\\a.b\\setup.tar.gz", false), "setup.tar");
    EXPECT_EQ(Utils::ExtractNameNoExt("C:\\a.b\\setup.tar.gz", true), "setup");
    EXPECT_EQ(Utils::ExtractNameNoExt("C:\\a.b\\setup", false), "setup");
    EXPECT_EQ(Utils::ExtractNameNoExt("setup.exe", false), "setup");
    EXPECT_EQ(Utils::ExtractNameNoExt("C:\\dir\\", false), "");
    EXPECT_EQ(Utils::ExtractFileName("C:\\dir\\x.exe"), "x.exe");
    EXPECT_EQ(Utils::ExtractFileName("C:x.exe"), "x.exe");
    EXPECT_EQ(Utils::ExtractFileName("x.exe"), "x.exe");
    EXPECT_EQ(Utils::ExtractFolder("C:\\dir\\x.exe"), "C:\\dir");
    EXPECT_EQ(Utils::ExtractFolder("C:\\x.exe"), "C:");
    EXPECT_EQ(Utils::ExtractFolder("C:x.exe"), "C:");
    EXPECT_EQ(Utils::ExtractFolder("x.exe"), "");
    // The trail byte of the folder name is no separator.
    EXPECT_EQ(Utils::ExtractFileName("C:\\" + kHyo + "x.exe", SjisLead), kHyo + "x.exe");
    EXPECT_EQ(Utils::ExtractFolder("C:\\d\\" + kHyo + "\\x.exe", SjisLead), "C:\\d\\" + kHyo);
}

}  // namespace
