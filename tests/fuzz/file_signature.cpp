// The signature rules over arbitrary files and certificate tables: the PE
// layout, the certificate table, the PKCS#7 SignedData, the
// SpcIndirectDataContent and the certificates in it. The input is both a
// whole file and, on its own, a certificate table.
#include "FuzzSupport.h"
#include "package/ByteSource.h"
#include "package/FileSignature.h"
#include "signing/Sha256Crypto.h"

namespace {

// Hashes for real; an RSA signature "verifies" whenever there is one, so the
// rules behind it are reached.
class FuzzCrypto : public signingtest::Sha256Crypto {
public:
    bool VerifyRsaSha256(const Certificate::KeyInfo& key, const std::string&, const std::string& signature) override {
        return key.IsRsa() && !signature.empty();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = Fuzz::Text(data, size);
    FuzzCrypto crypto;

    // Without a pin nothing is ever accepted.
    ByteSource file = ByteSource::FromMemory(bytes);
    const FileSignature::Rule rule = FileSignature::Check(file, {}, crypto);
    FUZZ_CHECK(rule != FileSignature::Rule::kVerified);
    FUZZ_CHECK(FileSignature::RuleName(rule)[0] != '\0');

    // A layout that reads keeps its skipped fields inside the headers, in order.
    FileSignature::PeLayout layout;
    if (FileSignature::ReadPeLayout(file, layout) == FileSignature::Rule::kVerified) {
        FUZZ_CHECK(layout.checksumOffset + 4 <= layout.certEntryOffset);
        FUZZ_CHECK(layout.certEntryOffset + 8 <= static_cast<int64_t>(size));
    }

    // A table that parses yields every part the check goes on with.
    FileSignature::SignedParts parts;
    if (FileSignature::ParseTable(bytes, parts) == FileSignature::Rule::kVerified) {
        FUZZ_CHECK(parts.imageDigest.size() == 32);
        FUZZ_CHECK(parts.messageDigest.size() == 32);
        FUZZ_CHECK(!parts.signedAttributes.empty() && static_cast<uint8_t>(parts.signedAttributes[0]) == 0x31);
        FUZZ_CHECK(!parts.signature.empty());
        FUZZ_CHECK(parts.signerKey.IsRsa() && !parts.signerKey.keyBits.empty());
        FUZZ_CHECK(parts.signerKey.der.size() < bytes.size());
    }
    return 0;
}
