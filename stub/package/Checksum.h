// Checksum.h - the additive package checksum that the extraction engine
// compares with the header's PackageChecksum, and that the packaging tool
// writes there. One implementation for both sides, so they cannot drift.
#pragma once

#include <cstdint>
#include <string>

#include "package/ByteSource.h"

namespace Checksum {

// The 32-bit wrap-around checksum of one package carrier whose header is
// headerLength bytes long:
// - a source longer than 50 MiB gives 1234 ("not checked");
// - R is the source size, or for an executable the 32-bit value at offset
//   252 when that is greater than 0 (the high half at 248 is not consulted);
//   R -= headerLength; with the offset-252 value in use, R -= 512 and the
//   reading starts at 512, else at 0;
// - the source is read in 4096-byte blocks until a block comes back short;
//   for every whole little-endian word of a block R -= 4 and, while R > 4,
//   the word is added; after each block 1234 is added while R > 4.
// The header itself lies beyond R and so never counts, which lets the
// writer patch the checksum field afterwards. A source that cannot be read
// sums nothing (the result is then 0 unless the size rule gave 1234).
uint32_t PackageChecksum(ByteSource& file, int64_t headerLength);

// The same for the file at path (opened for reading, closed again).
uint32_t PackageChecksum(const std::string& path, int64_t headerLength);

}  // namespace Checksum
