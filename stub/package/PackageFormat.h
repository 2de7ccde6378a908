// PackageFormat.h - the byte layout of a setup package, shared by the reader
// (TGFileInfo), the extraction engine and the packaging tool (stubpack).
//
// A package is carried at the end of a file: [image] [info strings]
// [file records] [74-byte header] [trailing data]. All integers are
// little-endian. The image is the launcher executable (absent in part files).
#pragma once

#include <cstddef>
#include <cstdint>

namespace PackageFormat {

// Header: its size, the value that marks a package, the checksum value that
// switches the check off.
constexpr int kHeaderLength = 74;
constexpr uint32_t kPackageMagic = 0x4A3B2C1Du;
constexpr uint32_t kChecksumNotChecked = 1234;

// Header field offsets (from the first header byte).
constexpr size_t kInfoCountPos = 1;            // 1 byte, 0 is read as 2
constexpr size_t kInfoOffsetPos = 4;           // int32
constexpr size_t kFilesCountPos = 8;           // int32
constexpr size_t kPackageMagicPos = 12;        // uint32
constexpr size_t kPackageChecksumPos = 16;     // uint32
constexpr size_t kSpaceByClusterSizePos = 28;  // 9 x uint32
constexpr size_t kHeaderFlagsPos = 65;         // 1 byte, bits below
constexpr size_t kDownloadFirstPos = 66;       // 1 byte each, non-zero = true
constexpr size_t kAskBeforeDownloadPos = 67;
constexpr size_t kMakeAgentCopyPos = 68;
constexpr size_t kAutoUpdateProgPos = 69;
constexpr size_t kHeaderLengthPos = 70;  // int32, the header's own length

// SpaceByClusterSize: entry i holds the bytes needed on a drive whose
// clusters are kSmallestClusterSize << i bytes (256 .. 65536).
constexpr int kClusterSizeCount = 9;
constexpr uint32_t kSmallestClusterSize = 256;

// HeaderFlags bits.
constexpr uint8_t kFlagAskTempDrive = 0x01;     // ask before extracting to the temp drive
constexpr uint8_t kFlagMorePartsFollow = 0x02;  // part j+1 follows in a further file
constexpr uint8_t kFlagSpannedMedia = 0x04;     // relaunch from the temp folder
constexpr uint8_t kFlagActivityBar = 0x08;      // show the activity bar while extracting
constexpr uint8_t kFlagAgentLog = 0x10;         // the agent writes its log file

// An executable counts as a package carrier only with "MZ" at 0 and its PE
// header at 256; the DOS stub bytes 248..255 then hold PackageEndOffset
// (high 32 bits at 248, low 32 bits at 252): the first byte after the header,
// so data (a signature) may follow the package.
constexpr int64_t kPeHeaderOffset = 256;
constexpr int64_t kPackageEndHighPos = 248;
constexpr int64_t kPackageEndLowPos = 252;

// Checksum: files above this size are not summed (they pass as "not
// checked"); with PackageEndOffset set the first bytes of the image are left
// out, because signing an executable rewrites fields in its PE header.
constexpr int64_t kChecksumSizeLimit = 52428800;
constexpr int64_t kChecksumSkippedImageBytes = 512;
constexpr size_t kChecksumBlockSize = 4096;

// File record: a signed 32-bit length (> 0 zlib body, < 0 stored body of
// that absolute length); the body is the record head, one NUL, the content.
// A record head marks the run command with this character.
constexpr char kRunCommandMark = '*';

// The records of a part run from the end of its info strings up to its
// header, which the packaging tool writes right after the last record (24 to
// 74 bytes long). A record starts at `position` while more than the header
// remains before `dataEnd` (the end of the package data): every record, even
// one of 4 bytes, is read whatever the header's length. `headerLength` is
// the header's HeaderLength as read (at most 74).
inline bool RecordFollows(int64_t position, int64_t dataEnd, int64_t headerLength) {
    return dataEnd - position > headerLength;
}

// Scrambled tokens: every character of the hexadecimal text is shifted by
// this value (modulo 256). With 0x11 the digits become 'A'..'J' and 'R'..'W',
// which collide with no list delimiter.
constexpr unsigned char kTokenCharOffset = 0x11;

// No info string of a sound package comes near this; a longer length is
// taken as damage and never allocated.
constexpr int64_t kMaxInfoStringLength = 16 * 1024 * 1024;

// Little-endian access to a byte buffer; the caller guarantees the range.
inline uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(GetU32(p)); }
inline void PutU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }

}  // namespace PackageFormat
