// FileSignatureWin.h - FileSignature's rules run with the system's CryptoAPI
// (SHA-256 hashes and the RSA signature), for files the launcher is about to
// run under a pinned publisher key.
#pragma once

#include <string>
#include <vector>

#include "package/ByteSource.h"
#include "package/FileSignature.h"

namespace SignedFileCheck {

// FileSignature::Check of `file` with CryptoAPI. Returns kVerified or the
// first rule that failed; kReadError when the file cannot be read or
// CryptoAPI is missing or fails (never kVerified then).
FileSignature::Rule Check(ByteSource& file, const std::vector<std::string>& pins);

// The same for the file at `path` (opened for reading, sharing it with
// other readers and writers).
FileSignature::Rule CheckPath(const std::string& path, const std::vector<std::string>& pins);

}  // namespace SignedFileCheck
