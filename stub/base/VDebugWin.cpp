// VDebugWin.cpp - the trace stream driver: the trace stream bound to a
// 128-character buffer whose pieces go to the debug viewer window and/or the
// debug file.
#include "base/VDebugWin.h"

#include <windows.h>

#include <new>

#include "base/TraceBuffer.h"
#include "base/VDebug.h"
#include "base/VDebugFile.h"
#include "base/WinHandles.h"

namespace VDebug {

namespace {

using Lock = WinHandles::CriticalSectionLock;

// Longest text a global atom holds.
constexpr std::size_t kMaxAtomText = 255;

// The sink behind the trace stream; the lock covers every write, so a
// piece is never mixed from two threads.
class TraceDriver : public TraceSink {
public:
    TraceDriver() : buffer_([](const std::string& piece) { DebugWrite(piece); }) {}

    void Write(const char* data, std::size_t length) override {
        Lock lock(cs_);
        buffer_.Write(data, length);
    }

    void Flush() override {
        Lock lock(cs_);
        buffer_.Flush();
    }

private:
    WinHandles::CriticalSection cs_;
    TraceBuffer buffer_;
};

void SendToViewer(const std::string& piece) {
    const UINT message = DebugMessageId();
    if (message == 0 || piece.empty() || piece.size() > kMaxAtomText) return;
    HWND viewer = FindWindowA(kViewerClassName, nullptr);
    if (viewer == nullptr) return;
    // Deleted after the synchronous send has returned and the viewer has
    // read the piece.
    WinHandles::UniqueGlobalAtom atom(GlobalAddAtomA(piece.c_str()));
    if (!atom.Valid()) return;
    SendMessageA(viewer, message, 1, static_cast<LPARAM>(atom.Get()));
}

}  // namespace

void BindTraceStream() {
    // Never deleted: the stream must keep a live sink until the very end.
    static TraceDriver* const driver = [] {
        DebugMessageId();
        TraceDriver* d = new (std::nothrow) TraceDriver();
        if (d != nullptr) BindTraceSink(d);
        return d;
    }();
    (void)driver;
}

unsigned int DebugMessageId() {
    static const UINT id = RegisterWindowMessageA(kDebugMessageName);
    return id;
}

std::string GetDebugFileName() { return "C:\\ProgramData\\_vdebug.txt"; }

void DebugWrite(const std::string& piece) { DebugWriteTo(piece, DebugMode, GetDebugFileName()); }

void DebugWriteTo(const std::string& piece, int mode, const std::string& debugFile) {
    try {
        if (DebugModeWritesFile(mode)) AppendToFile(debugFile, NormaliseLineEnds(piece));
        if (DebugModeSendsToViewer(mode)) SendToViewer(piece);
    } catch (...) {
        // Best-effort channel: nothing is reported to the writer.
    }
}

}  // namespace VDebug
