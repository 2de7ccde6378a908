#include "base/TraceStream.h"

#include <cstring>

namespace VDebug {

namespace {

// Constant-initialised, so that writes from static initialisers of any
// translation unit see either no sink or a bound one, never garbage.
TraceSink* boundSink = nullptr;

// Writes value in decimal backwards from end; returns the first character.
char* FormatUnsigned(unsigned long long value, char* end) {
    char* p = end;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return p;
}

// Room for the 20 digits of the largest 64-bit number and a sign.
constexpr std::size_t kNumberRoom = 24;

char* FormatSigned(long long value, char* end) {
    // Negated as unsigned, so that the smallest value does not overflow.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char* p = FormatUnsigned(magnitude, end);
    if (value < 0) *--p = '-';
    return p;
}

}  // namespace

TraceSink* BindTraceSink(TraceSink* sink) {
    TraceSink* const previous = boundSink;
    boundSink = sink;
    return previous;
}

TraceStream& TraceStream::operator<<(const char* text) {
    if (text != nullptr) Write(text, std::strlen(text));
    return *this;
}

TraceStream& TraceStream::operator<<(const std::string& text) {
    Write(text.data(), text.size());
    return *this;
}

TraceStream& TraceStream::operator<<(char c) {
    Write(&c, 1);
    return *this;
}

TraceStream& TraceStream::Signed(long long value) {
    char text[kNumberRoom];
    char* const end = text + sizeof text;
    const char* first = FormatSigned(value, end);
    Write(first, static_cast<std::size_t>(end - first));
    return *this;
}

TraceStream& TraceStream::Unsigned(unsigned long long value) {
    char text[kNumberRoom];
    char* const end = text + sizeof text;
    const char* first = FormatUnsigned(value, end);
    Write(first, static_cast<std::size_t>(end - first));
    return *this;
}

void TraceStream::Write(const char* data, std::size_t length) {
    if (boundSink != nullptr && data != nullptr && length > 0) boundSink->Write(data, length);
}

void TraceStream::Flush() {
    if (boundSink != nullptr) boundSink->Flush();
}

TraceStream& Trace() {
    static TraceStream stream;
    return stream;
}

TraceStream& endl(TraceStream& stream) {
    stream << '\n';
    stream.Flush();
    return stream;
}

}  // namespace VDebug
