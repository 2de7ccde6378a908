// The agent log: file name beside the executable, line format, prefix and
// switch, checked through copies of a fixture program that logs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TraceCapture.h"

using namespace testsupport;

namespace {

// Copies the logging fixture into folder under exeName and runs it with args;
// returns the lines it traced after the log calls ("logfile=...",
// "thread=..."), empty when it did not run cleanly.
std::vector<std::string> RunLogger(TraceCapture& capture, const std::string& folder, const std::string& exeName,
                                   const std::string& args) {
    const std::string exe = folder + exeName;
    // The fixture is copied under the name being tested, because the log file's name follows the
    // name of the running executable; folder must end in a backslash, since the path is built by
    // plain concatenation.
    if (!CopyFileA(SiblingPath("fixture_trace_writer.exe").c_str(), exe.c_str(), FALSE)) return {};
    // One capture is reused across runs, so it is emptied first; otherwise lines from an earlier
    // run would be counted again.
    capture.Clear();
    // The run gets up to 30000 ms, and any nonzero result, including a timeout, yields the empty
    // vector.
    if (RunAndWait(Quote(exe) + " log " + args, 30000) != 0) return {};
    // The "logfile=" lines come first and the "thread=" lines after them, so for one run lines[0]
    // is the log path and lines[1] the thread.
    std::vector<std::string> lines = capture.LinesStartingWith("logfile=");
    for (const std::string& line : capture.LinesStartingWith("thread=")) lines.push_back(line);
    return lines;
}

// Right-aligns to five characters: "42" becomes "   42", while text of five or more characters is
// returned unchanged.
std::string Pad5(const std::string& text) { return text.size() < 5 ? std::string(5 - text.size(), ' ') + text : text; }

// Pads to two digits: 7 becomes "07"; the caller passes the year modulo 100, so 2021 becomes "21".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string LocaleText(LCTYPE type) {
    char buffer[16] = {};
    // GetLocaleInfoA counts the terminating null, so a result above 1 means at least one character
    // was read; on failure the separator is taken as empty.
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof(buffer)) > 1 ? buffer : "";
}

// True when text begins with "dd/mm/yy HH:NN:SS" for today, with the user's
// date and time separators.
bool BeginsWithTodaysStamp(const std::string& text) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string dateSep = LocaleText(LOCALE_SDATE);
    const std::string timeSep = LocaleText(LOCALE_STIME);
    const std::string date =
        TwoDigits(now.wDay) + dateSep + TwoDigits(now.wMonth) + dateSep + TwoDigits(now.wYear % 100) + " ";
    // With "/" as the date separator, 15 March 2021 must start the text as "15/03/21 ".
    if (text.compare(0, date.size(), date) != 0) return false;
    // Each '0' in the shape stands for any digit, and every other character must equal the time
    // separator; the length check before the loop keeps text[] in range.
    const std::string shape = "00" + timeSep + "00" + timeSep + "00";
    if (text.size() < date.size() + shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = text[date.size() + i];
        if (shape[i] == '0' ? (c < '0' || c > '9') : c != shape[i]) return false;
    }
    return true;
}

TEST(AgentLog, FileIsNamedAfterTheExecutableInItsFolder) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    struct Case {
        const char* exe;
        const char* log;
    };
    for (const Case& c :
         {Case{"setup.exe", "X_setup.log"}, Case{"X_Setup.exe", "X_Setup.log"}, Case{"x_setup.exe", "X_x_setup.log"}}) {
        TempFolder temp;  // one folder each: file names differ only in case
        const std::vector<std::string> lines = RunLogger(capture, temp.Path(), c.exe, "on - Start");
        ASSERT_EQ(lines.size(), 2u) << c.exe;
        EXPECT_EQ(lines[0], "logfile=" + temp.Path() + c.log);
        EXPECT_TRUE(PathExists(temp.Path() + c.log)) << c.exe;
    }
}

TEST(AgentLog, LinesCarryTimeThreadPrefixAndMessageAndAccumulate) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    TempFolder temp;
    const std::vector<std::string> first = RunLogger(capture, temp.Path(), "setup.exe", "on - Start \"Second line\"");
    ASSERT_EQ(first.size(), 2u);
    // substr(7) drops the "thread=" prefix, leaving the thread id as the log prints it.
    const std::string thread1 = first[1].substr(7);
    // The second run uses the same folder and executable name, so its line must be appended after
    // the two from the first run.
    const std::vector<std::string> second = RunLogger(capture, temp.Path(), "setup.exe", "on \" X \" Again");
    ASSERT_EQ(second.size(), 2u);
    const std::string thread2 = second[1].substr(7);

    const std::string log = ReadWholeFile(temp.Path() + "X_setup.log");
    // A "-" prefix argument shows as three blanks before the message, while the quoted " X "
    // appears as given.
    const std::vector<std::string> tails = {" " + Pad5(thread1) + "   Start\r\n",
                                            " " + Pad5(thread1) + "   Second line\r\n",
                                            " " + Pad5(thread2) + " X Again\r\n"};
    std::size_t at = 0;
    for (const std::string& tail : tails) {
        ASSERT_LT(at, log.size()) << log;
        const std::size_t end = log.find("\r\n", at) + 2;
        const std::string line = log.substr(at, end - at);
        EXPECT_TRUE(BeginsWithTodaysStamp(line)) << line;
        // The stamp "dd/mm/yy HH:NN:SS" is 17 characters only with one-character separators, which
        // this offset assumes.
        EXPECT_EQ(line.substr(17), tail);
        at = end;
    }
    // The log must hold exactly these three lines and nothing after them.
    EXPECT_EQ(at, log.size()) << log;
}

TEST(AgentLog, NothingIsWrittenWhileSwitchedOff) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    TempFolder temp;
    const std::vector<std::string> lines = RunLogger(capture, temp.Path(), "setup.exe", "off - Start");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "logfile=" + temp.Path() + "X_setup.log");
    // Switched off, the fixture still reports the log path but the file is never created.
    EXPECT_FALSE(PathExists(temp.Path() + "X_setup.log"));
}

}  // namespace
