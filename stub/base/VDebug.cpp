// VDebug.cpp - the trace stream driver: std::cout bound to a 128-character
// buffer whose pieces go to the debug viewer window and/or the debug file.
#include "base/VDebug.h"

#include <windows.h>

#include <new>
#include <streambuf>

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

// The stream buffer behind std::cout. It has no put area of its own, so
// every character reaches overflow/xsputn, where the lock is taken.
class TraceStreamBuf : public std::streambuf {
 public:
  TraceStreamBuf() : buffer_([](const std::string& piece) { DebugWrite(piece); }) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    Lock lock(cs_);
    buffer_.Put(traits_type::to_char_type(c));
    return c;
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n <= 0) return 0;
    Lock lock(cs_);
    buffer_.Write(s, static_cast<std::size_t>(n));
    return n;
  }

  int sync() override {
    Lock lock(cs_);
    buffer_.Flush();
    return 0;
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
  // std::cout may not be constructed yet when a binder of an earlier
  // translation unit runs; this object guarantees it (and flushes it at exit).
  static std::ios_base::Init streamsReady;
  // Never deleted: std::cout must keep a live buffer until the very end.
  static TraceStreamBuf* const streamBuf = [] {
    DebugMessageId();
    TraceStreamBuf* buf = new (std::nothrow) TraceStreamBuf();
    if (buf != nullptr) std::cout.rdbuf(buf);
    return buf;
  }();
  (void)streamBuf;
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
