// A program that traces what its command line says, for the trace tests.
//
//   fixture_trace_writer trace <line>...
//       writes each line to the trace stream (VDebug::endl after each)
//   fixture_trace_writer log <on|off> <prefix|-> <message>...
//       sets the agent log switch and (unless "-") the prefix, logs each
//       message, then traces "logfile=" + the log path and "thread=" + the
//       thread id
// Exit code 0, or 2 on a wrong command line.
#include <windows.h>

#include <string>

#include "base/VDebugWin.h"
#include "base/WriteLog.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string mode = argv[1];
    if (mode == "trace") {
        for (int i = 2; i < argc; ++i) VDebug::Trace() << argv[i] << VDebug::endl;
        return 0;
    }
    if (mode == "log" && argc >= 4) {
        VDebug::SetAgentLogTrace(std::string(argv[2]) == "on");
        if (std::string(argv[3]) != "-") VDebug::SetLogPrefix(argv[3]);
        for (int i = 4; i < argc; ++i) VDebug::WriteLog(argv[i]);
        VDebug::Trace() << "logfile=" << VDebug::GetLogFileName() << VDebug::endl;
        VDebug::Trace() << "thread=" << GetCurrentThreadId() << VDebug::endl;
        return 0;
    }
    return 2;
}
