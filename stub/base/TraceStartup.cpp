// TraceStartup.cpp - module VDebug: the start-up object that binds the trace
// stream to its driver before main/WinMain runs, once per program. Built as
// an object library (stub_trace_startup), so a program that links it carries
// the object without calling into this file: the launcher does, and every
// Windows test program through stub_all_win.
#include "base/VDebugWin.h"

namespace {

struct TraceBinder {
    TraceBinder() { VDebug::BindTraceStream(); }
};
const TraceBinder traceBinder;

}  // namespace
