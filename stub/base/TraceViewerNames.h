// TraceViewerNames.h - module VDebug, pure constants: the names a traced
// program and the trace viewer (tools/tracecap) must agree on. Constants
// only: including this header binds nothing (VDebugWin.h is the one that binds
// the trace stream), so the viewer and the tests include it as well.
#pragma once

namespace VDebug {

// Class name of the viewer's top-level window (its title is not used).
constexpr const char* kViewerClassName = ".VDebug.";
// Name of the registered window message that carries a piece.
constexpr const char* kDebugMessageName = ".V_DebugMsg.";

}  // namespace VDebug
