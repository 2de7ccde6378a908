/*
 * Checks the launcher's text and naming rules. They cover launch tokens and the names built from
 * them, megabyte texts, the free-space check and question, the choice of another temp root, switch
 * removal, the setup command line and the package file a relaunch copy reads. Every check passes
 * plain values and compares the returned string, flag or struct.
 */
#include "setup/StubSetup.h"

#include <gtest/gtest.h>

namespace {

using namespace StubSetup;

// LaunchToken puts "_" before the process id. The atom name and the dialog class name each add
// that token after a fixed prefix, so each launch gets names of its own.
TEST(SetupRules, LaunchNames) {
    EXPECT_EQ(LaunchToken(4242), "_4242");
    EXPECT_EQ(LaunchAtomName("_7"), "WyxeGiltpuGzbbYcscvVgLfutnh_7");
    EXPECT_EQ(DialogClassName("_7"), ".SDialog_Class_Name._7");
}

// The count is shown in megabytes of 1048576 bytes. Below 1 MB it keeps three decimals, from 1 MB
// up to exactly 10 MB two, and above that one. A negative count shows as 0.000. For example,
// 1048575 bytes falls below 1 MB, so it keeps three decimals and rounds to "1.000".
TEST(SetupRules, MegabyteTextDecimalsFollowSize) {
    const struct {
        double bytes;
        const char* text;
    } cases[] = {
        {0, "0.000"},        {-5, "0.000"},      {524288, "0.500"},  {1048576, "1.00"},      {1572864, "1.50"},
        {10485760, "10.00"}, {10485761, "10.0"}, {11010048, "10.5"}, {1073741824, "1024.0"}, {1048575, "1.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(MegabyteText(c.bytes), c.text) << c.bytes;
}

// EnoughRoom needs free space strictly greater than the requirement and a true folder flag. Equal
// space or a negative free value fails.
TEST(SetupRules, EnoughRoomNeedsMoreFreeThanRequiredAndTheFolder) {
    EXPECT_TRUE(EnoughRoom(100, 101, true));
    EXPECT_FALSE(EnoughRoom(100, 100, true));
    EXPECT_FALSE(EnoughRoom(100, -1, true));
    EXPECT_FALSE(EnoughRoom(100, 1e12, false));
}

TEST(SetupRules, SpaceQuestionOnlyWhenAskedOrShort) {
    const SpaceTexts t = DefaultSpaceTexts();
    // With the ask flag off and free space above the requirement, the question is the empty
    // string. The drive letter comes from the folder and is shown in upper case.
    EXPECT_EQ(SpaceQuestionText("c:\\temp\\SETUP_1", false, 1048576, 2097152, t), "");
    const std::string asked = SpaceQuestionText("c:\\temp\\SETUP_1", true, 1048576, 2097152, t);
    EXPECT_EQ(asked,
              "Tiskel will extract files to your Temp Drive (C:)<P>"
              "<P>Estimated space required on your Temp drive is: <T>  1.00 MB<P>"
              "Free space available on your Temp drive is: <T>  2.00 MB<P>"
              "<P>Continue with Setup?<P>");
    // Short room wins over the ask flag, and equal counts as short.
    for (bool askFlag : {false, true}) {
        // When free space is at most the requirement, the text opens with the limited-space
        // warning, whatever the ask flag.
        const std::string shortText = SpaceQuestionText("d:\\x", askFlag, 2097152, 2097152, t);
        EXPECT_EQ(shortText.rfind("Limited Free Space on your Temp Drive! (D:)<P>", 0), 0u) << shortText;
        EXPECT_NE(shortText.find("2.00 MB<P>Free"), std::string::npos);
    }
    // A negative free value is shown as 0.000 MB.
    EXPECT_NE(SpaceQuestionText("e:\\x", false, 5, -1, t).find("<T>  0.000 MB<P><P>Continue"), std::string::npos);
}

TEST(SetupRules, SpaceQuestionUsesThePackagesTexts) {
    SpaceTexts t;
    t.askAlways = "A<DRIVE>|";
    t.required = "R<SPACE_REQ>|";
    t.available = "F<SPACE_AVAIL>|";
    t.question = "Q<DRIVE>";
    // The pieces appear in order: ask text, required, available, question. Each has its tag
    // replaced, so 0 bytes gives "0.000" and 20 MB gives "20.0" because it lies above 10 MB.
    EXPECT_EQ(SpaceQuestionText("z:\\", true, 0, 1048576 * 20, t), "AZ:|R0.000|F20.0|QZ:");
}

TEST(SetupRules, AlternativeRootChoice) {
    const std::vector<DriveProbe> probes = {{'C', 100}, {'D', 500}, {'E', 500}};
    // BestDrive picks the most free space, keeping the earlier drive on a tie (D before E at 500).
    // With no probes it returns the letter it was given.
    EXPECT_EQ(BestDrive(probes, 'C'), 'D');
    EXPECT_EQ(BestDrive({{'C', 0}, {'D', 0}}, 'C'), 'C');
    EXPECT_EQ(BestDrive({}, 'E'), 'E');
    EXPECT_EQ(BestDrive({{'C', 900}, {'D', 500}}, 'D'), 'C');
    // AlternativeRoot returns "" when the chosen drive is the current one, ignoring letter case.
    // Otherwise it gives TEMP at that drive's root, nested once more when the flag is set.
    EXPECT_EQ(AlternativeRoot('D', 'C', false), "D:\\TEMP");
    EXPECT_EQ(AlternativeRoot('D', 'C', true), "D:\\TEMP\\TEMP");
    EXPECT_EQ(AlternativeRoot('C', 'c', false), "");
    EXPECT_EQ(AlternativeFolder("D:\\TEMP", "12345"), "D:\\TEMP_12345");
    EXPECT_EQ(AlternativeFolder("D:\\TEMP\\TEMP", "99999"), "D:\\TEMP\\TEMP_99999");
    // ProbeFolder adds the token straight after the nested TEMP and leaves the plain root without
    // it. AlternativeFolder instead joins the token with "_".
    EXPECT_EQ(ProbeFolder('E', false, "10001"), "E:\\TEMP");
    EXPECT_EQ(ProbeFolder('E', true, "10001"), "E:\\TEMP\\TEMP10001");
}

// RemoveSwitch matches the name case-sensitively and deletes from it up to the next "/" or the
// end. When the switch comes last, the blank before it stays, as in "a ".
TEST(SetupRules, RemoveSwitchUpToTheNextSlash) {
    const struct {
        const char* line;
        const char* name;
        const char* result;
    } cases[] = {
        {"a /SpanCdLvl=2 /x", "/SpanCdLvl=", "a /x"},
        {"a /SpanCdLvl=2", "/SpanCdLvl=", "a "},
        {"a /x", "/SpanCdLvl=", "a /x"},
        {"a /spancdlvl=2 /x", "/SpanCdLvl=", "a /spancdlvl=2 /x"},
        {"/SpanDiskFName1=C:\\d\\s.exe /q", "/SpanDiskFName1=", "/q"},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoveSwitch(c.line, c.name), c.result) << c.line;
}

TEST(SetupRules, SetupCommandLineTable) {
    const struct {
        const char* run;
        const char* launcherParams;
        bool agent;
        const char* expected;
    } cases[] = {
        // launcher parameters come first, then the run command's
        {"setup.exe*/S /v=1", "/lang=de", false,
         "C:\\T\\SETUP_1\\setup.exe /lang=de /S /v=1 /TH_ID=_12 /OriginExe=\"C:\\a\\inst.exe\""},
        // without "*" only the launcher's parameters
        {"setup.exe", "/lang=de", false,
         "C:\\T\\SETUP_1\\setup.exe /lang=de /TH_ID=_12 /OriginExe=\"C:\\a\\inst.exe\""},
        {"setup.exe", "", true, "C:\\T\\SETUP_1\\setup.exe /TH_ID=_12 /OriginExe=\"C:\\a\\inst.exe\" /AutoUpdateProg"},
        {" setup.exe * ", "", false, "C:\\T\\SETUP_1\\setup.exe /TH_ID=_12 /OriginExe=\"C:\\a\\inst.exe\""},
        // an "/OriginExe=" already given is not doubled
        {"setup.exe*/OriginExe=\"X\"", "", false, "C:\\T\\SETUP_1\\setup.exe /OriginExe=\"X\" /TH_ID=_12"},
        // the span switches of a relaunch copy are not handed on
        {"setup.exe*/S", "/SpanCdLvl=2 /SpanDiskFName1=C:\\m\\setup.exe /k", false,
         "C:\\T\\SETUP_1\\setup.exe /k /S /TH_ID=_12 /OriginExe=\"C:\\a\\inst.exe\""},
    };
    // The line puts the folder and the program before "*" first, then the launcher parameters
    // without span switches, then the text after "*". /TH_ID and /OriginExe follow, unless
    // /OriginExe is already given, and /AutoUpdateProg comes last for an agent. Blanks around the
    // program and the "*" are trimmed.
    for (const auto& c : cases) {
        SetupCommand command;
        command.folder = "C:\\T\\SETUP_1";
        command.runCommand = c.run;
        command.launcherParameters = c.launcherParams;
        command.token = "_12";
        command.ownPath = "C:\\a\\inst.exe";
        command.autoUpdateProg = c.agent;
        EXPECT_EQ(SetupCommandLine(command), c.expected) << c.run;
    }
}

TEST(SetupRules, ProgramPathWithBlankIsQuoted) {
    // The folder's trailing backslash is not doubled, and the program path is quoted because it
    // holds blanks.
    SetupCommand command;
    command.folder = "C:\\Documents and Settings\\u\\Temp\\SETUP_1\\";
    command.runCommand = "setup.exe*/S";
    command.token = "_1";
    command.ownPath = "C:\\x y\\i.exe";
    EXPECT_EQ(SetupCommandLine(command),
              "\"C:\\Documents and Settings\\u\\Temp\\SETUP_1\\setup.exe\" /S /TH_ID=_1 /OriginExe=\"C:\\x y\\i.exe\"");
}

}  // namespace

namespace {

// "/SpanDiskFName1=" replaces the own package only in a relaunch copy whose
// package lists its parts; the parts are then proven.
TEST(SetupPackageChoice, NamedPartOnlyWhereItCanBeProven) {
    const std::string own = "C:\\Temp\\SETUP_1\\Y_setup.exe";
    const std::string named = "D:\\setup.exe.001";
    const struct {
        std::string named;
        int64_t spanLevel;
        bool listsParts;
        std::string file;
        bool proven;
        bool traced;  // the switch was given and not followed
    } cases[] = {
        {"", 1, false, own, false, false},   {"", 2, true, own, false, false},   {named, 2, true, named, true, false},
        {named, 1, true, own, false, true},  {named, 3, true, own, false, true}, {named, 2, false, own, false, true},
        {named, 1, false, own, false, true},
    };
    // ChoosePackageFile follows the named part only at span level 2 when the package lists its
    // parts, and then asks for the parts to be proven. In every other case it keeps the own file,
    // and it leaves a non-empty ignored note whenever a name was given.
    for (const auto& c : cases) {
        const StubSetup::PackageChoice choice = StubSetup::ChoosePackageFile(own, c.named, c.spanLevel, c.listsParts);
        EXPECT_EQ(choice.file, c.file) << c.named << " " << c.spanLevel << " " << c.listsParts;
        EXPECT_EQ(choice.proveParts, c.proven) << c.named << " " << c.spanLevel << " " << c.listsParts;
        EXPECT_EQ(!choice.ignored.empty(), c.traced) << c.named << " " << c.spanLevel << " " << c.listsParts;
    }
}

}  // namespace
