// Captures what the code under test writes to the trace stream while this
// object lives, as written (lines end with '\n'); the stream's previous sink
// (the viewer driver, in a program that links it) is bound again afterwards.
#pragma once

#include <cstddef>
#include <string>

#include "base/TraceStream.h"

namespace testsupport {

class StreamCapture : public VDebug::TraceSink {
public:
    StreamCapture() : previous_(VDebug::BindTraceSink(this)) {}
    ~StreamCapture() { VDebug::BindTraceSink(previous_); }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    void Write(const char* data, std::size_t length) override { text_.append(data, length); }
    void Flush() override {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
    VDebug::TraceSink* previous_;
};

}  // namespace testsupport
