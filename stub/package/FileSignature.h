// FileSignature.h - the rules by which the launcher accepts a signed program
// file (a download-first setup file, an agent's UPDATE file) under a pinned
// publisher key. The file must carry one SHA-256 Authenticode signature made
// with a pinned RSA key over the whole file:
//   - the certificate table is the last thing in the file and holds exactly
//     one PKCS#7 SignedData with exactly one SignerInfo (RSA, SHA-256; a
//     SHA-1 signature is refused; nested signatures are not looked at);
//   - the signer certificate, found in the SignedData by issuer and serial
//     number, has a key whose pin is one of the pins;
//   - the image digest of the SpcIndirectDataContent equals the SHA-256 of
//     every byte of the file except the PE checksum field, the
//     certificate-table directory entry and the table itself (so data
//     appended to the program, such as a package, is covered);
//   - the messageDigest attribute equals the hash of the
//     SpcIndirectDataContent, and the RSA signature over the authenticated
//     attributes verifies with the signer's key.
// There is no chain, expiry, revocation or time-stamp check: the pin is the
// trust. Parsing is done here; hashing and the RSA operation are handed in
// (the launcher uses the system's CryptoAPI).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "package/ByteSource.h"
#include "package/Certificate.h"

namespace FileSignature {

// The outcome of a check: kVerified, or the first rule that failed.
enum class Rule {
    kVerified,
    kNotProgram,         // no PE program file, or its headers are cut short
    kUnsigned,           // no certificate table
    kTableNotLast,       // bytes follow the certificate table (or it lies outside the file)
    kBadTable,           // not exactly one PKCS#7 SignedData entry in the table
    kBadSignedData,      // the SignedData or its SpcIndirectDataContent is malformed
    kSignerCount,        // not exactly one SignerInfo
    kNotSha256,          // a digest is not SHA-256 (SHA-1 is refused)
    kNotRsa,             // the signature or the signer's key is not RSA
    kSignerCertMissing,  // no certificate with the signer's issuer and serial number
    kKeyNotPinned,       // the signer's key is none of the pins
    kImageDigest,        // the file's bytes differ from what was signed
    kMessageDigest,      // the signed attributes do not cover this SpcIndirectDataContent
    kSignature,          // the RSA signature does not verify
    kReadError,          // the file could not be read, or the system's crypto failed
};

// A short name for trace lines ("key-not-pinned").
const char* RuleName(Rule rule);

// Where the parts of a PE file lie that the image digest leaves out.
struct PeLayout {
    int64_t checksumOffset = 0;   // the 4-byte CheckSum of the optional header
    int64_t certEntryOffset = 0;  // the 8-byte certificate-table directory entry
    int64_t tableOffset = 0;      // the certificate table (0 when none)
    int64_t tableSize = 0;
};

// Reads the PE headers of `file`. Returns kVerified with `layout` filled
// (tableOffset/tableSize 0 when the file is unsigned), kNotProgram when the
// file is no PE file or its headers are cut short.
Rule ReadPeLayout(ByteSource& file, PeLayout& layout);

// The byte ranges [first, second) of the file that the image digest covers,
// in file order.
std::vector<std::pair<int64_t, int64_t>> ImageDigestRanges(const PeLayout& layout);

// What a SignedData says, as far as the check needs it.
struct SignedParts {
    std::string imageDigest;       // from the SpcIndirectDataContent
    std::string indirectContent;   // its contents bytes, which messageDigest hashes
    std::string messageDigest;     // the authenticated attribute
    std::string signedAttributes;  // DER of the authenticated attributes as signed (SET tag)
    std::string signature;         // the RSA signature, big-endian as stored
    Certificate::KeyInfo signerKey;
};

// Parses the certificate table's bytes (`table`, the whole table as it
// stands in the file). Returns kVerified with `parts` filled, or the rule the
// table breaks (parts unspecified).
Rule ParseTable(const std::string& table, SignedParts& parts);

// The hashing and the RSA operation.
class Crypto {
public:
    virtual ~Crypto() = default;
    // Starts a SHA-256 hash; Update adds bytes to it; Finish sets the 32-byte
    // digest. One hash at a time. Each returns false when the system fails.
    virtual bool Begin() = 0;
    virtual bool Update(const void* data, size_t size) = 0;
    virtual bool Finish(std::string& digest) = 0;
    // True when `signature` (big-endian, as stored) is a PKCS#1 v1.5 RSA
    // signature with SHA-256 of `data` by `key`; false when not or when the
    // system fails.
    virtual bool VerifyRsaSha256(const Certificate::KeyInfo& key, const std::string& data,
                                 const std::string& signature) = 0;
};

// Runs every rule on `file` in the order listed above and returns the first
// that fails, or kVerified. `pins` as TGFileInfo::PublisherKeyPins gives
// them.
Rule Check(ByteSource& file, const std::vector<std::string>& pins, Crypto& crypto);

// The trace line of a decision on the file shown as `name`: without a pin
// it was accepted on its token alone; with one, that its signature was
// checked, or which rule refused it.
std::string DecisionLine(const std::string& name, bool pinned, Rule rule);

// The error text a refused file shows (with the rule's name).
std::string RefusalText(Rule rule);

// The largest certificate table read (a signature with its certificates is
// a few kilobytes; a time-stamp adds a few more).
constexpr int64_t kMaxTableSize = 1024 * 1024;

}  // namespace FileSignature
