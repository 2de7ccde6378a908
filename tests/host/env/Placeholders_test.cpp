// Placeholder expansion: the rules on fixed folder and user values, a fixed
// clock and a given current folder.
#include "env/Placeholders.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/VSUB.h"

namespace {

using Placeholders::ExpandPlaceholders;
using Placeholders::FullPath;
using Placeholders::PlaceholderValues;

bool NoLeadBytes(unsigned char) { return false; }

PlaceholderValues Values() {
    PlaceholderValues v;
    v.loggedUserName = "bob";
    v.registeredOwner = "Bob Owner";
    v.companyName = "Acme";
    v.computerName = "PC1";
    v.domainName = "DOM";
    v.installDir = "C:\\App";
    v.installCommonDir = "C:\\Common";
    v.installAuxDir = "E:\\Aux";
    v.windowsDir = "C:\\Windows";
    v.systemDir = "C:\\Windows\\system32";
    v.system16Dir = "C:\\Windows\\system";
    v.startMenuDir = "C:\\Users\\bob\\Start Menu";
    v.programFilesDir = "C:\\Program Files";
    v.commonFilesDir = "C:\\Program Files\\Common Files";
    v.fontDir = "C:\\Windows\\Fonts";
    v.exeDir = "C:\\Agent";
    v.originDir = "D:\\Setup";
    v.tempDir = "C:\\Temp";
    v.userDir = "C:\\Users\\bob";
    v.userAppDataDir = "C:\\Users\\bob\\AppData\\Roaming";
    v.userLocalAppDataDir = "C:\\Users\\bob\\AppData\\Local";
    v.myDocumentsDir = "C:\\Users\\bob\\Documents";
    v.userStartMenuDir = "C:\\Users\\bob\\Menu";
    v.userStartProgramMenuDir = "C:\\Users\\bob\\Menu\\Programs";
    v.userDesktopDir = "C:\\Users\\bob\\Desktop";
    v.documentsAndSettingsDir = "C:\\Users";
    v.allUsersDir = "C:";
    v.allUsersAppDataDir = "C:\\ProgramData";
    v.allUsersDocumentsDir = "C:\\Users\\Public\\Documents";
    v.allUsersStartMenuDir = "C:\\ProgramData\\Menu";
    v.allUsersStartProgramMenuDir = "C:\\ProgramData\\Menu\\Programs";
    v.allUsersDesktopDir = "C:\\Users\\Public\\Desktop";
    v.now.year = 2024;
    v.now.month = 3;
    v.now.day = 5;
    v.now.hour = 14;
    v.now.minute = 3;
    v.now.second = 7;
    v.currentDir = "C:\\A\\B";
    v.isLead = NoLeadBytes;
    return v;
}

struct Case {
    const char* text;
    const char* expected;
};

// Suffix "\", both flags set, the values above.
const Case kCases[] = {
    // Install folder and the suffix rule.
    {"X<InstallDir>run.exe", "XC:\\App\\run.exe"},
    {"<InstallDir>", "C:\\App"},
    {"<InstallDir> /q", "C:\\App /q"},
    {"<installdir>\\run.exe", "C:\\App\\run.exe"},
    {"<WinDir> <WinDir>x", "C:\\Windows C:\\Windowsx"},  // the first occurrence decides for all
    {"a<WinDir>a", "aC:\\Windows\\a"},
    {"<WinDir><", "C:\\Windows\\<"},
    // List forms.
    {"|<InstallDir>|<WinDir>|", "|C:\\App|C:\\Windows|"},
    {"|a<InstallDir>b|", "|aC:\\App\\b|"},
    {",<WinSysDir>,x,", ",C:\\Windows\\system32,x,"},
    {"|<WinDir>\\\\x|\\\\srv\\a|", "|C:\\Windows\\x|\\\\srv\\a|"},
    // Explicit folders drop the install folders.
    {"<InstallDir><Windows Directory>\\x.dll", "C:\\Windows\\x.dll"},
    {"<InstallDir><Application Folder>a.exe", "C:\\App\\a.exe"},
    {"<InstallCommonDir><System16 Directory>a", "C:\\Windows\\system\\a"},
    {"<UnInstallExePath><InstallAuxDir>x", "x"},
    {"<InstallDir><RunTimeDir_3>x", "\\x"},
    {"<RunTimeDir_9>", "<RunTimeDir_9>"},
    {"<AbsoluteDir>D:\\Tools\\t.exe", "D:\\Tools\\t.exe"},
    // Drives and disks never get the suffix.
    {"<InstallDrive>x", "C:\\x"},
    {"<OriginDrive>", "D:\\"},
    {"<OriginDisk>\\y", "D:\\y"},
    {"<WinDisk><WinSysDrive>", "C:C:\\"},
    // Other folders.
    {"<OriginDir>setup.exe", "D:\\Setup\\setup.exe"},
    {"<SrcDir>a|<ServiceDir>b", "C:\\Agent\\a|C:\\Agent\\b"},
    {"<TempDir>t", "C:\\Temp\\t"},
    {"<WinSys16Dir>x", "C:\\Windows\\system\\x"},
    {"<AllUsersDir>x", "C:\\x"},
    {"<ProgramFilesDir>My App\\a.exe", "C:\\Program Files\\My App\\a.exe"},
    // Mixed case.
    {"<wInDiR>\\x", "C:\\Windows\\x"},
    {"<DATE=6>", "2024-03-05"},
    // Dates on 5 March 2024 14:03:07.
    {"<Date=6>", "2024-03-05"},
    {"<Date=9>", "<Date=9>"},
    {"<Date=6> <Date=6>", "2024-03-05 <Date=6>"},
    {"log<Date=6", "log<Date=6"},
    {"<Date=", "<Date="},
    {"<Date=>", "<Date=>"},
    {"a<Date=6]>b", "a2024-03-05>b"},
    {"<Date=0>", "8830"},
    {"<Date=1>", "05-03-24"},
    {"<Date=2>", "03-05-24"},
    {"<Date=3>", "24-03-05"},
    {"<Date=4>", "05-03-2024"},
    {"<Date=5>", "03-05-2024"},
    {"<Date=7>", "2024-03-05 14:03:07"},
    {"<Date=#>", "05/March/2024"},
    // User values and fixed values.
    {"<LoggedUserName>|<UserName>|<CompanyName>|<ComputerName>|<CurrentDomainName>", "bob|Bob Owner|Acme|PC1|DOM"},
    {"<LastExecutableExitCode>", "0"},
    {"<ReqFreeDiskSpaceMB>", "0"},
    // Installer data.
    {"<EnteredUserName>", ""},
    {"a<EnteredCompanyName>b<EnteredSerialNum>c<EnteredStartProgramMenu>d<VendorCompanyName>e", "abcde"},
    {"<ProjectName><ProgramDescriptiveName><ProgramVersion><SelectedLanguage>", ""},
    {"<UnInstallExePath>", ""},
    {"<Entered<EnteredUserName>UserName>", ""},
    // Unknown or unfinished placeholders stay.
    {"a<b>c<", "a<b>c<"},
    {"C:\\\\a<Foo>\\\\b", "C:\\\\a<Foo>\\\\b"},
    {"<", "<"},
    {"<WinDir", "<WinDir"},
    // Backslashes collapse only after a folder placeholder changed the text.
    {"<UserName>\\\\x", "Bob Owner\\\\x"},
    {"<WinDir>\\\\x\\\\\\y", "C:\\Windows\\x\\y"},
    {"\\\\srv\\share\\<InstallDir>x", "\\\\srv\\share\\C:\\App\\x"},
    // Relative resolution against C:\A\B.
    {"..\\c.exe", "C:\\A\\c.exe"},
    {"|..\\x|y|", "|C:\\A\\x|y|"},
    {",..\\a,b\\..\\c,d,", ",C:\\A\\a,C:\\A\\B\\c,d,"},
    {"<InstallDir>..\\x.exe", "C:\\x.exe"},
    {"<WinDir>..\\..\\x", "C:\\x"},
    {"|..\\x", "C:\\A\\B\\|..\\x"},  // no list: "|.." is a name
    {"C:\\a\\\\b", "C:\\a\\\\b"},
};

TEST(ExpandPlaceholders, Table) {
    const PlaceholderValues v = Values();
    for (const Case& c : kCases) EXPECT_EQ(ExpandPlaceholders(c.text, "\\", true, true, v), c.expected) << c.text;
}

// Each value is inserted as it is; later steps search it, its own step does
// not (so an owner named "<UserName>" stays, and the expansion ends).
TEST(ExpandPlaceholders, InsertedValuesAreSearchedByLaterStepsOnly) {
    PlaceholderValues v = Values();
    v.registeredOwner = "<UserName>";
    EXPECT_EQ(ExpandPlaceholders("<UserName>", "\\", true, true, v), "<UserName>");
    EXPECT_EQ(ExpandPlaceholders("a<username>b<UserName>", "\\", true, true, v), "a<UserName>b<UserName>");

    v.registeredOwner = "<CompanyName>-<WinDir>";
    v.companyName = "<UserName>";
    EXPECT_EQ(ExpandPlaceholders("<UserName>x", "\\", true, true, v), "<UserName>-C:\\Windows\\x");

    v = Values();
    v.installDir = "<WinDir>";  // searched by the later Windows step
    EXPECT_EQ(ExpandPlaceholders("<InstallDir>a", "\\", true, true, v), "C:\\Windows\\a");
    EXPECT_EQ(ExpandPlaceholders("<InstallDir>a", "/", true, true, v), "C:\\Windows//a");

    v = Values();
    v.windowsDir = "<InstallDir>";  // the install step came before
    EXPECT_EQ(ExpandPlaceholders("<WinDir>a", "\\", true, true, v), "<InstallDir>\\a");

    v = Values();
    v.companyName = "<Date=6>";  // the date step came before
    EXPECT_EQ(ExpandPlaceholders("<CompanyName>", "\\", true, true, v), "<Date=6>");
}

TEST(ExpandPlaceholders, FlagsAndSuffix) {
    const PlaceholderValues v = Values();
    // Without folders: user values only, no collapse.
    EXPECT_EQ(ExpandPlaceholders("<InstallDir>\\\\x<UserName>", "\\", true, false, v), "<InstallDir>\\\\xBob Owner");
    // Without resolution.
    EXPECT_EQ(ExpandPlaceholders("..\\c.exe", "\\", false, true, v), "..\\c.exe");
    EXPECT_EQ(ExpandPlaceholders("<WinDir>..\\x", "\\", false, true, v), "C:\\Windows\\..\\x");
    // Another suffix, and none.
    EXPECT_EQ(ExpandPlaceholders("<InstallDir>run.exe", "/", true, true, v), "C:\\App/run.exe");
    EXPECT_EQ(ExpandPlaceholders("<InstallDir>run.exe", "", true, true, v), "C:\\Apprun.exe");
    EXPECT_EQ(ExpandPlaceholders("", "\\", true, true, v), "");
}

TEST(ExpandPlaceholders, OtherSeparatorsAndMonthNames) {
    PlaceholderValues v = Values();
    v.dateSeparator = '.';
    v.timeSeparator = '.';
    v.monthNames[2] = "Marzo";
    EXPECT_EQ(ExpandPlaceholders("<Date=#>", "\\", true, true, v), "05.Marzo.2024");
    EXPECT_EQ(ExpandPlaceholders("<Date=7>", "\\", true, true, v), "2024-03-05 14.03.07");
    EXPECT_EQ(ExpandPlaceholders("<Date=4>", "\\", true, true, v), "05-03-2024");  // "-" is literal

    v.now = Utils::DateTimeFields();
    v.now.year = 2000;
    v.now.month = 1;
    v.now.day = 1;
    v.now.hour = 23;
    EXPECT_EQ(ExpandPlaceholders("<Date=0>", "\\", true, true, v), "0");
    v.now.year = 1999;
    v.now.month = 12;
    v.now.day = 30;
    v.now.hour = 12;
    EXPECT_EQ(ExpandPlaceholders("<Date=0>", "\\", true, true, v), "-1");
    v.now.year = 2105;
    EXPECT_EQ(ExpandPlaceholders("<Date=3>", "\\", true, true, v), "05-12-30");
}

// Each field is resolved as SUB::Put would set it, also when the resolved
// path holds the list's delimiter.
TEST(ExpandPlaceholders, ListFieldsAsPut) {
    PlaceholderValues v = Values();
    v.currentDir = "C:\\A,B\\C";
    const std::string list = ",..\\x,y,z\\..\\w,";
    std::string expected = list;
    for (int i = 0; i < SUB::Count(list); ++i) {
        const std::string field = SUB::Get(list, i, "");
        if (field.find("..") != std::string::npos) expected = SUB::Put(expected, i, FullPath(field, v.currentDir));
    }
    EXPECT_EQ(expected, "|C:\\A,B\\x|y|C:\\A,B\\C\\w|");
    EXPECT_EQ(ExpandPlaceholders(list, "\\", true, true, v), expected);
}

// The user and installer-data steps replace as Utils::ReplaceCI does (its
// join rule for removals included), on texts mixed from whole, broken and
// nested placeholders whose values hold placeholder text themselves.
TEST(ExpandPlaceholders, UserStepsReplaceAsReplaceCI) {
    PlaceholderValues v = Values();
    v.loggedUserName.clear();
    v.registeredOwner = "<CompanyName>";
    v.companyName = "<UserName><Entered";
    const char* pieces[] = {"<UserName>", "<username>",    "<User", "Name>", "<EnteredUserName>", "<Entered",
                            "UserName>",  "<ProjectName>", "x",     "<",     "<CompanyName>",     "<LoggedUserName>"};
    const char* steps[][2] = {
        {"<LoggedUserName>", ""},      {"<UserName>", "<CompanyName>"},   {"<CompanyName>", "<UserName><Entered"},
        {"<ComputerName>", "PC1"},     {"<CurrentDomainName>", "DOM"},    {"<LastExecutableExitCode>", "0"},
        {"<ReqFreeDiskSpaceMB>", "0"}, {"<EnteredUserName>", ""},         {"<EnteredCompanyName>", ""},
        {"<EnteredSerialNum>", ""},    {"<EnteredStartProgramMenu>", ""}, {"<VendorCompanyName>", ""},
        {"<ProjectName>", ""},         {"<ProgramDescriptiveName>", ""},  {"<ProgramVersion>", ""},
        {"<SelectedLanguage>", ""}};
    std::mt19937 random(15);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int n = static_cast<int>(random() % 9); n > 0; --n) text += pieces[random() % 12];
        std::string expected = text;
        for (const auto& step : steps) expected = Utils::ReplaceCI(expected, step[0], step[1], 0, 0);
        ASSERT_EQ(ExpandPlaceholders(text, "\\", false, false, v), expected) << text;
    }
}

TEST(FullPath, ResolvesLikeWindows) {
    const Case cases[] = {
        {"..\\c.exe", "C:\\A\\c.exe"},
        {"c.exe", "C:\\A\\B\\c.exe"},
        {".\\c.exe", "C:\\A\\B\\c.exe"},
        {"C:\\a\\.\\b\\..\\c", "C:\\a\\c"},
        {"C:\\a\\\\b", "C:\\a\\b"},
        {"C:/a/b", "C:\\a\\b"},
        {"C:\\a\\b\\", "C:\\a\\b\\"},
        {"C:\\a\\b\\..\\", "C:\\a\\"},
        {"C:\\a\\..", "C:\\"},
        {"..\\..\\..\\..", "C:\\"},
        {"\\x\\y", "C:\\x\\y"},
        {"C:x", "C:\\A\\B\\x"},
        {"d:x\\..\\y", "d:\\y"},
        {"C:\\a\\b. .", "C:\\a\\b"},
        {"\\\\srv\\share\\a\\..\\..\\b", "\\\\srv\\share\\b"},
        {"\\\\?\\C:\\a\\..", "\\\\?\\C:\\a\\.."},
    };
    for (const Case& c : cases) EXPECT_EQ(FullPath(c.text, "C:\\A\\B"), c.expected) << c.text;
    EXPECT_EQ(FullPath("..\\x", "\\\\srv\\share\\d"), "\\\\srv\\share\\x");
    EXPECT_EQ(FullPath("\\x", "\\\\srv\\share\\d"), "\\\\srv\\share\\x");
}

// Large inputs expand in one pass per step, and a text whose values keep
// multiplying it is left as it was instead of growing without bound.
TEST(ExpandPlaceholders, LargeInputs) {
    const PlaceholderValues v = Values();
    std::string many;
    std::string expected;
    for (int i = 0; i < 10000; ++i) {
        many += "<WinDir>";
        expected += "C:\\Windows\\";
    }
    // The first occurrence is followed by "<": every one gets the suffix.
    EXPECT_EQ(ExpandPlaceholders(many, "\\", true, true, v), expected);

    std::string removed;
    for (int i = 0; i < 10000; ++i) removed += "<Entered<EnteredUserName>UserName>";
    EXPECT_EQ(ExpandPlaceholders(removed, "\\", true, true, v), "");

    PlaceholderValues growing = Values();
    growing.registeredOwner.clear();
    growing.companyName.clear();
    for (int i = 0; i < 1000; ++i) growing.registeredOwner += "<CompanyName>";
    for (int i = 0; i < 1000; ++i) growing.companyName += "<ComputerName>";
    const std::string text = "<UserName><UserName><UserName><UserName><UserName>";
    EXPECT_EQ(ExpandPlaceholders(text, "\\", true, true, growing), text);

    std::string junk(65536, '<');
    for (size_t i = 0; i < junk.size(); i += 7) junk[i] = '>';
    EXPECT_EQ(ExpandPlaceholders(junk, "\\", true, true, v), junk);
}

}  // namespace
