// The package checksum, on small carriers whose expected sums are worked
// out by hand from the rule (words summed while more than 4 bytes of package
// data remain after them, 1234 per block read while data remains).
#include "package/Checksum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// n little-endian words of the same value.
std::string Words(size_t n, uint32_t value) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((value >> (8 * b)) & 0xFF));
    }
    return out;
}

uint32_t Sum(const std::string& bytes, int64_t headerLength) {
    ByteSource source = ByteSource::FromMemory(bytes);
    return Checksum::PackageChecksum(source, headerLength);
}

// A launcher-like carrier: "MZ", "PE" at 256, the low half of
// PackageEndOffset at 252; the first 512 bytes filled with words of 7.
std::string Executable(uint32_t endLow) {
    std::string image = Words(128, 7);
    image[0] = 'M';
    image[1] = 'Z';
    image[256] = 'P';
    image[257] = 'E';
    for (int b = 0; b < 4; ++b) image[252 + b] = static_cast<char>((endLow >> (8 * b)) & 0xFF);
    image[248] = 0x55;  // the high half is not consulted
    return image;
}

TEST(Checksum, LastTwoWordsBeforeTheHeaderDoNotCount) {
    // 16 data bytes + 8 header bytes: words 1 and 2 count (R 12, 8), word 3
    // leaves R at 4 and stops the sum.
    const std::string data = Words(1, 0x10) + Words(1, 0x20) + Words(1, 0x40) + Words(1, 0x80) + Words(2, 0x1000);
    EXPECT_EQ(Sum(data, 8), 0x30u);
}

TEST(Checksum, BlockAddendAndSecondBlock) {
    // 5000 data bytes + 74 header bytes, every word 1: block 1 gives 1024
    // words and 1234 (R 904 left); block 2 counts words while 904 - 4k > 4,
    // that is 224 words, and ends with R below 4.
    const std::string file = Words(5076 / 4, 1).substr(0, 5074);
    EXPECT_EQ(Sum(file, 74), 1024u + 1234u + 224u);
}

TEST(Checksum, WrapsAround) {
    const std::string file = Words(3, 0xFFFFFFFFu) + Words(3, 0);  // 3 words count before R reaches 4
    EXPECT_EQ(Sum(file, 4), 0xFFFFFFFDu);
}

TEST(Checksum, ExecutableWithEndOffsetSkipsTheFirst512Bytes) {
    // E = 1024, header 74: R = 1024 - 74 - 512 = 438; from offset 512, words
    // count while 438 - 4k > 4: 108 words. Trailing data after E never counts.
    const std::string file = Executable(1024) + Words(128, 1) + Words(25, 99);
    EXPECT_EQ(Sum(file, 74), 108u);
}

TEST(Checksum, ExecutableWithoutEndOffsetIsSummedFromTheStart) {
    // 1024 bytes, header 74: R = 950, words count while 950 - 4k > 4, so 236
    // words: the 128 image words and 108 words of 1. Image words: 124 of 7,
    // "MZ" 0x5A4D, the 0x55 at 248, PackageEndOffset 0, "PE" 0x4550.
    const std::string file = Executable(0) + Words(128, 1);
    EXPECT_EQ(Sum(file, 74), 7u * 124 + 0x5A4Du + 0x55u + 0u + 0x4550u + 108u);
}

TEST(Checksum, LargeFilesAreNotChecked) {
    const std::string big(52428800 + 1, '\x01');
    EXPECT_EQ(Sum(big, 74), 1234u);
}

TEST(Checksum, MissingFileSumsNothing) {
    EXPECT_EQ(Checksum::PackageChecksum(std::string("/nonexistent/file.bin"), 74), 0u);
}

}  // namespace
