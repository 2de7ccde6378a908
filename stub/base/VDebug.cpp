// VDebug.cpp - the trace stream driver: the trace stream bound to a
// 128-character buffer whose pieces go to the debug viewer window and/or the
// debug file.
#include "base/VDebug.h"

#include <windows.h>

#include <new>

#include "base/TraceBuffer.h"
#include "base/VDebugFile.h"
#include "base/VDebugRules.h"

namespace VDebug {

namespace {

// A critical section is bound to its address once initialised, so this
// wrapper can be neither copied nor moved.
class CriticalSection {
 public:
  CriticalSection() { InitializeCriticalSection(&cs_); }
  ~CriticalSection() { DeleteCriticalSection(&cs_); }
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;
  void Enter() { EnterCriticalSection(&cs_); }
  void Leave() { LeaveCriticalSection(&cs_); }

 private:
  CRITICAL_SECTION cs_;
};

class Lock {
 public:
  explicit Lock(CriticalSection& cs) : cs_(cs) { cs_.Enter(); }
  ~Lock() { cs_.Leave(); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  CriticalSection& cs_;
};

// A global atom holding one piece; deleted when this goes away, which is
// after the synchronous send has returned and the viewer has read it.
class GlobalAtom {
 public:
  explicit GlobalAtom(const std::string& text) : atom_(GlobalAddAtomA(text.c_str())) {}
  ~GlobalAtom() {
    if (atom_ != 0) GlobalDeleteAtom(atom_);
  }
  GlobalAtom(const GlobalAtom&) = delete;
  GlobalAtom& operator=(const GlobalAtom&) = delete;
  GlobalAtom(GlobalAtom&& other) noexcept : atom_(other.atom_) { other.atom_ = 0; }
  GlobalAtom& operator=(GlobalAtom&& other) noexcept {
    if (this != &other) {
      if (atom_ != 0) GlobalDeleteAtom(atom_);
      atom_ = other.atom_;
      other.atom_ = 0;
    }
    return *this;
  }
  ATOM Get() const { return atom_; }

 private:
  ATOM atom_;
};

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
  CriticalSection cs_;
  TraceBuffer buffer_;
};

void SendToViewer(const std::string& piece) {
  const UINT message = DebugMessageId();
  if (message == 0 || piece.empty() || piece.size() > kMaxAtomText) return;
  HWND viewer = FindWindowA(kViewerClassName, nullptr);
  if (viewer == nullptr) return;
  GlobalAtom atom(piece);
  if (atom.Get() == 0) return;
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
