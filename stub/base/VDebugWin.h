// VDebugWin.h - module VDebug: the trace stream and its driver.
//
// How to trace: write whole lines to the trace stream (TraceStream.h) and
// end them with VDebug::endl:
//     VDebug::Trace() << GetCurrentProcessId() << " ==== STUB START ====> " << cmd << "<" << VDebug::endl;
// Pure modules do the same and need not know this header. The trace stream
// is bound to the driver before main/WinMain runs by the start-up object
// TraceStartup.cpp (object library stub_trace_startup), which the launcher
// and every Windows test program link; this header has no side effects.
// Nothing goes to a console; neither std::cout nor C-level stdout (printf,
// puts) is bound.
//
// The driver keeps a 128-character buffer (TraceBuffer.h) and hands each
// piece to DebugWrite when the buffer is full and at every line end; one
// critical section covers the buffer and the delivery, so a second writer
// thread cannot mix into a piece. Pieces go, as DebugMode selects, to a
// top-level window of class ".VDebug." (SendMessage of the registered message
// ".V_DebugMsg." with wParam 1 and lParam a global atom holding the piece,
// deleted after the send returns) and to the debug file. Everything is
// best-effort: a missing viewer or an unwritable file loses the piece and
// nothing is reported.
//
// The driver lives until the process ends (it is never destroyed, so output
// from static destructors still works).
#pragma once

#include <string>

#include "base/TraceStream.h"
#include "base/TraceViewerNames.h"

// A developer build may define another mode (1 file, 2 file and viewer,
// 3 nothing); shipped builds leave it at 0 (viewer only).
#ifndef VDEBUG_DEBUG_MODE
#define VDEBUG_DEBUG_MODE 0
#endif

namespace VDebug {

// Build-time choice of the sinks; see DebugModeWritesFile/SendsToViewer.
constexpr int DebugMode = VDEBUG_DEBUG_MODE;

// Creates the critical section, registers the message and binds the trace
// stream to the driver; later calls do nothing. On failure (out of memory)
// the stream keeps its previous sink.
void BindTraceStream();

// Id of the registered message ".V_DebugMsg." obtained at binding; 0 when
// registration failed (pieces are then not sent to the viewer).
unsigned int DebugMessageId();

// Returns "C:\ProgramData\_vdebug.txt", the fixed debug file path.
std::string GetDebugFileName();

// Delivers one piece to the sinks DebugMode selects. Called by the driver;
// never throws, reports nothing.
void DebugWrite(const std::string& piece);

// DebugWrite with the mode and the debug file given (for tests and tools):
// when the mode writes the file, appends NormaliseLineEnds(piece) to
// debugFile (created when missing; opened with sharing, so several
// processes can append); when it sends to the viewer, sends the piece
// unchanged to the first top-level ".VDebug." window, if any. A piece that
// cannot become an atom (empty, or longer than the 255 characters an atom
// holds) is not sent. Never throws, reports nothing.
void DebugWriteTo(const std::string& piece, int mode, const std::string& debugFile);

}  // namespace VDebug
