// Captures what the code under test writes to the trace stream (std::cout)
// while this object lives.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class TraceCapture {
public:
    TraceCapture() : previous_(std::cout.rdbuf(text_.rdbuf())) {}
    ~TraceCapture() { std::cout.rdbuf(previous_); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};
