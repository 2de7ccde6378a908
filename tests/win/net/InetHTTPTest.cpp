// HTTP downloads under Wine against the loopback server (see
// HttpTestServer.h): sizes, chunks and progress, the part file, bodies that
// end wrong, aborts and the error texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/HttpTestServer.h"
#include "net/CommUtils.h"
#include "net/InetHTTPWin.h"
#include "net/InetHTTP.h"
#include "net/VProgBarWin.h"
#include "support/TempFolder.h"

namespace {

using httptest::GenBytes;
using httptest::GenUrl;
using testsupport::PathExists;
using testsupport::ReadWholeFile;

// The Last-Modified time the tests ask for (Tue, 14 Nov 2023 22:13:20 GMT)
// and its packed date-time.
const char* const kStampQuery = "lm=1700000000";
const uint32_t kStamp = 1466872234u;

struct ProgressCall {
    int32_t mode;
    int32_t maximum;
    int32_t position;
};

std::vector<ProgressCall> g_calls;
std::string g_watchedTarget;  // checked at the first step
std::string g_targetAtFirstStep;
bool g_partSeenAtFirstStep = false;
std::string g_partToWatch;

void RecordProgress(int32_t mode, int32_t, int32_t maximum, int32_t position, int32_t, char*) {
    if (mode == 1 && !g_watchedTarget.empty() &&
        std::count_if(g_calls.begin(), g_calls.end(), [](const ProgressCall& c) { return c.mode == 1; }) == 0) {
        g_targetAtFirstStep = ReadWholeFile(g_watchedTarget);
        g_partSeenAtFirstStep = PathExists(g_partToWatch);
    }
    g_calls.push_back({mode, maximum, position});
}

int Steps() {
    int n = 0;
    for (const ProgressCall& c : g_calls) n += c.mode == 1 ? 1 : 0;
    return n;
}

class InetHTTPTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(httptest::BaseUrl().empty()) << "the loopback server's state (SUITE_HTTP_STATE) is missing";
        ASSERT_FALSE(folder_.Path().empty());
        std::string reason;
        // Wine answers "connected" on the machines we know; anything else
        // is a failure to look into, never a reason to skip.
        ASSERT_TRUE(InetHTTP::IsInternetConnected(reason)) << reason;
        g_calls.clear();
        g_watchedTarget.clear();
        g_targetAtFirstStep.clear();
        g_partSeenAtFirstStep = false;
        InetHTTP::SetAbortTransfers(false);
        target_ = folder_.Path() + "setup.exe";
    }

    void TearDown() override { InetHTTP::SetAbortTransfers(false); }

    // Downloads url into target_ (or into memory when toMemory); returns the error text.
    std::string Download(const std::string& url, bool toMemory = false) {
        std::string error = "unset";
        content_ = "unset";
        InetHTTP::HTTP_DownloadFile_Incremental(nullptr, url, toMemory ? "" : target_, error, &progress_, content_);
        return error;
    }

    testsupport::TempFolder folder_;
    std::string target_;
    std::string content_;
    TProgBar progress_{RecordProgress};
};

TEST_F(InetHTTPTest, FiftyThousandBytesInChunksOfFiveThousand) {
    const std::string old = "the old setup";
    ASSERT_TRUE(testsupport::WriteWholeFile(target_, old));
    g_watchedTarget = target_;
    g_partToWatch = target_ + "." + std::to_string(50000u + kStamp);

    EXPECT_EQ(Download(GenUrl("setup.exe", std::string("size=50000&seed=1&") + kStampQuery)), "");
    EXPECT_EQ(ReadWholeFile(target_), GenBytes(50000, 1));
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls[0].mode, 0);
    EXPECT_EQ(g_calls[0].position, 1);
    EXPECT_EQ(g_calls[0].maximum, 11);
    EXPECT_EQ(Steps(), 10);
    // While the body arrived, it went to the part file named after size and
    // stamp; the old target stayed until the end.
    EXPECT_TRUE(g_partSeenAtFirstStep);
    EXPECT_EQ(g_targetAtFirstStep, old);
    EXPECT_FALSE(PathExists(g_partToWatch));
    EXPECT_EQ(content_, "");
}

TEST_F(InetHTTPTest, OneMegabyteInChunksOf8192) {
    EXPECT_EQ(Download(GenUrl("big.bin", "size=1048576&seed=2")), "");
    EXPECT_EQ(ReadWholeFile(target_), GenBytes(1048576, 2));
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls[0].maximum, 129);
    EXPECT_EQ(Steps(), 128);
}

TEST_F(InetHTTPTest, BodyWithoutLengthThatEndsNormallyIsComplete) {
    for (const char* shape : {"none", "chunked"}) {
        DeleteFileA(target_.c_str());
        EXPECT_EQ(Download(GenUrl("setup.exe", std::string("size=30000&seed=3&len=") + shape)), "") << shape;
        EXPECT_EQ(ReadWholeFile(target_), GenBytes(30000, 3)) << shape;
        EXPECT_EQ(Download(GenUrl("desc.txt", std::string("size=3000&seed=4&len=") + shape), true), "") << shape;
        EXPECT_EQ(content_, GenBytes(3000, 4)) << shape;
    }
}

TEST_F(InetHTTPTest, NotFoundPageIsSavedAndRecognised) {
    const std::string url = httptest::Url("/files/no-such-setup.exe");
    EXPECT_EQ(Download(url), "");
    EXPECT_NE(ReadWholeFile(target_).find("404 Not Found"), std::string::npos);
    EXPECT_TRUE(CommUtils::IsHtmlErrorPage(target_, ""));
    std::string error;
    CommUtils::CheckErrorPage(target_, "", url, error);
    EXPECT_NE(error.find("404 File Not Found"), std::string::npos);
}

TEST_F(InetHTTPTest, BodiesThatEndWrongLeaveTheTargetAndItsNeighbours) {
    const std::string old = GenBytes(40000, 9);
    const struct {
        const char* query;
        const char* what;
    } cases[] = {
        {"size=50000&cut=30000", "connection dropped after 30000 of 50000 bytes"},
        {"size=50000&len=60000", "body shorter than announced"},
        {"size=10&len=5000000000", "Content-Length beyond 32 bits"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(testsupport::WriteWholeFile(target_, old));
        ASSERT_TRUE(testsupport::WriteWholeFile(target_ + ".config", "config"));
        ASSERT_TRUE(testsupport::WriteWholeFile(folder_.Path() + "setup", "neighbour"));
        const std::string url = GenUrl("setup.exe", c.query);
        const std::string error = Download(url);
        EXPECT_EQ(error.rfind(InetHTTP::DisplayName(url) + " --- Error downloading file", 0), 0u)
            << c.what << ": " << error;
        EXPECT_TRUE(ReadWholeFile(target_) == old) << c.what;
        EXPECT_EQ(ReadWholeFile(target_ + ".config"), "config") << c.what;
        EXPECT_EQ(ReadWholeFile(folder_.Path() + "setup"), "neighbour") << c.what;
    }
}

TEST_F(InetHTTPTest, OnlyOldPartFilesOfTheTargetAreCleared) {
    ASSERT_TRUE(testsupport::WriteWholeFile(target_ + ".123", "old part"));
    ASSERT_TRUE(testsupport::WriteWholeFile(target_ + ".cfg", "keep"));
    ASSERT_TRUE(testsupport::WriteWholeFile(folder_.Path() + "setup.ini", "keep"));
    EXPECT_EQ(Download(GenUrl("setup.exe", "size=2000")), "");
    EXPECT_FALSE(PathExists(target_ + ".123"));
    EXPECT_EQ(ReadWholeFile(target_ + ".cfg"), "keep");
    EXPECT_EQ(ReadWholeFile(folder_.Path() + "setup.ini"), "keep");
}

VOID CALLBACK AbortFromTimer(HWND, UINT, UINT_PTR, DWORD) { InetHTTP::SetAbortTransfers(true); }

TEST_F(InetHTTPTest, AbortFromAMessageHandlerStopsTheTransfer) {
    const std::string old = "the old setup";
    ASSERT_TRUE(testsupport::WriteWholeFile(target_, old));
    // The body trickles for seconds; the thread's timer message ends it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, AbortFromTimer);
    ASSERT_NE(timer, 0u);
    const std::string error = Download(GenUrl("setup.exe", std::string("size=50000&trickle=50&") + kStampQuery));
    KillTimer(nullptr, timer);
    EXPECT_EQ(error, "Download Aborted");
    EXPECT_EQ(ReadWholeFile(target_), old);
    EXPECT_TRUE(PathExists(target_ + "." + std::to_string(50000u + kStamp)));
}

TEST_F(InetHTTPTest, ErrorTexts) {
    const std::string zero = GenUrl("setup.exe", "len=zero");
    EXPECT_EQ(Download(zero), zero + " --- File Not Found !");
    EXPECT_FALSE(PathExists(target_));
    // Port 1 of the loopback interface: nothing listens there.
    const std::string closed = "http://127.0.0.1:1/setup.exe";
    EXPECT_EQ(Download(closed), "Unable to open Internet Connection: " + closed);
    EXPECT_FALSE(PathExists(target_));
}

// HTTPS against the loopback TLS servers: the server whose certificate
// the system trusts delivers like the plain one, in chunks into the part
// file and then the target; a certificate for another name or from an
// unknown issuer fails the opening, names the failed check and leaves the
// target as it was.
TEST_F(InetHTTPTest, HttpsDeliversFromATrustedServerAndNamesRefusedCertificates) {
    using httptest::HttpsUrl;
    using httptest::Tls;
    const std::string good = HttpsUrl(Tls::kTrusted, std::string("/gen/setup.exe?size=50000&seed=4&") + kStampQuery);
    ASSERT_FALSE(good.empty()) << "the TLS servers' state (SUITE_HTTPS_STATE) is missing";
    EXPECT_EQ(Download(good), "");
    EXPECT_EQ(ReadWholeFile(target_), GenBytes(50000, 4));
    EXPECT_EQ(Steps(), 10);
    EXPECT_FALSE(PathExists(target_ + "." + std::to_string(50000u + kStamp)));
    EXPECT_EQ(Download(HttpsUrl(Tls::kTrusted, "/gen/info.txt?size=700&seed=5"), true), "");
    EXPECT_EQ(content_, GenBytes(700, 5));

    const struct {
        Tls server;
        const char* reason;
    } refused[] = {
        {Tls::kOtherName, "certificate check failed (error 12038): the server's certificate is for another host name"},
        {Tls::kUntrusted,
         "certificate check failed (error 12045): the server's certificate is not issued by a trusted certification "
         "authority"},
    };
    for (const auto& c : refused) {
        const std::string url = HttpsUrl(c.server, "/gen/setup.exe?size=50000&seed=9");
        ASSERT_TRUE(testsupport::WriteWholeFile(target_, "the old setup"));
        EXPECT_EQ(Download(url), "Unable to open Internet Connection: " + url + " (" + c.reason + ")");
        EXPECT_EQ(ReadWholeFile(target_), "the old setup");
        EXPECT_FALSE(PathExists(target_ + "." + std::to_string(50000u)));
        EXPECT_EQ(content_, "");
    }
}

TEST_F(InetHTTPTest, DownloadIntoMemoryIsCapped) {
    EXPECT_EQ(Download(GenUrl("desc.txt", "size=700&seed=5"), true), "");
    EXPECT_EQ(content_, GenBytes(700, 5));
    EXPECT_FALSE(PathExists(target_));
    for (const char* query : {"size=1048577", "size=1048577&len=none"}) {
        const std::string url = GenUrl("desc.txt", query);
        EXPECT_EQ(Download(url, true).rfind(InetHTTP::DisplayName(url) + " --- Error downloading file", 0), 0u)
            << query;
        EXPECT_EQ(content_, "") << query;
    }
}

TEST_F(InetHTTPTest, AddressWithoutSchemeGetsHttpPrefix) {
    const std::string url = GenUrl("setup.exe", "size=100&seed=6");
    ASSERT_EQ(url.rfind("http://", 0), 0u);
    EXPECT_EQ(Download(url.substr(7)), "");
    EXPECT_EQ(ReadWholeFile(target_), GenBytes(100, 6));
}

// So that no connection stays in WinINet's pool once a transfer has ended.
TEST_F(InetHTTPTest, EveryRequestAsksTheServerToCloseItsConnection) {
    const std::string url = httptest::Url("/headers");
    EXPECT_EQ(Download(url, true), "");
    EXPECT_NE(content_.find("Connection: close\r\n"), std::string::npos) << content_;
}

TEST_F(InetHTTPTest, FileSize) {
    EXPECT_EQ(InetHTTP::HTTP_GetFileSize(GenUrl("a", "size=50000")), 50000);
    EXPECT_EQ(InetHTTP::HTTP_GetFileSize(GenUrl("a", "size=5000&len=none")), -1);
    EXPECT_EQ(InetHTTP::HTTP_GetFileSize("http://127.0.0.1:1/a"), -1);
}

}  // namespace
