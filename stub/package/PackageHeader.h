// PackageHeader.h - the 74-byte header at the end of a package carrier and
// how it is found: through PackageEndOffset in a launcher executable, else
// from the last four bytes of the file.
#pragma once

#include <array>
#include <cstdint>

#include "package/ByteSource.h"
#include "package/PackageFormat.h"

class PackageHeader {
public:
    using Bytes = std::array<uint8_t, PackageFormat::kHeaderLength>;

    // All 74 bytes 0.
    PackageHeader() { bytes_.fill(0); }

    // Reads the header of a carrier. Returns all zeros when the source holds
    // no readable header (too short, a length that points outside the
    // file); otherwise the first min(H, 74) - 4 header bytes (a shorter
    // header of an older build leaves the later fields 0), HeaderLength set
    // to min(H, 74) and InfoCount 0 read as 2. PackageMagic is not checked.
    static PackageHeader Read(ByteSource& file);

    // True when the source starts with "MZ" and has "PE" at offset 256.
    static bool IsExecutable(ByteSource& file);

    // PackageEndOffset of an executable (IsExecutable): the 64-bit value of
    // bytes 248..255, high half first. 0 for any other source or when the
    // bytes cannot be read.
    static uint64_t PackageEndOffset(ByteSource& file);

    // End of the package data: PackageEndOffset when it is greater than 0,
    // else the source's size.
    static int64_t PackageDataEnd(ByteSource& file);

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    // Field readers, straight from the bytes (InfoCount as stored after Read).
    int InfoCount() const { return bytes_[PackageFormat::kInfoCountPos]; }
    int32_t InfoOffset() const { return I32(PackageFormat::kInfoOffsetPos); }
    int32_t FilesCount() const { return I32(PackageFormat::kFilesCountPos); }
    uint32_t PackageMagic() const { return U32(PackageFormat::kPackageMagicPos); }
    bool HasPackageMagic() const { return PackageMagic() == PackageFormat::kPackageMagic; }
    uint32_t PackageChecksum() const { return U32(PackageFormat::kPackageChecksumPos); }
    // Entry i (0..8); 0 for an index outside that range.
    uint32_t SpaceByClusterSize(int i) const;
    uint8_t HeaderFlags() const { return bytes_[PackageFormat::kHeaderFlagsPos]; }
    bool HasFlag(uint8_t mask) const { return (HeaderFlags() & mask) != 0; }
    bool DownloadFirst() const { return bytes_[PackageFormat::kDownloadFirstPos] != 0; }
    bool AskBeforeDownload() const { return bytes_[PackageFormat::kAskBeforeDownloadPos] != 0; }
    bool MakeAgentCopy() const { return bytes_[PackageFormat::kMakeAgentCopyPos] != 0; }
    bool ThisIs_AutoUpdateProg() const { return bytes_[PackageFormat::kAutoUpdateProgPos] != 0; }
    int32_t HeaderLength() const { return I32(PackageFormat::kHeaderLengthPos); }

    // Field writers (the packaging tool and the agent copy use them).
    void SetInfoCount(uint8_t v) { bytes_[PackageFormat::kInfoCountPos] = v; }
    void SetInfoOffset(int32_t v) { PackageFormat::PutI32(&bytes_[PackageFormat::kInfoOffsetPos], v); }
    void SetFilesCount(int32_t v) { PackageFormat::PutI32(&bytes_[PackageFormat::kFilesCountPos], v); }
    void SetPackageMagic(uint32_t v) { PackageFormat::PutU32(&bytes_[PackageFormat::kPackageMagicPos], v); }
    void SetPackageChecksum(uint32_t v) { PackageFormat::PutU32(&bytes_[PackageFormat::kPackageChecksumPos], v); }
    // Ignored for an index outside 0..8.
    void SetSpaceByClusterSize(int i, uint32_t v);
    void SetHeaderFlags(uint8_t v) { bytes_[PackageFormat::kHeaderFlagsPos] = v; }
    void SetDownloadFirst(bool v) { bytes_[PackageFormat::kDownloadFirstPos] = v ? 1 : 0; }
    void SetAskBeforeDownload(bool v) { bytes_[PackageFormat::kAskBeforeDownloadPos] = v ? 1 : 0; }
    void SetMakeAgentCopy(bool v) { bytes_[PackageFormat::kMakeAgentCopyPos] = v ? 1 : 0; }
    void SetThisIs_AutoUpdateProg(bool v) { bytes_[PackageFormat::kAutoUpdateProgPos] = v ? 1 : 0; }
    void SetHeaderLength(int32_t v) { PackageFormat::PutI32(&bytes_[PackageFormat::kHeaderLengthPos], v); }

private:
    uint32_t U32(size_t pos) const { return PackageFormat::GetU32(&bytes_[pos]); }
    int32_t I32(size_t pos) const { return PackageFormat::GetI32(&bytes_[pos]); }

    Bytes bytes_;
};
