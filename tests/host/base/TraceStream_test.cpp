// Unit tests of the trace stream: what the writes of the modules turn into,
// and where the text goes.
#include "base/TraceStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "support/StreamCapture.h"

using testsupport::StreamCapture;

namespace {

// Counts the flushes that reach the sink, and keeps the text.
class FlushCounter : public VDebug::TraceSink {
public:
    // Write keeps every byte it is given, bounded by length so embedded NUL bytes survive, while
    // Flush only counts; the tests can therefore tell the line ends written apart from the flushes
    // made.
    void Write(const char* data, std::size_t length) override { text.append(data, length); }
    void Flush() override { ++flushes; }
    std::string text;
    int flushes = 0;
};

// The expected text shows three rules at once: a null char pointer adds nothing, a std::string is
// written over its full length including its NUL byte, and VDebug::endl adds a single "\n".
TEST(TraceStream, WritesTextsCharactersAndNumbersAsTheStandardStreamDid) {
    StreamCapture capture;
    const std::string withNul("a\0b", 3);
    const char* none = nullptr;
    VDebug::Trace() << 1234 << " ==== STUB START ====> " << std::string("x y") << '<' << none << withNul
                    << VDebug::endl;
    EXPECT_EQ(capture.Text(), "1234 ==== STUB START ====> x y<" + withNul + "\n");
}

TEST(TraceStream, NumbersInDecimalOverTheirWholeRange) {
    // A capture-free lambda converts to this plain function pointer, which lets each row carry its
    // own typed write.
    struct Case {
        void (*write)();
        const char* text;
    };
    const Case cases[] = {
        {[] { VDebug::Trace() << 0; }, "0"},
        {[] { VDebug::Trace() << -7; }, "-7"},
        {[] { VDebug::Trace() << INT_MIN; }, "-2147483648"},
        {[] { VDebug::Trace() << UINT_MAX; }, "4294967295"},
        {[] { VDebug::Trace() << LLONG_MIN; }, "-9223372036854775808"},
        {[] { VDebug::Trace() << LLONG_MAX; }, "9223372036854775807"},
        {[] { VDebug::Trace() << ULLONG_MAX; }, "18446744073709551615"},
        {[] { VDebug::Trace() << static_cast<int64_t>(-5000000000LL); }, "-5000000000"},
        {[] { VDebug::Trace() << static_cast<uint32_t>(4056); }, "4056"},
        {[] { VDebug::Trace() << static_cast<std::size_t>(10241); }, "10241"},
        {[] { VDebug::Trace() << -1L; }, "-1"},
        {[] { VDebug::Trace() << 7UL; }, "7"},
    };
    // Each case gets a fresh capture, so one number's digits cannot run into the next row's
    // expected text.
    for (const Case& c : cases) {
        StreamCapture capture;
        c.write();
        EXPECT_EQ(capture.Text(), c.text);
    }
}

TEST(TraceStream, EndlEndsTheLineAndFlushes) {
    FlushCounter sink;
    VDebug::TraceSink* const previous = VDebug::BindTraceSink(&sink);
    VDebug::Trace() << "a";
    // Text without endl already reaches the sink but causes no flush.
    EXPECT_EQ(sink.flushes, 0);
    VDebug::Trace() << VDebug::endl << "b" << VDebug::endl;
    // Puts back whatever sink was bound before, so later tests do not write into this local object
    // once it is gone.
    VDebug::BindTraceSink(previous);
    EXPECT_EQ(sink.text, "a\nb\n");
    // One flush per endl: the two endl calls give 2, and the plain "a" and "b" give none.
    EXPECT_EQ(sink.flushes, 2);
}

TEST(TraceStream, BindingReturnsThePreviousSinkAndUnboundTextIsDropped) {
    StreamCapture outer;
    {
        FlushCounter inner;
        // The StreamCapture built above is what Trace wrote to until now, as the returned previous
        // sink shows.
        EXPECT_EQ(VDebug::BindTraceSink(&inner), &outer);
        VDebug::Trace() << "inner" << VDebug::endl;
        // Binding nullptr hands back inner, and from here on written text has no target.
        EXPECT_EQ(VDebug::BindTraceSink(nullptr), &inner);
        VDebug::Trace() << "nowhere" << VDebug::endl;  // no sink: nothing happens
        // The rebinding has to happen before inner leaves this scope, or Trace would keep a
        // pointer to a destroyed sink; the nullptr returned confirms that no sink was bound in
        // between.
        EXPECT_EQ(VDebug::BindTraceSink(&outer), nullptr);
        EXPECT_EQ(inner.text, "inner\n");
    }
    VDebug::Trace() << "outer" << VDebug::endl;
    // Only "outer" arrives here: "inner" went to the inner sink, and "nowhere" was dropped while
    // no sink was bound.
    EXPECT_EQ(outer.Text(), "outer\n");
}

}  // namespace
