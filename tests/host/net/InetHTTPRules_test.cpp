#include "net/InetHTTP.h"

#include <gtest/gtest.h>

using namespace InetHTTP;

// The name is the text after the last "/", "\\" or ":", so a bare host and port gives the port;
// with none of them it is the whole string.
TEST(InetHTTPRules, DisplayNameIsTextAfterLastSeparator) {
    EXPECT_EQ(DisplayName("http://host:8080/dir/setup.exe"), "setup.exe");
    EXPECT_EQ(DisplayName("host\\setup.exe"), "setup.exe");
    EXPECT_EQ(DisplayName("host:81"), "81");
    EXPECT_EQ(DisplayName("plain"), "plain");
}

TEST(InetHTTPRules, PrefixRule) {
    const struct {
        const char* url;
        const char* opened;
    } cases[] = {
        {"HTTP://Host/a", "HTTP://Host/a"},
        {"host/a", "http://host/a"},
        {"ftp://host/a", "http://ftp://host/a"},
        {"https://host/a", "https://host/a"},
        {"HTTPS://host/a", "HTTPS://host/a"},
        {"x?next=http://y", "x?next=http://y"},
        {"xhttps://host/a", "http://xhttps://host/a"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithHttpPrefix(c.url), c.opened) << c.url;
}

// Only decimal digits, with surrounding spaces allowed, are accepted, up to UINT64_MAX; signs,
// hex, letters and one past the maximum are rejected and n is left at 7.
TEST(InetHTTPRules, ContentLengthIsSixtyFourBitDigits) {
    uint64_t n = 7;
    EXPECT_TRUE(ParseContentLength(" 5000000000 ", n));
    EXPECT_EQ(n, 5000000000u);
    EXPECT_TRUE(ParseContentLength("18446744073709551615", n));
    EXPECT_EQ(n, UINT64_MAX);
    n = 7;
    for (const char* bad : {"", " ", "-1", "12a", "18446744073709551616", "0x10"}) {
        EXPECT_FALSE(ParseContentLength(bad, n)) << bad;
        EXPECT_EQ(n, 7u);
    }
}

// No length gives kUnknownSize; the largest accepted length is 4294967294, and rejected lengths
// leave size unchanged.
TEST(InetHTTPRules, AnnouncedSizeRejectsWhatDoesNotFitThirtyTwoBits) {
    uint32_t size = 1;
    EXPECT_TRUE(AnnouncedSize(false, 0, size));
    EXPECT_EQ(size, kUnknownSize);
    EXPECT_TRUE(AnnouncedSize(true, 4294967294u, size));
    EXPECT_EQ(size, 4294967294u);
    size = 1;
    EXPECT_FALSE(AnnouncedSize(true, 4294967295u, size));
    EXPECT_FALSE(AnnouncedSize(true, 5000000000u, size));
    EXPECT_EQ(size, 1u);
}

// The suffix is size + stamp in 32-bit arithmetic: 50000 + 0x5A2B1234 (1512772148) = 1512822148,
// and 0xFFFFFFFF + 2 wraps to 1.
TEST(InetHTTPRules, PartFileNameAddsSizeAndStampAsThirtyTwoBits) {
    EXPECT_EQ(PartFileName("C:\\t\\setup.exe", 50000, 0x5A2B1234u), "C:\\t\\setup.exe.1512822148");
    EXPECT_EQ(PartFileName("a", 0xFFFFFFFFu, 2), "a.1");
}

// A part file is the target name, compared without case, then "." and one or more digits with
// nothing else; an empty target never matches.
TEST(InetHTTPRules, PartFilesAreTargetDotDigitsOnly) {
    EXPECT_TRUE(IsPartFileName("setup.exe", "setup.exe.1234"));
    EXPECT_TRUE(IsPartFileName("setup.exe", "SETUP.EXE.0"));
    for (const char* other :
         {"setup.exe", "setup.exe.", "setup.exe.config", "setup.exe.12a", "setup", "setup.exe.1.2", "xsetup.exe.12"}) {
        EXPECT_FALSE(IsPartFileName("setup.exe", other)) << other;
    }
    EXPECT_FALSE(IsPartFileName("App", "App.exe"));
    EXPECT_FALSE(IsPartFileName("App", "App.ini"));
    EXPECT_FALSE(IsPartFileName("", ".12"));
}

// The chunk is a tenth of the size held to 1 … 8192: 50000 gives 5000, 9 gives 0 and is raised to
// 1, and an unknown size takes 8192.
TEST(InetHTTPRules, ChunkIsATenthWithinOneAnd8192) {
    EXPECT_EQ(ChunkSize(50000), 5000u);
    EXPECT_EQ(ChunkSize(1048576), 8192u);
    EXPECT_EQ(ChunkSize(9), 1u);
    EXPECT_EQ(ChunkSize(kUnknownSize), 8192u);
}

// The maximum is the number of chunks rounded up plus one: 50000 / 5000 = 10 gives 11, 1000000 /
// 8192 = 122.07 gives 123 + 1 = 124.
TEST(InetHTTPRules, StartRange) {
    const ProgressRange a = StartRange(0, 5000, 50000);
    EXPECT_EQ(a.position, 1);
    EXPECT_EQ(a.maximum, 11);
    const ProgressRange b = StartRange(0, 8192, 1000000);
    EXPECT_EQ(b.maximum, 124);
    EXPECT_EQ(StartRange(0, 1, 9).maximum, 10);
}

// With a known length the byte count must match exactly; a shortfall or one byte extra both fail.
TEST(InetHTTPRules, Completeness) {
    TransferEnd end;
    end.received = 50000;
    EXPECT_TRUE(TransferComplete(50000, end));
    end.received = 30000;
    EXPECT_FALSE(TransferComplete(50000, end));
    end.received = 50001;
    EXPECT_FALSE(TransferComplete(50000, end));
    // Without a length, the body that ended normally is whole.
    end.received = 3000;
    EXPECT_TRUE(TransferComplete(kUnknownSize, end));
    // Each failure flag on its own makes the transfer incomplete, whether or not the length is
    // known.
    for (int which = 0; which < 3; ++which) {
        TransferEnd bad;
        bad.received = 50000;
        (which == 0 ? bad.aborted : which == 1 ? bad.readFailed : bad.writeFailed) = true;
        EXPECT_FALSE(TransferComplete(50000, bad));
        EXPECT_FALSE(TransferComplete(kUnknownSize, bad));
    }
}

// With the first argument false, kMemoryCap is the limit whatever the size; with true, only an
// unknown size has a limit, kUnknownSizeFileCap, and a known one passes at any count.
TEST(InetHTTPRules, Caps) {
    EXPECT_FALSE(PastCap(false, kUnknownSize, kMemoryCap));
    EXPECT_TRUE(PastCap(false, kUnknownSize, kMemoryCap + 1));
    EXPECT_TRUE(PastCap(false, 5000000, kMemoryCap + 1));
    EXPECT_FALSE(PastCap(true, kUnknownSize, kUnknownSizeFileCap));
    EXPECT_TRUE(PastCap(true, kUnknownSize, kUnknownSizeFileCap + 1));
    EXPECT_FALSE(PastCap(true, 4000000000u, 3000000000u));
}

// Three certificate codes and 12157 get a named text carrying the code; any other code, 0
// included, gives "", so the caller keeps its plain message.
TEST(InetHTTPRules, SecureFailuresAreNamedOthersKeepThePlainMessage) {
    const struct {
        uint32_t code;
        const char* text;
    } cases[] = {
        {12045,
         "certificate check failed (error 12045): the server's certificate is not issued by a trusted certification "
         "authority"},
        {12038, "certificate check failed (error 12038): the server's certificate is for another host name"},
        {12037, "certificate check failed (error 12037): the server's certificate has expired or is not yet valid"},
        {12157, "secure connection failed (error 12157): the TLS connection could not be set up"},
        {12029, ""},  // cannot connect
        {12007, ""},  // name not resolved
        {0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SecureFailureText(c.code), c.text) << c.code;
}
