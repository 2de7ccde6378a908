// The gate's size test: which file and size count, where the size is
// looked for, the 64-bit comparison and the log lines of a mismatch.
#include "agent/check/DownloadSize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Answers local sizes from files and server sizes from server, with -1 for an unknown URL. Each
// query is recorded in asked in order, and every log line is kept.
class Probe : public StubAU::DownloadSizeProbe {
public:
    std::map<std::string, int64_t> files;
    std::map<std::string, int64_t> server;
    bool connected = true;
    std::vector<std::string> asked;
    std::vector<std::string> log;

    bool LocalFileSize(const std::string& path, int64_t& size) override {
        asked.push_back("file " + path);
        auto it = files.find(path);
        if (it == files.end()) return false;
        size = it->second;
        return true;
    }
    bool IsInternetConnected() override { return connected; }
    int64_t HTTP_GetFileSize(const std::string& url) override {
        asked.push_back("http " + url);
        auto it = server.find(url);
        return it == server.end() ? -1 : it->second;
    }
    void WriteLog(const std::string& line) override { log.push_back(line); }
};

// Sizes match when they differ by less than 100 either way: 1000 accepts 901 to 1099, and an
// unknown -1 accepts expected sizes from -100 to 98. The extreme 64-bit pairs check that the
// difference is not wrapped into a false match.
TEST(DownloadSize, Matches) {
    struct Case {
        int64_t expected, actual;
        bool matches;
    };
    const Case cases[] = {
        {1000, 901, true},           {1000, 1099, true},    {1000, 900, false},
        {1000, 1100, false},         {-100, -1, true},      {98, -1, true},
        {-101, -1, false},           {99, -1, false},       {0, -1, true},
        {2147483647, -1, false},  // would wrap to INT_MIN in 32 bits
        {INT64_MAX, -1, false},      {INT64_MIN, 1, false}, {INT64_MIN, INT64_MIN + 99, true},
        {4294968296LL, 1000, false},  // published beyond 32 bits: not cut
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StubAU::DownloadSizeMatches(c.expected, c.actual), c.matches) << c.expected << " " << c.actual;
    }
}

// A web location, and an update file name with a subfolder in it; AutoInform and TestMode stay at
// their defaults.
StubAU::DownloadSizeInputs Inputs() {
    StubAU::DownloadSizeInputs in;
    in.Location = "http://example.com/upd";
    in.NameOfUpdateFile = "sub\\Setup.exe";
    in.NameOfInformFile = "news.txt";
    in.SizeOfUpdateFile = 5000;
    in.SizeOfInformFile = 20;
    in.TestModeURL = "C:\\Test";
    return in;
}

// The size is first looked for as a local file, location and name part joined by a backslash even
// for a web location. Only when that fails is the server asked, with a forward slash. The sub
// folder is dropped both times, and 5050 is within 100 of 5000, so nothing is logged.
TEST(DownloadSize, AsksTheServerForTheFileNamePart) {
    Probe probe;
    probe.server["http://example.com/upd/Setup.exe"] = 5050;
    EXPECT_TRUE(StubAU::CheckDownloadSize(Inputs(), probe));
    EXPECT_EQ(probe.asked, (std::vector<std::string>{"file http://example.com/upd\\Setup.exe",
                                                     "http http://example.com/upd/Setup.exe"}));
    EXPECT_TRUE(probe.log.empty());
}

// AutoInform at exactly 1 makes the inform file count: 25 is within 100 of 20. With 2 the update
// file counts, and it is not found here, so its 5000 fails.
TEST(DownloadSize, AnnouncementCountsTheInformFile) {
    Probe probe;
    probe.files["C:\\Pub\\news.txt"] = 25;
    StubAU::DownloadSizeInputs in = Inputs();
    in.Location = "C:\\Pub";
    in.AutoInform = 1;
    EXPECT_TRUE(StubAU::CheckDownloadSize(in, probe));
    in.AutoInform = 2;  // only exactly 1 announces
    EXPECT_FALSE(StubAU::CheckDownloadSize(in, probe));
}

// Test mode looks only in TestModeURL, never asking the server even for a web location. A missing
// file gives -1, which is within 100 of 50 but not of 5000. The mismatch logs the expected size,
// the size found and the place looked at.
TEST(DownloadSize, TestModeLooksOnlyInItsFolder) {
    Probe probe;
    StubAU::DownloadSizeInputs in = Inputs();
    in.TestMode = true;
    in.SizeOfUpdateFile = 50;
    EXPECT_TRUE(StubAU::CheckDownloadSize(in, probe));  // -1 passes for 50
    in.SizeOfUpdateFile = 5000;
    EXPECT_FALSE(StubAU::CheckDownloadSize(in, probe));
    EXPECT_EQ(probe.asked, (std::vector<std::string>{"file C:\\Test\\Setup.exe", "file C:\\Test\\Setup.exe"}));
    EXPECT_EQ(probe.log, (std::vector<std::string>{"  InfoSize=5000", "  HttpSize=-1", "  URL=C:\\Test\\Setup.exe"}));
}

// A server size far above the expected -1 is logged with the server URL. When not connected only
// the local file is asked, and the unknown size fails against 5000.
TEST(DownloadSize, MismatchFromTheServerIsLogged) {
    Probe probe;
    probe.server["http://example.com/upd/Setup.exe"] = 2147483647;
    StubAU::DownloadSizeInputs in = Inputs();
    in.SizeOfUpdateFile = -1;
    EXPECT_FALSE(StubAU::CheckDownloadSize(in, probe));
    EXPECT_EQ(probe.log, (std::vector<std::string>{"  InfoSize=-1", "  HttpSize=2147483647",
                                                   "  URL=http://example.com/upd/Setup.exe"}));
    // Not connected: the size stays unknown.
    Probe offline;
    offline.connected = false;
    EXPECT_FALSE(StubAU::CheckDownloadSize(Inputs(), offline));
    EXPECT_EQ(offline.asked.size(), 1u);
}

}  // namespace
