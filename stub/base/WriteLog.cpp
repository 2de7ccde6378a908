#include "base/WriteLog.h"

#include <windows.h>

#include <atomic>

#include "base/Utils.h"
#include "base/VDebug.h"
#include "base/VDebugFile.h"

namespace VDebug {

namespace {

std::atomic<bool> g_agentLogTrace{false};

std::string& Prefix() {
    static std::string prefix = "   ";
    return prefix;
}

}  // namespace

void SetAgentLogTrace(bool on) { g_agentLogTrace = on; }

bool AgentLogTrace() { return g_agentLogTrace; }

void SetLogPrefix(const std::string& prefix) {
    try {
        Prefix() = prefix;
    } catch (...) {
        // Out of memory: the old prefix stays.
    }
}

std::string GetLogFileName() {
    try {
        static const std::string name = LogFileNameFor(Utils::GetExePath());
        return name;
    } catch (...) {
        return std::string();
    }
}

void WriteLog(const std::string& message) {
    if (!AgentLogTrace()) return;
    try {
        const std::string line =
            FormatLogLine(Utils::GetNowFields(), GetCurrentThreadId(), Utils::GetDateSeparatorText(),
                          Utils::GetTimeSeparatorText(), Prefix(), message);
        AppendToFile(GetLogFileName(), line);
    } catch (...) {
        // Best-effort channel: the line is lost, the caller goes on.
    }
}

}  // namespace VDebug
