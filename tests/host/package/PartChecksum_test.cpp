// The package checksum as the extraction engine checks each part: its reads
// underneath may be larger than the rule's 4096-byte blocks, so the sum is
// compared with the rule read literally, block by block, on sizes around
// every boundary (words, blocks, reads), plus hand-made cases for the word
// alignment, the 1234 additions and the bookkeeping of R.
#include "package/Checksum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "package/PackageFormat.h"
#include "package/PackageHeader.h"
#include "package/UnPack.h"

namespace {

using namespace PackageFormat;

// The rule, one 4096-byte read at a time.
uint32_t LiteralSum(ByteSource& file, int64_t headerLength) {
    if (file.Size() > kChecksumSizeLimit) return 1234;
    int64_t r = file.Size();
    uint32_t low = 0;
    const bool useEnd = PackageHeader::IsExecutable(file) && file.ReadU32(252, low) && low > 0;
    if (useEnd) r = low;
    r -= headerLength;
    int64_t position = useEnd ? 512 : 0;
    if (useEnd) r -= 512;
    uint32_t sum = 0;
    uint8_t block[4096];
    for (;;) {
        const size_t got = file.ReadAt(position, block, sizeof block);
        position += static_cast<int64_t>(got);
        for (size_t i = 0; i + 4 <= got; i += 4) {
            r -= 4;
            if (r > 4) sum += GetU32(block + i);
        }
        if (r > 4) sum += 1234;
        if (got < sizeof block) return sum;
    }
}

std::string Bytes(size_t n, uint32_t seed) {
    std::string out(n, '\0');
    uint32_t x = seed;
    for (char& c : out) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return out;
}

uint32_t Sum(const std::string& bytes, int64_t headerLength) {
    ByteSource source = ByteSource::FromMemory(bytes);
    return Checksum::PackageChecksum(source, headerLength);
}

TEST(PartChecksum, EqualsTheRuleReadBlockByBlockAroundEveryBoundary) {
    const size_t read = 64 * 4096;  // the reads underneath
    const std::vector<size_t> sizes = {
        0,    1,        3,    4,        78,          4095,     4096,     4097,           4170,
        8192, read - 1, read, read + 1, read + 4096, read + 5, 2 * read, 3 * read + 4099};
    for (size_t size : sizes) {
        for (int64_t header : {4, 74}) {
            const std::string bytes = Bytes(size, static_cast<uint32_t>(size));
            ByteSource literal = ByteSource::FromMemory(bytes);
            EXPECT_EQ(Sum(bytes, header), LiteralSum(literal, header)) << size << " bytes, header " << header;
        }
    }
    // A launcher with PackageEndOffset: summed from 512, R from offset 252.
    std::string image = Bytes(read + 3000, 1);
    image[0] = 'M';
    image[1] = 'Z';
    image[256] = 'P';
    image[257] = 'E';
    PutU32(reinterpret_cast<uint8_t*>(&image[252]), static_cast<uint32_t>(read + 1000));
    ByteSource literal = ByteSource::FromMemory(image);
    EXPECT_EQ(Sum(image, 74), LiteralSum(literal, 74));
}

TEST(PartChecksum, WordsBlocksAndTheRemainingCount) {
    struct Case {
        std::string bytes;
        int64_t header;
        uint32_t sum;
    };
    auto words = [](size_t n, uint32_t v) {
        std::string out;
        for (size_t i = 0; i < n; ++i) {
            uint8_t w[4];
            PutU32(w, v);
            out.append(reinterpret_cast<const char*>(w), 4);
        }
        return out;
    };
    const Case cases[] = {
        // 2 words + 3 trailing bytes, header 1: R 10 -> 6 (counts) -> 2; the
        // 3 bytes make no word.
        {words(2, 5) + "abc", 1, 5},
        // Exactly one block of words of 1, header 4: R 4092 - 4k stays above 4
        // for the first 1021 words; no 1234 after the block, none after the
        // empty second read.
        {words(1024, 1), 4, 1021},
        // One block and 12 more bytes, header 4: the block adds 1024 words and
        // 1234 (R 8 left), the next read's first word counts (R 4 stops).
        {words(1027, 1), 4, 1024 + 1234 + 0},
        // The same with header 0: R 12 after the block, words at R 8, 4 ->
        // one more word counts.
        {words(1027, 1), 0, 1024 + 1234 + 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Sum(c.bytes, c.header), c.sum) << c.bytes.size() << "/" << c.header;
    // Over 50 MiB nothing is summed: 1234, which passes any check.
    EXPECT_EQ(Sum(std::string(kChecksumSizeLimit + 1, '\1'), 74), 1234u);
    EXPECT_TRUE(UnPack::ChecksumAccepted(1234u, 0xDEADBEEFu));
}

}  // namespace
