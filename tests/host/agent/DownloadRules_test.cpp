// The decisions of the agent's download wrapper.
#include "agent/check/Download.h"

#include <gtest/gtest.h>

namespace {

using StubAU::DownloadKind;

// Each download kind has its own status key. FileSource joins with a backslash, while UrlSource
// joins with a forward slash even for a local folder.
TEST(DownloadRules, StatusKeysAndSources) {
    EXPECT_EQ(StubAU::DownloadStatusKey(DownloadKind::Info), "s31");
    EXPECT_EQ(StubAU::DownloadStatusKey(DownloadKind::Update), "s32");
    EXPECT_EQ(StubAU::DownloadStatusKey(DownloadKind::Inform), "s33");
    EXPECT_EQ(StubAU::FileSource("C:\\Updates", "Setup.exe"), "C:\\Updates\\Setup.exe");
    EXPECT_EQ(StubAU::UrlSource("C:\\Updates", "Setup.exe"), "C:\\Updates/Setup.exe");
}

// Only an Update shows the main window, and only when confirmed and forced is not 1; forced 0 and
// 2 both show it.
TEST(DownloadRules, MainWindowOnlyForAConfirmedScheduledUpdate) {
    EXPECT_TRUE(StubAU::ShowsMainWindow(DownloadKind::Update, true, 0));
    EXPECT_TRUE(StubAU::ShowsMainWindow(DownloadKind::Update, true, 2));
    EXPECT_FALSE(StubAU::ShowsMainWindow(DownloadKind::Update, true, 1));
    EXPECT_FALSE(StubAU::ShowsMainWindow(DownloadKind::Update, false, 0));
    EXPECT_FALSE(StubAU::ShowsMainWindow(DownloadKind::Inform, true, 0));
    EXPECT_FALSE(StubAU::ShowsMainWindow(DownloadKind::Info, true, 0));
}

// The name is the prefix, X_Download_, the process id printed unsigned in full, an underscore and
// the attempt. An empty prefix or a negative attempt gives an empty name.
TEST(DownloadRules, DownloadFolderNamesAreApartPerProcessAndAttempt) {
    EXPECT_EQ(StubAU::DownloadFolderName("C:\\App\\", 4711, 0), "C:\\App\\X_Download_4711_0");
    EXPECT_EQ(StubAU::DownloadFolderName("C:\\App\\", 4294967295u, 12), "C:\\App\\X_Download_4294967295_12");
    EXPECT_EQ(StubAU::DownloadFolderName("", 4711, 0), "");
    EXPECT_EQ(StubAU::DownloadFolderName("C:\\App\\", 4711, -1), "");
}

// A fetch counts only with an empty error and non-empty content. A 304 answer is handed back as no
// error, while other error texts pass unchanged.
TEST(DownloadRules, InfoResult) {
    EXPECT_TRUE(StubAU::InfoFetched("", "[NewSetup]"));
    EXPECT_FALSE(StubAU::InfoFetched("", ""));
    EXPECT_FALSE(StubAU::InfoFetched("File not Found!", "<html>"));
    EXPECT_EQ(StubAU::InfoErrorHandedBack("304 Not Modified"), "");
    EXPECT_EQ(StubAU::InfoErrorHandedBack("404"), "404");
    EXPECT_EQ(StubAU::InfoErrorHandedBack(""), "");
}

}  // namespace
