// The signature check through the system's CryptoAPI under Wine, on setup
// files osslsigncode signed while building: each way of failing is refused
// with its rule, the pinned keys pass.
#include "package/FileSignatureWin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SigningScenes.h"
#include "base/CryptoApi.h"
#include "signing/SignatureMutations.h"

using FileSignature::Rule;
using signingscenes::PinOf;
using signingscenes::SignedBytes;

namespace {

Rule CheckBytes(const std::string& bytes, const std::vector<std::string>& pins) {
    ByteSource file = ByteSource::FromMemory(bytes);
    return SignedFileCheck::Check(file, pins);
}

TEST(SignedFileCheck, EveryFunctionIsBoundFromTheSystem) { EXPECT_NE(CryptoApi::Get(), nullptr); }

TEST(SignedFileCheck, PinnedKeysPassAndEachFaultNamesItsRule) {
    const std::string a = PinOf("a"), b = PinOf("b");
    const std::string signedA = SignedBytes("signed-a.exe");
    ASSERT_FALSE(signedA.empty());
    std::string signatureChanged = signedA;
    size_t end = signatureChanged.size();
    while (signatureChanged[end - 1] == '\0') --end;
    signatureChanged[end - 5] = static_cast<char>(signatureChanged[end - 5] ^ 0x40);

    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> pins;
        Rule expected;
    } cases[] = {
        {"pinned key", signedA, {a}, Rule::kVerified},
        {"second of two pins", SignedBytes("signed-b.exe"), {a, b}, Rule::kVerified},
        {"unsigned", SignedBytes("unsigned.exe"), {a}, Rule::kUnsigned},
        {"other key", SignedBytes("signed-other.exe"), {a, b}, Rule::kKeyNotPinned},
        {"one payload byte changed", signingtest::PayloadByteChanged(signedA), {a}, Rule::kImageDigest},
        {"bytes appended after the signature", signedA + "tail", {a}, Rule::kTableNotLast},
        {"signature block of another file",
         signingtest::GraftSignature(SignedBytes("signed-a-2.exe"), SignedBytes("unsigned.exe")),
         {a},
         Rule::kImageDigest},
        {"SHA-1 signature", SignedBytes("signed-sha1.exe"), {a}, Rule::kNotSha256},
        // CryptVerifySignature itself refuses it: the byte order is right
        // for the good files above and wrong for nothing else.
        {"RSA signature changed", signatureChanged, {a}, Rule::kSignature},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(FileSignature::RuleName(CheckBytes(c.bytes, c.pins)), FileSignature::RuleName(c.expected))
            << c.name;
    }
}

TEST(SignedFileCheck, MissingFileIsARefusalNotAPass) {
    EXPECT_NE(SignedFileCheck::CheckPath(signingscenes::SignedPath("no-such-file.exe"), {PinOf("a")}), Rule::kVerified);
}

}  // namespace
