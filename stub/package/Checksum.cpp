#include "package/Checksum.h"

#include <vector>

#include "package/PackageFormat.h"
#include "package/PackageHeader.h"

namespace Checksum {

using namespace PackageFormat;

namespace {
// Added once per block read while package data remains.
constexpr uint32_t kPerBlockAddend = 1234;
// Bytes fetched per read underneath: a whole number of blocks, summed block
// by block exactly as the rule reads them, in far fewer system calls.
constexpr size_t kBlocksPerRead = 64;
}  // namespace

uint32_t PackageChecksum(ByteSource& file, int64_t headerLength) {
    if (file.Size() > kChecksumSizeLimit) return kChecksumNotChecked;

    int64_t remaining = file.Size();
    uint32_t endLow = 0;
    const bool useEndOffset =
        PackageHeader::IsExecutable(file) && file.ReadU32(kPackageEndLowPos, endLow) && endLow > 0;
    if (useEndOffset) remaining = endLow;
    remaining -= headerLength;
    int64_t position = 0;
    if (useEndOffset) {
        remaining -= kChecksumSkippedImageBytes;
        position = kChecksumSkippedImageBytes;
    }

    uint32_t sum = 0;
    std::vector<uint8_t> buffer(kChecksumBlockSize * kBlocksPerRead);
    for (;;) {
        const size_t got = file.ReadAt(position, buffer.data(), buffer.size());
        position += static_cast<int64_t>(got);
        // The blocks of this read; a block shorter than 4096 bytes (also an
        // empty one, where the data ends on a read boundary) is the last.
        for (size_t start = 0;; start += kChecksumBlockSize) {
            const size_t length = got - start < kChecksumBlockSize ? got - start : kChecksumBlockSize;
            for (size_t i = start; i + 4 <= start + length; i += 4) {
                remaining -= 4;
                if (remaining > 4) sum += GetU32(&buffer[i]);
            }
            if (remaining > 4) sum += kPerBlockAddend;
            if (length < kChecksumBlockSize) return sum;
            if (start + length == buffer.size()) break;
        }
    }
}

uint32_t PackageChecksum(const std::string& path, int64_t headerLength) {
    ByteSource file = ByteSource::FromFile(path);
    return PackageChecksum(file, headerLength);
}

}  // namespace Checksum
