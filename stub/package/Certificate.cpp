#include "package/Certificate.h"

#include <cstdint>

#include "base/Sha256.h"

namespace Certificate {

namespace {
const char kRsaOid[] = "1.2.840.113549.1.1.1";
}

bool KeyInfo::IsRsa() const { return algorithm == kRsaOid; }

std::string OidText(const Der::Item& oid) {
    if (oid.tag != Der::kOid || oid.contentsSize == 0) return std::string();
    std::string text;
    uint64_t value = 0;
    bool first = true;
    for (size_t i = 0; i < oid.contentsSize; ++i) {
        const uint8_t byte = oid.contents[i];
        // A leading 0x80 would be a padded (non-minimal) sub-identifier.
        if (value == 0 && byte == 0x80) return std::string();
        if (value > (UINT64_MAX >> 8)) return std::string();
        value = (value << 7) | (byte & 0x7F);
        if (byte & 0x80) continue;
        if (first) {
            const uint64_t top = value < 40 ? 0 : value < 80 ? 1 : 2;
            text = std::to_string(top) + "." + std::to_string(value - top * 40);
            first = false;
        } else {
            text += "." + std::to_string(value);
        }
        value = 0;
    }
    // The last byte must end a sub-identifier.
    if (oid.contents[oid.contentsSize - 1] & 0x80) return std::string();
    return text;
}

bool ReadKeyInfo(const Der::Item& item, KeyInfo& out) {
    if (item.tag != Der::kSequence) return false;
    Der::Reader reader(item);
    Der::Item algorithm, oid, bits;
    if (!reader.Next(Der::kSequence, algorithm) || !reader.Next(Der::kBitString, bits) || !reader.AtEnd()) return false;
    Der::Reader algorithmReader(algorithm);
    if (!algorithmReader.Next(Der::kOid, oid)) return false;
    out.parameters.clear();
    Der::Item parameters;
    if (algorithmReader.Next(parameters)) out.parameters = parameters.Whole();
    if (!algorithmReader.AtEnd()) return false;
    out.algorithm = OidText(oid);
    // A key is a whole number of bytes: the unused-bits byte is 0.
    if (out.algorithm.empty() || bits.contentsSize < 2 || bits.contents[0] != 0) return false;
    out.keyBits.assign(reinterpret_cast<const char*>(bits.contents) + 1, bits.contentsSize - 1);
    out.der = item.Whole();
    return true;
}

bool Read(const Der::Item& cert, Fields& out) {
    if (cert.tag != Der::kSequence) return false;
    Der::Reader certReader(cert);
    Der::Item tbs;
    if (!certReader.Next(Der::kSequence, tbs)) return false;
    Der::Reader reader(tbs);
    Der::Item version, serial, signature, issuer, validity, subject, keyInfo;
    reader.NextIf(Der::kContext0, version);
    if (!reader.Next(Der::kInteger, serial) || !reader.Next(Der::kSequence, signature) ||
        !reader.Next(Der::kSequence, issuer) || !reader.Next(Der::kSequence, validity) ||
        !reader.Next(Der::kSequence, subject) || !reader.Next(Der::kSequence, keyInfo)) {
        return false;
    }
    if (serial.contentsSize == 0) return false;
    out.issuer = issuer.Whole();
    out.serial = serial.Contents();
    return ReadKeyInfo(keyInfo, out.key);
}

bool ReadBytes(const std::string& der, Fields& out) {
    Der::Item item;
    return Der::ReadWhole(der, item) && Read(item, out);
}

std::string KeyPin(const KeyInfo& key) { return Utils::ToLowerHex(Utils::Sha256::Of(key.der)); }

}  // namespace Certificate
