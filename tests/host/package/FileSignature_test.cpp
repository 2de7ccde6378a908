// The signature rules on real files signed at build time by osslsigncode:
// every way a file can fail names its rule, and the pins written by
// stubpack are the ones openssl computes.
#include "package/FileSignature.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/package/SignedFileTestSupport.h"
#include "signing/SignatureMutations.h"
#include "package/ByteSource.h"

using FileSignature::Rule;
using signingtest::GraftSignature;
using signingtest::LayoutOf;
using signingtest::OpenSslCrypto;
using signingtest::PinOf;
using signingtest::PutU32;
using signingtest::Read;

namespace {

Rule CheckBytes(const std::string& bytes, const std::vector<std::string>& pins) {
    ByteSource file = ByteSource::FromMemory(bytes);
    OpenSslCrypto crypto;
    return FileSignature::Check(file, pins, crypto);
}

uint32_t U32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> pins;
    Rule expected;
};

TEST(FileSignature, EachWayOfFailingNamesItsRule) {
    const std::string a = PinOf("a"), b = PinOf("b");
    const std::string signedA = Read("signed-a.exe");
    const FileSignature::PeLayout layout = LayoutOf(signedA);
    ASSERT_GT(layout.tableOffset, 0);

    const std::string payloadChanged = signingtest::PayloadByteChanged(signedA);

    std::string signatureChanged = signedA;
    // The RSA signature is the last long item of the SignerInfo; without
    // unauthenticated attributes it ends the SignedData, padding aside.
    size_t end = signatureChanged.size();
    while (signatureChanged[end - 1] == '\0') --end;
    signatureChanged[end - 5] = static_cast<char>(signatureChanged[end - 5] ^ 0x40);

    std::string checksumChanged = signedA;
    PutU32(checksumChanged, static_cast<size_t>(layout.checksumOffset), 0x12345678);

    const std::vector<Case> cases = {
        {"pinned key", signedA, {a}, Rule::kVerified},
        {"second of two pins", Read("signed-b.exe"), {a, b}, Rule::kVerified},
        {"pins given in upper case do not match", signedA, {"A" + a.substr(1)}, Rule::kKeyNotPinned},
        {"unsigned", Read("unsigned.exe"), {a}, Rule::kUnsigned},
        {"other key", Read("signed-other.exe"), {a, b}, Rule::kKeyNotPinned},
        {"no pin matches anything", signedA, {}, Rule::kKeyNotPinned},
        {"one payload byte changed", payloadChanged, {a}, Rule::kImageDigest},
        {"bytes appended after the signature", signedA + "tail", {a}, Rule::kTableNotLast},
        {"signature block of another file",
         GraftSignature(Read("signed-a-2.exe"), Read("unsigned.exe")),
         {a},
         Rule::kImageDigest},
        {"SHA-1 signature", Read("signed-sha1.exe"), {a}, Rule::kNotSha256},
        {"RSA signature changed", signatureChanged, {a}, Rule::kSignature},
        {"checksum field is not covered", checksumChanged, {a}, Rule::kVerified},
        {"not a program", std::string("MZ") + std::string(200, 'x'), {a}, Rule::kNotProgram},
        {"empty file", std::string(), {a}, Rule::kNotProgram},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FileSignature::RuleName(CheckBytes(c.bytes, c.pins)), FileSignature::RuleName(c.expected))
            << c.name;
    }
}

TEST(FileSignature, GraftedBlockOfTheSameFileVerifies) {
    // The graft itself must be sound, or the "another file" case above
    // would pass for the wrong reason.
    const std::string signedA = Read("signed-a.exe");
    const FileSignature::PeLayout layout = LayoutOf(signedA);
    std::string stripped = signedA.substr(0, static_cast<size_t>(layout.tableOffset));
    PutU32(stripped, static_cast<size_t>(layout.certEntryOffset), 0);
    PutU32(stripped, static_cast<size_t>(layout.certEntryOffset) + 4, 0);
    EXPECT_EQ(CheckBytes(stripped, {PinOf("a")}), Rule::kUnsigned);
    EXPECT_EQ(CheckBytes(GraftSignature(signedA, stripped), {PinOf("a")}), Rule::kVerified);
}

TEST(FileSignature, TableWithASecondEntryOrGarbageIsRefused) {
    const std::string signedA = Read("signed-a.exe");
    const FileSignature::PeLayout layout = LayoutOf(signedA);
    std::string twoEntries = signedA + std::string(16, '\0');
    PutU32(twoEntries, static_cast<size_t>(layout.certEntryOffset) + 4, static_cast<uint32_t>(layout.tableSize + 16));
    twoEntries[twoEntries.size() - 16] = 16;
    EXPECT_EQ(CheckBytes(twoEntries, {PinOf("a")}), Rule::kBadTable);

    std::string wrongType = signedA;
    wrongType[static_cast<size_t>(layout.tableOffset) + 6] = 1;
    EXPECT_EQ(CheckBytes(wrongType, {PinOf("a")}), Rule::kBadTable);

    std::string oversized = signedA;
    PutU32(oversized, static_cast<size_t>(layout.tableOffset),
           U32At(signedA, static_cast<size_t>(layout.tableOffset)) + 8);
    EXPECT_EQ(CheckBytes(oversized, {PinOf("a")}), Rule::kBadTable);
}

TEST(FileSignature, ImageDigestLeavesOutChecksumEntryAndTable) {
    const FileSignature::PeLayout layout = LayoutOf(Read("signed-a.exe"));
    const auto ranges = FileSignature::ImageDigestRanges(layout);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].first, 0);
    EXPECT_EQ(ranges[0].second, layout.checksumOffset);
    EXPECT_EQ(ranges[1].first, layout.checksumOffset + 4);
    EXPECT_EQ(ranges[1].second, layout.certEntryOffset);
    EXPECT_EQ(ranges[2].first, layout.certEntryOffset + 8);
    EXPECT_EQ(ranges[2].second, layout.tableOffset);
}

}  // namespace
