// Unit tests of the debug file and agent log text rules.
#include "base/VDebug.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

// Only modes 0, 1 and 2 select a sink: 0 the viewer alone, 1 the file alone, 2 both; the other
// values tried here, 3, 7 and -1, select neither.
TEST(VDebugRules, DebugModeSelectsSinks) {
    struct Case {
        int mode;
        bool file;
        bool viewer;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}, Case{3, false, false},
                          Case{7, false, false}, Case{-1, false, false}}) {
        EXPECT_EQ(VDebug::DebugModeWritesFile(c.mode), c.file) << "mode " << c.mode;
        EXPECT_EQ(VDebug::DebugModeSendsToViewer(c.mode), c.viewer) << "mode " << c.mode;
    }
}

TEST(VDebugRules, NormaliseLineEndsMakesEveryLineEndCrLf) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Each LF, lone CR and NUL becomes one CR LF, and an existing CR LF pair stays a single line
    // end; the s suffix keeps the embedded NUL inside the string.
    for (const Case& c : {Case{"a\nb\rc", "a\r\nb\r\nc"}, Case{"a\r\nb", "a\r\nb"},
                          Case{"\n\r", "\r\n\r\n"},    // LF then a lone CR: two line ends
                          Case{"\r\r\n", "\r\n\r\n"},  // lone CR, then a pair
                          Case{"a\0b"s, "a\r\nb"}, Case{"", ""}, Case{"plain", "plain"}}) {
        EXPECT_EQ(VDebug::NormaliseLineEnds(c.in), c.out);
    }
}

TEST(VDebugRules, LogFileNameIsXPrefixedWithLogExtensionInExecutableFolder) {
    struct Case {
        std::string exe;
        std::string log;
    };
    // The "X_" prefix is added unless the name already starts with it in that exact case; only the
    // file name's last extension is replaced, so a dot in the folder is ignored and a name without
    // an extension just gains .log.
    for (const Case& c :
         {Case{"C:\\a\\X_Setup.exe", "C:\\a\\X_Setup.log"}, Case{"C:\\a\\x_setup.exe", "C:\\a\\X_x_setup.log"},
          Case{"C:\\a\\setup", "C:\\a\\X_setup.log"},
          Case{"C:\\a.b\\my.app.exe", "C:\\a.b\\X_my.app.log"},  // dot in folder only
          Case{"C:\\a.b\\tool", "C:\\a.b\\X_tool.log"}, Case{"D:setup.exe", "D:X_setup.log"},
          Case{"setup.exe", "X_setup.log"}, Case{"", ""}}) {
        EXPECT_EQ(VDebug::LogFileNameFor(c.exe), c.log) << c.exe;
    }
}

TEST(VDebugRules, LogLineHasDateTimeThreadPrefixAndMessage) {
    Utils::DateTimeFields t;
    t.year = 2024;
    t.month = 3;
    t.day = 3;
    t.hour = 14;
    t.minute = 5;
    t.second = 9;
    // After the time comes one blank, then the thread id right-aligned to width five, the prefix,
    // the message and CR LF; 2024 prints as the two digits 24.
    EXPECT_EQ(VDebug::FormatLogLine(t, 4056, "/", ":", "   ", "Start"), "03/03/24 14:05:09  4056   Start\r\n");
    // The user's separators, a long thread id (not cut), the agent copy's prefix.
    t.year = 2005;
    t.hour = 0;
    // Year 2005 prints as 05 and hour 0 as 00; with an empty message the line ends right after the
    // prefix.
    EXPECT_EQ(VDebug::FormatLogLine(t, 1234567, ".", "-", " X ", ""), "03.03.05 00-05-09 1234567 X \r\n");
    // Id 7 fills width five as four blanks and the digit.
    EXPECT_EQ(VDebug::FormatLogLine(t, 7, "/", ":", "   ", "m"), "03/03/05 00:05:09     7   m\r\n");
}

}  // namespace
