#include "package/PackageHeader.h"

#include <cstdint>

using namespace PackageFormat;

bool PackageHeader::IsExecutable(ByteSource& file) {
    char mz[2];
    char pe[2];
    return file.ReadExact(0, mz, 2) && mz[0] == 'M' && mz[1] == 'Z' && file.ReadExact(kPeHeaderOffset, pe, 2) &&
           pe[0] == 'P' && pe[1] == 'E';
}

uint64_t PackageHeader::PackageEndOffset(ByteSource& file) {
    if (!IsExecutable(file)) return 0;
    uint32_t high = 0;
    uint32_t low = 0;
    if (!file.ReadU32(kPackageEndHighPos, high) || !file.ReadU32(kPackageEndLowPos, low)) return 0;
    return (static_cast<uint64_t>(high) << 32) | low;
}

int64_t PackageHeader::PackageDataEnd(ByteSource& file) {
    const uint64_t end = PackageEndOffset(file);
    // An offset beyond any file size is damage; the reads below it then fail
    // on their own, so only keep it in the signed range.
    if (end > 0 && end <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(end);
    return file.Size();
}

PackageHeader PackageHeader::Read(ByteSource& file) {
    PackageHeader header;
    const int64_t end = PackageDataEnd(file);
    if (end < 4) return header;
    uint32_t rawLength = 0;
    if (!file.ReadU32(end - 4, rawLength)) return header;
    const int64_t length = static_cast<int32_t>(rawLength);
    const int64_t start = end - length;
    if (length < 4 || start < 0) return header;

    const int64_t n = length < kHeaderLength ? length : kHeaderLength;
    if (!file.ReadExact(start, header.bytes_.data(), static_cast<size_t>(n - 4))) return PackageHeader();
    header.SetHeaderLength(static_cast<int32_t>(n));
    if (header.InfoCount() == 0) header.SetInfoCount(2);
    return header;
}

uint32_t PackageHeader::SpaceByClusterSize(int i) const {
    if (i < 0 || i >= kClusterSizeCount) return 0;
    return U32(kSpaceByClusterSizePos + 4 * static_cast<size_t>(i));
}

void PackageHeader::SetSpaceByClusterSize(int i, uint32_t v) {
    if (i < 0 || i >= kClusterSizeCount) return;
    PutU32(&bytes_[kSpaceByClusterSizePos + 4 * static_cast<size_t>(i)], v);
}
