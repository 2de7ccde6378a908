// Reading the process table of "tasklist.exe /FO csv".
#include <gtest/gtest.h>

#include "process/TaskListCsv.h"

using ProcessViewer::PidFromTaskList;
using ProcessViewer::SplitCsvLine;

namespace {

// PidFromTaskList treats the first non-blank line as the column header and never reads a pid from
// it. The "header only" case below shows this even when that line names the program.
const char kHeader[] = "\"Image Name\",\"PID\",\"Session Name\",\"Session#\",\"Mem Usage\"\r\n";

// The fifth field holds a comma inside quotes, so splitting on every comma would shift the fields
// that follow.
std::string Row(const std::string& image, const std::string& pid) {
    return "\"" + image + "\",\"" + pid + "\",\"Console\",\"1\",\"12,345 K\"\r\n";
}

}  // namespace

// SplitCsvLine splits only on commas outside quotes, drops the enclosing quotes and turns a
// doubled quote into one. An empty line gives one empty field.
TEST(TaskListCsv, SplitsQuotedFieldsKeepingCommasInside) {
    EXPECT_EQ(SplitCsvLine("\"a.exe\",\"12\",\"12,345 K\""), (std::vector<std::string>{"a.exe", "12", "12,345 K"}));
    EXPECT_EQ(SplitCsvLine("\"say \"\"hi\"\"\",x"), (std::vector<std::string>{"say \"hi\"", "x"}));
    EXPECT_EQ(SplitCsvLine(""), (std::vector<std::string>{""}));
}

// Only the program's file-name part counts, trimmed and compared without case, and the last
// matching row wins. A path ending in a backslash leaves no name, so nothing matches.
TEST(TaskListCsv, FindsTheProcessListedLast) {
    const std::string table = std::string(kHeader) + Row("System", "4") + Row("app.exe", "100") +
                              Row("other.exe", "200") + Row("APP.EXE", "300") + Row("tail.exe", "400");
    struct Case {
        const char* program;
        uint32_t pid;
    } cases[] = {
        {"C:\\App\\app.exe", 300},  // the file name part counts, and the last line wins
        {"  app.exe ", 300},        // blanks and case do not count
        {"other.exe", 200},
        {"missing.exe", 0},
        {"C:\\App\\", 0},  // no file name: nothing matches
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PidFromTaskList(table, c.program), c.pid) << c.program;
}

// Rows whose pid field is not a positive number are skipped, so the earlier "55" stands. Lines may
// end in LF alone, and blank lines around the table are ignored.
TEST(TaskListCsv, SkipsHeaderAndLinesWithoutUsableId) {
    struct Case {
        const char* what;
        std::string output;
        uint32_t pid;
    } cases[] = {
        {"header only", "\"app.exe\",\"77\"\r\n", 0},
        {"empty output", "", 0},
        {"id not a number falls back to an earlier line",
         std::string(kHeader) + Row("app.exe", "55") + Row("app.exe", "n/a") + Row("app.exe", "0"), 55},
        {"lone LF line ends and blanks around the output", "  \r\n\"Image Name\",\"PID\"\n\"app.exe\",\"9\"\n\r\n  ",
         9},
        {"image name with a comma", std::string(kHeader) + Row("a,b.exe", "66"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PidFromTaskList(c.output, "app.exe"), c.pid) << c.what;
    // The comma stays part of the quoted image name, so the row matches only the full "a,b.exe".
    EXPECT_EQ(PidFromTaskList(std::string(kHeader) + Row("a,b.exe", "66"), "a,b.exe"), 66u);
}
