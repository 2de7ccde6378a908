#include "package/FileSignature.h"

#include <algorithm>
#include <cstring>

#include "package/Der.h"
#include "base/Sha256.h"

namespace FileSignature {

namespace {

// Object identifiers, as their encoded contents bytes.
const std::string kOidSignedData("\x2a\x86\x48\x86\xf7\x0d\x01\x07\x02", 9);
const std::string kOidIndirectData("\x2b\x06\x01\x04\x01\x82\x37\x02\x01\x04", 10);
const std::string kOidPeImageData("\x2b\x06\x01\x04\x01\x82\x37\x02\x01\x0f", 10);
const std::string kOidSha256("\x60\x86\x48\x01\x65\x03\x04\x02\x01", 9);
const std::string kOidRsa("\x2a\x86\x48\x86\xf7\x0d\x01\x01\x01", 9);
const std::string kOidSha256WithRsa("\x2a\x86\x48\x86\xf7\x0d\x01\x01\x0b", 9);
const std::string kOidContentType("\x2a\x86\x48\x86\xf7\x0d\x01\x09\x03", 9);
const std::string kOidMessageDigest("\x2a\x86\x48\x86\xf7\x0d\x01\x09\x04", 9);

constexpr size_t kSha256Size = 32;
// WIN_CERTIFICATE: revision 2.0, type PKCS#7 SignedData.
constexpr uint16_t kCertRevision = 0x0200;
constexpr uint16_t kCertTypePkcs7 = 0x0002;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// True when the AlgorithmIdentifier `item` names SHA-256 (parameters absent
// or NULL).
bool IsSha256Algorithm(const Der::Item& item) {
    if (item.tag != Der::kSequence) return false;
    Der::Reader reader(item);
    Der::Item oid, parameters;
    if (!reader.Next(Der::kOid, oid) || !Der::IsOid(oid, kOidSha256)) return false;
    if (reader.NextIf(Der::kNull, parameters) && parameters.contentsSize != 0) return false;
    return reader.AtEnd();
}

// Reads the SpcIndirectDataContent: a PE image data object and a SHA-256
// DigestInfo.
Rule ReadIndirectData(const Der::Item& content, SignedParts& parts) {
    Der::Reader reader(content);
    Der::Item data, dataType, digestInfo, algorithm, digest;
    if (!reader.Next(Der::kSequence, data) || !reader.Next(Der::kSequence, digestInfo) || !reader.AtEnd()) {
        return Rule::kBadSignedData;
    }
    Der::Reader dataReader(data);
    if (!dataReader.Next(Der::kOid, dataType) || !Der::IsOid(dataType, kOidPeImageData)) return Rule::kBadSignedData;
    Der::Reader digestReader(digestInfo);
    if (!digestReader.Next(Der::kSequence, algorithm) || !digestReader.Next(Der::kOctetString, digest) ||
        !digestReader.AtEnd()) {
        return Rule::kBadSignedData;
    }
    if (!IsSha256Algorithm(algorithm)) return Rule::kNotSha256;
    if (digest.contentsSize != kSha256Size) return Rule::kBadSignedData;
    parts.imageDigest = digest.Contents();
    // The messageDigest attribute hashes the content's value without its
    // own tag and length.
    parts.indirectContent = content.Contents();
    return Rule::kVerified;
}

// Reads the authenticated attributes: exactly one contentType (the
// SpcIndirectDataContent) and exactly one messageDigest of 32 bytes.
Rule ReadAttributes(const Der::Item& attributes, SignedParts& parts) {
    Der::Reader reader(attributes);
    int contentTypes = 0;
    int digests = 0;
    while (!reader.AtEnd()) {
        Der::Item attribute, type, values, value;
        if (!reader.Next(Der::kSequence, attribute)) return Rule::kBadSignedData;
        Der::Reader attributeReader(attribute);
        if (!attributeReader.Next(Der::kOid, type) || !attributeReader.Next(Der::kSet, values) ||
            !attributeReader.AtEnd()) {
            return Rule::kBadSignedData;
        }
        const bool isType = Der::IsOid(type, kOidContentType);
        const bool isDigest = Der::IsOid(type, kOidMessageDigest);
        if (!isType && !isDigest) continue;
        Der::Reader valueReader(values);
        if (!valueReader.Next(value) || !valueReader.AtEnd()) return Rule::kBadSignedData;
        if (isType) {
            if (!Der::IsOid(value, kOidIndirectData)) return Rule::kBadSignedData;
            ++contentTypes;
        } else {
            if (value.tag != Der::kOctetString || value.contentsSize != kSha256Size) return Rule::kBadSignedData;
            parts.messageDigest = value.Contents();
            ++digests;
        }
    }
    if (contentTypes != 1 || digests != 1) return Rule::kBadSignedData;
    // What the signer signed is the attributes' DER with the universal SET
    // tag in place of the implicit [0].
    parts.signedAttributes = attributes.Whole();
    parts.signedAttributes[0] = static_cast<char>(Der::kSet);
    return Rule::kVerified;
}

// Finds the certificate with the signer's issuer and serial number among
// the SignedData's certificates.
Rule FindSignerKey(const Der::Item& certificates, const Der::Item& issuer, const Der::Item& serial,
                   SignedParts& parts) {
    Der::Reader reader(certificates);
    const std::string issuerBytes = issuer.Whole();
    const std::string serialBytes = serial.Contents();
    while (!reader.AtEnd()) {
        Der::Item cert;
        if (!reader.Next(cert)) return Rule::kBadSignedData;
        Certificate::Fields fields;
        // Other choices of CertificateChoices (attribute certificates) and
        // certificates this reader cannot read are no signer candidates.
        if (!Certificate::Read(cert, fields)) continue;
        if (fields.issuer == issuerBytes && fields.serial == serialBytes) {
            if (!fields.key.IsRsa()) return Rule::kNotRsa;
            parts.signerKey = fields.key;
            return Rule::kVerified;
        }
    }
    return Rule::kSignerCertMissing;
}

Rule ReadSignerInfo(const Der::Item& signerInfo, const Der::Item* certificates, SignedParts& parts) {
    Der::Reader reader(signerInfo);
    Der::Item version, issuerAndSerial, digestAlgorithm, attributes, signatureAlgorithm, signature;
    if (!reader.Next(Der::kInteger, version) || !reader.Next(Der::kSequence, issuerAndSerial) ||
        !reader.Next(Der::kSequence, digestAlgorithm)) {
        return Rule::kBadSignedData;
    }
    if (!IsSha256Algorithm(digestAlgorithm)) return Rule::kNotSha256;
    if (!reader.Next(Der::kContext0, attributes)) return Rule::kBadSignedData;
    if (!reader.Next(Der::kSequence, signatureAlgorithm) || !reader.Next(Der::kOctetString, signature)) {
        return Rule::kBadSignedData;
    }
    Der::Item unsignedAttributes;
    reader.NextIf(Der::kContext1, unsignedAttributes);
    if (!reader.AtEnd()) return Rule::kBadSignedData;

    Der::Reader algorithmReader(signatureAlgorithm);
    Der::Item algorithmOid;
    if (!algorithmReader.Next(Der::kOid, algorithmOid)) return Rule::kBadSignedData;
    if (!Der::IsOid(algorithmOid, kOidRsa) && !Der::IsOid(algorithmOid, kOidSha256WithRsa)) return Rule::kNotRsa;
    if (signature.contentsSize == 0) return Rule::kBadSignedData;
    parts.signature = signature.Contents();

    const Rule attributeRule = ReadAttributes(attributes, parts);
    if (attributeRule != Rule::kVerified) return attributeRule;

    Der::Reader referenceReader(issuerAndSerial);
    Der::Item issuer, serial;
    if (!referenceReader.Next(Der::kSequence, issuer) || !referenceReader.Next(Der::kInteger, serial) ||
        !referenceReader.AtEnd()) {
        return Rule::kBadSignedData;
    }
    if (certificates == nullptr) return Rule::kSignerCertMissing;
    return FindSignerKey(*certificates, issuer, serial, parts);
}

Rule ReadSignedData(const Der::Item& contentInfo, SignedParts& parts) {
    Der::Reader outer(contentInfo);
    Der::Item type, explicitContent, signedData;
    if (!outer.Next(Der::kOid, type) || !Der::IsOid(type, kOidSignedData)) return Rule::kBadTable;
    if (!outer.Next(Der::kContext0, explicitContent) || !outer.AtEnd()) return Rule::kBadSignedData;
    Der::Reader explicitReader(explicitContent);
    if (!explicitReader.Next(Der::kSequence, signedData) || !explicitReader.AtEnd()) return Rule::kBadSignedData;

    Der::Reader reader(signedData);
    Der::Item version, digestAlgorithms, encapsulated, certificates, crls, signerInfos;
    if (!reader.Next(Der::kInteger, version) || !reader.Next(Der::kSet, digestAlgorithms) ||
        !reader.Next(Der::kSequence, encapsulated)) {
        return Rule::kBadSignedData;
    }
    const bool hasCertificates = reader.NextIf(Der::kContext0, certificates);
    reader.NextIf(Der::kContext1, crls);
    if (!reader.Next(Der::kSet, signerInfos) || !reader.AtEnd()) return Rule::kBadSignedData;

    Der::Reader encapsulatedReader(encapsulated);
    Der::Item contentType, contentWrapper, content;
    if (!encapsulatedReader.Next(Der::kOid, contentType) || !Der::IsOid(contentType, kOidIndirectData) ||
        !encapsulatedReader.Next(Der::kContext0, contentWrapper) || !encapsulatedReader.AtEnd()) {
        return Rule::kBadSignedData;
    }
    Der::Reader wrapperReader(contentWrapper);
    if (!wrapperReader.Next(Der::kSequence, content) || !wrapperReader.AtEnd()) return Rule::kBadSignedData;

    Der::Reader signers(signerInfos);
    Der::Item signerInfo;
    if (!signers.Next(Der::kSequence, signerInfo)) return Rule::kSignerCount;
    if (!signers.AtEnd()) return Rule::kSignerCount;

    const Rule indirectRule = ReadIndirectData(content, parts);
    if (indirectRule != Rule::kVerified) return indirectRule;
    return ReadSignerInfo(signerInfo, hasCertificates ? &certificates : nullptr, parts);
}

bool HashRanges(ByteSource& file, const PeLayout& layout, Crypto& crypto, std::string& digest) {
    if (!crypto.Begin()) return false;
    std::vector<char> buffer(64 * 1024);
    for (const auto& range : ImageDigestRanges(layout)) {
        for (int64_t at = range.first; at < range.second;) {
            const size_t want = static_cast<size_t>(std::min<int64_t>(range.second - at, buffer.size()));
            if (!file.ReadExact(at, buffer.data(), want) || !crypto.Update(buffer.data(), want)) return false;
            at += static_cast<int64_t>(want);
        }
    }
    return crypto.Finish(digest);
}

bool HashOf(const std::string& bytes, Crypto& crypto, std::string& digest) {
    return crypto.Begin() && crypto.Update(bytes.data(), bytes.size()) && crypto.Finish(digest);
}

}  // namespace

const char* RuleName(Rule rule) {
    switch (rule) {
        case Rule::kVerified:
            return "verified";
        case Rule::kNotProgram:
            return "not-a-program-file";
        case Rule::kUnsigned:
            return "unsigned";
        case Rule::kTableNotLast:
            return "data-after-signature";
        case Rule::kBadTable:
            return "not-one-pkcs7-signature";
        case Rule::kBadSignedData:
            return "malformed-signature";
        case Rule::kSignerCount:
            return "not-one-signer";
        case Rule::kNotSha256:
            return "digest-not-sha256";
        case Rule::kNotRsa:
            return "not-rsa";
        case Rule::kSignerCertMissing:
            return "signer-certificate-missing";
        case Rule::kKeyNotPinned:
            return "key-not-pinned";
        case Rule::kImageDigest:
            return "file-digest-mismatch";
        case Rule::kMessageDigest:
            return "message-digest-mismatch";
        case Rule::kSignature:
            return "rsa-signature-invalid";
        case Rule::kReadError:
            return "read-or-crypto-error";
    }
    return "unknown";
}

std::string DecisionLine(const std::string& name, bool pinned, Rule rule) {
    if (!pinned) return name + ": no publisher key pinned; accepted on its token alone";
    if (rule == Rule::kVerified) return name + ": signature checked: signed with a pinned publisher key";
    return name + ": signature refused: " + RuleName(rule);
}

std::string RefusalText(Rule rule) { return std::string("Bad Signature! (") + RuleName(rule) + ")"; }

Rule ReadPeLayout(ByteSource& file, PeLayout& layout) {
    layout = PeLayout();
    uint8_t dos[64];
    if (!file.ReadExact(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') return Rule::kNotProgram;
    const int64_t pe = U32(dos + 0x3C);
    // PE signature, COFF file header (20 bytes), then the optional header.
    uint8_t head[24 + 112 + 16 * 8];
    const size_t got = file.ReadAt(pe, head, sizeof head);
    if (got < 24 + 2 || std::memcmp(head, "PE\0\0", 4) != 0) return Rule::kNotProgram;
    const size_t optionalSize = U16(head + 4 + 16);
    const uint16_t magic = U16(head + 24);
    size_t directories = 0;
    size_t countField = 0;
    if (magic == 0x10B) {
        countField = 92;
        directories = 96;
    } else if (magic == 0x20B) {
        countField = 108;
        directories = 112;
    } else {
        return Rule::kNotProgram;
    }
    // The security directory is entry 4 of the data directories.
    const size_t entry = directories + 4 * 8;
    if (optionalSize < entry + 8 || got < 24 + entry + 8) return Rule::kNotProgram;
    if (U32(head + 24 + countField) < 5) return Rule::kNotProgram;
    layout.checksumOffset = pe + 24 + 64;
    layout.certEntryOffset = pe + 24 + static_cast<int64_t>(entry);
    layout.tableOffset = U32(head + 24 + entry);
    layout.tableSize = U32(head + 24 + entry + 4);
    return Rule::kVerified;
}

std::vector<std::pair<int64_t, int64_t>> ImageDigestRanges(const PeLayout& layout) {
    return {{0, layout.checksumOffset},
            {layout.checksumOffset + 4, layout.certEntryOffset},
            {layout.certEntryOffset + 8, layout.tableOffset}};
}

Rule ParseTable(const std::string& table, SignedParts& parts) {
    // One WIN_CERTIFICATE: its length, revision and type, then the SignedData;
    // the table may pad it to a multiple of 8 bytes with zeros. A second
    // entry (or anything else behind the first) is refused rather than
    // ignored: it would be bytes nobody signed.
    if (table.size() < 8) return Rule::kBadTable;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(table.data());
    const uint32_t length = U32(bytes);
    if (length < 8 || length > table.size() || table.size() - length >= 8) return Rule::kBadTable;
    for (size_t i = length; i < table.size(); ++i) {
        if (bytes[i] != 0) return Rule::kBadTable;
    }
    if (U16(bytes + 4) != kCertRevision || U16(bytes + 6) != kCertTypePkcs7) return Rule::kBadTable;
    // The SignedData fills the entry; some signing tools pad the entry
    // itself with zero bytes.
    Der::Reader reader(bytes + 8, length - 8);
    Der::Item contentInfo;
    if (!reader.Next(Der::kSequence, contentInfo)) return Rule::kBadTable;
    for (size_t i = 8 + contentInfo.wholeSize; i < length; ++i) {
        if (bytes[i] != 0) return Rule::kBadTable;
    }
    return ReadSignedData(contentInfo, parts);
}

Rule Check(ByteSource& file, const std::vector<std::string>& pins, Crypto& crypto) {
    if (!file.IsOpen()) return Rule::kReadError;
    PeLayout layout;
    const Rule layoutRule = ReadPeLayout(file, layout);
    if (layoutRule != Rule::kVerified) return layoutRule;
    if (layout.tableOffset == 0 && layout.tableSize == 0) return Rule::kUnsigned;
    // The table must follow every header byte and end exactly at the end of
    // the file.
    if (layout.tableOffset < layout.certEntryOffset + 8 || layout.tableSize <= 0 ||
        layout.tableOffset + layout.tableSize != file.Size()) {
        return Rule::kTableNotLast;
    }
    if (layout.tableSize > kMaxTableSize) return Rule::kBadTable;
    std::string table(static_cast<size_t>(layout.tableSize), '\0');
    if (!file.ReadExact(layout.tableOffset, &table[0], table.size())) return Rule::kReadError;
    SignedParts parts;
    const Rule tableRule = ParseTable(table, parts);
    if (tableRule != Rule::kVerified) return tableRule;

    std::string keyDigest;
    if (!HashOf(parts.signerKey.der, crypto, keyDigest)) return Rule::kReadError;
    const std::string pin = Utils::ToLowerHex(keyDigest);
    if (std::find(pins.begin(), pins.end(), pin) == pins.end()) return Rule::kKeyNotPinned;

    std::string imageDigest;
    if (!HashRanges(file, layout, crypto, imageDigest)) return Rule::kReadError;
    if (imageDigest != parts.imageDigest) return Rule::kImageDigest;

    std::string contentDigest;
    if (!HashOf(parts.indirectContent, crypto, contentDigest)) return Rule::kReadError;
    if (contentDigest != parts.messageDigest) return Rule::kMessageDigest;

    if (!crypto.VerifyRsaSha256(parts.signerKey, parts.signedAttributes, parts.signature)) return Rule::kSignature;
    return Rule::kVerified;
}

}  // namespace FileSignature
