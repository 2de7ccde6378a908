// TraceBuffer.h - module VDebug, pure part: the buffer of the trace stream,
// which cuts the text written to it into the pieces the debug viewer gets.
//
// The viewer protocol is line-based with CR LF line ends and a 128-character
// buffer: a piece is handed on whenever the buffer is full and at every line
// end. So one line of up to 126 characters arrives as one piece (its CR LF
// included); a longer line arrives as several pieces of up to 128 characters,
// the last one carrying the line end. A line of 127 characters therefore
// arrives as 128 characters (the line and its CR) followed by a piece that
// holds only the LF: viewers rely on this exact cut.
//
// Writers end lines with '\n' (std::endl); the buffer stores CR LF for it. A
// '\n' that directly follows a written '\r' is taken as the end of an
// explicit CR LF and gets no second CR.
//
// No locking here: the Win32 stream driver holds its critical section around
// every call.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace VDebug {

// Characters the buffer holds before it must hand them on.
constexpr std::size_t kTraceBufferSize = 128;
// Longest piece handed on at once; a larger buffer would be cut there.
constexpr std::size_t kMaxPieceLength = 10241;

class TraceBuffer {
public:
    // Receives each piece (never empty). An exception it throws is swallowed.
    using Sink = std::function<void(const std::string& piece)>;

    // sink may be empty: pieces are then dropped.
    explicit TraceBuffer(Sink sink);
    TraceBuffer(const TraceBuffer&) = delete;
    TraceBuffer& operator=(const TraceBuffer&) = delete;

    // Appends length bytes of data (a null data pointer writes nothing),
    // handing on pieces as the buffer fills and at each '\n'. Never throws.
    void Write(const char* data, std::size_t length);
    // Appends one byte, as Write does.
    void Put(char c);
    // Hands on whatever the buffer holds (nothing when it is empty); the buffer
    // is empty afterwards in any case. Never throws.
    void Flush();
    // Number of characters waiting in the buffer.
    std::size_t Pending() const { return count_; }

private:
    void Append(char c);

    Sink sink_;
    char buffer_[kTraceBufferSize];
    std::size_t count_ = 0;
    bool lastWasCr_ = false;
};

}  // namespace VDebug
