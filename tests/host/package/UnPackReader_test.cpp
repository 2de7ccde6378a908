// Reading the items of a part: pieces of at most 64 KiB with the messages
// running after each, damaged lengths that neither allocate nor read beyond
// the part, and file records taken apart into head and content as their
// bytes arrive, stored or compressed.
#include "package/UnPackReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "package/PackageFormat.h"

namespace fs = std::filesystem;

namespace {

std::string Prefixed(int32_t length, const std::string& body) {
    uint8_t prefix[4];
    PackageFormat::PutI32(prefix, length);
    return std::string(reinterpret_cast<const char*>(prefix), 4) + body;
}

std::string Stored(const std::string& body) { return Prefixed(-static_cast<int32_t>(body.size()), body); }

std::string Compressed(const std::string& body) {
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(body.data()),
              static_cast<uLong>(body.size()), 9);
    packed.resize(size);
    return Prefixed(static_cast<int32_t>(packed.size()), packed);
}

std::string Noise(size_t n) {
    std::string out(n, '\0');
    uint32_t x = 99;
    for (char& c : out) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 23);
    }
    return out;
}

// Collects what a record hands on; the content pieces are kept apart.
struct Collect : TRecordSink {
    void Head(const std::string& h) override {
        heads.push_back(h);
        EXPECT_EQ(content, "") << "content before the head";
    }
    void Content(const char* data, size_t size) override {
        content.append(data, size);
        pieces.push_back(size);
    }
    std::vector<std::string> heads;
    std::string content;
    std::vector<size_t> pieces;
};

TEST(UnPackReader, StoredRecordInPiecesOf64KiBWithMessagesAfterEach) {
    const std::string content = Noise(150000);
    ByteSource file = ByteSource::FromMemory("head" + Stored(std::string("|big.bin|0|") + '\0' + content) + "tail");
    int pauses = 0;
    TRecordReader reader(file, [&pauses] { ++pauses; });
    Collect sink;
    const int64_t size = 11 + 1 + 150000;
    EXPECT_EQ(reader.Read(4, &sink), 4 + 4 + size);
    EXPECT_FALSE(reader.LastWasCompressed());
    EXPECT_EQ(sink.heads, std::vector<std::string>{"|big.bin|0|"});
    EXPECT_TRUE(sink.content == content);
    EXPECT_EQ(pauses, 3);  // 65536 + 65536 + the rest
    EXPECT_LE(*std::max_element(sink.pieces.begin(), sink.pieces.end()), 65536u);
}

TEST(UnPackReader, CompressedRecordIsInflatedAndSplitWhereverTheNulFalls) {
    // A head longer than one read piece: the NUL arrives in the second
    // (allowed here by a head limit above the launcher's).
    const std::string head = "|" + std::string(70000, 'n') + "|0|";
    const std::string content = Noise(300000) + std::string(500000, 'z');
    ByteSource file = ByteSource::FromMemory(Compressed(head + '\0' + content) + Stored(head + '\0' + content));
    TRecordReader reader(file, nullptr, 2 * UnPack::kReadChunk);
    Collect compressed;
    const int64_t next = reader.Read(0, &compressed);
    EXPECT_TRUE(reader.LastWasCompressed());
    EXPECT_EQ(compressed.heads, std::vector<std::string>{head});
    EXPECT_TRUE(compressed.content == content);
    Collect stored;
    reader.Read(next, &stored);
    EXPECT_EQ(stored.heads, std::vector<std::string>{head});
    EXPECT_TRUE(stored.content == content);
}

TEST(UnPackReader, InflatingLetsMessagesRunOncePerGrowthStepOfOutput) {
    const std::string body = std::string("|zeros.bin|0|") + '\0' + std::string(4 << 20, '\0');
    const std::string record = Compressed(body);
    const size_t step = ZLibOpen::GrowthStep(record.size() - 4);
    ByteSource file = ByteSource::FromMemory(record);
    int pauses = 0;
    TRecordReader reader(file, [&pauses] { ++pauses; });
    Collect sink;
    reader.Read(0, &sink);
    ASSERT_LT(record.size(), 65536u);  // one read piece
    EXPECT_EQ(static_cast<size_t>(pauses), 1 + body.size() / step);
    EXPECT_EQ(sink.content.size(), 4u << 20);
}

TEST(UnPackReader, ItemsWithoutSinkAreOnlyReadAndBodiesWithoutNulGiveNoHead) {
    ByteSource file = ByteSource::FromMemory(Compressed("not even zlib?") + Stored("|x.txt|0|") + Prefixed(0, ""));
    TRecordReader reader(file, nullptr);
    Collect sink;
    const int64_t second = reader.Read(0, nullptr);  // an info string: never inflated
    const int64_t third = reader.Read(second, &sink);
    EXPECT_TRUE(sink.heads.empty());
    EXPECT_EQ(sink.content, "");
    EXPECT_EQ(reader.Read(third, &sink), third + 4);  // length 0: nothing but the length
    EXPECT_TRUE(sink.heads.empty());
}

TEST(UnPackReader, ALengthBeyondThePartReadsWhatIsThereAndAllocatesNothingForIt) {
    ByteSource file = ByteSource::FromMemory(Prefixed(-2000000000, std::string("|a|0|") + '\0' + "xyz"));
    int pauses = 0;
    TRecordReader reader(file, [&pauses] { ++pauses; });
    Collect sink;
    EXPECT_EQ(reader.Read(0, &sink), 4 + 2000000000ll);
    EXPECT_EQ(sink.content, "xyz");
    EXPECT_EQ(pauses, 2);  // the bytes there, then the read that brings nothing
    // The most negative length still has its absolute value.
    ByteSource minimum = ByteSource::FromMemory(Prefixed(INT32_MIN, ""));
    TRecordReader other(minimum, nullptr);
    EXPECT_EQ(other.Read(0, nullptr), 4 + 2147483648ll);
}

TEST(UnPackReader, DamagedOrCutShortZlibBodiesThrowWithZlibsText) {
    const std::string body = std::string("|a.bin|0|") + '\0' + Noise(100000);
    const std::string whole = Compressed(body);
    std::string damaged = whole;
    damaged[damaged.size() - 2] = static_cast<char>(damaged[damaged.size() - 2] ^ 0x77);
    std::string cut = whole.substr(0, whole.size() / 2);
    PackageFormat::PutI32(reinterpret_cast<uint8_t*>(&cut[0]), static_cast<int32_t>(whole.size() - 4));
    for (const auto& c : {std::make_pair(damaged, "data error"), std::make_pair(cut, "buffer error")}) {
        ByteSource file = ByteSource::FromMemory(c.first);
        TRecordReader reader(file, nullptr);
        Collect sink;
        try {
            reader.Read(0, &sink);
            ADD_FAILURE() << c.second;
        } catch (const EZLibError& e) {
            EXPECT_STREQ(e.what(), c.second);
        }
    }
}

TEST(UnPackReader, AHeadBeyondTheLimitIsADataErrorBeforeTheSinkSeesIt) {
    const size_t limit = UnPack::kMaxRecordHead;
    struct Case {
        const char* name;
        std::string body;
        bool accepted;
    };
    const std::string longest = "|" + std::string(limit - 4, 'n') + "|0|";
    ASSERT_EQ(longest.size(), limit);
    const Case cases[] = {
        {"head at the limit", longest + '\0' + "content", true},
        {"head one byte over", "|" + longest + '\0' + "content", false},
        {"no NUL at all", std::string(3 * UnPack::kReadChunk, 'h'), false},
        {"no NUL, inflating to far more", std::string(8 << 20, 'h'), false},
    };
    for (const Case& c : cases) {
        for (bool compressed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (compressed ? ", compressed" : ", stored"));
            ByteSource file = ByteSource::FromMemory(compressed ? Compressed(c.body) : Stored(c.body));
            TRecordReader reader(file, nullptr);
            Collect sink;
            try {
                reader.Read(0, &sink);
                EXPECT_TRUE(c.accepted);
                EXPECT_EQ(sink.heads, std::vector<std::string>{longest});
                EXPECT_EQ(sink.content, "content");
            } catch (const EZLibError& e) {
                EXPECT_FALSE(c.accepted);
                EXPECT_EQ(std::string(e.what()), "data error (record head longer than 32768 bytes)");
                EXPECT_TRUE(sink.heads.empty());
                EXPECT_EQ(sink.content, "");
            }
        }
    }
}

// A sink whose memory runs out, as a 32-bit launcher's can.
struct Starved : TRecordSink {
    explicit Starved(bool inHead) : inHead(inHead) {}
    void Head(const std::string&) override {
        if (inHead) throw std::bad_alloc();
    }
    void Content(const char*, size_t) override { throw std::bad_alloc(); }
    bool inHead;
};

TEST(UnPackReader, MemoryRunningOutIsAnInsufficientMemoryError) {
    const std::string body = std::string("|a.bin|0|") + '\0' + Noise(1000);
    for (bool compressed : {false, true}) {
        for (bool inHead : {false, true}) {
            SCOPED_TRACE(std::string(compressed ? "compressed" : "stored") +
                         (inHead ? ", in the head" : ", in the content"));
            ByteSource file = ByteSource::FromMemory((compressed ? Compressed(body) : Stored(body)) + Stored("next"));
            TRecordReader reader(file, nullptr);
            Starved sink(inHead);
            try {
                reader.Read(0, &sink);
                ADD_FAILURE() << "no error";
            } catch (const EZLibError& e) {
                EXPECT_STREQ(e.what(), "insufficient memory");
            }
            // The reader stays usable: the next item reads normally.
            EXPECT_EQ(reader.Read(file.Size() - 8, nullptr), file.Size());
        }
    }
}

TEST(UnPackReader, LengthsAndBodiesComeBackWhereverOneReadEnds) {
    // One system read brings several items; a length that the read cuts in
    // two, or that starts right after it, is read again whole, from memory
    // and from a file alike (there the reads follow one another unseeked).
    // Reading an earlier item again afterwards gives it back unchanged.
    const fs::path path = fs::temp_directory_path() /
                          ("unpack_reader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    for (size_t cut = 0; cut <= 4; ++cut) {
        SCOPED_TRACE("next length " + std::to_string(cut) + " bytes before the end of the first read");
        const std::string first = std::string("|first|0|") + '\0' + Noise(UnPack::kReadChunk - 4 - 10 - cut);
        const std::string items[] = {Stored(first), Compressed(std::string("|second|0|") + '\0' + Noise(5000)),
                                     Stored(std::string("|third|0|") + '\0' + "3"), Stored("info string")};
        std::string part;
        for (const std::string& item : items) part += item;
        std::ofstream(path, std::ios::binary) << part;
        for (bool fromFile : {false, true}) {
            ByteSource file = fromFile ? ByteSource::FromFile(path.string()) : ByteSource::FromMemory(part);
            TRecordReader reader(file, nullptr);
            int64_t position = 0;
            std::vector<std::string> contents;
            for (const std::string& item : items) {
                Collect sink;
                const int64_t next = reader.Read(position, &sink);
                ASSERT_EQ(next, position + static_cast<int64_t>(item.size()));
                contents.push_back(sink.content);
                position = next;
            }
            EXPECT_TRUE(contents[0] == first.substr(10));
            EXPECT_EQ(contents[1], Noise(5000));
            EXPECT_EQ(contents[2], "3");
            EXPECT_EQ(contents[3], "");  // no NUL: no head, no content
            Collect again;
            EXPECT_EQ(reader.Read(static_cast<int64_t>(items[0].size()), &again),
                      static_cast<int64_t>(items[0].size() + items[1].size()));
            EXPECT_EQ(again.heads, std::vector<std::string>{"|second|0|"});
            EXPECT_EQ(again.content, Noise(5000));
        }
    }
    fs::remove(path);
}

TEST(UnPackReader, APositionOutsideThePartReadsNothing) {
    ByteSource file = ByteSource::FromMemory(Stored("ab"));
    TRecordReader reader(file, nullptr);
    EXPECT_EQ(reader.Read(-8, nullptr), -1);
    EXPECT_EQ(reader.Read(4, nullptr), -1);
}

}  // namespace
