// Certificate.h - the parts of an X.509 certificate that the signature
// check needs: the issuer and serial number that name it, and its public
// key (SubjectPublicKeyInfo).
#pragma once

#include <string>

#include "package/Der.h"

namespace Certificate {

// The public key as the certificate holds it.
struct KeyInfo {
    // The SubjectPublicKeyInfo's whole DER encoding, as the bytes stand in
    // the certificate (what a key pin hashes).
    std::string der;
    // Its algorithm as dotted text ("1.2.840.113549.1.1.1" for RSA), the
    // DER of the algorithm's parameters (empty when absent) and the key
    // bits without the unused-bits byte.
    std::string algorithm;
    std::string parameters;
    std::string keyBits;
    // True for an RSA key.
    bool IsRsa() const;
};

struct Fields {
    // The issuer Name's whole DER encoding and the serial number's contents
    // bytes, compared byte for byte with a signer's reference.
    std::string issuer;
    std::string serial;
    KeyInfo key;
};

// Reads the certificate `cert` (a whole Certificate SEQUENCE). Returns false
// when it is not one; `out` is then unspecified.
bool Read(const Der::Item& cert, Fields& out);

// The same for a certificate's DER bytes, which must hold nothing else.
bool ReadBytes(const std::string& der, Fields& out);

// Reads a SubjectPublicKeyInfo item; false (out unspecified) when malformed.
bool ReadKeyInfo(const Der::Item& item, KeyInfo& out);

// The OBJECT IDENTIFIER contents as dotted text ("1.2.840..."); empty when
// malformed.
std::string OidText(const Der::Item& oid);

// The pin of a key: SHA-256 of its SubjectPublicKeyInfo DER as 64
// lower-case hexadecimal digits.
std::string KeyPin(const KeyInfo& key);

}  // namespace Certificate
