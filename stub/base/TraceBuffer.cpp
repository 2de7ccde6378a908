#include "base/TraceBuffer.h"

#include <algorithm>
#include <utility>

namespace VDebug {

TraceBuffer::TraceBuffer(Sink sink) : sink_(std::move(sink)) {}

void TraceBuffer::Write(const char* data, std::size_t length) {
    if (data == nullptr) return;
    for (std::size_t i = 0; i < length; ++i) Put(data[i]);
}

void TraceBuffer::Put(char c) {
    if (c == '\n') {
        if (!lastWasCr_) Append('\r');
        Append('\n');
        Flush();
        return;
    }
    Append(c);
}

void TraceBuffer::Append(char c) {
    buffer_[count_++] = c;
    lastWasCr_ = (c == '\r');
    if (count_ == kTraceBufferSize) Flush();
}

void TraceBuffer::Flush() {
    if (count_ == 0) return;
    const std::size_t n = std::min(count_, kMaxPieceLength);
    // Emptied before delivery: a sink that itself writes a trace line (a window
    // procedure run while a cross-process send waits) starts on a clean buffer
    // instead of re-delivering or losing this piece.
    count_ = 0;
    if (!sink_) return;
    try {
        const std::string piece(buffer_, n);
        sink_(piece);
    } catch (...) {
        // Tracing is best-effort; a failed delivery must not reach the writer.
    }
}

}  // namespace VDebug
