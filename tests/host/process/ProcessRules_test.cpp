// Name matching, the choice of the process search per Windows family, the
// window list of one process per pair and the trace lines.
#include <gtest/gtest.h>

#include "process/ProcessData.h"
#include "process/ProcessViewer.h"

using namespace ProcessViewer;

// SystemFamilyOf calls every non-NT system Win9x, whatever its version. On NT, 6.2 and later,
// including 6.10 and 10.0, count as Windows8OrLater, while 6.1 and 5.9 stay NT.
TEST(ProcessRules, FamilyDecidesByVersionNumbers) {
    struct Case {
        bool nt;
        uint32_t major, minor;
        SystemFamily family;
    } cases[] = {
        {true, 6, 2, SystemFamily::Windows8OrLater},
        {true, 10, 0, SystemFamily::Windows8OrLater},
        {true, 6, 10, SystemFamily::Windows8OrLater},
        {true, 6, 1, SystemFamily::NT},
        {true, 5, 9, SystemFamily::NT},
        {false, 6, 2, SystemFamily::Win9x},
        {false, 4, 10, SystemFamily::Win9x},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemFamilyOf(c.nt, c.major, c.minor), c.family) << c.nt << " " << c.major << "." << c.minor;
    }
    // The main-window search reads the task list on Windows 8 and later, module lists on older NT
    // and a snapshot on Win9x. The running-process search uses windows on both NT families.
    EXPECT_EQ(MainWindowPidSource(SystemFamily::Windows8OrLater), PidSource::TaskList);
    EXPECT_EQ(MainWindowPidSource(SystemFamily::NT), PidSource::Modules);
    EXPECT_EQ(MainWindowPidSource(SystemFamily::Win9x), PidSource::Snapshot);
    EXPECT_EQ(RunningPidSource(SystemFamily::Windows8OrLater), PidSource::Windows);
    EXPECT_EQ(RunningPidSource(SystemFamily::NT), PidSource::Windows);
    EXPECT_EQ(RunningPidSource(SystemFamily::Win9x), PidSource::Snapshot);
}

// NamesMatch trims blanks and tabs and ignores case. Two names that are empty, even only after
// trimming, never match.
TEST(ProcessRules, NamesMatchTrimmedIgnoringCaseButNeverWhenEmpty) {
    EXPECT_TRUE(NamesMatch(" App.EXE\t", "app.exe"));
    EXPECT_FALSE(NamesMatch("app.exe", "app.ex"));
    EXPECT_FALSE(NamesMatch("", ""));
    EXPECT_FALSE(NamesMatch("  ", ""));
    EXPECT_TRUE(ShortFormsMatch("C:\\PROGRA~1\\APP.EXE", "c:\\progra~1\\app.exe"));
    EXPECT_FALSE(ShortFormsMatch("", ""));  // no short form matches nothing
}

// CleanProgramArgument trims the outer blanks and drops the quote marks but keeps inner blanks. A
// lone quote leaves an empty string.
TEST(ProcessRules, CleanProgramArgumentDropsBlanksAndQuotes) {
    EXPECT_EQ(CleanProgramArgument("  \"C:\\App\\app.exe\"  "), "C:\\App\\app.exe");
    EXPECT_EQ(CleanProgramArgument("\"\"app.exe\""), "app.exe");
    EXPECT_EQ(CleanProgramArgument("\""), "");
    EXPECT_EQ(CleanProgramArgument("C:\\My App\\app.exe"), "C:\\My App\\app.exe");
}

// NamePidPairs writes one "name=pid" entry per window. A process with two windows therefore
// appears twice, and a window whose owner has no name gives "=40".
TEST(ProcessRules, WindowPairsGiveTheLastMatchingWindow) {
    TProcessData data;
    data.Add(10, "app.exe", "Main", 1001, 5, "First", true);
    data.Add(20, "other.exe", "Main", 1002, 6, "Other", true);
    data.Add(30, "APP.exe", "Main", 1003, 7, "Second", false);
    data.Add(30, "APP.exe", "Dlg", 1004, 7, "Second dialog", false);
    data.Add(40, "", "Main", 1005, 8, "", false);  // owner not found in the snapshot
    const std::string pairs = data.NamePidPairs();
    EXPECT_EQ(pairs, "|app.exe=10|other.exe=20|APP.exe=30|APP.exe=30|=40|");

    // Matching ignores case and the scan keeps going, so the last match wins: "app.exe" gives 30
    // from "APP.exe" instead of 10. An empty or absent name gives 0.
    EXPECT_EQ(PidFromWindowPairs(pairs, "app.exe", nullptr), 30u);
    EXPECT_EQ(PidFromWindowPairs(pairs, "other.exe", nullptr), 20u);
    EXPECT_EQ(PidFromWindowPairs(pairs, "", nullptr), 0u);
    EXPECT_EQ(PidFromWindowPairs(pairs, "none.exe", nullptr), 0u);
    // The short-form test sees each executable name; here it accepts "other.exe".
    EXPECT_EQ(PidFromWindowPairs(pairs, "OTHER~1.EXE", [](const std::string& exe) { return exe == "other.exe"; }), 20u);
    // The pid here is taken after the final "=", so a name that itself holds "=" still matches its
    // entry.
    EXPECT_EQ(PidFromWindowPairs("|a=b.exe=12|", "a=b.exe", nullptr), 12u);
}

// Each Add appends one item to every "|"-framed list, so the lists stay aligned by index. With no
// items every list is the empty string.
TEST(ProcessRules, ProcessDataKeepsListsInStep) {
    TProcessData data;
    EXPECT_EQ(data.Count(), 0);
    EXPECT_EQ(data.NamePidPairs(), "");
    data.Add(7, "a.exe", "Cls", 42, 3, "x|y", true);
    data.Add(8, "b.exe", "Cls2", 43, 4, "", false);
    EXPECT_EQ(data.processIds, "|7|8|");
    EXPECT_EQ(data.windows, "|42|43|");
    EXPECT_EQ(data.threadIds, "|3|4|");
    EXPECT_EQ(data.visible, "|1|0|");
    EXPECT_EQ(data.titles, "*x|y**");                           // the title's "|" moved the list to another delimiter
    data.Add(9, "c.exe", "Cls", 44, 5, "|*^!~@#$&\xff", true);  // no delimiter left for this title
    EXPECT_EQ(data.Count(), 3);
    // The title that leaves no free delimiter is stored as empty. The count still reaches 3 and
    // the titles list keeps one slot per window.
    EXPECT_EQ(data.titles, "*x|y***");
}

// The terminate line separates pid, existence flag and path with tabs and puts ">" and "<" around
// the path. The window line prints the handle in decimal, so 0x10074 gives 65652.
TEST(ProcessRules, TraceLines) {
    EXPECT_EQ(TerminateTraceLine(1234, true, "C:\\App\\app.exe"), "PID=1234\t   Exists=TRUE\t  >C:\\App\\app.exe<");
    EXPECT_EQ(TerminateTraceLine(0, false, "x"), "PID=0\t   Exists=FALSE\t  >x<");
    EXPECT_EQ(WindowTraceLine(0x10074ULL), "Wnd=65652");
}
