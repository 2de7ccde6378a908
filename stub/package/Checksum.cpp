#include "package/Checksum.h"

#include <vector>

#include "package/PackageFormat.h"
#include "package/PackageHeader.h"

namespace Checksum {

using namespace PackageFormat;

namespace {
// Added once per block read while package data remains.
constexpr uint32_t kPerBlockAddend = 1234;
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
    std::vector<uint8_t> block(kChecksumBlockSize);
    for (;;) {
        const size_t got = file.ReadAt(position, block.data(), block.size());
        position += static_cast<int64_t>(got);
        for (size_t i = 0; i + 4 <= got; i += 4) {
            remaining -= 4;
            if (remaining > 4) sum += GetU32(&block[i]);
        }
        if (remaining > 4) sum += kPerBlockAddend;
        if (got < block.size()) break;
    }
    return sum;
}

uint32_t PackageChecksum(const std::string& path, int64_t headerLength) {
    ByteSource file = ByteSource::FromFile(path);
    return PackageChecksum(file, headerLength);
}

}  // namespace Checksum
