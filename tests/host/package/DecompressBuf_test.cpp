// DecompressBuf: a whole zlib stream into one buffer that grows by the input
// size rounded to 256, with a message pause before each growth, and
// EZLibError carrying zlib's text for every failure.
#include "package/ZLibOpen.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

std::string Compress(const std::string& data, int level = Z_BEST_COMPRESSION) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
                        static_cast<uLong>(data.size()), level),
              Z_OK);
    out.resize(size);
    return out;
}

// Bytes that compress poorly, so the output is about as big as the input.
std::string Noise(size_t n) {
    std::string out(n, '\0');
    uint32_t x = 12345;
    for (char& c : out) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 23);
    }
    return out;
}

std::string ErrorText(const std::string& compressed, size_t limit = 0) {
    try {
        ZLibOpen::DecompressBuf(compressed, nullptr, limit);
    } catch (const EZLibError& e) {
        return e.what();
    }
    return "no error";
}

TEST(DecompressBuf, GrowthStepIsTheInputSizeRoundedUpTo256) {
    EXPECT_EQ(ZLibOpen::GrowthStep(0), 256u);
    EXPECT_EQ(ZLibOpen::GrowthStep(1), 256u);
    EXPECT_EQ(ZLibOpen::GrowthStep(256), 256u);
    EXPECT_EQ(ZLibOpen::GrowthStep(257), 512u);
}

TEST(DecompressBuf, GrowsByTheStepAndLetsMessagesRunBeforeEachGrowth) {
    // 1 MiB of one byte compresses to about 1 KiB: many growths.
    const std::string data(1 << 20, 'a');
    const std::string compressed = Compress(data);
    const size_t step = ZLibOpen::GrowthStep(compressed.size());
    int pauses = 0;
    EXPECT_EQ(ZLibOpen::DecompressBuf(compressed, [&pauses] { ++pauses; }), data);
    ASSERT_NE(data.size() % step, 0u);              // else the end of the stream may ask for one more growth
    const size_t buffers = data.size() / step + 1;  // the first buffer, then one per growth
    EXPECT_EQ(static_cast<size_t>(pauses), buffers - 1);
}

TEST(DecompressBuf, OutputThatFitsTheFirstBufferNeedsNoPause) {
    const std::string data = "|setup.exe|0|" + std::string(1, '\0') + Noise(3000);
    int pauses = 0;
    EXPECT_EQ(ZLibOpen::DecompressBuf(Compress(data, 0), [&pauses] { ++pauses; }), data);
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(ZLibOpen::DecompressBuf(Compress(std::string())), std::string());
}

TEST(DecompressBuf, FailuresCarryZlibsText) {
    const std::string good = Compress(Noise(20000));
    std::string corrupt = good;
    corrupt[0] = 0x79;  // no longer a zlib header
    std::string damaged = good;
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
    damaged[damaged.size() - 1] = static_cast<char>(damaged[damaged.size() - 1] ^ 0x55);
    // A stream with a preset dictionary (FDICT set, header still valid).
    const std::string withDictionary("\x78\xbb\x00\x00\x00\x01", 6);

    EXPECT_EQ(ErrorText(corrupt), "data error");
    EXPECT_EQ(ErrorText(damaged), "data error");
    EXPECT_EQ(ErrorText(good.substr(0, good.size() / 2)), "buffer error");  // cut short
    EXPECT_EQ(ErrorText(std::string()), "buffer error");
    EXPECT_EQ(ErrorText(withDictionary), "data error");
}

TEST(DecompressBuf, ABufferThatCannotGrowIsInsufficientMemory) {
    // 16 MiB of zeros from a few KiB: a small bomb, held back by the limit
    // the way a failing allocation holds back a real one.
    const std::string bomb = Compress(std::string(16 << 20, '\0'));
    EXPECT_EQ(ErrorText(bomb, 1 << 20), "insufficient memory");
    try {
        ZLibOpen::DecompressBuf(bomb, nullptr, 1 << 20);
        FAIL();
    } catch (const EZLibError& e) {
        EXPECT_EQ(e.Status(), Z_MEM_ERROR);
    }
    EXPECT_EQ(ZLibOpen::DecompressBuf(bomb, nullptr, 17 << 20).size(), 16u << 20);
}

TEST(DecompressBuf, PeekHeadFindsTheNameBeforeLaterDamage) {
    const std::string body = "|tools\\app.exe|0|" + std::string(1, '\0') + Noise(50000);
    std::string damaged = Compress(body);
    damaged[damaged.size() - 8] = static_cast<char>(damaged[damaged.size() - 8] ^ 0x5A);
    EXPECT_EQ(ZLibOpen::PeekHead(damaged), "|tools\\app.exe|0|");
    EXPECT_EQ(ZLibOpen::PeekHead(Compress(Noise(100))), "");  // no NUL
    EXPECT_EQ(ZLibOpen::PeekHead("garbage"), "");
}

}  // namespace

namespace {

// TZStream: the same inflate, fed in pieces, handing on bounded windows.
TEST(TZStream, PiecesOfAnySizeGiveTheWholeOutputInBoundedWindows) {
    const std::string data = Noise(200000) + std::string(300000, 'q');
    const std::string compressed = Compress(data);
    for (size_t piece : {size_t{1}, size_t{1000}, compressed.size()}) {
        TZStream stream(4096);
        stream.Reset(1 << 20, 0, nullptr);
        std::string out;
        size_t largest = 0;
        const TZStream::Output take = [&](const char* p, size_t n) {
            out.append(p, n);
            largest = std::max(largest, n);
        };
        for (size_t at = 0; at < compressed.size(); at += piece) {
            stream.Feed(compressed.data() + at, std::min(piece, compressed.size() - at), take);
        }
        stream.Finish(take);
        EXPECT_TRUE(out == data) << piece;
        EXPECT_LE(largest, 4096u);
        EXPECT_EQ(stream.Total(), data.size());
    }
}

TEST(TZStream, LimitYieldAndCutShortStream) {
    const std::string bomb = Compress(std::string(8 << 20, '\0'));
    TZStream stream(65536);
    int pauses = 0;
    stream.Reset(1 << 20, 1 << 20, [&pauses] { ++pauses; });
    try {
        stream.Feed(bomb.data(), bomb.size(), nullptr);
        FAIL();
    } catch (const EZLibError& e) {
        EXPECT_STREQ(e.what(), "insufficient memory");
    }

    // Reusable after Reset: one pause per step of output.
    stream.Reset(1 << 20, 0, [&pauses] { ++pauses; });
    pauses = 0;
    stream.Feed(bomb.data(), bomb.size(), nullptr);
    stream.Finish(nullptr);
    EXPECT_EQ(pauses, 8);

    stream.Reset(1 << 20, 0, nullptr);
    stream.Feed(bomb.data(), bomb.size() / 2, nullptr);
    try {
        stream.Finish(nullptr);
        FAIL();
    } catch (const EZLibError& e) {
        EXPECT_STREQ(e.what(), "buffer error");
    }
}

}  // namespace
