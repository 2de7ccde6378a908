// The damaged signed files of the signature tests (host and Windows), made
// from a correctly signed file in memory.
#pragma once

#include <cstdint>
#include <string>

#include "package/ByteSource.h"
#include "package/FileSignature.h"

namespace signingtest {

inline void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The PE layout of a file's bytes (all 0 when it is no PE file).
inline FileSignature::PeLayout LayoutOf(const std::string& bytes) {
    ByteSource file = ByteSource::FromMemory(bytes);
    FileSignature::PeLayout layout;
    FileSignature::ReadPeLayout(file, layout);
    return layout;
}

// One byte of the data before the certificate table (the appended payload
// of the test files) flipped.
inline std::string PayloadByteChanged(const std::string& signedFile) {
    std::string out = signedFile;
    const size_t at = static_cast<size_t>(LayoutOf(signedFile).tableOffset) - 12;
    out[at] = static_cast<char>(out[at] ^ 1);
    return out;
}

// The signature block of `signedFile` put onto `target` the way a signing
// tool adds one: the file padded to 8 bytes, the table appended, the
// directory entry pointing at it.
inline std::string GraftSignature(const std::string& signedFile, const std::string& target) {
    const FileSignature::PeLayout from = LayoutOf(signedFile);
    std::string out = target;
    out.resize((out.size() + 7) / 8 * 8, '\0');
    const FileSignature::PeLayout to = LayoutOf(out);
    PutU32(out, static_cast<size_t>(to.certEntryOffset), static_cast<uint32_t>(out.size()));
    PutU32(out, static_cast<size_t>(to.certEntryOffset) + 4, static_cast<uint32_t>(from.tableSize));
    out += signedFile.substr(static_cast<size_t>(from.tableOffset));
    return out;
}

}  // namespace signingtest
