// The gate of a fetched INFO file: each code with its reason, the order in
// which facts are asked, re-ask time, valid versions and versions that do
// not fit in 32 bits.
#include "agent/check/UpdateGate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class Facts : public StubAU::GateFacts {
public:
    int64_t versionOriginal = 100;
    int64_t versionNew = 101;
    int64_t infoStamp = 7;
    int64_t originalStamp = 6;
    bool reAsk = false;
    bool valid = true;
    bool size = true;
    std::vector<std::string> asked;

    int64_t VersionOriginal() override { return Note("VersionOriginal"), versionOriginal; }
    int64_t VersionNew() override { return Note("VersionNew"), versionNew; }
    int64_t InfoStamp() override { return Note("InfoStamp"), infoStamp; }
    int64_t OriginalStamp() override { return Note("OriginalStamp"), originalStamp; }
    bool ReAskTimeReached() override { return Note("ReAsk"), reAsk; }
    bool CheckValidVersions() override { return Note("Valid"), valid; }
    bool CheckDownloadSize() override { return Note("Size"), size; }

private:
    void Note(const char* fact) { asked.push_back(fact); }
};

int32_t Gate(Facts& facts, bool fetched = true, int32_t forced = 0, std::string* reasonOut = nullptr) {
    int32_t code = -1;
    std::string reason;
    const bool ok = StubAU::PassesGate(fetched, forced, facts, code, reason);
    EXPECT_EQ(ok, code == 6);
    EXPECT_EQ(reason, StubAU::GateReason(code));
    if (reasonOut) *reasonOut = reason;
    return code;
}

TEST(UpdateGate, ReasonsAreTheSystemsOwnTexts) {
    const char* const reasons[] = {"Error downloading .INFO file",
                                   "Error reading .ORIGINAL file",
                                   "Too early for retesting",
                                   "New version is not higher then old version",
                                   "\"Valid for version\" mismatch",
                                   "Download file size error",
                                   "OK"};
    for (int32_t code = 0; code <= 6; ++code) EXPECT_EQ(StubAU::GateReason(code), reasons[code]);
    EXPECT_EQ(StubAU::GateReason(-1), "");
    EXPECT_EQ(StubAU::GateReason(7), "");
    EXPECT_EQ(StubAU::GateTraceText(3), " GetOkToPerformAU=3");
    EXPECT_EQ(StubAU::GateLogLine(3, StubAU::GateReason(3)),
              "GetOkToPerformAU = 3 - New version is not higher then old version");
}

TEST(UpdateGate, EachCode) {
    struct Case {
        const char* what;
        bool fetched;
        int32_t forced;
        int64_t versionOriginal, versionNew, infoStamp, originalStamp;
        bool reAsk, valid, size;
        int32_t expected;
    };
    const Case cases[] = {
        {"not fetched", false, 0, 100, 101, 7, 6, false, true, true, 0},
        {"VersionOriginal 0", true, 0, 0, 101, 7, 6, false, true, true, 1},
        {"VersionOriginal negative", true, 0, -4, 101, 7, 6, false, true, true, 1},
        {"VersionOriginal beyond 32 bits", true, 0, 4294967396LL, 4294967397LL, 7, 6, false, true, true, 1},
        {"same stamp, no re-ask", true, 0, 100, 101, 7, 7, false, true, true, 2},
        {"same low 32 bits of the stamps", true, 0, 100, 101, 4294967303LL, 7, false, true, true, 2},
        {"same stamp, re-ask time", true, 0, 100, 101, 7, 7, true, true, true, 6},
        {"same stamp, on demand", true, 1, 100, 101, 7, 7, false, true, true, 6},
        {"same stamp, on demand requested only", true, 2, 100, 101, 7, 7, false, true, true, 2},
        {"same version", true, 0, 100, 100, 7, 6, false, true, true, 3},
        {"lower version", true, 0, 100, 99, 7, 6, false, true, true, 3},
        {"VersionNew beyond 32 bits", true, 0, 3, 4294967301LL, 7, 6, false, true, true, 3},
        {"VersionNew below 32 bits", true, 0, 3, -4294967296LL - 5, 7, 6, false, true, true, 3},
        {"VersionNew at the 32-bit top", true, 0, 3, INT32_MAX, 7, 6, false, true, true, 6},
        {"not a valid version", true, 0, 100, 101, 7, 6, false, false, true, 4},
        {"size mismatch", true, 0, 100, 101, 7, 6, false, true, false, 5},
        {"OK", true, 0, 100, 101, 7, 6, false, true, true, 6},
    };
    for (const Case& c : cases) {
        Facts facts;
        facts.versionOriginal = c.versionOriginal;
        facts.versionNew = c.versionNew;
        facts.infoStamp = c.infoStamp;
        facts.originalStamp = c.originalStamp;
        facts.reAsk = c.reAsk;
        facts.valid = c.valid;
        facts.size = c.size;
        EXPECT_EQ(Gate(facts, c.fetched, c.forced), c.expected) << c.what;
    }
}

TEST(UpdateGate, FactsBeyondTheFailingTestAreNotAsked) {
    Facts notFetched;
    Gate(notFetched, false);
    EXPECT_TRUE(notFetched.asked.empty());

    Facts sameVersion;
    sameVersion.versionNew = 100;
    std::string reason;
    EXPECT_EQ(Gate(sameVersion, true, 0, &reason), 3);
    EXPECT_EQ(reason, "New version is not higher then old version");
    EXPECT_EQ(sameVersion.asked,
              (std::vector<std::string>{"VersionOriginal", "InfoStamp", "OriginalStamp", "VersionNew"}));
    // The size, which may ask a server, comes last.
    Facts invalid;
    invalid.valid = false;
    Gate(invalid);
    EXPECT_EQ(invalid.asked.back(), "Valid");
}

TEST(UpdateGate, ReAskTimeReached) {
    struct Case {
        int64_t interval, last, now;
        bool expected;
    };
    const Case cases[] = {
        {0, 0, 1000, false},
        {-5, 0, 1000, false},
        {100, 900, 1000, false},
        {100, 899, 1000, true},
        {1, 0, 2, true},
        {INT64_MAX, 10, INT64_MAX, false},
        {10, INT64_MAX - 5, INT64_MAX, false},  // the sum overflows: not reached
        {10, INT64_MIN, INT64_MIN + 11, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StubAU::ReAskTimeReached(c.interval, c.last, c.now), c.expected)
            << c.interval << " " << c.last << " " << c.now;
    }
}

TEST(UpdateGate, CheckValidVersions) {
    struct Case {
        const char* list;
        int64_t version;
        bool expected;
    };
    const Case cases[] = {
        {"", 5, true},        {"100,101", 101, true}, {"100,101", 100, true}, {"100, 101", 101, false},
        {"1000", 100, false}, {"100", 1000, false},   {"-3,4", -3, true},     {"101,", 101, true},
        {",,", 0, false},     {"abc", 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StubAU::CheckValidVersions(c.list, c.version), c.expected) << c.list << " " << c.version;
    }
}

TEST(UpdateGate, VersionFits) {
    EXPECT_TRUE(StubAU::VersionFits(0));
    EXPECT_TRUE(StubAU::VersionFits(INT32_MAX));
    EXPECT_TRUE(StubAU::VersionFits(INT32_MIN));
    EXPECT_FALSE(StubAU::VersionFits(2147483648LL));
    EXPECT_FALSE(StubAU::VersionFits(4294967301LL));
    EXPECT_FALSE(StubAU::VersionFits(-2147483649LL));
}

}  // namespace
