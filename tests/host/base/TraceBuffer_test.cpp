// Unit tests of the trace stream buffer: how written text is cut into the
// pieces the debug viewer receives.
#include "base/TraceBuffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using VDebug::TraceBuffer;

namespace {

// A line of n characters that shows where a cut falls ("0123456789012...").
std::string Line(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

struct Collector {
    std::vector<std::string> pieces;
    TraceBuffer::Sink Sink() {
        return [this](const std::string& p) { pieces.push_back(p); };
    }
};

struct SplitCase {
    std::size_t lineLength;
    std::vector<std::size_t> pieceLengths;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << "line of " << c.lineLength; }

class TraceBufferSplit : public ::testing::TestWithParam<SplitCase> {};

// A line ended with '\n' arrives as pieces of at most 128 characters that,
// joined, are the line plus CR LF; the last piece carries the line end.
TEST_P(TraceBufferSplit, CutsLineIntoPieces) {
    const SplitCase& c = GetParam();
    Collector out;
    TraceBuffer buffer(out.Sink());
    const std::string line = Line(c.lineLength) + "\n";
    buffer.Write(line.data(), line.size());

    std::vector<std::size_t> lengths;
    std::string joined;
    for (const std::string& p : out.pieces) {
        lengths.push_back(p.size());
        joined += p;
    }
    EXPECT_EQ(lengths, c.pieceLengths);
    EXPECT_EQ(joined, Line(c.lineLength) + "\r\n");
    EXPECT_EQ(buffer.Pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, TraceBufferSplit,
                         ::testing::Values(SplitCase{0, {2}}, SplitCase{5, {7}}, SplitCase{126, {128}},
                                           SplitCase{127, {128, 1}}, SplitCase{128, {128, 2}},
                                           SplitCase{254, {128, 128}}, SplitCase{300, {128, 128, 46}}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) {
                             return "Line" + std::to_string(info.param.lineLength);
                         });

TEST(TraceBuffer, LineOf127EndsWithPieceHoldingOnlyTheLf) {
    Collector out;
    TraceBuffer buffer(out.Sink());
    const std::string line = Line(127) + "\n";
    buffer.Write(line.data(), line.size());
    ASSERT_EQ(out.pieces.size(), 2u);
    EXPECT_EQ(out.pieces[0], Line(127) + "\r");
    EXPECT_EQ(out.pieces[1], "\n");
}

TEST(TraceBuffer, EachLineEndHandsOnItsLineAndPartialTextWaitsForFlush) {
    Collector out;
    TraceBuffer buffer(out.Sink());
    const std::string text = "ab\ncd\nef";
    buffer.Write(text.data(), text.size());
    EXPECT_EQ(out.pieces, (std::vector<std::string>{"ab\r\n", "cd\r\n"}));
    EXPECT_EQ(buffer.Pending(), 2u);
    buffer.Flush();
    buffer.Flush();  // an empty buffer hands on nothing
    EXPECT_EQ(out.pieces, (std::vector<std::string>{"ab\r\n", "cd\r\n", "ef"}));
}

TEST(TraceBuffer, ExplicitCrLfIsNotDoubledEvenAcrossACut) {
    Collector out;
    TraceBuffer buffer(out.Sink());
    buffer.Write("x\r\n", 3);
    // The CR fills the buffer and is handed on; the LF still belongs to it.
    const std::string longLine = Line(127) + "\r\n";
    buffer.Write(longLine.data(), longLine.size());
    buffer.Write("lone\rcr\n", 8);
    EXPECT_EQ(out.pieces, (std::vector<std::string>{"x\r\n", Line(127) + "\r", "\n", "lone\rcr\r\n"}));
}

TEST(TraceBuffer, FailingSinkLosesOnlyItsPieceAndNextLineStartsClean) {
    std::vector<std::string> delivered;
    bool fail = true;
    TraceBuffer buffer([&](const std::string& p) {
        if (fail) throw std::runtime_error("viewer gone");
        delivered.push_back(p);
    });
    buffer.Write("lost\n", 5);
    EXPECT_EQ(buffer.Pending(), 0u);
    fail = false;
    buffer.Write("kept\n", 5);
    EXPECT_EQ(delivered, (std::vector<std::string>{"kept\r\n"}));
}

TEST(TraceBuffer, SinkThatWritesAgainStartsOnAnEmptyBuffer) {
    std::vector<std::string> delivered;
    TraceBuffer* self = nullptr;
    TraceBuffer buffer([&](const std::string& p) {
        delivered.push_back(p);
        if (p == "outer\r\n") self->Write("inner\n", 6);
    });
    self = &buffer;
    buffer.Write("outer\n", 6);
    EXPECT_EQ(delivered, (std::vector<std::string>{"outer\r\n", "inner\r\n"}));
    EXPECT_EQ(buffer.Pending(), 0u);
}

TEST(TraceBuffer, NoSinkAndNullDataAreHarmless) {
    TraceBuffer buffer(nullptr);
    buffer.Write(nullptr, 10);
    buffer.Write("abc\n", 4);
    EXPECT_EQ(buffer.Pending(), 0u);
}

}  // namespace
