// TraceStream.h - module VDebug, pure part: the trace stream every module
// writes its lines to, the process's standard text output of the launcher.
//
// How to trace: write whole lines and end them with VDebug::endl:
//     VDebug::Trace() << GetCurrentProcessId() << " ==== STUB START ====> " << cmd << "<" << VDebug::endl;
// or hand a finished line to Utils::TraceLine. The stream writes texts,
// characters and integers (in decimal), nothing else: it exists so that the
// shipped programs need not carry the C++ stream and locale library, which
// would be most of the launcher's size.
//
// The stream itself holds nothing; each write goes straight to the sink it
// is bound to. In a program that links the Win32 driver (VDebugWin.h) the sink
// is bound during static initialisation, before main/WinMain, and cuts the
// text into the pieces the debug viewer gets; before that, and in programs
// without a driver, the text is dropped. Tests bind a sink of their own to
// see what the code under test writes.
#pragma once

#include <cstddef>
#include <string>

namespace VDebug {

// Receives the text of the trace stream as written ('\n' ends a line).
class TraceSink {
public:
    // Takes length bytes of text. Must not throw.
    virtual void Write(const char* data, std::size_t length) = 0;
    // Hands on whatever the sink holds back. Must not throw.
    virtual void Flush() = 0;

protected:
    ~TraceSink() = default;
};

// Binds the trace stream to sink (nullptr: the text is dropped) and returns
// the sink it was bound to before (nullptr when none). The caller keeps
// ownership; the sink must stay alive while it is bound.
TraceSink* BindTraceSink(TraceSink* sink);

class TraceStream {
public:
    // Writes the text (a null pointer writes nothing).
    TraceStream& operator<<(const char* text);
    TraceStream& operator<<(const std::string& text);
    TraceStream& operator<<(char c);
    // Write the number in decimal, with a '-' when negative.
    TraceStream& operator<<(int value) { return Signed(value); }
    TraceStream& operator<<(long value) { return Signed(value); }
    TraceStream& operator<<(long long value) { return Signed(value); }
    TraceStream& operator<<(unsigned int value) { return Unsigned(value); }
    TraceStream& operator<<(unsigned long value) { return Unsigned(value); }
    TraceStream& operator<<(unsigned long long value) { return Unsigned(value); }
    // Applies a manipulator such as VDebug::endl.
    TraceStream& operator<<(TraceStream& (*manipulator)(TraceStream&)) { return manipulator(*this); }

    // Writes length bytes of data. Never throws.
    void Write(const char* data, std::size_t length);
    // Hands on what the sink holds back. Never throws.
    void Flush();

private:
    TraceStream& Signed(long long value);
    TraceStream& Unsigned(unsigned long long value);
};

// Returns the process's trace stream.
TraceStream& Trace();

// Ends the line: writes '\n' and flushes. Returns the stream.
TraceStream& endl(TraceStream& stream);

}  // namespace VDebug
