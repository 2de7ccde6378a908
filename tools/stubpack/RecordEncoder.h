// RecordEncoder.h - one file record: a signed 32-bit length and a body made
// of the record head, one NUL byte and the content; a positive length marks
// a zlib body, a negative one a stored body.
#pragma once

#include <cstdint>
#include <string>

namespace Stubpack {

// The record head "|name|dosTime|".
std::string RecordHead(const std::string& fieldZero, uint32_t dosTime);

// The whole record (length prefix and body) for head + NUL + content. With
// compress set the body is zlib-compressed unless that does not make it
// smaller; then, and without compress, it is stored. Returns false with an
// error (record untouched) when zlib fails or the body exceeds 2 GiB.
bool EncodeRecord(const std::string& head, const std::string& content, bool compress, std::string& record,
                  std::string& error);

// Also used for the info strings: the signed length and the bytes.
std::string LengthPrefixed(const std::string& bytes, bool negative);

}  // namespace Stubpack
