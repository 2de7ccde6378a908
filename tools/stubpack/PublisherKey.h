// PublisherKey.h - the key pins stubpack writes into field 5 of the
// PackageDescriptor: the SHA-256 of a certificate's SubjectPublicKeyInfo,
// taken as the DER bytes stand in the certificate, as 64 lower-case
// hexadecimal digits.
#pragma once

#include <string>

namespace Stubpack {

// The pin of the one certificate in `bytes`: PEM (one "BEGIN CERTIFICATE"
// block; text around it is ignored) or DER. Returns "" and sets `pin`, or
// returns the error (`pin` untouched): no certificate, more than one, or a
// malformed one.
std::string PinOfCertificate(const std::string& bytes, std::string& pin);

// PinOfCertificate of the file at `path`; the error names the file.
std::string PinOfCertificateFile(const std::string& path, std::string& pin);

}  // namespace Stubpack
