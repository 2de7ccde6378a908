// The stored name of a published UPDATE or INFORM file: only its file-name
// part, never a device and never one of the agent's own files.
#include "agent/check/PublishedFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The four names from which the protected list is built.
StubAU::AgentOwnNames Own() {
    StubAU::AgentOwnNames own;
    own.AgentFile = "MyAgent.exe";
    own.RunningFile = "X_MyAgent.exe";
    own.InfoFile = "MyApp.info";
    own.OriginalFile = "MyApp.original";
    return own;
}

TEST(PublishedFileName, ProtectedNames) {
    // The list has seven entries, with repeats, and includes "X_MyAgent.log", which Own does not
    // give. When every name is empty, the list is empty.
    EXPECT_EQ(StubAU::ProtectedNames(Own()),
              (std::vector<std::string>{"MyAgent.exe", "X_MyAgent.exe", "X_MyAgent.exe", "MyApp.info", "MyApp.original",
                                        "X_MyAgent.log", "X_MyAgent.log"}));
    EXPECT_TRUE(StubAU::ProtectedNames(StubAU::AgentOwnNames()).empty());
}

TEST(PublishedFileName, Table) {
    struct Case {
        std::string value;
        std::string stored;  // empty: refused
    };
    // Only the part after the last separator or colon is kept, so "Setup.exe:stream" keeps
    // "stream", and trailing dots and blanks are trimmed. Device names are refused even with an
    // extension, but COM10, CONSOLE and NULL are not devices. Protected names are refused in any
    // letter case, also in their "~1" short form, while an ordinary tilde passes. Wildcards, <, |,
    // quotes and tabs are refused.
    const Case cases[] = {
        {"Setup.exe", "Setup.exe"},
        {"C:\\Windows\\System32\\Setup.exe", "Setup.exe"},
        {"..\\..\\Setup.exe", "Setup.exe"},
        {"http://x/y/Setup.exe", "Setup.exe"},
        {"Setup.exe:stream", "stream"},
        {"Setup.exe. ", "Setup.exe"},
        {"", ""},
        {"C:\\Folder\\", ""},
        {".", ""},
        {"..", ""},
        {"...", ""},
        {". .", ""},
        {"a\\..", ""},
        {"NUL", ""},
        {"nul.txt", ""},
        {"Con", ""},
        {"COM1", ""},
        {"com9.exe", ""},
        {"LPT1 .log", ""},
        {"LPT\xB9", ""},
        {"CONOUT$", ""},
        {"COM10", "COM10"},
        {"CONSOLE.exe", "CONSOLE.exe"},
        {"NULL", "NULL"},
        {"MyAgent.exe", ""},
        {"myagent.EXE", ""},
        {"C:\\elsewhere\\MyAgent.exe", ""},
        {"X_MyAgent.exe", ""},
        {"x_myagent.exe.", ""},
        {"MyApp.info", ""},
        {"MyApp.ORIGINAL", ""},
        {"X_MyAgent.log", ""},
        {"MyAgent", "MyAgent"},
        {"MYAGE~1.EXE", ""},
        {"Setup~v2.exe", "Setup~v2.exe"},
        {"Set?up.exe", ""},
        {"Set*up.exe", ""},
        {"a<b.exe", ""},
        {"a|b.exe", ""},
        {"a\"b.exe", ""},
        {"a\tb.exe", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StubAU::PublishedFileName(c.value, Own()), c.stored) << c.value;
}

// COM0 counts as a device and extra dotted parts still match, but a leading blank or a longer word
// such as AUXILIARY does not.
TEST(PublishedFileName, DeviceNames) {
    EXPECT_TRUE(StubAU::IsDeviceName("aux"));
    EXPECT_TRUE(StubAU::IsDeviceName("PRN.anything.else"));
    EXPECT_TRUE(StubAU::IsDeviceName("clock$"));
    EXPECT_TRUE(StubAU::IsDeviceName("COM0"));
    EXPECT_FALSE(StubAU::IsDeviceName("COMA"));
    EXPECT_FALSE(StubAU::IsDeviceName("AUXILIARY"));
    EXPECT_FALSE(StubAU::IsDeviceName(" NUL"));
    EXPECT_FALSE(StubAU::IsDeviceName(""));
}

}  // namespace
